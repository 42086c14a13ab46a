#pragma once
// A compact, read-only element tree of an XML document: the one way the program reads an XML
// file (the network file holds thousands of elements). It keeps what the readers use of a
// document: elements with their names, attributes, element children in order and text, with the
// rules of XmlDoc.h (Xml_Root, Xml_Child, Xml_Text, Xml_Children below).
//
// Two builders make it, both from the document's text in UTF-8 (Xml_Utf8_Form decodes a document
// in any other encoding first). A stream reader (no namespace processing, no document type
// declaration, so no entity but the predefined ones) reads any document, within the limits of
// XmlDoc.h and with the parser's messages. In front of it a scanner reads the plain form the
// program writes (an optional declaration, comments, elements with ASCII names, attributes,
// text with the predefined entities and character references) straight into the tree, about
// eight times faster: for the Net_Profi.xml of 127 slaves, 37 million instructions against
// 290 million (network_store_bench, BM_Parse_Net_Profi, counted by callgrind). The scanner gives
// way to the stream reader on anything it does not prove plain and well-formed, so it refuses
// only at a bound, as the stream reader would; both keep their bounds through one keeper. Each
// builder has a file of its own (XmlTree_Stream.cpp, XmlTree_Scanner.cpp), and so has the keeper
// they share (XmlTree_Keeper.h). The fuzz target xml_tree_fuzz holds the two builders to each
// other, with and without a bound.
//
// A reader of a table file can bound the tree while it is read (Xml_Bound): no element keeps
// more element children than its depth allows, so a file with more rows than its table holds
// is refused at the first row too many, or its surplus rows are counted without being kept.
// Every tree keeps at most Xml_Max_Elements elements (or its bound's own Max_Elements), and no
// document passes the other limits of XmlDoc.h.
#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace plat {

class Xml_Tree;

// Elements whose text is bounded, by name: an element of one of these names whose text (Xml_Text)
// holds more than Max_Length characters (UTF-16 units) ends the reading at its end tag.
struct Xml_Text_Bound {
    std::vector<QString> Names;
    int Max_Length = 0; // 0: no text is bounded
    QString Item;       // what the bound counts, for the message ("characters")
};

// The element children each element of a tree may hold, by the element's depth, and the texts
// of named elements.
struct Xml_Bound {
    // Max_Children[0] bounds the root's children, [1] those of the root's children, and so on;
    // 0 leaves a depth unbounded. The elements of the depth after the last entry keep no
    // children: those are read for well-formedness only and counted as left out, and their
    // parent holds no text (Xml_Text). An empty list bounds nothing.
    std::vector<int> Max_Children;
    // False: a child beyond the bound ends the reading (the document is refused). True: the
    // child is left out of the tree with everything inside it, and counted (Xml_Node::Left_Out).
    bool Count_Beyond = false;
    // What the children of each depth are, for the message of a reading refused at its bound
    // ("rows"); "elements" for a depth without an entry.
    std::vector<QString> Items{};
    // With Count_Beyond, the depths from this one on refuse a child beyond the bound all the
    // same: a reader may count the children of the root and still take every list below whole.
    size_t Refuse_From_Depth = SIZE_MAX;
    // The most elements the tree keeps; 0: Xml_Max_Elements (XmlDoc.h). A file kind whose
    // largest legitimate document holds more passes its own.
    int Max_Elements = 0;
    // The texts bounded by the names of their elements, at any depth; a text past its bound
    // refuses the document whatever Count_Beyond says.
    Xml_Text_Bound Texts{};

    int At(size_t depth) const { return depth < Max_Children.size() ? Max_Children[depth] : 0; }
    QString Item(size_t depth) const;
};

// Where a reading stopped at its bound (Count_Beyond false), or at the bound of a text.
struct Xml_Bound_Passed {
    QString Parent;  // name of the element holding too many children, or too long a text
    QString Item;    // what its children are (Xml_Bound::Items), or Xml_Text_Bound::Item
    int Bound = 0;   // the children it may hold, or the characters of its text
    qint64 Line = 0; // line of the first child too many, or of the end of the text; 0: no bound
                     // was passed
};

// An element of a tree, or null. A light handle: valid while its tree lives, unmoved and
// unchanged. Method names follow QDomElement's, which the writers build with.
class Xml_Node {
  public:
    Xml_Node() = default;

