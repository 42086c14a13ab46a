#pragma once
// The element tree's fast builder (XmlTree.h): a scanner of the plain form of XML the program
// writes, straight into the tree. What it takes and what it leaves to the stream builder
// (XmlTree_Stream.h) is told at the scanner itself (XmlTree_Scanner.cpp).
#include "platform/XmlTree.h"

#include <QByteArray>
#include <QString>

namespace plat {

// What became of a scan: the tree built, the document left to the stream builder (the scanner
// did not prove it plain and well-formed), or the document refused at a bound.
enum class Xml_Scan_Result { Built, Not_Plain, Refused };

// Scans `data` (UTF-8, Xml_Utf8_Form) into `tree` within `bound`. Refused: *refusal says why
// and *passed where the bound was passed (Line 0: elsewhere).
Xml_Scan_Result Xml_Scan(const QByteArray& data, Xml_Tree& tree, const Xml_Bound& bound,
                         QString* refusal, Xml_Bound_Passed* passed);

} // namespace plat
