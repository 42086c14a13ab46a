#pragma once
// The element tree's stream builder (XmlTree.h): reads any document the scanner
// (XmlTree_Scanner.h) leaves to it, with a stream reader, within the limits of XmlDoc.h.
#include "platform/XmlTree.h"

#include <QByteArray>
#include <QString>

namespace plat {

// Reads `data` (UTF-8, Xml_Utf8_Form) into `tree` within `bound`. False with the message in
// *error (a limit's of XmlDoc.h, the bound's, or the parser's) and, at the bound, the place in
// *passed.
bool Xml_Stream_Build(const QByteArray& data, Xml_Tree& tree, const Xml_Bound& bound,
                      Xml_Bound_Passed* passed, QString* error);

} // namespace plat
