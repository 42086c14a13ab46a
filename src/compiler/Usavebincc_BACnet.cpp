// The BACnet server tables of bank2.bin (device type 7). The objects of BACnet_SetAccess.xml are
// grouped by object type (read rows before write rows within a type), each with a row number
// and the device address of its name; the broadcast distribution table comes from
// BACnet_BDT.xml when BBMD is on.
#include "compiler/Usavebincc_BACnet.h"

#include "compiler/Usavebincc_Read.h"
#include "compiler/Usavebincc_Texts.h"
#include "platform/Quoted_Text.h"
#include "shell/Comon.h"
#include "shell/Comon_Text.h"
#include "shell/UPROFI_Network_Types.h"

#include <QFileInfo>
#include <algorithm>

namespace compiler {

namespace {

// 16 bytes match Put_Object: 4+2+1+1+4+2+1+1.
constexpr qsizetype Object_Size = 16;
// Ten BDT entries of 12 bytes take 120 bytes, so 136 zero bytes follow before the objects.
constexpr qsizetype Objects_Offset = 256;            // behind the BDT and its filler
// With short names the tail is 67584 - 16*2047 - 0x8800 = 16 bytes; with long names it is 16400
// bytes.
constexpr qsizetype Objects_And_Names = 67840 - 256; // objects, names and the zero tail
// Mnemonics are cut to this many characters; the choice depends on Long_Names.
constexpr int Short_Name = 16;
constexpr int Long_Name = 32;
// Row numbers must fit the 16-bit Row field. The check counts every row, including rows of unknown
// type.
constexpr int Max_Row_Number = 0xFFFF;

const QString Object_File = QStringLiteral("BACnet_SetAccess.xml");
const QString BDT_File = QStringLiteral("BACnet_BDT.xml");

bool Long_Names(const TCompile_State& s) {
    return s.BACnet_Desc_Chars_Limit != 0;
}

// Device address of the name area's byte 0 (the empty name).
uint32_t Name_Area_Address(bool longNames) {
    // Short names: 0x4F700 + 256 + 16*2047 = 0x577F0. Long names: 0x4F700 + 256 + 16*1023 =
    // 0x537F0.
    return BACnet_Tables_Address + Objects_Offset +
           static_cast<uint32_t>(Object_Size * BACnet_Object_Limit(longNames));
}

// A row of the rule file that names a known object type.
struct TTaken_Row {
    TTable_Row Row;
    // True for rows of BACnet_in_Write.
    bool Write = false;
    int Number = 0; // row number in the image: read rows first, then write rows
};

// Converts one taken row into its 16-byte entry and appends its name to `names`. The name's
// address is the name-area offset at that moment, plus the area's device address.
TBACnet_Object Read_Object(const TTaken_Row& taken, bool longNames, TByte_Writer& names) {
    const TTable_Row& row = taken.Row;
    TBACnet_Object o;
    o.Eng_Unit = static_cast<uint16_t>(Attr_Int(row, QStringLiteral("Eng_Unit")));
    o.Profibus_ID = static_cast<uint8_t>(Attr_Int(row, QStringLiteral("ID_PROFIBUS")));
    o.Position = static_cast<uint32_t>(Attr_Int(row, QStringLiteral("Position")));
    // A Bit text that is no number gives 0.
    o.Start_Bit =
        static_cast<uint8_t>(shell::Str_To_Int_Def(Attr_Text(row, QStringLiteral("Bit")), 0));
    const QString lengthText = Attr_Text(row, QStringLiteral("Length"));
    const int32_t length = shell::Str_To_Int_Def(lengthText, 0);
    if (length < 0 || length > 0xFF)
        Fail(Compiler_Text(Txt_BACnet_Length)
                 .arg(Object_File, row.Section, QString::number(taken.Number),
                      plat::Quoted_Text(lengthText)));
    o.Length = static_cast<uint8_t>(length);
    o.Row = static_cast<uint16_t>(taken.Number);

    const QString mnemonic = Attr_Text(row, QStringLiteral("Mnemonic"));
    const QString name = mnemonic.left(longNames ? Long_Name : Short_Name);
    // Only the kept characters are checked, so characters past the cut never fail here.
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() > 0xFF; }))
        Fail(Compiler_Text(Txt_Not_Latin1)
                 .arg(QStringLiteral("%1, section %2, row %3: the Mnemonic")
                          .arg(Object_File, row.Section)
                          .arg(taken.Number)));
    const uint32_t base = Name_Area_Address(longNames);
    if (name.isEmpty()) {
        o.Name_Address = base;
    } else {
        // The address is taken before appending. Right after Clear_BACnet_Objects the first name
        // sits at offset 1, giving base + 1.
        o.Name_Address = base + static_cast<uint32_t>(names.Length());
        names.Put_Byte_Text(name, QStringLiteral("BACnet_SetAccess.xml, Mnemonic"));
    }
    // Bit 0 marks a write row and bit 1 a Swap of Y.
    o.Flags = (taken.Write ? 1 : 0) | (Attr_Is_Y(row, QStringLiteral("Swap")) ? 2 : 0);
    return o;
}

