/*
 * Builds the three CANopen table windows (PDO, SDO client and SDO server), each with a read or
 * receive page and a write or transmit page, together with the row checks of every page.
 * CANopen_Desc sets each window's texts and XML root, then fills both pages through Pdo_Page,
 * Sdo_Client_Page or Sdo_Server_Page. Those functions lay out the columns and attach range, slave
 * and byte checks bound to the column indexes of that layout. The checks reach the network's
 * slaves through the TSlave_Source callback when they run. SDO_Server_Duplicate compares both
 * server pages together for repeated Index and SubIndex pairs.
 */
#include "tables/USet_CANopen_Tables.h"

#include "shell/Comon.h"
#include "shell/ULanguage.h"

namespace tables {

namespace {

using shell::LT;
using shell::TGrid_Table;

constexpr int Text_Duplicate_Sub = 1884;

enum class TBytes { Pdo, Sdo }; // byte count: Dimension 1..8, or N Byte 1, 2 or 4

// One column of a CANopen grid: free text unless `check`, stored under `attribute`, every
// attribute required when the file is read.
TTable_Column Column(int header, const char* attribute, int width, bool check = false) {
    TTable_Column c;
    c.Name = QString::fromLatin1(attribute);
    c.Header_Text = header;
    c.Width = width;
    c.Attribute = QString::fromLatin1(attribute);
    c.Required = true;
    // Only the check kind is set here; every other column keeps TTable_Column's default kind.
    if (check) c.Kind = TCell_Kind::Check;
    return c;
}

TTable_Column Number_Column(int header) {
    TTable_Column c;
    c.Name = QStringLiteral("N");
    c.Header_Text = header;
    c.Width = 32;
    c.Kind = TCell_Kind::Read_Only;
    return c;
}

// Appends "Address_B1" .. "Address_Bn" with consecutive header texts.
void Add_Byte_Columns(QVector<TTable_Column>& cols, int firstHeader, int count) {
    for (int k = 1; k <= count; ++k) {
        // For example, a count of 8 gives Address_B1 to Address_B8 with headers firstHeader to
        // firstHeader+7.
        const QByteArray name = "Address_B" + QByteArray::number(k);
        cols << Column(firstHeader + k - 1, name.constData(), 84);
    }
}

std::optional<int32_t> Number(const TGrid_Table& g, int col, int row) {
    // Empty when the cell holds no integer, and every check below treats that as a failure.
    return shell::Str_To_Int(g.Cell(col, row));
}

TRow_Check Range(int col, int32_t low, int32_t high, int text) {
    return [=](const TGrid_Table& g, int row) -> std::optional<QString> {
        const auto v = Number(g, col, row);
        // Both bounds are inclusive, and a missing number fails.
        if (v && *v >= low && *v <= high) return std::nullopt;
        return LT(text);
    };
}

TRow_Check One_Two_Four(int col, int text) {
    return [=](const TGrid_Table& g, int row) -> std::optional<QString> {
        const auto v = Number(g, col, row);
        if (v && (*v == 1 || *v == 2 || *v == 4)) return std::nullopt;
        return LT(text);
    };
}

// The last slave of the network with that ID.
std::optional<profibus::Device> Slave(const TSlave_Source& slaves, std::optional<int32_t> id) {
    std::optional<profibus::Device> found;
    // If the cell holds no number or there is no slave source, no slave is found and the slave
    // check fails.
    if (!id || !slaves) return found;
    // slaves() is called again on each lookup, so each check sees the network as it is at that
    // moment.
    for (const profibus::Device& d : slaves())
        if (d.ID == *id) found = d;
    return found;
}

TRow_Check Slave_Check(int col, int text, TSlave_Source slaves) {
    return [=](const TGrid_Table& g, int row) -> std::optional<QString> {
        if (Slave(slaves, Number(g, col, row))) return std::nullopt;
        return LT(text);
    };
}

// The address bytes that the row's byte count ties, each within the slave's input or output
// bytes; the message ends with the count minus 1.
TRow_Check Byte_Check(int idCol, int countCol, int firstByteCol, int firstText, TBytes kind,
                      bool inputs, TSlave_Source slaves) {
    return [=](const TGrid_Table& g, int row) -> std::optional<QString> {
        const auto slave = Slave(slaves, Number(g, idCol, row));
        if (!slave) return std::nullopt; // the slave check reports it
        // inputs selects Num_Inp. The PDO transmit page, the SDO client write page and the SDO
        // server "in Read" page pass true.
        const int count = inputs ? slave->Num_Inp : slave->Num_Out;
        const int n = Number(g, countCol, row).value_or(0);
        // Pdo ties n bytes, so Dimension 3 checks Address_B1 to B3. Sdo ties 4 bytes for NByte 4
        // or more, 2 for NByte 2 or 3, and 1 otherwise, so NByte 3 checks two bytes. A missing
        // count ties no bytes for Pdo and one byte for Sdo.
        const int tied = kind == TBytes::Pdo ? n : n >= 4 ? 4 : n >= 2 ? 2 : 1;
        for (int k = 0; k < tied; ++k) {
            const auto v = Number(g, firstByteCol + k, row);
            // Each byte must index the slave's bytes 0 to count-1. The message is that byte's own
            // text plus the highest index, so 16 bytes append 15; a slave with no bytes rejects
            // every byte and appends -1.
            if (!v || *v < 0 || *v > count - 1)
                return LT(firstText + k) + QString::number(count - 1);
        }
        return std::nullopt;
    };
}

TTable_Desc Page(const char* grid, const char* page, int pageText, const char* section, int rows,
                 int keyCol, QVector<TTable_Column> cols) {
    TTable_Desc d;
    d.Grid_Name = QString::fromLatin1(grid);
    d.Page_Name = QString::fromLatin1(page);
    d.Page_Text = pageText;
    d.Section = QString::fromLatin1(section);
    // Every CANopen page requires its section and takes ownership of its column list by move.
    d.Section_Required = true;
    d.Data_Rows = rows;
    d.Key_Col = keyCol;
    d.Columns = std::move(cols);
    return d;
}

// Receive (first = 717) and transmit (first = 731) PDO pages.
TCANopen_Page Pdo_Page(bool transmit, const TSlave_Source& slaves) {
    // Headers run on from h. The transmit page adds On_Change at h+13, which moves its Mnemonic
    // header to h+14.
    const int h = transmit ? 731 : 717;
    QVector<TTable_Column> cols = {Number_Column(h), Column(h + 1, "COB-ID", 72),
                                   Column(h + 2, "Dimension", 88),
                                   Column(h + 3, "PROFIBUS_ID", 104)};
    Add_Byte_Columns(cols, h + 4, 8);
    cols << Column(h + 12, transmit ? "Send_Time" : "TimeOut", 88);
    if (transmit) cols << Column(h + 13, "On_Change", 88, true);
    cols << Column(transmit ? h + 14 : h + 13, "Mnemonic", 160);
    const int t = transmit ? 763 : 751; // check texts
    TCANopen_Page p;
    p.Desc = Page(transmit ? "sgb" : "sga", transmit ? "TS_Transmit_PDO" : "TS_Receive_PDO",
                  transmit ? 716 : 715, transmit ? "Transmit_PDO" : "Receive_PDO", 30, 1, cols);
    p.Prefix_Text = 750;
    // The check indexes follow the layout: 1 is COB-ID up to 0x7FF, 2 is Dimension 1 to 8, 3 is
    // PROFIBUS_ID, 4 to 11 are the address bytes with texts t+3 to t+10, and 12 is TimeOut or
    // Send_Time up to 100000000 with text t+11.
    p.Checks = {Range(1, 0, 0x7FF, t), Range(2, 1, 8, t + 1), Slave_Check(3, t + 2, slaves),
                Byte_Check(3, 2, 4, t + 3, TBytes::Pdo, transmit, slaves),
                Range(12, 0, 100000000, t + 11)};
    return p;
}

// SDO client read (first header 779) and write (791) pages.
TCANopen_Page Sdo_Client_Page(bool write, const TSlave_Source& slaves) {
    const int h = write ? 791 : 779;
    QVector<TTable_Column> cols = {Number_Column(h),           Column(h + 1, "Device_ID", 84),
                                   Column(h + 2, "Index", 64), Column(h + 3, "SubIndex", 76),
                                   Column(h + 4, "NByte", 68), Column(h + 5, "Poll_Time", 84)};
    if (write) cols << Column(h + 6, "On_Change", 88, true);
    // The write page inserts On_Change at column 6, which moves PROFIBUS_ID to 7 and the four
    // address bytes to 8 to 11. id keeps the headers, the slave check and Byte_Check aligned with
    // that shift.
    const int id = write ? 7 : 6;
    cols << Column(h + id, "PROFIBUS_ID", 104);
    Add_Byte_Columns(cols, h + id + 1, 4);
    cols << Column(h + id + 5, "Mnemonic", 160);
    const int t = write ? 819 : 809;
    TCANopen_Page p;
    p.Desc = Page(write ? "sgb" : "sga", write ? "TS_SDO_Write" : "TS_SDO_Read", write ? 778 : 777,
                  write ? "SDO_Write" : "SDO_Read", 256, 1, cols);
    p.Prefix_Text = 808;
    // Device_ID is 1 to 127, Index 0x1000 to 0xFFFF, SubIndex 0 to 0xFF and NByte 1, 2 or 4.
    // Poll_Time starts at 1 on the read page and at 0 on the write page. The write page bounds its
    // bytes by the slave's inputs and the read page by its outputs.
    p.Checks = {Range(1, 1, 127, t),
                Range(2, 0x1000, 0xFFFF, t + 1),
                Range(3, 0, 0xFF, t + 2),
                One_Two_Four(4, t + 3),
                Range(5, write ? 0 : 1, 100000000, t + 4),
                Slave_Check(id, t + 5, slaves),
                Byte_Check(id, 4, id + 1, t + 6, TBytes::Sdo, write, slaves)};
    return p;
}

// SDO server "in Read" (first header 833) and "in Write" (843) pages.
TCANopen_Page Sdo_Server_Page(bool write, const TSlave_Source& slaves) {
    const int h = write ? 843 : 833;
    QVector<TTable_Column> cols = {Number_Column(h), Column(h + 1, "Index", 64),
                                   Column(h + 2, "SubIndex", 76), Column(h + 3, "NByte", 68),
                                   Column(h + 4, "PROFIBUS_ID", 104)};
    Add_Byte_Columns(cols, h + 5, 4);
    cols << Column(h + 9, "Mnemonic", 160);
    const int t = write ? 866 : 858;
    TCANopen_Page p;
    p.Desc = Page(write ? "sgb" : "sga", write ? "TS_SDO_Write" : "TS_SDO_Read", write ? 832 : 831,
                  write ? "SDO_Write" : "SDO_Read", 500, 1, cols);
    p.Prefix_Text = 857;
    // "in Read" rows take the slave's input bytes, "in Write" rows its output bytes.
    p.Checks = {Range(1, 0x2000, 0x5FFF, t), Range(2, 0, 0xFF, t + 1), One_Two_Four(3, t + 2),
                Slave_Check(4, t + 3, slaves),
                Byte_Check(4, 3, 5, t + 4, TBytes::Sdo, !write, slaves)};
    return p;
}

} // namespace

TCANopen_Desc CANopen_Desc(TCANopen_Table table, TSlave_Source slaves) {
    TCANopen_Desc d;
    // Each window sets its Instance, texts, XML root and both pages. Only the SDO server window
    // sets a Width; the other windows keep the default of TCANopen_Desc.
    switch (table) {
    case TCANopen_Table::PDO:
        d.Instance = QStringLiteral("FSet_PDO_Access");
        d.First_Text = 713;
        d.Page_Texts[0] = 715;
        d.Page_Texts[1] = 716;
        d.OK_Text = 746;
        d.Delete_Question = 749;
        d.File.Root = QStringLiteral("PROFIBUS_Master_to_PDO_CANopen");
        d.Pages[0] = Pdo_Page(false, slaves);
        d.Pages[1] = Pdo_Page(true, slaves);
        break;
    case TCANopen_Table::SDO_Client:
        d.Instance = QStringLiteral("FSet_SDO_Client_Access");
        d.First_Text = 775;
        d.Page_Texts[0] = 777;
        d.Page_Texts[1] = 778;
        d.OK_Text = 804;
        d.Delete_Question = 807;
        d.File.Root = QStringLiteral("PROFIBUS_Master_to_SDO_Client_CANopen");
        d.Pages[0] = Sdo_Client_Page(false, slaves);
        d.Pages[1] = Sdo_Client_Page(true, slaves);
        break;
    case TCANopen_Table::SDO_Server:
        d.Instance = QStringLiteral("FSet_SDO_Server_Access");
        d.First_Text = 829;
        d.Page_Texts[0] = 831;
        d.Page_Texts[1] = 832;
        d.OK_Text = 853;
        d.Delete_Question = 856;
        d.Width = 749;
        d.File.Root = QStringLiteral("PROFIBUS_Master_to_SDO_Server_CANopen");
        d.Pages[0] = Sdo_Server_Page(false, slaves);
        d.Pages[1] = Sdo_Server_Page(true, slaves);
        break;
    }
    return d;
}

std::optional<QString> SDO_Server_Duplicate(const TGrid_Table& read, const TGrid_Table& write) {
    struct TRow {
        int Page;
        int Row;
        int32_t Index;
        int32_t Sub;
    };
    QVector<TRow> rows;
    // Both server grids are read from row 1 up to the Table_Length of column 1, giving one list
    // with the read rows first, then the write rows.
    const TGrid_Table* grids[2] = {&read, &write};
    for (int p = 0; p < 2; ++p) {
        const int length = Table_Length(*grids[p], 1);
        for (int r = 1; r <= length; ++r)
            rows.push_back(
                {p, r, Number(*grids[p], 1, r).value_or(-1), Number(*grids[p], 2, r).value_or(-1)});
    }
    // Each row is compared with every earlier row, and the first pair found is reported with the
    // earlier row first. For example, read row 3 and write row 1 with equal values give page text
    // 831 with row 3, then 832 with row 1.
    for (int i = 0; i < rows.size(); ++i)
        for (int j = 0; j < i; ++j)
            if (rows[i].Index == rows[j].Index && rows[i].Sub == rows[j].Sub)
                return LT(Text_Duplicate_Sub)
                    .arg(LT(831 + rows[j].Page))
                    .arg(rows[j].Row)
                    .arg(LT(831 + rows[i].Page))
                    .arg(rows[i].Row);
    return std::nullopt;
}

} // namespace tables
