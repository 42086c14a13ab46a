#pragma once
// The bounds within which the table files and the network file of a configuration are read as
// element trees (Xml_Bound), and the messages of a reading refused at its bound, shared by the
// network store, the table windows and the compiler.
#include "platform/XmlTree.h"

#include <QString>

namespace shell {

// What a configuration file counts, as messages name it.
enum class TFile_Item { Rows, Sections, Slaves, Frames, Bytes, Elements, Items, Characters };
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

// The kinds of configuration file that the windows write, each read within one size guard by
// every reader of it and never written larger (Size_Guard).
enum class TFile_Kind {
    Net_Profi,
    Profi_Opt,
    BACnet_SetAccess,
    IEC61850_Variables,
    MQTT_Set_Topic,
    Def_Offset,
    Pargen, // pargen.xml: Pargen_Read_Limit
    Table,  // the files of the table windows (CANopen, broadcast distribution, certificates,
            // BACnet client requests)
    Other   // any other file: plat::Default_Read_Limit
};
// The kind of a file, by its name (any case); Other for a name of no kind above.
TFile_Kind File_Kind_Of(const QString& path);
// The largest file of a kind that its readers take, a guard against damaged files set at or
// above the largest file that the windows write with ordinary texts (the arithmetic stands
// beside the values).
qint64 Size_Guard(TFile_Kind kind);
// The guard of the file's kind (File_Kind_Of).
qint64 File_Read_Limit(const QString& path);
// False with a message naming the file and its guard when `bytes` bytes are more than the
// file's guard: a save that would write a file its readers refuse stops before it replaces it.
bool Within_Size_Guard(const QString& path, qint64 bytes, QString* error);
// As above with the guard given (a file whose name is not its kind's: the settings file, or
// pargen.xml under another name).
bool Within_Size_Guard(const QString& path, qint64 bytes, qint64 guard, QString* error);

// The largest rule file of device type `deviceType` that is read (by the network store, the
// compile and the object map): the guard of its kind.
qint64 Rule_File_Read_Limit(int deviceType);

// "<file>, element "<parent>", line <n>: more <items> than the file may hold (at most <bound>).",
// the file (a path or a name) and the element shown as Quoted_Path and Quoted_Text show them.
QString Bound_Message(const QString& file, const plat::Xml_Bound_Passed& passed);

// The bound within which Net_Profi.xml is read: the slaves of a network (Max_Slaves) under the
// root, counted beyond it (the readers refuse a network of too many slaves with their count,
// Slave_Count); below it, four levels deep, the elements of a slave, its lists (the slots,
// Max_Slots, or the bytes and frames), the elements of a slot, entry or frame, and their bytes.
// A child beyond the bound below the root refuses the file: no list is ever read cut. The tree
// keeps as many elements as a file of the save up to the guard of its kind may hold (8.4
// million; the arithmetic stands beside the guard). The names (Name_GSD, Model_N, Vendor_N and
// a slot's Desc_Mod) hold at most plat::Name_Length_Limit characters: a longer one refuses the
// file at its end tag.
plat::Xml_Bound Net_Profi_Bound();
// The elements of Net_Profi.xml that hold a name, bounded by plat::Name_Length_Limit.
inline constexpr const char* Net_Profi_Names[] = {"Name_GSD", "Model_N", "Vendor_N", "Desc_Mod"};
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

} // namespace shell