    bool isNull() const { return tree_ == nullptr; }
    QStringView Name() const;
    QString tagName() const { return Name().toString(); }

    // Attributes in document order.
    int Attribute_Count() const;
    QStringView Attribute_Name(int i) const;
    QStringView Attribute_Value(int i) const;
    // The value as a string: a long one shared, without a copy.
    QString Attribute_String(int i) const;
    bool hasAttribute(QStringView name) const;
    // The attribute's value, or `defValue` when the element has no such attribute.
    QString attribute(QStringView name, const QString& defValue = {}) const;

    // Element children left out of the tree by the bound of its reading (Xml_Bound).
    int Left_Out() const;

    // First child element / next sibling element; an empty name matches any element.
    Xml_Node firstChildElement(QStringView name = {}) const;
    Xml_Node nextSiblingElement(QStringView name = {}) const;

    friend bool operator==(const Xml_Node& a, const Xml_Node& b) {
        return a.tree_ == b.tree_ && a.index_ == b.index_;
    }
    friend bool operator!=(const Xml_Node& a, const Xml_Node& b) { return !(a == b); }

  private:
    friend class Xml_Tree;
    friend QStringView Xml_Text_View(Xml_Node node, bool* isText);
    friend QString Xml_Text(Xml_Node node, bool* isText);
    Xml_Node(const Xml_Tree* tree, int32_t index) : tree_(tree), index_(index) {}
    Xml_Node Sibling_From(int32_t index, QStringView name) const;

    const Xml_Tree* tree_ = nullptr;
    int32_t index_ = -1;
};

class Xml_Tree {
  public:
    Xml_Tree() = default;
    // A tree that goes away leaves its storage to the next tree read on its thread
    // (Spare_Storage.h): reading a large file again touches no fresh memory. Measured on the
    // image compile (compile_bench, medians of five runs, the storage kept this way or not): a
    // network of 125 slaves 3.6 ms against 4.4 ms, 2,000 BACnet objects 6.6 ms against 7.0 ms,
    // 1,024 MQTT topics 6.3 ms against 7.2 ms; one run of the three 2,100 page faults against
    // 700,000 to 1,000,000. The instructions are the same.
    ~Xml_Tree() { Reset(); }
    Xml_Tree(const Xml_Tree&) = default;
    Xml_Tree& operator=(const Xml_Tree&) = default;
    Xml_Tree(Xml_Tree&&) noexcept = default;
    Xml_Tree& operator=(Xml_Tree&&) noexcept = default;

    // Empties the tree, leaving its storage as a tree that goes away does.
    void Reset();

    // The document's first element; null for an empty tree (a failed parse leaves one).
    Xml_Node Root() const { return nodes_.empty() ? Xml_Node() : Xml_Node(this, 0); }
    // True when the scanner built the tree, false when the stream reader did.
    bool Scanned() const { return scanned_; }
    int Element_Count() const { return static_cast<int>(nodes_.size()); }

    // The length from which a text or attribute value is kept as a string of its own.
    static constexpr int32_t Long_Text = 64 * 1024;

  private:
    friend class Xml_Node;
    friend class Xml_Scanner;
    friend class Xml_Stream_Builder;
    template <typename> friend class Xml_Keeper;
    friend QStringView Xml_Text_View(Xml_Node node, bool* isText);
    friend QString Xml_Text(Xml_Node node, bool* isText);

    struct Span {
        int32_t Offset = 0;
        int32_t Length = 0;
    };
    struct Element {
        Span Name;
        Span Text;                // all text children joined; used only without element children
        int32_t First_Child = -1; // Children_Left_Out: element children, all left out
        int32_t Next_Sibling = -1;
        int32_t First_Attribute = 0;
        int32_t Attribute_Count = 0;
    };
    struct Attribute {
        Span Name;
        Span Value;
    };
    // Element::First_Child of an element whose element children were all left out.
    static constexpr int32_t Children_Left_Out = -2;

    // Links element `child` after `last`, the last element child of `parent` so far (-1: none).
    void Link(int32_t parent, int32_t& last, int32_t child) {
        if (last < 0)
            nodes_[static_cast<size_t>(parent)].First_Child = child;
        else
            nodes_[static_cast<size_t>(last)].Next_Sibling = child;
        last = child;
    }

