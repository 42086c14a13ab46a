#pragma once
// The CANopen tables of bank2.bin (device types 8 and 13) and the compile steps that build them.
#include "compiler/Usavebincc_State.h"
#include "platform/XmlTree.h"

namespace compiler {

// Reads the slaves of Net_Profi.xml (ID and byte counts) into s.Profi_Dev_List.
void Read_Profi_Dev_List(TCompile_State& s);
// Every count 0, every entry at its default.
void Clear_CANopen_Tables(TCompile_State& s);
// Fills the six tables and their counts from SDO_Server_Access.xml, SDO_Client_Access.xml and
// PDO_Access.xml. A row naming a slave that the network does not hold, or more rows than a
// table holds, ends the compile with a message naming the file, the section and the row.
void Read_CANopen_Access(TCompile_State& s);
// The filling of one table (0 to 5, in image order) from its file already read: more rows than
// the table holds end the compile, whatever bound the file was read within.
void Fill_CANopen_Table(TCompile_State& s, int table, const plat::Xml_Tree& tree,
                        const QString& path);
// Writes every entry of the six tables into s.Table_Buffer (57,344 bytes).
void Write_CANopen_Tables(TCompile_State& s);

} // namespace compiler
