// The CANopen tables of bank2.bin (device types 8 and 13): six fixed-size tables of 32-byte
// entries (SDO server read and write, SDO client read and write, receive and transmit PDO)
// filled from the three table files, and the six row counts that the bank header carries.
#include "compiler/Usavebincc_CANopen.h"
#include "compiler/Usavebincc_Net.h"

#include "compiler/Usavebincc_Read.h"
#include "compiler/Usavebincc_Texts.h"

#include <QFileInfo>
#include <algorithm>

namespace compiler {

namespace {

// Names where one table takes its rows: the file, the section within it, which of the slave's two
// byte counts bounds its byte numbers, and whether the row is read and written in the PDO layout
// or the SDO layout.
struct TTable_Source {
    const char* File;
    const char* Section;
    bool Input_Bytes; // byte numbers checked against Num_Inp (else Num_Out)
    // Chooses the PDO branch of Read_Entry, the PDO rule of Tied_Bytes and the PDO byte layout of
    // Put_Entry.
    bool Pdo;
};

// The six tables in image order.
constexpr TTable_Source Sources[CANopen_Table_Count] = {
    {"SDO_Server_Access.xml", "SDO_Read", true, false},
    {"SDO_Server_Access.xml", "SDO_Write", false, false},
    {"SDO_Client_Access.xml", "SDO_Read", false, false},
    {"SDO_Client_Access.xml", "SDO_Write", true, false},
    {"PDO_Access.xml", "Receive_PDO", false, true},
    {"PDO_Access.xml", "Transmit_PDO", true, true},
};

// Joins a prefix and a number into an attribute name, e.g. ("Address_B", 3) gives "Address_B3".
QString Attr_Name(const char* prefix, int n) {
    return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n);
}

// Linear search. With duplicate IDs the first slave in list order wins. Null means the slave is
// unknown, which Fill_CANopen_Table turns into a failure.
const TProfi_Dev* Find_Profi_Dev(const std::vector<TProfi_Dev>& list, int32_t id) {
    for (const TProfi_Dev& dev : list)
        if (dev.ID == id) return &dev;
    return nullptr;
}

// Reads the byte numbers Address_B1 .. Address_Bn that the byte count ties; each is kept when
// it lies below the slave's byte count, else it becomes 0xFFFF.
void Read_Byte_Numbers(const TTable_Row& row, const std::vector<int>& tied, int32_t limit,
                       std::array<uint16_t, 8>& bytes) {
    // Positions that the count does not tie stay 0xFFFF, so unused slots of an entry read as free.
    bytes.fill(0xFFFF);
    for (int b : tied) {
        // The attribute is cut to 16 bits before it is compared, so the limit test sees the stored
        // value: with limit 10, Address_B2 = 12 becomes 0xFFFF and 7 stays 7.
        const auto value = static_cast<uint16_t>(Attr_Int(row, Attr_Name("Address_B", b)));
        // Tied_Bytes only yields 1 to 8, so b - 1 stays within the eight slots.
        bytes[static_cast<size_t>(b - 1)] = value < limit ? value : 0xFFFF;
    }
}

// Lists which Address_B attributes a row's count allows. Byte 1 is always listed, even when the
// count is 0. PDO rows add 2 up to min(count, 8), so a count of 5 gives 1..5 and a count of 12
// gives 1..8. SDO rows add 2 from a count of 2, and 3 and 4 together from a count of 4, so a count
// of 3 gives only {1, 2}.
std::vector<int> Tied_Bytes(bool pdo, uint32_t count) {
    std::vector<int> tied{1};
    if (pdo) {
        for (int b = 2; b <= 8; ++b)
            if (count >= static_cast<uint32_t>(b)) tied.push_back(b);
    } else {
        if (count >= 2) tied.push_back(2);
        if (count >= 4) tied.insert(tied.end(), {3, 4});
    }
    return tied;
}

// The table index picks the attributes. SDO tables 0 to 3 read Index, SubIndex and NByte. Client
// tables 2 and 3 also read Device_ID and Poll_Time. PDO tables 4 and 5 read COB-ID, Dimension, and
// TimeOut (receive) or Send_Time (transmit). Fields a table does not read keep their
// TCANopen_Entry defaults.
TCANopen_Entry Read_Entry(int table, const TTable_Row& row, const TProfi_Dev& dev) {
    const TTable_Source& src = Sources[table];
    TCANopen_Entry e;
    if (!src.Pdo) {
        // Tables 2 and 3 are the SDO_Client_Access.xml pair in the Sources order.
        const bool client = table == 2 || table == 3;
        e.Index = static_cast<uint16_t>(Attr_Int(row, QStringLiteral("Index")));
        e.Sub_Index = static_cast<uint8_t>(Attr_Int(row, QStringLiteral("SubIndex")));
        if (client) {
            e.Device_ID = static_cast<uint8_t>(Attr_Int(row, QStringLiteral("Device_ID")));
            e.Time = static_cast<uint32_t>(Attr_Int(row, QStringLiteral("Poll_Time")));
        }
        // Count is cut to 8 bits before Tied_Bytes sees it.
        e.Count = static_cast<uint8_t>(Attr_Int(row, QStringLiteral("NByte")));
    } else {
        e.COB_ID = static_cast<uint32_t>(Attr_Int(row, QStringLiteral("COB-ID")));
        e.Time = static_cast<uint32_t>(
            Attr_Int(row, table == 4 ? QStringLiteral("TimeOut") : QStringLiteral("Send_Time")));
        e.Count = static_cast<uint8_t>(Attr_Int(row, QStringLiteral("Dimension")));
    }
    // Tables 0, 3 and 5 are bounded by Num_Inp; tables 1, 2 and 4 by Num_Out.
    Read_Byte_Numbers(row, Tied_Bytes(src.Pdo, e.Count),
                      src.Input_Bytes ? dev.Num_Inp : dev.Num_Out, e.Bytes);
    // Table 1 always gets Mode 1. Tables 3 and 5 get 3 when On_Change is Y, else 1. Tables 0, 2
    // and 4 keep the default Mode.
    if (table == 1)
        e.Mode = 1;
    else if (table == 3 || table == 5)
        e.Mode = Attr_Is_Y(row, QStringLiteral("On_Change")) ? 3 : 1;
    e.Profibus_ID = static_cast<uint8_t>(dev.ID);
    return e;
}

// Each entry takes 32 bytes: 4 + 2 + 1 + 1 + 4, then two groups of four 16-bit byte numbers, then
// four single bytes. A PDO entry writes Bytes[0..3] and then Bytes[4..7]. An SDO entry writes a
// group of 0xFFFF and then Bytes[0..3].
void Put_Entry(TByte_Writer& out, const TCANopen_Entry& e, bool pdo) {
    out.Put_U32(e.COB_ID);
    out.Put_U16(e.Index);
    out.Put_U8(e.Sub_Index);
    out.Put_U8(e.Device_ID);
    out.Put_U32(e.Time);
    // SDO entries keep their four byte numbers in the second group of four.
    for (int i = 0; i < 4; ++i)
        out.Put_U16(pdo ? e.Bytes[static_cast<size_t>(i)] : 0xFFFF);
    for (int i = 0; i < 4; ++i)
        out.Put_U16(e.Bytes[static_cast<size_t>(pdo ? i + 4 : i)]);
    out.Put_U8(e.Count);
    out.Put_U8(e.Mode);
    out.Put_U8(e.Profibus_ID);
    // Pad byte that brings the entry to 32 bytes.
    out.Put_U8(0);
}

} // namespace

