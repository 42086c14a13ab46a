#pragma once
// The BACnet server tables of bank2.bin (device type 7): the broadcast distribution table, the
// objects grouped by object type with their names, and the object counts that the BACnet
// parameter block carries. The image is always 67,840 bytes, placed at 0x4F700.
#include "compiler/Usavebincc_State.h"
#include "platform/XmlTree.h"
#include "tables/UBACnet_Object_Types.h"

#include <array>
#include <vector>

namespace compiler {

constexpr uint32_t BACnet_Tables_Address = 0x4F700;
constexpr qsizetype BACnet_Image_Size = 67840;
constexpr qsizetype BACnet_Name_Area_Size = 0x8800;
constexpr int BACnet_BDT_Entries = 10;

// One 16-byte object entry.
struct TBACnet_Object {
    uint32_t Position = 0;
    uint16_t Eng_Unit = 0;
    uint8_t Length = 0;
    uint8_t Flags = 0; // bit 0 write object, bit 1 swap
    uint32_t Name_Address = 0;
    uint16_t Row = 0;
    uint8_t Start_Bit = 0;
    uint8_t Profibus_ID = 0;
};

// One 12-byte entry of the broadcast distribution table.
struct TBDT_Entry {
    uint8_t Enable = 0;
    uint16_t Port = 0;
    uint32_t IP_Address = 0; // first dotted part in the most significant byte
    uint32_t Subnet_Mask = 0;
};

struct TBACnet_Tables {
    TBACnet_Tables();
    // The objects taken, grouped by type in type order.
    std::vector<TBACnet_Object> Objects;
    std::array<uint32_t, tables::BACnet_Object_Type_Count> Type_Counts{};
    // The names: byte 0 is the empty name; each name is its bytes and a zero byte.
    TByte_Writer Name_Area;
    std::array<TBDT_Entry, BACnet_BDT_Entries> BDT{};
};

// Objects the image holds: 1023 with 32-character names, else 2047.
int BACnet_Object_Limit(bool longNames);

void Clear_BACnet_Objects(TBACnet_Tables& t);
void Clear_BACnet_BDT(TBACnet_Tables& t);
// Fills the objects, names and counts from BACnet_SetAccess.xml and copies the counts into the
// BACnet parameter block. More objects than the image holds, or a Length that does not fit its
// byte, ends the compile with a message.
void Read_BACnet_Object_Table(TCompile_State& s, TBACnet_Tables& t);
// The filling of Read_BACnet_Object_Table from the file already read: more rows than the device
// numbers end the compile, whatever bound the file was read within.
void Fill_BACnet_Objects(const TCompile_State& s, TBACnet_Tables& t, const plat::Xml_Tree& tree);
// Fills the broadcast distribution table from BACnet_BDT.xml; more than ten rows end the
// compile.
void Read_BACnet_BDT(TCompile_State& s, TBACnet_Tables& t);
// The filling of Read_BACnet_BDT from the file already read: more rows than the table holds end
// the compile, whatever bound the file was read within.
void Fill_BACnet_BDT(TBACnet_Tables& t, const plat::Xml_Tree& tree);
// Appends the 67,840-byte image to `out`; returns the new length.
qsizetype Write_BACnet_Tables(const TCompile_State& s, const TBACnet_Tables& t, TByte_Writer& out);

// The steps of device type 7 after pargen.xml: objects, the table when BBMD is on, the tables'
// address in the parameter block, and the image into s.Table_Buffer.
void Compile_BACnet_Tables(TCompile_State& s);

} // namespace compiler