    // The spare storage of the thread for a reading into this empty tree.
    void Take_Storage();

    // A text or attribute value of at least Long_Text characters (or, in the scanner, bytes)
    // is kept as a string of its own (`long_`), handed out shared (Xml_Text, Xml_Node::attribute):
    // a reader that keeps a 32 MiB text holds it once, not twice. Its span's offset is
    // Long_Offset(index in long_).
    static constexpr int32_t Long_Offset(size_t index) { return -1 - static_cast<int32_t>(index); }
    static bool Is_Long(Span s) { return s.Offset < 0; }
    QString& Long(Span s) { return long_[static_cast<size_t>(-1 - s.Offset)]; }
    const QString& Long(Span s) const { return long_[static_cast<size_t>(-1 - s.Offset)]; }

    QStringView View(Span s) const {
        if (Is_Long(s)) return QStringView(Long(s)).first(s.Length);
        return QStringView(chars_.constData() + s.Offset, s.Length);
    }
    // The span as a string: a long one shared, without a copy.
    QString String(Span s) const {
        if (Is_Long(s) && Long(s).size() == s.Length) return Long(s);
        return View(s).toString();
    }

    std::vector<Element> nodes_;
    std::vector<Attribute> attributes_;
    std::vector<std::pair<int32_t, int32_t>> left_out_; // element, children left out
    QString chars_;             // names, texts and attribute values, decoded
    std::vector<QString> long_; // long texts and attribute values
    bool scanned_ = false;
};

// Parses XML text into a tree. On failure returns false with the message (a limit's of XmlDoc.h,
// or the parser's, Xml_Parser_Message), and leaves an empty tree.
bool Xml_Parse(const QByteArray& data, Xml_Tree& tree, QString* error);
// As Xml_Parse, within a bound: a document whose elements hold more children than the bound
// allows is refused (message in *error, place in *passed) unless the bound counts them.
bool Xml_Parse(const QByteArray& data, Xml_Tree& tree, QString* error, const Xml_Bound& bound,
               Xml_Bound_Passed* passed);
// As above, the bytes given up: those in an encoding other than UTF-8 go once decoded.
bool Xml_Parse(QByteArray&& data, Xml_Tree& tree, QString* error, const Xml_Bound& bound,
               Xml_Bound_Passed* passed);
// Loads a file: only a regular file of at most Default_Read_Limit bytes (FileIO.h; the overloads
// take the limit of the file's kind), then parses its text decoded (Xml_To_Utf8); false with a
// message naming the file when it cannot be read, is too large or is refused (Xml_File_Error).
bool Xml_Load_File(const QString& path, Xml_Tree& tree, QString* error);
bool Xml_Load_File(const QString& path, Xml_Tree& tree, QString* error, qint64 maxBytes);
bool Xml_Load_File(const QString& path, Xml_Tree& tree, QString* error, qint64 maxBytes,
                   const Xml_Bound& bound, Xml_Bound_Passed* passed);
// The message for a document that passed its bound (without the file).
QString Xml_Bound_Message(const Xml_Bound_Passed& passed);

// Looking up a tree by the rules of XmlDoc.h: the root is the first element (null for an empty
// tree), a child is the first of its exact name, a path follows child names (e.g. {"Settings",
// "INTERNET", "ENABLE_UPDATE"}), a text is the element's when it has no element children (else
// empty, *isText tells which), children are element children in document order.
Xml_Node Xml_Root(const Xml_Tree& tree);
Xml_Node Xml_Child(Xml_Node parent, const QString& name);
Xml_Node Xml_Child(Xml_Node parent, QLatin1String name);
Xml_Node Xml_Path(Xml_Node parent, std::initializer_list<QString> names);
// A long text (Xml_Tree::Long_Text) comes shared, without a copy; so does a long value from
// Xml_Node::attribute.
QString Xml_Text(Xml_Node node, bool* isText = nullptr);
// As Xml_Text, as a view: valid as long as the node.
QStringView Xml_Text_View(Xml_Node node, bool* isText = nullptr);
QList<Xml_Node> Xml_Children(Xml_Node parent);
int Xml_Child_Count(Xml_Node parent);

} // namespace plat