// The list is cleared first. Without a Net_Profi file it stays empty, so any table row later fails
// as an unknown slave. Each slave must carry ID, Num_Out and Num_Inp; names and fields are paired
// by index, and a missing one fails with its name.
void Read_Profi_Dev_List(TCompile_State& s) {
    s.Profi_Dev_List.clear();
    const TNet_File* net = Net_Profi(s);
    if (!net) return;
    for (const TNet_Node& device : net->Slaves) {
        TProfi_Dev dev;
        const char* const names[3] = {"ID", "Num_Out", "Num_Inp"};
        int32_t* const fields[3] = {&dev.ID, &dev.Num_Out, &dev.Num_Inp};
        for (int i = 0; i < 3; ++i) {
            const auto value = Net_Child_Int(device, QLatin1StringView(names[i]));
            if (!value) Fail(Compiler_Text(Txt_Slave_Element).arg(QString::fromLatin1(names[i])));
            *fields[i] = *value;
        }
        s.Profi_Dev_List.push_back(dev);
    }
}

// Each table is sized to its fixed capacity, so the writer later emits full tables and the unused
// rows hold defaults.
void Clear_CANopen_Tables(TCompile_State& s) {
    s.CANopen_Table_Counts.fill(0);
    for (size_t t = 0; t < s.CANopen_Tables.size(); ++t)
        s.CANopen_Tables[t].assign(static_cast<size_t>(CANopen_Table_Sizes[t]), TCANopen_Entry{});
}

