#pragma once
// A document written straight into its bytes, element by element, for a file of millions of
// elements (the network file), where a document built with the DOM helpers (XmlDoc.h) costs
// some 450 bytes and 3 microseconds an element. The bytes are those Xml_Bytes writes of the same
// document: UTF-8 without declaration or added white space, an element without content as
// "<name/>", and in a text "<" and "&" as "&lt;" and "&amp;", the ">" of "]]>" as "&gt;" and a
// carriage return as "&#xd;"; every other character as it is, a lone surrogate as "?". The
// elements hold no attributes, and their names are written as given (plain ASCII names).
#include <QByteArray>
#include <QLatin1StringView>
#include <QStringView>
#include <cstdint>

namespace plat {

class Xml_Writer {
  public:
    // Starts an element inside the open one (the root when none is open).
    void Open(QLatin1StringView name);
    // Ends the element opened last (its name given again).
    void Close(QLatin1StringView name);
    // An element holding `text` (Xml_Safe'd by the caller), "<name/>" when it is empty.
    void Text(QLatin1StringView name, QStringView text);
    // An element holding the number in decimal.
    void Number(QLatin1StringView name, int64_t value);
    // The bytes written so far; the writer is left empty.
    QByteArray Take();

  private:
    void Put(const char* bytes, qsizetype n);
    void Put(QLatin1StringView name);
    void End_Start_Tag();
    void Put_Text(QStringView text);

    QByteArray out_; // its first size_ bytes written
    qsizetype size_ = 0;
    bool start_open_ = false; // the last start tag still lacks its ">"
};

} // namespace plat
