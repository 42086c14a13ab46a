#pragma once
// The bounds within which the table files and the network file of a configuration are read as
// element trees (Xml_Bound), and the messages of a reading refused at its bound, shared by the
// network store, the table windows and the compiler.
#include "platform/XmlTree.h"

#include <QString>

namespace shell {

// What a configuration file counts, as messages name it.
enum class TFile_Item { Rows, Sections, Slaves, Frames, Bytes };
QString Item_Text(TFile_Item item);

// The children an element of fixed shape may hold (a table file's root with its sections, a
// Nodo_DNET with its ByteIN and ByteOUT, Profi_Opt.xml's root and WD_Time): its readers find
// the named children by name, so the bound leaves room for other elements beside them (a note
// in a hand-edited file) and only guards against a flood, which it refuses.
inline constexpr int Fixed_Level_Children = 64;

// A table file: `sections` sections under the root (0: its rows stand under the root), each of
// at most `rows` rows. The root of a file with sections may hold Fixed_Level_Children children
// (the sections are found by name). A child of the root or a row too many refuses the file;
// elements inside a row are left out.
plat::Xml_Bound Table_Bound(int sections, int rows);

// The largest rule file of device type `deviceType` that is read (by the network store, the
// compile and the object map), a guard against damaged files: BACnet_SetAccess.xml (type 7)
// plat::Default_Read_Limit, the others plat::Network_File_Read_Limit. BACnet objects are the one
// kind whose rows a 32 MiB file can hold all of, and 32 MiB of them cost the network store about
// 165 MB; 16 MiB of them (some 90,000 rows, against the 2,047 objects a device takes) about 90 MB.
qint64 Rule_File_Read_Limit(int deviceType);

// "<file>, element "<parent>", line <n>: more <items> than the file may hold (at most <bound>).",
// the file (a path or a name) and the element shown as Quoted_Path and Quoted_Text show them.
QString Bound_Message(const QString& file, const plat::Xml_Bound_Passed& passed);

// The bound within which Net_Profi.xml is read: the slaves of a network (Max_Slaves) under the
// root, and at most 256 children of every element below it, four levels deep (a slave, its
// lists, their items, their bytes). What passes the bound is left out and counted: the readers
// refuse a network of too many slaves with their count (Slave_Count), and every list they read
// is shorter than its bound.
plat::Xml_Bound Net_Profi_Bound();
// The slaves under the root of Net_Profi.xml, kept or left out.
int Slave_Count(plat::Xml_Node root);
// False with a message naming the file (shown as Quoted_Path shows it) when a network of `count`
// slaves is more than Max_Slaves.
bool Slaves_Within_Bound(int count, const QString& file, QString* error);

} // namespace shell
