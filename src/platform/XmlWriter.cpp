/*
 * Writes XML bytes straight into a growing QByteArray. Open, Text, Number and Close append tags
 * through Put, and start_open_ holds back each start tag's ">" so that an element closed at once
 * can become "<name/>". Text content goes through Put_Text, which escapes it and converts it to
 * UTF-8. Take hands over the written bytes and empties the writer.
 */
#include "platform/XmlWriter.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

namespace plat {

// Bytes are put into the array by hand: QByteArray::append goes the general way of an insertion
// for every piece, which took most of the writer's time.
void Xml_Writer::Put(const char* bytes, qsizetype n) {
    // Grows to the largest of double the current size, the needed size and 4096 bytes. A first
    // 10-byte put on an empty writer resizes it to 4096, so size_, not out_.size(), marks where
    // the written bytes end.
    if (size_ + n > out_.size())
        out_.resize(std::max({2 * out_.size(), size_ + n, qsizetype(4096)}));
    std::memcpy(out_.data() + size_, bytes, size_t(n));
    size_ += n;
}

void Xml_Writer::Put(QLatin1StringView name) {
    Put(name.data(), name.size());
}

void Xml_Writer::End_Start_Tag() {
    if (!start_open_) return;
    Put(">", 1);
    start_open_ = false;
}

void Xml_Writer::Open(QLatin1StringView name) {
    End_Start_Tag();
    Put("<", 1);
    Put(name);
    start_open_ = true;
}

// While the start tag is still open the element has no content, so it is closed in place and the
// name is not written again.
void Xml_Writer::Close(QLatin1StringView name) {
    if (start_open_) {
        Put("/>", 2);
        start_open_ = false;
        return;
    }
    Put("</", 2);
    Put(name);
    Put(">", 1);
}

void Xml_Writer::Text(QLatin1StringView name, QStringView text) {
    Open(name);
    if (!text.isEmpty()) {
        End_Start_Tag();
        Put_Text(text);
    }
    Close(name);
}

void Xml_Writer::Number(QLatin1StringView name, int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    Open(name);
    // Ending the start tag first means a number never becomes "<name/>"; 0 is written as
    // "<name>0</name>".
    End_Start_Tag();
    Put(digits, end - digits);
    Close(name);
}

// The characters the DOM writes as references in a text; a ">" only after "]]".
void Xml_Writer::Put_Text(QStringView text) {
    QString escaped;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const char* reference = c == u'<'    ? "&lt;"
                                : c == u'&'  ? "&amp;"
                                : c == u'\r' ? "&#xd;"
                                : c == u'>' && i >= 2 && text[i - 1] == u']' && text[i - 2] == u']'
                                    ? "&gt;"
                                    : nullptr;
        if (!reference) continue;
        escaped.append(text.mid(from, i - from)).append(QLatin1StringView(reference));
        from = i + 1;
    }
    if (from > 0) escaped.append(text.mid(from));
    const QByteArray utf8 = from > 0 ? escaped.toUtf8() : text.toUtf8();
    Put(utf8.constData(), utf8.size());
}

QByteArray Xml_Writer::Take() {
    out_.truncate(size_);
    size_ = 0;
    return std::exchange(out_, {});
}

} // namespace plat
