#pragma once
// Net_Profi.xml as the compile steps read it. The file is loaded on the first step that needs
// it and kept in the compile state, so every step of one compile reads the same copy and the
// file is parsed once. Steps reach the elements only through the functions below, so the
// element type is defined in this one place.
#include "platform/XmlTree.h"

#include <QLatin1StringView>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace compiler {

struct TCompile_State;

// An element of the network file (a null element stands for a missing one).
using TNet_Node = plat::Xml_Node;

// The loaded file: its element tree and its slaves (the element children of the root, in file
// order). The nodes point into the tree, which therefore never moves.
struct TNet_File {
    plat::Xml_Tree Tree;
    std::vector<TNet_Node> Slaves;
};

// The network file of the compile: loaded on the first call within its bound
// (shell::Net_Profi_Bound), nullptr when the folder holds no Net_Profi.xml. A file that
// cannot be read or parsed ends the compile with the message of every configuration file, and
// so does a network of more slaves than Max_Slaves.
const TNet_File* Net_Profi(TCompile_State& s);
// Ends the compile: the network file holds `count` slaves, more than Max_Slaves.
[[noreturn]] void Fail_Slave_Count(const TNet_File& file, qint64 count);

bool Net_Is_Null(const TNet_Node& node);
// First child element of that exact name, or a null node.
TNet_Node Net_Child(const TNet_Node& parent, QLatin1StringView name);
// Child elements in document order.
std::vector<TNet_Node> Net_Children(const TNet_Node& parent);
// The element's text when it has no element children, else an empty text; *isText tells which.
QString Net_Text(const TNet_Node& node, bool* isText = nullptr);
// The element's text as an integer (program-wide integer rule), nothing when it is no integer.
std::optional<int32_t> Net_Int(const TNet_Node& node);
// A child's text, or nothing when the child is missing.
std::optional<QString> Net_Child_Text(const TNet_Node& parent, QLatin1StringView name);
// A child's text as an integer, or nothing when the child is missing or its text no integer.
std::optional<int32_t> Net_Child_Int(const TNet_Node& parent, QLatin1StringView name);
// True when the child is there and its text is exactly "1".
bool Net_Child_Is_One(const TNet_Node& parent, QLatin1StringView name);

} // namespace compiler
