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

// --- pargen.xml and the settings file -----------------------------------------------------------

// The largest pargen.xml read, a guard shared by every reader of the file (Pargen_Load_Tree).
// The largest key set, 42 values (device type 15), with names of at most 35 characters and
// 32-character texts is about 42 * (2 * 35 + 5 + 32) = 4.5 KB; the three TLS fields hold pasted
// certificates and a key, a chain of ten 4 KiB certificates each, 120 KiB at most. 1 MiB is
// eight times the sum; a save of more is refused (Pargen_Save).
inline constexpr qint64 Pargen_Read_Limit = 1024 * 1024;
// The bound within which pargen.xml is read: one element per value under the root, 1,024 of
// them, some twenty times the largest key set (42), so hand-added elements beside the values
// never refuse a file; the values hold text only, so what stands inside one is left out.
// What the children of a level of fixed shape are, in a bound's message ("elements").
QString Elements_Text();

plat::Xml_Bound Pargen_Bound();

// The largest settings file read. Five values, of which two are names of a folder or a
// language (at most 255 characters, 1,020 bytes in UTF-8), an address, two flags and the
// optional version service: about 2.5 KB with the tags. A file written from values read
// within the guard stays within it but for the tags, and a save of more is refused
// (Save_Setting).
inline constexpr qint64 Settings_Read_Limit = 1024 * 1024;
// The bound within which the settings file is read: its tree is three levels deep below the
// root ("Settings" / "INTERNET" / "ENABLE_UPDATE") with at most three children per element;
// each level leaves room for 64.
plat::Xml_Bound Settings_Bound();

// "<file>: <size> bytes; a file of this kind holds at most <guard> bytes." The save of such a
// file is refused with it before anything is replaced.
QString Oversize_Save_Message(const QString& file, qint64 size, qint64 guard);

} // namespace shell
