/*
 * Builds the EDS text in two stages that share one TTables. First, Read_PDO_Access and
 * Read_SDO_Server_Access fill it from the XML table files; a table stays empty when its path is
 * empty or the file is missing. Then a fixed sequence of section writers appends lines to one
 * TLines. The reading must come first because the device info and object lists print counts and
 * indexes taken from the tables. Write_EDS picks the table paths by device type, turns
 * TCompile_Error into std::runtime_error and writes the bytes atomically.
 */
#include "compiler/UEds.h"

#include "compiler/UDescription_Lines.h"
#include "compiler/Usavebincc_Read.h"
#include "compiler/Usavebincc_State.h"
#include "compiler/Usavebincc_Texts.h"
#include "compiler/Usavebincc_Writer.h"
#include "platform/FileIO.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/Model_Tables.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace compiler {

namespace {

// Read_PDO_Section also caps each section at this many rows, which keeps the PDO_Entry_Names
// lookup in range: receive PDOs use indexes 0 to 29 and transmit PDOs 30 to 59.
constexpr int Max_PDO = 30; // rows per page of the PDO window
// Upper limit of a PDO's Dimension. Mapping and data objects write one sub-index per byte, so a
// PDO has at most eight mapping entries.
constexpr int Max_PDO_Bytes = 8;
const char* const File_Name = "CANopen_PROFIBUS_Master.eds";
const char* const Description = "Converter CANopen /  PROFIBUS Master";

// Short names of the mapped data entries: receive PDOs 1-30, then transmit PDOs 1-30.
const char* const PDO_Entry_Names[2 * Max_PDO] = {
    "b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",  "aa", "ab", "ac", "ad", "ae",
    "af", "ag", "ah", "ai", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av",
    "l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",  "ca", "cb", "cc", "cd", "ce",
    "cf", "cg", "ch", "ci", "cl", "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv"};

// One SDO server row. Quantity comes from NByte and picks the data type and limit width in
// Manufacturer_Objects. Readonly is true only for rows of the SDO_Read section.
struct TSDO_Sub {
    uint8_t Sub = 0;
    uint8_t Quantity = 0;
    bool Readonly = false;
};

// All sub-indexes found for one object index. The list is never empty, because an entry is created
// with its first sub. After reading it holds no duplicate Sub and is sorted ascending.
struct TSDO_Index {
    uint16_t Index = 0;
    std::vector<TSDO_Sub> Sub_Indexs;
};

// Filled by the two readers and only read by the section writers. Its vectors stay empty when the
// matching table file is not usable.
struct TTables {
    std::vector<TPDO_Entry> Receive;
    std::vector<TPDO_Entry> Transmit;
    std::vector<TSDO_Index> SDO_Index_List;
};

// Zero-padded upper-case hex with a minimum width: Hex(0x1A00, 4) gives "1A00" and Hex(5, 2) gives
// "05". A wider value is not cut, since QString::arg treats the width as a minimum.
QString Hex(uint32_t value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// Sub-index part of a section name: hexadecimal, as EDS readers take it.
QString Sub_Name(uint32_t sub) {
    // No padding, so sub 10 of object 0x2000 gives the section name "2000subA".
    return QString::number(sub, 16).toUpper();
}

QString File_Label(const QString& path) {
    return QFileInfo(path).fileName();
}

// An empty path or a missing file is not an error: the caller then leaves its tables empty.
bool Usable(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

void Read_PDO_Access(const QString& path, TTables& t) {
    if (!Usable(path)) return;
    // The rows are read within a bound built from Max_PDO. Read_PDO_Section still checks the row
    // count itself.
    const plat::Xml_Tree tree = Load_Table_Xml(path, shell::Table_Bound(2, Max_PDO));
    t.Receive = Read_PDO_Section(tree, path, "Receive_PDO");
    t.Transmit = Read_PDO_Section(tree, path, "Transmit_PDO");
}

void Read_SDO_Server_Access(const QString& path, TTables& t) {
    if (!Usable(path)) return;
    const plat::Xml_Tree tree = Load_Table_Xml(
        path, shell::Table_Bound(2, std::max(CANopen_Table_Sizes[0], CANopen_Table_Sizes[1])));
    const QString file = File_Label(path);
    for (const char* name : {"SDO_Read", "SDO_Write"}) {
        // Rows from SDO_Read become read-only subs, and rows from SDO_Write become read-write
        // subs.
        const bool readonly = QLatin1String(name) == QLatin1String("SDO_Read");
        const QString section = QString::fromLatin1(name);
        for (const TTable_Row& row :
             Table_Rows(Table_Section(tree, file, section), file, section)) {
            const auto index = static_cast<uint16_t>(Attr_Int(row, QStringLiteral("Index")));
            const TSDO_Sub sub{static_cast<uint8_t>(Attr_Int(row, QStringLiteral("SubIndex"))),
                               static_cast<uint8_t>(Attr_Int(row, QStringLiteral("NByte"))),
                               readonly};
            // A linear search by index. New indexes are appended in the order first seen, and that
            // order is reused for the ManufacturerObjects list and the manufacturer sections.
            auto it = std::find_if(t.SDO_Index_List.begin(), t.SDO_Index_List.end(),
                                   [&](const TSDO_Index& x) { return x.Index == index; });
            if (it == t.SDO_Index_List.end()) {
                t.SDO_Index_List.push_back({index, {sub}});
                continue;
            }
            // A sub-index already recorded for this index is rejected through Fail, whether it
            // came from the same section or from the other one. Each sub-index therefore gets
            // exactly one section.
            for (const TSDO_Sub& other : it->Sub_Indexs)
                if (other.Sub == sub.Sub)
                    Fail(Compiler_Text(Txt_EDS_Duplicate_Sub)
                             .arg(File_Label(path), Hex(index, 4))
                             .arg(sub.Sub));
            it->Sub_Indexs.push_back(sub);
        }
    }
    // Sorting by Sub lets Manufacturer_Objects read front() to see whether sub 0 exists and back()
    // for the largest sub-index.
    for (TSDO_Index& x : t.SDO_Index_List)
        std::stable_sort(x.Sub_Indexs.begin(), x.Sub_Indexs.end(),
                         [](const TSDO_Sub& a, const TSDO_Sub& b) { return a.Sub < b.Sub; });
}

// The lines of the file; Key() writes "key=value".
class TLines {
  public:
    void Add(const QString& line) { lines_ << line; }
    void Key(const char* key, const QString& value) {
        lines_ << QLatin1String(key) + QLatin1Char('=') + value;
    }
    // An empty entry becomes a bare CR LF line; every section is closed with one.
    void Blank() { lines_ << QString(); }
    QByteArray Bytes() const { return Lines_Crlf(lines_); }

  private:
    QStringList lines_;
};

// The time is read once, so the creation and modification entries carry the same date and time
// text.
void File_Info(TLines& l, const QDateTime& now) {
    const QString date = EDS_Date(now.date());
    const QString time = EDS_Time(now.time());
    l.Add(QStringLiteral("[FileInfo]"));
    l.Key("FileName", QString::fromLatin1(File_Name));
    l.Key("FileVersion", QStringLiteral("1"));
    l.Key("FileRevision", QStringLiteral("0"));
    l.Key("EDSVersion", QStringLiteral("4.0"));
    l.Key("Description", QString::fromLatin1(Description));
    l.Key("CreationTime", time);
    l.Key("CreationDate", date);
    l.Key("CreatedBy", QStringLiteral("Korvex"));
    l.Key("ModificationTime", time);
    l.Key("ModificationDate", date);
    l.Key("ModifiedBy", QStringLiteral("Korvex"));
    l.Blank();
}

// NrOfRXPDO and NrOfTXPDO are the row counts of the two PDO sections. ProductNumber is the last
// three characters of the hardware code, or the whole code when it is shorter.
void Device_Info(TLines& l, const TTables& t, int deviceType) {
    // The identity of the build's own model: its hardware code is the order code, and the
    // code's last three digits the product number.
    const QString order = QString::fromLatin1(shell::Model_Plain_Row(deviceType).hw_code);
    l.Add(QStringLiteral("[DeviceInfo]"));
    l.Key("VendorName", QStringLiteral("Korvex"));
    l.Key("VendorNumber", QStringLiteral("0x00"));
    l.Key("ProductName", QString::fromLatin1(Description));
    l.Key("ProductNumber", order.right(3));
    l.Key("RevisionNumber", QStringLiteral("0x0"));
    l.Key("OrderCode", order);
    // Each of these six rates is marked supported. After them, 800 is written as unsupported and
    // 1000 as supported.
    for (const char* rate : {"10", "20", "50", "125", "250", "500"})
        l.Add(QStringLiteral("BaudRate_%1=1").arg(QLatin1String(rate)));
    l.Key("BaudRate_800", QStringLiteral("0"));
    l.Key("BaudRate_1000", QStringLiteral("1"));
    for (const char* key :
         {"DynamicChannelsSupported", "GroupMessaging", "LSS_Supported", "Granularity"})
        l.Key(key, QStringLiteral("0"));
    l.Key("SimpleBootUpSlave", QStringLiteral("1"));
    l.Key("SimpleBootUpMaster", QStringLiteral("0"));
    l.Key("NrOfRXPDO", QString::number(t.Receive.size()));
    l.Key("NrOfTXPDO", QString::number(t.Transmit.size()));
    l.Blank();
}

// Writes the object lists. The optional list starts with the eight fixed objects, then adds
// 0x1400+i and 0x1600+i per receive PDO, 0x1800+i and 0x1A00+i per transmit PDO, and finally the
// data objects 0x6000+i and 0x6050+i. With 2 receive and 1 transmit PDOs this gives 8 + 4 + 2 + 3
// = 17 entries.
void Object_Lists(TLines& l, const TTables& t) {
    l.Add(QStringLiteral("[Comments]"));
    l.Key("Lines", QStringLiteral("0"));
    l.Blank();
    l.Add(QStringLiteral("[DummyUsage]"));
    for (int i = 1; i <= 7; ++i)
        l.Add(QStringLiteral("Dummy%1=0").arg(i, 4, 10, QLatin1Char('0')));
    l.Blank();
    l.Add(QStringLiteral("[MandatoryObjects]"));
    l.Key("SupportedObjects", QStringLiteral("3"));
    l.Add(QStringLiteral("1=0x1000"));
    l.Add(QStringLiteral("2=0x1001"));
    l.Add(QStringLiteral("3=0x1018"));
    l.Blank();

    // These must be exactly the Fixed_Objects heads other than the mandatory 0x1000, 0x1001 and
    // 0x1018, so that every listed object has a section.
    std::vector<uint32_t> objects{0x1005, 0x1006, 0x1008, 0x1014, 0x1016, 0x1017, 0x1029, 0x1280};
    const auto nr = static_cast<uint32_t>(t.Receive.size());
    const auto nt = static_cast<uint32_t>(t.Transmit.size());
    for (uint32_t base : {0x1400u, 0x1600u})
        for (uint32_t i = 0; i < nr; ++i)
            objects.push_back(base + i);
    for (uint32_t base : {0x1800u, 0x1A00u})
        for (uint32_t i = 0; i < nt; ++i)
            objects.push_back(base + i);
    for (uint32_t i = 0; i < nr; ++i)
        objects.push_back(0x6000 + i);
    // At most 30 receive data objects fill 0x6000 to 0x601D, so they stay below the transmit range
    // that starts at 0x6050.
    for (uint32_t i = 0; i < nt; ++i)
        objects.push_back(0x6050 + i);
    l.Add(QStringLiteral("[OptionalObjects]"));
    l.Key("SupportedObjects", QString::number(objects.size()));
    for (size_t n = 0; n < objects.size(); ++n)
        l.Add(QStringLiteral("%1=0x%2").arg(n + 1).arg(Hex(objects[n], 4)));
    l.Blank();

    l.Add(QStringLiteral("[ManufacturerObjects]"));
    // One entry per distinct SDO index, in the order the indexes were first read.
    l.Key("SupportedObjects", QString::number(t.SDO_Index_List.size()));
    for (size_t k = 0; k < t.SDO_Index_List.size(); ++k)
        l.Add(QStringLiteral("%1=0x%2").arg(k + 1).arg(Hex(t.SDO_Index_List[k].Index, 4)));
    l.Blank();
}

// One fixed object section; a null cell is a line not written.
struct TFixed_Object {
    const char* Section;
    const char* SubNumber;
    const char* ParameterName;
    const char* ObjectType;
    const char* DataType;
    const char* AccessType;
    const char* DefaultValue;
    const char* PDOMapping;
};

// Written in this order. Each subN section follows its head, and "1280sub3" must stay last,
// because Fixed_Sections finds the section without a trailing blank line by that name. A null cell
// omits its key, as for the 1018 and 1280 sub defaults.
constexpr TFixed_Object Fixed_Objects[] = {
    {"1000", nullptr, "Device Type", "0x07", "0x0007", "const", "0x000101A4", "0"},
    {"1001", nullptr, "Error Register", "0x07", "0x0005", "ro", "0x00", "0"},
    {"1005", nullptr, "COB-ID SYNC", "0x07", "0x0007", "rw", "0x80000080", "0"},
    {"1006", nullptr, "Communication Cycle Period", "0x07", "0x0007", "rw", "0x00000000", "0"},
    {"1008", nullptr, "Manufacturer Device Name", "0x07", "0x0009", "const", "s1", "0"},
    {"1014", nullptr, "COB-ID EMCY", "0x07", "0x0007", "ro", "$NODEID+0x80", "0"},
    {"1016", "3", "Heartbeat Consumer Entries", "0x08", nullptr, nullptr, nullptr, nullptr},
    {"1016sub0", nullptr, "Number of Entries", "0x07", "0x0005", "ro", "0x02", "0"},
    {"1016sub1", nullptr, "Consumer Heartbeat Time 1", "0x07", "0x0007", "rw", "0x00000000", "0"},
    {"1016sub2", nullptr, "Consumer Heartbeat Time 2", "0x07", "0x0007", "rw", "0x00000000", "0"},
    {"1017", nullptr, "Producer Heartbeat Time", "0x07", "0x0006", "rw", "0x000003E8", "0"},
    {"1018", "5", "Identity Object", "0x09", nullptr, nullptr, nullptr, nullptr},
    {"1018sub0", nullptr, "number of entries", "0x07", "0x0005", "ro", "0x4", "0"},
    {"1018sub1", nullptr, "Vendor Id", "0x07", "0x0007", "ro", nullptr, "0"},
    {"1018sub2", nullptr, "Product Code", "0x07", "0x0007", "ro", nullptr, "0"},
    {"1018sub3", nullptr, "Revision number", "0x07", "0x0007", "ro", nullptr, "0"},
    {"1018sub4", nullptr, "Serial number", "0x07", "0x0007", "ro", nullptr, "0"},
    {"1029", "2", "Error Behaviour", "0x08", nullptr, nullptr, nullptr, nullptr},
    {"1029sub0", nullptr, "Number of Entries", "0x07", "0x0005", "ro", "1", "0"},
    {"1029sub1", nullptr, "Communication Error", "0x07", "0x0005", "rw", "0x0", "0"},
    {"1280", "4", "Client SDO Parameter 1", "0x09", nullptr, nullptr, nullptr, nullptr},
    {"1280sub0", nullptr, "Number of Entries", "0x07", "0x0005", "ro", "0x03", "0"},
    {"1280sub1", nullptr, "COB-ID Client -> Server", "0x07", "0x0007", "rw", nullptr, "0"},
    {"1280sub2", nullptr, "COB-ID Server -> Client", "0x07", "0x0007", "rw", nullptr, "0"},
    {"1280sub3", nullptr, "Node ID of the SDO Server", "0x07", "0x0005", "rw", nullptr, "0"},
};

// The keys always follow the order of the cells array, and null cells are skipped.
void Fixed_Sections(TLines& l) {
    for (const TFixed_Object& o : Fixed_Objects) {
        l.Add(QStringLiteral("[%1]").arg(QLatin1String(o.Section)));
        const std::pair<const char*, const char*> cells[] = {
            {"SubNumber", o.SubNumber},   {"ParameterName", o.ParameterName},
            {"ObjectType", o.ObjectType}, {"DataType", o.DataType},
            {"AccessType", o.AccessType}, {"DefaultValue", o.DefaultValue},
            {"PDOMapping", o.PDOMapping}};
        for (const auto& [key, value] : cells)
            if (value) l.Key(key, QString::fromLatin1(value));
        // The last fixed section runs straight into the next one.
        if (QLatin1String(o.Section) != QLatin1String("1280sub3")) l.Blank();
    }
}

// A sub-index section of the standard objects: name, types, access, default, no mapping.
void Sub_Section(TLines& l, uint32_t object, uint32_t sub, const QString& name,
                 const char* dataType, const char* access, const QString& def,
                 const char* mapping = "0") {
    // For example, object 0x1400, sub 1 gives "[1400sub1]".
    l.Add(QStringLiteral("[%1sub%2]").arg(Hex(object, 4), Sub_Name(sub)));
    l.Key("ParameterName", name);
    l.Key("ObjectType", QStringLiteral("0x07"));
    l.Key("DataType", QString::fromLatin1(dataType));
    l.Key("AccessType", QString::fromLatin1(access));
    l.Key("DefaultValue", def);
    l.Key("PDOMapping", QString::fromLatin1(mapping));
    l.Blank();
}

// subNumber counts sub 0 as well: a communication object with subs 0 to 3 passes 4, and a mapping
// object with d entries passes d + 1.
void Object_Head(TLines& l, uint32_t object, int subNumber, const QString& name,
                 const char* objectType) {
    l.Add(QStringLiteral("[%1]").arg(Hex(object, 4)));
    l.Key("SubNumber", QString::number(subNumber));
    l.Key("ParameterName", name);
    l.Key("ObjectType", QString::fromLatin1(objectType));
    l.Blank();
}

// PDO i gets object base + i with subs 0 to 3. The COB-ID is printed as eight hex digits, so
// COB_ID 0x201 gives "0x00000201".
void Communication_Objects(TLines& l, const std::vector<TPDO_Entry>& list, uint32_t base,
                           const char* kind) {
    for (size_t i = 0; i < list.size(); ++i) {
        const auto x = base + static_cast<uint32_t>(i);
        Object_Head(
            l, x, 4,
            QStringLiteral("%1 PDO Communication Parameter %2").arg(QLatin1String(kind)).arg(i + 1),
            "0x09");
        // Sub 0 holds the highest sub-index, 3.
        Sub_Section(l, x, 0, QStringLiteral("Number of Entries"), "0x0005", "ro",
                    QStringLiteral("0x03"));
        Sub_Section(l, x, 1, QStringLiteral("COB-ID"), "0x0007", "rw",
                    QStringLiteral("0x") + Hex(static_cast<uint32_t>(list[i].COB_ID), 8));
        Sub_Section(l, x, 2, QStringLiteral("Transmission Type"), "0x0005", "rw",
                    QStringLiteral("0xFE"));
        Sub_Section(l, x, 3, QStringLiteral("Inhibit Time"), "0x0006", "rw", QStringLiteral("0x0"));
    }
}

// Entry j of PDO i points at data object dataBase + i, sub j, with length 08. For example, receive
// PDO 2 (i = 1), entry 3 gives 0x60010308. A Dimension of 0 writes only sub 0, with value 0x00.
void Mapping_Objects(TLines& l, const std::vector<TPDO_Entry>& list, uint32_t base,
                     uint32_t dataBase, bool transmit) {
    for (size_t i = 0; i < list.size(); ++i) {
        const auto x = base + static_cast<uint32_t>(i);
        const auto d = static_cast<uint32_t>(list[i].Dimension);
        // The receive mapping objects carry no number in their name.
        const QString name = transmit
                                 ? QStringLiteral("Transmit PDO Mapping Parameter %1").arg(i + 1)
                                 : QStringLiteral("Receive PDO Mapping Parameter");
        Object_Head(l, x, static_cast<int>(d) + 1, name, "0x09");
        Sub_Section(l, x, 0, QStringLiteral("Number of Entries"), "0x0005", "ro",
                    QStringLiteral("0x") + Hex(d, 2));
        for (uint32_t j = 1; j <= d; ++j)
            Sub_Section(l, x, j, QStringLiteral("Mapping Entry %1").arg(j), "0x0007", "ro",
                        QStringLiteral("0x") + Hex(dataBase + static_cast<uint32_t>(i), 4) +
                            Hex(j, 2) + QStringLiteral("08"));
    }
}

// PDO i gets an array object at base + i holding d one-byte entries that are mappable ("1"). Its
// name is RPDO or TPDO followed by i + 1.
void Data_Objects(TLines& l, const std::vector<TPDO_Entry>& list, uint32_t base, bool transmit) {
    for (size_t i = 0; i < list.size(); ++i) {
        const auto x = base + static_cast<uint32_t>(i);
        const auto d = static_cast<uint32_t>(list[i].Dimension);
        Object_Head(l, x, static_cast<int>(d) + 1,
                    QStringLiteral("%1%2")
                        .arg(transmit ? QStringLiteral("TPDO") : QStringLiteral("RPDO"))
                        .arg(i + 1),
                    "0x08");
        // Sub 0 holds the entry count, d. It is writable for transmit PDOs and read-only for
        // receive PDOs.
        Sub_Section(l, x, 0, QStringLiteral("Number of Entries"), "0x0005", transmit ? "rw" : "ro",
                    QStringLiteral("0x") + Hex(d, 2));
        // Transmit names start at Max_PDO in the table: transmit PDO 1 takes "l", giving entry
        // names "l1" to "l8". The index stays below 60 because each list has at most Max_PDO
        // entries.
        const char* prefix = PDO_Entry_Names[(transmit ? Max_PDO : 0) + static_cast<int>(i)];
        for (uint32_t j = 1; j <= d; ++j)
            Sub_Section(l, x, j, QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(j), "0x0005",
                        transmit ? "rwr" : "rww", QStringLiteral("0x00"), "1");
    }
}

// Writes each SDO index as a record. When no row supplies sub 0, a generated sub 0 holds the
// largest sub-index, and SubNumber counts it. For example, subs 1, 2 and 5 give SubNumber 4 and a
// sub 0 default of 0x05.
void Manufacturer_Objects(TLines& l, const TTables& t) {
    for (const TSDO_Index& x : t.SDO_Index_List) {
        const auto k = static_cast<int>(x.Sub_Indexs.size());
        // front() is the smallest sub, because the list was sorted while reading.
        const bool hasSub0 = x.Sub_Indexs.front().Sub == 0;
        l.Add(QStringLiteral("[%1]").arg(Hex(x.Index, 4)));
        l.Key("SubNumber", QString::number(hasSub0 ? k : k + 1));
        l.Key("ParameterName", QStringLiteral("App Vars"));
        l.Key("ObjectType", QStringLiteral("0x9"));
        l.Blank();
        if (!hasSub0) {
            l.Add(QStringLiteral("[%1sub0]").arg(Hex(x.Index, 4)));
            l.Key("ParameterName", QStringLiteral("Largest Sub-Index supported"));
            l.Key("ObjectType", QStringLiteral("0x7"));
            l.Key("DataType", QStringLiteral("0x0005"));
            l.Key("AccessType", QStringLiteral("ro"));
            l.Key("DefaultValue", QStringLiteral("0x") + Hex(x.Sub_Indexs.back().Sub, 2));
            l.Key("PDOMapping", QStringLiteral("0"));
            l.Blank();
        }
        for (const TSDO_Sub& s : x.Sub_Indexs) {
            l.Add(QStringLiteral("[%1sub%2]").arg(Hex(x.Index, 4), Sub_Name(s.Sub)));
            l.Key("ParameterName", QStringLiteral("Application Variable"));
            l.Key("ObjectType", QStringLiteral("0x7"));
            // NByte 1 gives type 0x0005 with two hex digits and NByte 2 gives 0x0006 with four.
            // Any other count, 0 included, gives 0x0007 with eight digits, so NByte 2 yields
            // limits 0x0000 and 0xFFFF.
            const int width = s.Quantity == 1 ? 2 : s.Quantity == 2 ? 4 : 8;
            const char* dataType = s.Quantity == 1   ? "0x0005"
                                   : s.Quantity == 2 ? "0x0006"
                                                     : "0x0007";
            l.Key("DataType", QString::fromLatin1(dataType));
            l.Key("LowLimit", QStringLiteral("0x") + QString(width, QLatin1Char('0')));
            l.Key("HighLimit", QStringLiteral("0x") + QString(width, QLatin1Char('F')));
            l.Key("DefaultValue", QStringLiteral("0x") + QString(width, QLatin1Char('0')));
            l.Key("AccessType", s.Readonly ? QStringLiteral("ro") : QStringLiteral("rw"));
            l.Key("PDOMapping", QStringLiteral("0"));
            l.Blank();
        }
    }
}

} // namespace

// Room is checked for size + 1 before each append, so a 31st row fails. Attr_Number gets 0 for
// COB-ID and 8 for Dimension as its third argument, the same as the TPDO_Entry defaults.
std::vector<TPDO_Entry> Read_PDO_Section(const plat::Xml_Tree& tree, const QString& path,
                                         const char* name) {
    std::vector<TPDO_Entry> list;
    const QString section = QString::fromLatin1(name);
    const QString file = File_Label(path);
    for (const TTable_Row& row : Table_Rows(Table_Section(tree, file, section), file, section)) {
        Need_Table_Room(list.size() + 1, Max_PDO, file, section);
        TPDO_Entry p;
        p.COB_ID = Attr_Number(row, QStringLiteral("COB-ID"), 0);
        p.Dimension = Attr_Number(row, QStringLiteral("Dimension"), 8);
        // A Dimension of 0 is accepted and produces a PDO with no mapping entries.
        if (p.Dimension < 0 || p.Dimension > Max_PDO_Bytes)
            Fail(Compiler_Text(Txt_EDS_Dimension)
                     .arg(file, section)
                     .arg(row.Number)
                     .arg(p.Dimension)
                     .arg(Max_PDO_Bytes));
        list.push_back(p);
    }
    return list;
}

// Month and day are padded to two digits; the year is written as QDate gives it.
QString EDS_Date(const QDate& date) {
    return QStringLiteral("%1-%2-%3")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year());
}

// Converts to a 12-hour clock without seconds: 14:05 gives "02:05PM" and 00:30 gives "12:30AM".
// From 12:01 on, pm is true and h12 stays 12, so 12:30 gives "12:30PM".
QString EDS_Time(const QTime& time) {
    const int h = time.hour();
    const int m = time.minute();
    const bool pm = h > 12 || (h == 12 && m > 0);
    const int h12 = h == 0 ? 12 : h > 12 ? h - 12 : h;
    return QStringLiteral("%1:%2%3")
        .arg(h12, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(pm ? QStringLiteral("PM") : QStringLiteral("AM"));
}

// The writers run in this fixed sequence: receive communication and mapping objects, then
// transmit, then both sets of data objects and the manufacturer objects, after the fixed ones.
QByteArray Build_EDS(const TEds_Input& input) {
    TTables t;
    Read_PDO_Access(input.PDO_File, t);
    Read_SDO_Server_Access(input.SDO_Server_File, t);
    TLines l;
    File_Info(l, input.Now);
    Device_Info(l, t, input.Device_Type);
    Object_Lists(l, t);
    Fixed_Sections(l);
    Communication_Objects(l, t.Receive, 0x1400, "Receive");
    Mapping_Objects(l, t.Receive, 0x1600, 0x6000, false);
    Communication_Objects(l, t.Transmit, 0x1800, "Transmit");
    Mapping_Objects(l, t.Transmit, 0x1A00, 0x6050, true);
    Data_Objects(l, t.Receive, 0x6000, false);
    Data_Objects(l, t.Transmit, 0x6050, true);
    Manufacturer_Objects(l, t);
    // Leaves one more empty line after the last section's own blank.
    l.Blank();
    return l.Bytes();
}

// For other device types both paths stay empty. The file then has no PDO and no manufacturer
// object, only the fixed objects and empty lists.
void Write_EDS(const QString& confDir, int deviceType, const QDateTime& now, const QString& path) {
    TEds_Input input;
    // Only the CANopen models have the table files.
    if (deviceType == 8 || deviceType == 13) {
        input.PDO_File = plat::Join_Path(confDir, QStringLiteral("PDO_Access.xml"));
        input.SDO_Server_File = plat::Join_Path(confDir, QStringLiteral("SDO_Server_Access.xml"));
    }
    input.Device_Type = deviceType;
    input.Now = now;
    QByteArray bytes;
    try {
        // TCompile_Error is thrown while the table files are read and checked. Its text becomes
        // the runtime_error message, so callers need to catch only one type.
        bytes = Build_EDS(input);
    } catch (const TCompile_Error& e) {
        throw std::runtime_error(e.Text().toStdString());
    }
    QString error;
    // Write_File_Atomic fills error when it fails, and that text is thrown.
    if (!plat::Write_File_Atomic(path, bytes, &error))
        throw std::runtime_error(error.toStdString());
}

void Write_EDS_File(const QString& path) {
    // Uses the configuration folder of the running application, its device type and the current
    // local time.
    Write_EDS(shell::App().Conf_Dir, shell::Device_Type(), QDateTime::currentDateTime(), path);
}

} // namespace compiler