void Put_Object(TByte_Writer& out, const TBACnet_Object& o) {
    out.Put_U32(o.Position);
    out.Put_U16(o.Eng_Unit);
    out.Put_U8(o.Length);
    out.Put_U8(o.Flags);
    out.Put_U32(o.Name_Address);
    out.Put_U16(o.Row);
    out.Put_U8(o.Start_Bit);
    out.Put_U8(o.Profibus_ID);
}

} // namespace

// The leading zero byte is the empty name, so an empty mnemonic's address is the area's base.
TBACnet_Tables::TBACnet_Tables() : Name_Area(QStringLiteral("bank2.bin"), BACnet_Name_Area_Size) {
    Name_Area.Put_U8(0);
}

int BACnet_Object_Limit(bool longNames) {
    return longNames ? 1023 : 2047;
}

// The zero byte at offset 0 is put back, as the constructor does, so name offsets start at 1
// again.
void Clear_BACnet_Objects(TBACnet_Tables& t) {
    t.Objects.clear();
    t.Type_Counts.fill(0);
    t.Name_Area.Clear();
    t.Name_Area.Put_U8(0);
}

void Clear_BACnet_BDT(TBACnet_Tables& t) {
    t.BDT.fill(TBDT_Entry{});
}

// Both sections share one running number. With 3 read rows and 2 write rows, the read rows get 1
// to 3 and the write rows 4 and 5. Since the read pass runs first, read rows come before write
// rows within each type.
void Fill_BACnet_Objects(const TCompile_State& s, TBACnet_Tables& t, const plat::Xml_Tree& tree) {
    const bool longNames = Long_Names(s);
    const QString sections[2] = {QStringLiteral("BACnet_in_Read"),
                                 QStringLiteral("BACnet_in_Write")};
    const plat::Xml_Node read = Table_Section(tree, Object_File, sections[0]);
    const plat::Xml_Node write = Table_Section(tree, Object_File, sections[1]);

    // Every row's type is read; the rows of known types are taken, by type.
    std::array<std::vector<TTaken_Row>, tables::BACnet_Object_Type_Count> byType;
    int number = 0;
    size_t taken = 0;
    for (int w = 0; w < 2; ++w) {
        for (const TTable_Row& row : Table_Rows(w == 0 ? read : write, Object_File, sections[w])) {
            ++number;
            const int k =
                tables::BACnet_Object_Type_Index(Attr_Text(row, QStringLiteral("Data_Type")));
            // A row of unknown type is skipped but keeps its number, so later rows' numbers still
            // match the file.
            if (k < 0) continue;
            byType[static_cast<size_t>(k)].push_back({row, w == 1, number});
            ++taken;
        }
    }
    if (number > Max_Row_Number)
        Fail(Compiler_Text(Txt_BACnet_Too_Many_Rows).arg(number).arg(Max_Row_Number));
    const int limit = BACnet_Object_Limit(longNames);
    // The object limit counts only the rows taken, not every row numbered.
    if (taken > static_cast<size_t>(limit))
        Fail(Compiler_Text(Txt_BACnet_Too_Many_Objects)
                 .arg(taken)
                 .arg(limit)
                 .arg(longNames ? Long_Name : Short_Name));

    // Objects are emitted type by type in type-index order, so each type's objects are contiguous
    // and Type_Counts gives their extent.
    for (size_t k = 0; k < byType.size(); ++k) {
        for (const TTaken_Row& row : byType[k]) {
            t.Objects.push_back(Read_Object(row, longNames, t.Name_Area));
            ++t.Type_Counts[k];
        }
    }
}

void Read_BACnet_Object_Table(TCompile_State& s, TBACnet_Tables& t) {
    // Without the file, no objects are added, and the counts written below are whatever `t` holds,
    // zero after Clear_BACnet_Objects.
    const QString path = Conf_File(s, Object_File);
    // Each section is read whole up to the rows the network window writes (a full object table
    // for every slave); the rows the device numbers are checked once both are read.
    if (QFileInfo::exists(path))
        Fill_BACnet_Objects(
            s, t, Load_Table_Xml(path, shell::Table_Bound(2, profibus::Rule_Rows_Bound(7))));
    for (int k = 0; k < tables::BACnet_Object_Type_Count; ++k) {
        // Types 0 to 8 go to 132 through 164; later types continue at 288. For example, k = 2
        // gives 140 and k = 9 gives 288.
        const qsizetype offset = k < 9 ? 132 + 4 * k : 288 + 4 * (k - 9);
        s.BACnet_Par_Block.Set_U32(offset, t.Type_Counts[static_cast<size_t>(k)]);
    }
}

