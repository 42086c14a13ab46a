/*
 * Moves CAN frame definitions between a slave's profibus::Device record and grid rows, checks a
 * row, and exposes each frame's byte map as numbers. A row holds the frame fields (five for
 * receive frames, six for send frames) followed by the Def_Byte entries. CAN_Frame_Rows_Of gives
 * rows for the frames the device counts. Take_CAN_Frame_Rows writes every slot back and resets the
 * count to the leading run of rows that do not end the frames. CAN_Byte_Maps and
 * Take_CAN_Byte_Maps convert the byte entries of those same frames to TRecInfo and back;
 * Take_CAN_Byte_Maps is bounded by the current frame count.
 */
#include "tables/UCAN_Frames.h"

#include "shell/Comon.h"

namespace tables {

namespace {

// The highest identifiers allowed for 11-bit and for 29-bit frames; Time_Limit is the largest time
// value a row may hold.
constexpr uint32_t Cob_Limit_11 = 0x7FF;
constexpr uint32_t Cob_Limit_29 = 0x1FFFFFFF;
constexpr int32_t Time_Limit = 10000000;

QStringList Rec_Fields(const profibus::TCAN_Rec_Frame& f) {
    return {f.Cob_ID, f.Type_Cob, f.Dimension, f.TimeOut, f.Menmonic};
}
QStringList Send_Fields(const profibus::TCAN_Send_Frame& f) {
    return {f.Cob_ID, f.Type_Cob, f.Dimension, f.TypeSend, f.SendFrame, f.Menmonic};
}

template <class Frame> QStringList Row(const QStringList& fields, const Frame& f) {
    QStringList row = fields;
    for (const QString& b : f.Def_Byte)
        row << b;
    return row;
}

// Cells missing from the row become empty text, since QStringList::value returns a default for an
// index out of range.
template <class Frame> void Take_Map(const QStringList& row, int first, Frame& f) {
    for (int k = 0; k < 8; ++k)
        f.Def_Byte[k] = row.value(first + k);
}

// True when the row ends the frames: its CobID is blank or no number above 0.
bool Ends_Frames(const QStringList& row) {
    const QString cob = row.value(0);
    if (cob.trimmed().isEmpty()) return true;
    const auto value = shell::Str_To_Int(cob);
    return !value || *value <= 0;
}

int32_t Number_Or(const QString& text, int32_t fallback) {
    return shell::Str_To_Int_Def(text, fallback);
}

} // namespace

QStringList CAN_Frame_Types() {
    return {QStringLiteral("2.0A (11 bits)"), QStringLiteral("2.0B (29 bits)")};
}

QStringList CAN_Send_Modes() {
    return {QStringLiteral("On Data Change"), QStringLiteral("On Timer")};
}

QVector<QStringList> CAN_Frame_Rows_Of(const profibus::Device& d, bool send) {
    QVector<QStringList> rows;
    const int count = send ? d.Num_Send_Frames_CAN : d.Num_Rec_Frames_CAN;
    // The loop is capped at CAN_Frame_Rows even when the stored count is larger.
    for (int k = 0; k < count && k < CAN_Frame_Rows; ++k) {
        if (send)
            rows << Row(Send_Fields(d.Def_Send_Frame_CAN[k]), d.Def_Send_Frame_CAN[k]);
        else
            rows << Row(Rec_Fields(d.Def_Rec_Frame_CAN[k]), d.Def_Rec_Frame_CAN[k]);
    }
    return rows;
}

void Take_CAN_Frame_Rows(const QVector<QStringList>& rows, profibus::Device& d, bool send) {
    int count = 0;
    // Counting stops at the first row that ends the frames: rows with CobIDs 100, 0 and 200 give a
    // count of 1, and the row with 200 is dropped.
    while (count < rows.size() && count < CAN_Frame_Rows && !Ends_Frames(rows[count]))
        ++count;
    for (int k = 0; k < CAN_Frame_Rows; ++k) {
        // Slots past count are overwritten with empty frames, so earlier frames in those slots do
        // not survive.
        const QStringList row = k < count ? rows[k] : QStringList();
        if (send) {
            profibus::TCAN_Send_Frame f;
            f.Cob_ID = row.value(0);
            f.Type_Cob = row.value(1);
            f.Dimension = row.value(2);
            f.TypeSend = row.value(3);
            f.SendFrame = row.value(4);
            f.Menmonic = row.value(5);
            Take_Map(row, CAN_Frame_Fields(true), f);
            d.Def_Send_Frame_CAN[k] = f;
        } else {
            profibus::TCAN_Rec_Frame f;
            f.Cob_ID = row.value(0);
            f.Type_Cob = row.value(1);
            f.Dimension = row.value(2);
            f.TimeOut = row.value(3);
            f.Menmonic = row.value(4);
            Take_Map(row, CAN_Frame_Fields(false), f);
            d.Def_Rec_Frame_CAN[k] = f;
        }
    }
    (send ? d.Num_Send_Frames_CAN : d.Num_Rec_Frames_CAN) = count;
}

const TCAN_Check_Texts& CAN_Check_Texts(bool send) {
    static const TCAN_Check_Texts rec{1005, 1006, 1007, 1909, 1008, 1009};
    static const TCAN_Check_Texts snd{1053, 1054, 1055, 1910, 1056, 1057};
    return send ? snd : rec;
}

std::optional<int> Check_CAN_Frame(const QStringList& cells, bool send) {
    const TCAN_Check_Texts& t = CAN_Check_Texts(send);
    // Text that is no integer falls back to INT32_MIN, which is 0x80000000 as unsigned and lies
    // above both limits. "-1" becomes 0xFFFFFFFF, which is above both limits too. Both cases
    // therefore fail the identifier range.
    const uint32_t cob = static_cast<uint32_t>(Number_Or(cells.value(0), INT32_MIN));
    const QString type = cells.value(1).trimmed();
    // The type is checked first. Any nonempty type other than 2.0A, in any case, is held to the
    // 29-bit limit.
    if (type.isEmpty()) return t.Type;
    if (type.toUpper() == QLatin1String("2.0A (11 BITS)")) {
        if (cob > Cob_Limit_11) return t.Cob_11;
    } else if (cob > Cob_Limit_29) {
        return t.Cob_29;
    }
    // Identifier 0 would end the slave's frames when the table is taken back.
    if (cob == 0) return t.Cob_Zero;
    const int32_t dimension = Number_Or(cells.value(2), -1);
    if (dimension < 1 || dimension > 8) return t.Dimension;
    // The time comes from the SendFrame cell (index 4) for send frames and from the TimeOut cell
    // (index 3) for receive frames; for example, 10000001 fails and 10000000 passes.
    const int32_t time = Number_Or(cells.value(send ? 4 : 3), -1);
    if (time < 0 || time > Time_Limit) return t.Time;
    return std::nullopt;
}

// k must lie in 1..8; the array maps k to the member PosB1..PosB8 with the same digit.
uint16_t& TRecInfo::PosB(int k) {
    uint16_t* const fields[8] = {&PosB1, &PosB2, &PosB3, &PosB4, &PosB5, &PosB6, &PosB7, &PosB8};
    return *fields[k - 1];
}

uint16_t TRecInfo::PosB(int k) const {
    // Reuses the non-const lookup and only reads the field it returns.
    return const_cast<TRecInfo*>(this)->PosB(k);
}

int CAN_Byte_Choices(const profibus::Device& d, bool send) {
    // When the module configuration was read from the slave, there are 244 choices regardless of
    // the counts. Otherwise send frames use the input byte count and receive frames the output
    // byte count, never below 0.
    if (d.Mod_Conf_readed_from_Slave) return 244;
    return std::max(0, send ? d.Num_Inp : d.Num_Out);
}

QStringList CAN_Frame_Ids(const profibus::Device& d, bool send) {
    QStringList ids;
    for (const QStringList& row : CAN_Frame_Rows_Of(d, send))
        ids << row.value(0);
    return ids;
}

QVector<TRecInfo> CAN_Byte_Maps(const profibus::Device& d, bool send) {
    QVector<TRecInfo> maps;
    const int first = CAN_Frame_Fields(send);
    for (const QStringList& row : CAN_Frame_Rows_Of(d, send)) {
        TRecInfo info;
        // Cells that are not integers give 0, both for Dim and for each byte position.
        info.Dim = static_cast<uint8_t>(Number_Or(row.value(2), 0));
        for (int k = 1; k <= 8; ++k)
            info.PosB(k) = static_cast<uint16_t>(Number_Or(row.value(first + k - 1), 0));
        maps << info;
    }
    return maps;
}

void Take_CAN_Byte_Maps(const QVector<TRecInfo>& maps, profibus::Device& d, bool send) {
    const int count = send ? d.Num_Send_Frames_CAN : d.Num_Rec_Frames_CAN;
    // Maps past the current frame count are ignored, and Dim is not written back; only the byte
    // entries of each frame change.
    for (int i = 0; i < maps.size() && i < count && i < CAN_Frame_Rows; ++i) {
        auto& bytes = send ? d.Def_Send_Frame_CAN[i].Def_Byte : d.Def_Rec_Frame_CAN[i].Def_Byte;
        for (int k = 1; k <= 8; ++k)
            bytes[k - 1] = QString::number(maps[i].PosB(k));
    }
}

} // namespace tables
