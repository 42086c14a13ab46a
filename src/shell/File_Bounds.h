#pragma once
// The bounds within which the table files of a configuration are read as element trees
// (Xml_Bound), and the message of a reading refused at its bound, shared by the network store,
// the table windows and the compiler.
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

// "<file>, element "<parent>", line <n>: more <items> than the file may hold (at most <bound>)."
QString Bound_Message(const QString& file, const plat::Xml_Bound_Passed& passed);

} // namespace shell