void Fill_BACnet_BDT(TBACnet_Tables& t, const plat::Xml_Tree& tree) {
    const plat::Xml_Node root = plat::Xml_Root(tree);
    const std::vector<TTable_Row> rows = Table_Rows(root, BDT_File, {});
    Need_Table_Room(rows.size(), BACnet_BDT_Entries, BDT_File, root.tagName());
    auto address = [](const TTable_Row& row, const QString& name) -> uint32_t {
        uint8_t b[4] = {0, 0, 0, 0};
        if (!row.Node.hasAttribute(name)) return 0;
        if (shell::IP_Text_To_Bytes(row.Node.attribute(name), b[0], b[1], b[2], b[3])) return 0;
        return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
    };
    // Entries beyond the rows read keep the values they already hold.
    for (size_t i = 0; i < rows.size(); ++i) {
        const TTable_Row& row = rows[i];
        TBDT_Entry& e = t.BDT.at(i);
        e.Enable = Attr_Upper_Y(row, QStringLiteral("Enable")) ? 1 : 0;
        e.IP_Address = address(row, QStringLiteral("IP_Address"));
        e.Subnet_Mask = address(row, QStringLiteral("SubNet_Mask"));
        e.Port = static_cast<uint16_t>(Attr_Number(row, QStringLiteral("Port"), 0));
    }
}

void Read_BACnet_BDT(TCompile_State& s, TBACnet_Tables& t) {
    s.BACnet_Par_Block.Set_U32(608, BACnet_Tables_Address);
    const QString path = Conf_File(s, BDT_File);
    if (QFileInfo::exists(path))
        Fill_BACnet_BDT(t, Load_Table_Xml(path, shell::Table_Bound(0, BACnet_BDT_Entries)));
}

// Layout: BDT, zeros to 256, objects, zero entries up to the limit, the name area padded to
// 0x8800, then zeros to 67584 bytes after the first 256. The return value is the whole length of
// `out`, including anything it held before.
qsizetype Write_BACnet_Tables(const TCompile_State& s, const TBACnet_Tables& t, TByte_Writer& out) {
    for (const TBDT_Entry& e : t.BDT) {
        out.Put_U8(e.Enable);
        out.Put_U8(0);
        out.Put_U16(e.Port);
        out.Put_U32(e.IP_Address);
        out.Put_U32(e.Subnet_Mask);
    }
    out.Put_Zeros(Objects_Offset - 12 * BACnet_BDT_Entries);
    const int limit = BACnet_Object_Limit(Long_Names(s));
    // Never more objects than the image holds: the read step refuses them.
    if (t.Objects.size() > static_cast<size_t>(limit))
        Fail(Compiler_Text(Txt_BACnet_Too_Many_Objects)
                 .arg(t.Objects.size())
                 .arg(limit)
                 .arg(Long_Names(s) ? Long_Name : Short_Name));
    for (const TBACnet_Object& o : t.Objects)
        Put_Object(out, o);
    // This pads the object area to the full limit, so the name area always starts at
    // Name_Area_Address.
    out.Put_Zeros(Object_Size * (limit - static_cast<qsizetype>(t.Objects.size())));
    out.Put_Bytes(t.Name_Area.Data());
    out.Put_Zeros(BACnet_Name_Area_Size - t.Name_Area.Length());
    out.Put_Zeros(Objects_And_Names - Object_Size * limit - BACnet_Name_Area_Size);
    return out.Length();
}

// Objects are read always, the BDT only when bit 0 of the word at 604 of BACnet_Par_Block is set.
// The image replaces Table_Buffer's contents.
void Compile_BACnet_Tables(TCompile_State& s) {
    TBACnet_Tables t;
    Clear_BACnet_Objects(t);
    Clear_BACnet_BDT(t);
    Read_BACnet_Object_Table(s, t);
    if (s.BACnet_Par_Block.Get_U32(604) & 1) Read_BACnet_BDT(s, t);
    s.BACnet_Par_Block.Set_U32(608, BACnet_Tables_Address);
    s.Table_Buffer.Clear();
    Write_BACnet_Tables(s, t, s.Table_Buffer);
}

} // namespace compiler