// Rows are placed from the table's current count onward, and the count is not reset here.
// Read_CANopen_Access zeroes it before each file. The entries must already be sized by
// Clear_CANopen_Tables, otherwise at() throws std::out_of_range. Messages use only the file name,
// not the full path.
void Fill_CANopen_Table(TCompile_State& s, int table, const plat::Xml_Tree& tree,
                        const QString& path) {
    const TTable_Source& src = Sources[table];
    const QString file = QFileInfo(path).fileName();
    const QString section = QString::fromLatin1(src.Section);
    const plat::Xml_Node rows = Table_Section(tree, file, section);
    auto& entries = s.CANopen_Tables[static_cast<size_t>(table)];
    for (const TTable_Row& row : Table_Rows(rows, file, section)) {
        // The row's PROFIBUS_ID selects the slave whose byte counts bound the row's byte numbers.
        const int32_t id = Attr_Int(row, QStringLiteral("PROFIBUS_ID"));
        const TProfi_Dev* dev = Find_Profi_Dev(s.Profi_Dev_List, id);
        if (!dev)
            Fail(Compiler_Text(Txt_Table_Unknown_Slave).arg(file, section).arg(row.Number).arg(id));
        auto& count = s.CANopen_Table_Counts[static_cast<size_t>(table)];
        // Room is checked for count + 1 before the store, so a row beyond the table size fails
        // instead of being written.
        Need_Table_Room(count + 1, CANopen_Table_Sizes[static_cast<size_t>(table)], file, section);
        entries.at(count++) = Read_Entry(table, row, *dev);
    }
}

// Tables 0/1, 2/3 and 4/5 share one file, named by the first table of each pair. Both counts are
// zeroed before the existence check, so a missing file leaves the pair at 0 rows.
void Read_CANopen_Access(TCompile_State& s) {
    for (int first = 0; first < CANopen_Table_Count; first += 2) {
        s.CANopen_Table_Counts[static_cast<size_t>(first)] = 0;
        s.CANopen_Table_Counts[static_cast<size_t>(first + 1)] = 0;
        const QString path = Conf_File(s, QString::fromLatin1(Sources[first].File));
        if (!QFileInfo::exists(path)) continue;
        // Rows per section: the larger table of the file; each table's own size is checked
        // as its rows are taken.
        const int bound = std::max(CANopen_Table_Sizes[static_cast<size_t>(first)],
                                   CANopen_Table_Sizes[static_cast<size_t>(first + 1)]);
        // The file is loaded once, and both of its sections are read from that one tree.
        const plat::Xml_Tree tree = Load_Table_Xml(path, shell::Table_Bound(2, bound));
        Fill_CANopen_Table(s, first, tree, path);
        Fill_CANopen_Table(s, first + 1, tree, path);
    }
}

// The buffer is cleared, then tables are written in index order, each at its full size whatever
// its count. The Pdo flag of each table picks its layout.
void Write_CANopen_Tables(TCompile_State& s) {
    s.Table_Buffer.Clear();
    for (size_t t = 0; t < s.CANopen_Tables.size(); ++t)
        for (const TCANopen_Entry& e : s.CANopen_Tables[t])
            Put_Entry(s.Table_Buffer, e, Sources[t].Pdo);
}

} // namespace compiler
