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

// A table file: `sections` sections under the root (0: its rows stand under the root), each of
// at most `rows` rows. A section or row too many refuses the file; elements inside a row are
// left out.
plat::Xml_Bound Table_Bound(int sections, int rows);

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
