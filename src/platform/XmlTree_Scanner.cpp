#include "platform/XmlTree_Scanner.h"

#include "platform/XmlDoc.h"
#include "platform/XmlTree_Keeper.h"

#include <QByteArrayView>
#include <QChar>
#include <QHash>
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace plat {

// --- The fast scanner -----------------------------------------------------------------------
// Reads the plain form of XML the program's files use. It gives up (and the stream builder
// reads the document instead) on whatever it does not prove well-formed and plain: a document
// type declaration, a processing instruction named "xml" after the very start, an encoding
// other than UTF-8 (Xml_Utf8_Form leaves none), names outside ASCII letters, digits and "_.-",
// namespaces, an invalid character or byte sequence, unknown entities, unbalanced tags, and
// what passes a limit of XmlDoc.h other than the number of elements (nesting, attributes,
// names). What it accepts it builds alike: line ends in text become line feeds,
// white space in attribute values becomes spaces, and a text run between two pieces of markup
// that holds only white space (by QChar::isSpace, after references) is left out; a CDATA
// section counts as text whatever it holds, and comments and processing instructions are
// passed over. A huge text, value or comment thus costs no more than its characters, wherever
// it stands.
//
// An element left out by the bound (Xml_Keeper) is read for well-formedness only: what it
// added to the tree is taken back when it closes. A child beyond its parent's bound, or an
// element past Xml_Max_Elements, ends the reading (Run gives Refused).
class Xml_Scanner {
  public:
    using TResult = Xml_Scan_Result;

    Xml_Scanner(const QByteArray& data, Xml_Tree& tree, const Xml_Bound& bound)
        : begin_(data.constData()), p_(data.constData()), end_(data.constData() + data.size()),
          tree_(tree), keeper_(tree, bound) {}

    TResult Run() {
        if (Scan()) return TResult::Built;
        return refusal_.isEmpty() ? TResult::Not_Plain : TResult::Refused;
    }
    // Why a reading was refused, and where it passed its bound (Line 0: elsewhere).
    const QString& Refusal() const { return refusal_; }
    const Xml_Bound_Passed& Passed() const { return passed_; }

  private:
    bool Scan() {
        if (end_ - p_ > Max_Bytes) return false; // offsets are 32 bits; the stream reader takes it
        // Decoding never gives more UTF-16 units than it reads bytes.
        tree_.Take_Storage();
        tree_.chars_.resize(end_ - p_ + 1);
        buf_ = reinterpret_cast<char16_t*>(tree_.chars_.data());
        // Kept elements and those open while left out: the list is sized once and never
        // copied while it grows.
        tree_.nodes_.reserve(std::min(Tag_Starts(), size_t(keeper_.Max_Elements())) +
                             Xml_Max_Depth);
        out_ = 0;
        if (Left() >= 3 && Byte(0) == 0xEF && Byte(1) == 0xBB && Byte(2) == 0xBF) p_ += 3;
        if (Starts("<?xml") && Left() > 5 && Is_Space(p_[5]) && !Declaration()) return false;
        if (!Misc()) return false;
        if (p_ >= end_ || *p_ != '<' || !Element_Tree()) return false;
        if (!Misc() || p_ != end_) return false;
        tree_.chars_.truncate(static_cast<qsizetype>(out_));
        tree_.scanned_ = true;
        return true;
    }

    static constexpr qsizetype Max_Bytes = 0x3FFFFFFF;

    // Every element starts with a "<" that no "/", "!" or "?" follows: their count bounds the
    // elements. End tags, comments and processing instructions are not counted, so that the
    // list is reserved about as long as the elements, not twice as long.
    size_t Tag_Starts() const {
        size_t n = 0;
        for (const char* p = p_; (p = static_cast<const char*>(std::memchr(p, '<', end_ - p))); ++p)
            if (p + 1 == end_ || (p[1] != '/' && p[1] != '!' && p[1] != '?')) ++n;
        return n;
    }

    // What the scanner notes of an open element: its name in the text (for its end tag) and
    // what the tree held before it (to take it back when it is left out).
    struct Open_Tag {
        const char* Name = nullptr;
        int Name_Length = 0;
        size_t Attribute_Mark = 0;
        size_t Out_Mark = 0;
        size_t Long_Mark = 0;
    };
    using Keeper = Xml_Keeper<Open_Tag>;

    static bool Is_Space(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
    static bool Name_Start(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }
    static bool Name_Char(char c) {
        return Name_Start(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
    }
    static bool Is_Char(char32_t c) {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
               (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    }

    ptrdiff_t Left() const { return end_ - p_; }
    unsigned char Byte(ptrdiff_t i) const { return static_cast<unsigned char>(p_[i]); }
    bool Starts(const char* s) const {
        const char* q = p_;
        for (; *s; ++s, ++q)
            if (q >= end_ || *q != *s) return false;
        return true;
    }
    bool Skip_Space() {
        const char* start = p_;
        while (p_ < end_ && Is_Space(*p_))
            ++p_;
        return p_ != start;
    }

    // The character at p_ outside markup and references, p_ moved past it: a UTF-8 sequence, a
    // line end (CR LF, CR and LF all read as LF) or any other character a document may hold;
    // 0 for a byte no document may hold there.
    char32_t Plain_Char() {
        const char c = *p_;
        if (static_cast<unsigned char>(c) >= 0x80) return Multi_Byte();
        if (c == '\r') {
            ++p_;
            if (p_ < end_ && *p_ == '\n') ++p_;
            return '\n';
        }
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') return 0;
        ++p_;
        return static_cast<unsigned char>(c);
    }

    // One UTF-8 sequence starting at p_ (a byte >= 0x80): its code point, or 0 when the bytes
    // are no valid UTF-8 or no XML character.
    char32_t Multi_Byte() {
        const unsigned char b0 = Byte(0);
        int n = 0;
        char32_t c = 0;
        char32_t min = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            n = 2, c = b0 & 0x1F, min = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            n = 3, c = b0 & 0x0F, min = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            n = 4, c = b0 & 0x07, min = 0x10000;
        } else {
            return 0;
        }
        if (Left() < n) return 0;
        for (int i = 1; i < n; ++i) {
            const unsigned char b = Byte(i);
            if ((b & 0xC0) != 0x80) return 0;
            c = (c << 6) | (b & 0x3F);
        }
        if (c < min || (c >= 0xD800 && c <= 0xDFFF) || !Is_Char(c)) return 0;
        p_ += n;
        return c;
    }

    // The end of the run of printable ASCII from `p` without "<", "&", ">" and `stop`: bytes
    // that stand for themselves in text and attribute values.
    const char* Plain_Run(const char* p, char stop) const {
        for (; p < end_; ++p) {
            const auto c = static_cast<unsigned char>(*p);
            if (c < 0x20 || c >= 0x80 || c == '<' || c == '&' || c == '>' || c == stop) break;
        }
        return p;
    }
    // Takes the bytes up to `run` (Plain_Run's end) as they are.
    void Put_Run(const char* run) {
        for (; p_ < run; ++p_)
            buf_[out_++] = static_cast<char16_t>(static_cast<unsigned char>(*p_));
    }

    void Put(char32_t c) {
        if (c < 0x10000) {
            buf_[out_++] = static_cast<char16_t>(c);
        } else {
            buf_[out_++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            buf_[out_++] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }

    // A reference after '&': one of the five predefined entities or a character reference.
    char32_t Reference() {
        ++p_;
        struct Entity {
            const char* Text;
            char32_t Value;
        };
        static const Entity entities[] = {
            {"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};
        for (const Entity& e : entities)
            if (Starts(e.Text)) {
                p_ += strlen(e.Text);
                return e.Value;
            }
        if (p_ >= end_ || *p_ != '#') return 0;
        ++p_;
        const bool hex = p_ < end_ && *p_ == 'x';
        if (hex) ++p_;
        char32_t c = 0;
        int digits = 0;
        for (; p_ < end_ && *p_ != ';'; ++p_, ++digits) {
            const char d = *p_;
            int v = -1;
            if (d >= '0' && d <= '9')
                v = d - '0';
            else if (hex && d >= 'a' && d <= 'f')
                v = d - 'a' + 10;
            else if (hex && d >= 'A' && d <= 'F')
                v = d - 'A' + 10;
            if (v < 0 || c > 0x10FFFF) return 0;
            c = c * (hex ? 16 : 10) + v;
        }
        if (p_ >= end_ || digits == 0 || !Is_Char(c)) return 0;
        ++p_;
        return c;
    }

    // Text up to the next '<' or the end, decoded into the buffer at out_. Sets *allSpace.
    bool Text(bool* allSpace) {
        bool space = true;
        while (p_ < end_) {
            // A run of printable ASCII other than "<", "&" and ">" is taken as it stands.
            const char* run = Plain_Run(p_, '<');
            if (run != p_) {
                for (const char* q = p_; space && q < run; ++q)
                    space = *q == ' ';
                Put_Run(run);
                continue;
            }
            const char c = *p_;
            if (c == '<') break;
            if (c == '>' && p_[-1] == ']' && p_[-2] == ']') return false; // not allowed in text
            const char32_t u = c == '&' ? Reference() : Plain_Char();
            if (u == 0) return false;
            if (space && !QChar::isSpace(u)) space = false;
            Put(u);
        }
        *allSpace = space;
        return true;
    }

    // A comment after "<!--": no "--" inside, valid characters.
    bool Comment() {
        p_ += 4;
        while (p_ < end_) {
            const char c = *p_;
            if (c == '-' && Left() >= 2 && p_[1] == '-') {
                if (Left() < 3 || p_[2] != '>') return false;
                p_ += 3;
                return true;
            }
            if (!Skip_Char()) return false;
        }
        return false;
    }

    // One character of a comment or a processing instruction, checked and passed.
    bool Skip_Char() {
        const char c = *p_;
        if (static_cast<unsigned char>(c) >= 0x80) return Multi_Byte() != 0;
        if (static_cast<unsigned char>(c) < 0x20 && !Is_Space(c)) return false;
        ++p_;
        return true;
    }

    // A processing instruction after "<?": its target, a name other than "xml" in any case, and
    // what follows it up to "?>". Nothing of it is kept, as the stream builder keeps nothing.
    bool Processing_Instruction() {
        p_ += 2;
        const char* name = nullptr;
        int length = 0;
        if (!Name(&name, &length)) return false;
        if (length == 3 && (name[0] | 0x20) == 'x' && (name[1] | 0x20) == 'm' &&
            (name[2] | 0x20) == 'l')
            return false;
        if (!Skip_Space() && !Starts("?>")) return false;
        while (p_ < end_) {
            if (*p_ == '?' && Left() >= 2 && p_[1] == '>') {
                p_ += 2;
                return true;
            }
            if (!Skip_Char()) return false;
        }
        return false;
    }

    // A CDATA section after "<![CDATA[", decoded into the buffer at out_ (line ends become line
    // feeds): text even when it is all white space, as the stream builder takes it.
    bool Cdata() {
        p_ += 9;
        while (p_ < end_) {
            const char* run = Plain_Run(p_, ']');
            if (run != p_) {
                Put_Run(run);
                continue;
            }
            const char c = *p_;
            if (c == ']' && Starts("]]>")) {
                p_ += 3;
                return true;
            }
            const char32_t u = Plain_Char();
            if (u == 0) return false;
            Put(u);
        }
        return false;
    }

    // Comments, processing instructions and white space before or after the root.
    bool Misc() {
        for (;;) {
            Skip_Space();
            if (Starts("<!--")) {
                if (!Comment()) return false;
            } else if (Starts("<?")) {
                if (!Processing_Instruction()) return false;
            } else {
                return true;
            }
        }
    }

    bool Quoted(const char** start, int* length) {
        if (p_ >= end_ || (*p_ != '"' && *p_ != '\'')) return false;
        const char quote = *p_++;
        *start = p_;
        while (p_ < end_ && *p_ != quote)
            ++p_;
        if (p_ >= end_) return false;
        *length = static_cast<int>(p_ - *start);
        ++p_;
        return true;
    }

    bool Pseudo_Attribute(const char* name, const char** value, int* length) {
        if (!Starts(name)) return false;
        p_ += strlen(name);
        Skip_Space();
        if (p_ >= end_ || *p_ != '=') return false;
        ++p_;
        Skip_Space();
        return Quoted(value, length);
    }

    static bool Same(const char* a, int length, const char* b, bool anyCase) {
        if (static_cast<int>(strlen(b)) != length) return false;
        for (int i = 0; i < length; ++i) {
            char x = a[i];
            if (anyCase && x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
            if (x != b[i]) return false;
        }
        return true;
    }

    // <?xml version="1.0" [encoding="UTF-8"] [standalone="yes"|"no"] ?>
    bool Declaration() {
        p_ += 5;
        const char* v = nullptr;
        int n = 0;
        Skip_Space();
        if (!Pseudo_Attribute("version", &v, &n) || !Same(v, n, "1.0", false)) return false;
        bool space = Skip_Space();
        if (space && Starts("encoding")) {
            if (!Pseudo_Attribute("encoding", &v, &n) || !Same(v, n, "UTF-8", true)) return false;
            space = Skip_Space();
        }
        if (space && Starts("standalone")) {
            if (!Pseudo_Attribute("standalone", &v, &n) ||
                !(Same(v, n, "yes", false) || Same(v, n, "no", false)))
                return false;
            Skip_Space();
        }
        if (!Starts("?>")) return false;
        p_ += 2;
        return true;
    }

    bool Name(const char** start, int* length) {
        if (p_ >= end_ || !Name_Start(*p_)) return false;
        *start = p_;
        while (p_ < end_ && Name_Char(*p_))
            ++p_;
        *length = static_cast<int>(p_ - *start);
        return *length <= Xml_Max_Name_Length;
    }

    Xml_Tree::Span Put_Name(const char* name, int length) {
        const Xml_Tree::Span span{static_cast<int32_t>(out_), length};
        for (int i = 0; i < length; ++i)
            buf_[out_++] = static_cast<char16_t>(name[i]);
        return span;
    }

    // An attribute value after the quote; line ends, tabs and line feeds become spaces.
    bool Attribute_Value(char quote) {
        while (p_ < end_ && *p_ != quote) {
            const char* run = Plain_Run(p_, quote);
            if (run != p_) {
                Put_Run(run);
                continue;
            }
            const char c = *p_;
            if (c == '<') return false;
            if (c == '&') {
                const char32_t u = Reference();
                if (u == 0) return false;
                Put(u);
                continue;
            }
            const char32_t u = Plain_Char();
            if (u == 0) return false;
            Put(u == '\n' || u == '\t' ? U' ' : u);
        }
        if (p_ >= end_) return false;
        ++p_;
        return true;
    }

    // An attribute value after the quote into the tree: a long one into a string of its own,
    // sized by its bytes (no fewer than its characters).
    bool Value(char quote, Xml_Tree::Span* value) {
        const auto* close = static_cast<const char*>(std::memchr(p_, quote, Left()));
        const ptrdiff_t bytes = close ? close - p_ : 0;
        if (bytes < Xml_Tree::Long_Text) {
            value->Offset = static_cast<int32_t>(out_);
            if (!Attribute_Value(quote)) return false;
            value->Length = static_cast<int32_t>(out_) - value->Offset;
            return true;
        }
        value->Offset = Xml_Tree::Long_Offset(tree_.long_.size());
        tree_.long_.emplace_back(bytes, Qt::Uninitialized);
        size_t used = 0;
        if (!Write_Long(tree_.Long(*value), &used, 0, [&] { return Attribute_Value(quote); }))
            return false;
        value->Length = static_cast<int32_t>(used);
        tree_.Long(*value).truncate(value->Length);
        return true;
    }

    // Runs `read` with what it decodes going to `text` after its first *used characters, the
    // string grown to hold `room` more; *used counts them after.
    template <typename Read> bool Write_Long(QString& text, size_t* used, size_t room, Read read) {
        const auto size = static_cast<qsizetype>(*used + room);
        if (text.size() < size) text.resize(std::max(size, 2 * text.size()));
        char16_t* const buf = buf_;
        const size_t out = out_;
        buf_ = reinterpret_cast<char16_t*>(text.data());
        out_ = *used;
        const bool ok = read();
        *used = out_;
        buf_ = buf;
        out_ = out;
        return ok;
    }

    // Text or a CDATA section of `bytes` bytes at most, for an element whose text is long or
    // becomes long with it: the text so far (at the end of chars_) moves to a string of its
    // own, where the rest goes. A text run of white space only is left out (*allSpace).
    template <typename Read>
    bool Long_Run(Xml_Tree::Element& e, ptrdiff_t bytes, bool* allSpace, Read read) {
        if (!Xml_Tree::Is_Long(e.Text)) {
            QString text(e.Text.Length + bytes, Qt::Uninitialized);
            std::copy_n(buf_ + e.Text.Offset, e.Text.Length, text.data());
            out_ = static_cast<size_t>(e.Text.Offset);
            e.Text.Offset = Xml_Tree::Long_Offset(tree_.long_.size());
            tree_.long_.push_back(std::move(text));
        }
        size_t used = static_cast<size_t>(e.Text.Length);
        if (!Write_Long(tree_.Long(e.Text), &used, static_cast<size_t>(bytes), read)) return false;
        if (!*allSpace) e.Text.Length = static_cast<int32_t>(used);
        if (e.Text.Length == 0) { // nothing kept: the element's text stays short
            tree_.long_.pop_back();
            e.Text = {static_cast<int32_t>(out_), 0};
        }
        return true;
    }

    // Whether text of `bytes` bytes at most makes the text of the open element long.
    bool Goes_Long(const Keeper::Open& top, ptrdiff_t bytes) const {
        const Xml_Tree::Span text = tree_.nodes_[top.Index].Text;
        return top.Takes_Text() &&
               (Xml_Tree::Is_Long(text) || text.Length + bytes >= Xml_Tree::Long_Text);
    }

    // The attributes of a start tag, up to '>' or "/>"; sets *empty for "/>". Each name is
    // hashed once and compared only with earlier names of the same hash, so the check for a
    // name given twice costs about the length of the names.
    bool Attributes(Xml_Tree::Element& e, bool* empty) {
        e.First_Attribute = static_cast<int32_t>(tree_.attributes_.size());
        for (;;) {
            const bool space = Skip_Space();
            if (p_ >= end_) return false;
            if (*p_ == '>') {
                ++p_;
                *empty = false;
                return true;
            }
            if (*p_ == '/') {
                if (Left() < 2 || p_[1] != '>') return false;
                p_ += 2;
                *empty = true;
                return true;
            }
            const char* name = nullptr;
            int length = 0;
            if (!space || !Name(&name, &length)) return false;
            if (e.Attribute_Count == Xml_Max_Attributes) return false;
            if (Same(name, std::min(length, 5), "xmlns", false)) return false;
            Xml_Tree::Attribute a;
            a.Name = Put_Name(name, length);
            const size_t hash = qHash(QByteArrayView(name, length), QHashSeed::globalSeed());
            for (int32_t i = 0; i < e.Attribute_Count; ++i)
                if (hashes_[i] == hash &&
                    tree_.View(tree_.attributes_[e.First_Attribute + i].Name) == tree_.View(a.Name))
                    return false;
            hashes_[static_cast<size_t>(e.Attribute_Count)] = hash;
            Skip_Space();
            if (p_ >= end_ || *p_ != '=') return false;
            ++p_;
            Skip_Space();
            if (p_ >= end_ || (*p_ != '"' && *p_ != '\'')) return false;
            const char quote = *p_++;
            if (!Value(quote, &a.Value)) return false;
            tree_.attributes_.push_back(a);
            ++e.Attribute_Count;
        }
    }

    // Lines up to p_ (the reading stops at most once there).
    qint64 Line() const { return Xml_Line_At(begin_, p_); }

    // A start tag at '<': the element is kept under the open one, left out, or ends the reading.
    bool Start_Tag() {
        ++p_;
        const char* name = nullptr;
        int length = 0;
        if (!Name(&name, &length)) return false;
        if (static_cast<int>(keeper_.Depth()) >= Xml_Max_Depth) return false;
        const Open_Tag tag{name, length, tree_.attributes_.size(), out_, tree_.long_.size()};
        const auto index = static_cast<int32_t>(tree_.nodes_.size());
        Xml_Tree::Element& e = tree_.nodes_.emplace_back(); // filled in place
        e.Name = Put_Name(name, length);
        bool empty = false;
        if (!Attributes(e, &empty)) return false;
        e.Text.Offset = static_cast<int32_t>(out_);
        switch (keeper_.Start()) {
        case Keeper::TStart::Keep:
            keeper_.Keep(index, tag);
            break;
        case Keeper::TStart::Leave_Out:
            keeper_.Leave_Out(index, tag);
            break;
        case Keeper::TStart::Beyond_Bound:
            passed_ = keeper_.Passed(Line());
            refusal_ = Xml_Bound_Message(passed_);
            return false;
        case Keeper::TStart::Too_Many:
            refusal_ = Xml_Elements_Message(Line(), keeper_.Max_Elements());
            return false;
        }
        return !empty || Close();
    }

    // The element at the top ends; one left out is taken back from the tree. False when its
    // text passes the bound of its name, which ends the reading.
    bool Close() {
        const Keeper::Open closed = keeper_.Close();
        if (!closed.Skipped) {
            const Xml_Tree::Span text = tree_.nodes_[closed.Index].Text;
            if (Xml_Tree::Is_Long(text)) tree_.Long(text).truncate(text.Length);
            if (!keeper_.Text_Beyond_Bound(closed)) return true;
            passed_ = keeper_.Text_Passed(closed, Line());
            refusal_ = Xml_Bound_Message(passed_);
            return false;
        }
        tree_.nodes_.resize(static_cast<size_t>(closed.Index));
        tree_.attributes_.resize(closed.X.Attribute_Mark);
        tree_.long_.resize(closed.X.Long_Mark);
        out_ = closed.X.Out_Mark;
        return true;
    }

    bool End_Tag() {
        p_ += 2;
        const Open_Tag& top = keeper_.Top().X;
        if (Left() < top.Name_Length || memcmp(p_, top.Name, top.Name_Length) != 0) return false;
        p_ += top.Name_Length;
        if (p_ < end_ && Name_Char(*p_)) return false;
        Skip_Space();
        if (p_ >= end_ || *p_ != '>') return false;
        ++p_;
        return Close();
    }

    // The root element and everything inside it.
    bool Element_Tree() {
        if (!Start_Tag()) return false;
        while (keeper_.Depth() > 0) {
            if (p_ >= end_) return false;
            if (*p_ != '<') {
                const Keeper::Open& top = keeper_.Top();
                const auto* stop = static_cast<const char*>(std::memchr(p_, '<', Left()));
                const ptrdiff_t bytes = (stop ? stop : end_) - p_;
                if (Goes_Long(top, bytes)) {
                    bool allSpace = true;
                    if (!Long_Run(tree_.nodes_[top.Index], bytes, &allSpace,
                                  [&] { return Text(&allSpace); }))
                        return false;
                    continue;
                }
                const size_t mark = out_;
                bool allSpace = true;
                if (!Text(&allSpace)) return false;
                if (allSpace || !top.Takes_Text())
                    out_ = mark;
                else
                    tree_.nodes_[top.Index].Text.Length =
                        static_cast<int32_t>(out_) - tree_.nodes_[top.Index].Text.Offset;
                continue;
            }
            if (Left() >= 2 && p_[1] == '/') {
                if (!End_Tag()) return false;
            } else if (Starts("<!--")) {
                if (!Comment()) return false;
            } else if (Starts("<![CDATA[")) {
                const Keeper::Open& top = keeper_.Top();
                const qsizetype stop = QByteArrayView(p_, end_).indexOf("]]>");
                if (stop >= 0 && Goes_Long(top, stop)) {
                    bool allSpace = false; // a CDATA section is text whatever it holds
                    if (!Long_Run(tree_.nodes_[top.Index], stop, &allSpace,
                                  [&] { return Cdata(); }))
                        return false;
                    continue;
                }
                const size_t mark = out_;
                if (!Cdata()) return false;
                if (!top.Takes_Text())
                    out_ = mark;
                else
                    tree_.nodes_[top.Index].Text.Length =
                        static_cast<int32_t>(out_) - tree_.nodes_[top.Index].Text.Offset;
            } else if (Starts("<?")) {
                if (!Processing_Instruction()) return false;
            } else if (Left() >= 2 && p_[1] == '!') {
                return false;
            } else if (!Start_Tag()) {
                return false;
            }
        }
        return true;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    Xml_Tree& tree_;
    Keeper keeper_;
    QString refusal_;
    Xml_Bound_Passed passed_;
    char16_t* buf_ = nullptr;
    size_t out_ = 0;
    std::array<size_t, Xml_Max_Attributes> hashes_{}; // of the attribute names of one tag
};

Xml_Scan_Result Xml_Scan(const QByteArray& data, Xml_Tree& tree, const Xml_Bound& bound,
                         QString* refusal, Xml_Bound_Passed* passed) {
    Xml_Scanner scanner(data, tree, bound);
    const Xml_Scan_Result result = scanner.Run();
    if (refusal) *refusal = scanner.Refusal();
    if (passed) *passed = scanner.Passed();
    return result;
}

} // namespace plat
