#include "platform/XmlTree_Stream.h"

#include "platform/XmlDoc.h"
#include "platform/XmlTree_Keeper.h"

#include <QXmlStreamReader>
#include <utility>

namespace plat {

// --- The stream builder ------------------------------------------------------------------------
// Reads any document the scanner does not take, in one pass of a stream reader without
// namespace processing (a prefixed name is kept as it stands), and builds its elements: text
// tokens that hold only white space are left out unless they are CDATA, comments and
// processing instructions are not kept. The limits of XmlDoc.h and a document type declaration
// refuse the document with their own messages, a syntax error with the parser's; the sizes
// the stream reader must not meet are looked for before it starts (Xml_Size_Refusal).
class Xml_Stream_Builder {
  public:
    Xml_Stream_Builder(const QByteArray& data, Xml_Tree& tree, const Xml_Bound& bound,
                       Xml_Bound_Passed* passed)
        : data_(data), reader_(data), tree_(tree), keeper_(tree, bound), passed_(passed) {
        reader_.setNamespaceProcessing(false);
    }

    bool Run(QString* error) {
        tree_.Take_Storage();
        const QString refused = Xml_Size_Refusal(data_);
        if (!refused.isEmpty()) return Refuse(error, refused);
        while (!reader_.atEnd()) {
            switch (reader_.readNext()) {
            case QXmlStreamReader::DTD:
                return Refuse(error, QStringLiteral("Document type declarations are not allowed"));
            case QXmlStreamReader::StartElement:
                if (static_cast<int>(keeper_.Depth()) >= Xml_Max_Depth)
                    return Refuse(error, Xml_Depth_Message(reader_.lineNumber()));
                if (!Start(error)) return false;
                break;
            case QXmlStreamReader::EndElement:
                if (keeper_.Depth() > 0 && !End(error)) return false;
                break;
            case QXmlStreamReader::Characters:
                if (reader_.isCDATA() ||
                    !(reader_.isWhitespace() || reader_.text().trimmed().isEmpty()))
                    Text(reader_.text());
                break;
            default:
                break;
            }
        }
        if (reader_.hasError())
            return Refuse(error, Xml_Parser_Message(data_, reader_.errorString(),
                                                    reader_.lineNumber(), reader_.columnNumber()));
        return true;
    }

  private:
    struct Nothing {};
    using Keeper = Xml_Keeper<Nothing>;

    bool Refuse(QString* error, const QString& message) {
        if (error) *error = message;
        return false;
    }

    Xml_Tree::Span Put(QStringView text) {
        const Xml_Tree::Span span{static_cast<int32_t>(tree_.chars_.size()),
                                  static_cast<int32_t>(text.size())};
        tree_.chars_.append(text);
        return span;
    }

    // An attribute value: a long one as a string of its own.
    Xml_Tree::Span Put_Value(QStringView value) {
        if (value.size() < Xml_Tree::Long_Text) return Put(value);
        tree_.long_.push_back(value.toString());
        return {Xml_Tree::Long_Offset(tree_.long_.size() - 1), static_cast<int32_t>(value.size())};
    }

    bool Start(QString* error) {
        switch (keeper_.Start()) {
        case Keeper::TStart::Keep:
            break;
        case Keeper::TStart::Leave_Out:
            keeper_.Leave_Out(-1, {});
            return true;
        case Keeper::TStart::Beyond_Bound: {
            const Xml_Bound_Passed here = keeper_.Passed(reader_.lineNumber());
            if (passed_) *passed_ = here;
            return Refuse(error, Xml_Bound_Message(here));
        }
        case Keeper::TStart::Too_Many:
            return Refuse(error,
                          Xml_Elements_Message(reader_.lineNumber(), keeper_.Max_Elements()));
        }
        const auto index = static_cast<int32_t>(tree_.nodes_.size());
        Xml_Tree::Element e;
        e.Name = Put(reader_.qualifiedName());
        const QXmlStreamAttributes attributes = reader_.attributes();
        e.First_Attribute = static_cast<int32_t>(tree_.attributes_.size());
        e.Attribute_Count = static_cast<int32_t>(attributes.size());
        for (const QXmlStreamAttribute& a : attributes) {
            Xml_Tree::Attribute ta;
            ta.Name = Put(a.qualifiedName());
            ta.Value = Put_Value(a.value());
            tree_.attributes_.push_back(ta);
        }
        e.Text.Offset = static_cast<int32_t>(tree_.chars_.size());
        tree_.nodes_.push_back(e);
        keeper_.Keep(index, {});
        return true;
    }

    // The element at the top ends; false when its text passes the bound of its name.
    bool End(QString* error) {
        const Keeper::Open closed = keeper_.Close();
        if (!keeper_.Text_Beyond_Bound(closed)) return true;
        const Xml_Bound_Passed here = keeper_.Text_Passed(closed, reader_.lineNumber());
        if (passed_) *passed_ = here;
        return Refuse(error, Xml_Bound_Message(here));
    }

    // The text of an element is all its text tokens joined.
    void Text(QStringView text) {
        if (keeper_.Depth() == 0 || !keeper_.Top().Takes_Text()) return;
        Xml_Tree::Element& e = tree_.nodes_[keeper_.Top().Index];
        if (Xml_Tree::Is_Long(e.Text)) {
            tree_.Long(e.Text).append(text);
            e.Text.Length += static_cast<int32_t>(text.size());
            return;
        }
        if (e.Text.Length + text.size() >= Xml_Tree::Long_Text) {
            // The text becomes long: what it held so far (the end of chars_) moves with it.
            QString joined;
            joined.reserve(e.Text.Length + text.size());
            joined.append(tree_.View(e.Text)).append(text);
            if (e.Text.Offset + e.Text.Length == tree_.chars_.size())
                tree_.chars_.truncate(e.Text.Offset);
            e.Text = {Xml_Tree::Long_Offset(tree_.long_.size()),
                      static_cast<int32_t>(joined.size())};
            tree_.long_.push_back(std::move(joined));
            return;
        }
        if (e.Text.Offset + e.Text.Length != tree_.chars_.size()) {
            // Attributes of no element come between, so the text is always the last thing
            // written; kept as a guard.
            e.Text.Offset = static_cast<int32_t>(tree_.chars_.size());
            e.Text.Length = 0;
        }
        Put(text);
        e.Text.Length += static_cast<int32_t>(text.size());
    }

    const QByteArray& data_;
    QXmlStreamReader reader_;
    Xml_Tree& tree_;
    Keeper keeper_;
    Xml_Bound_Passed* passed_;
};

bool Xml_Stream_Build(const QByteArray& data, Xml_Tree& tree, const Xml_Bound& bound,
                      Xml_Bound_Passed* passed, QString* error) {
    return Xml_Stream_Builder(data, tree, bound, passed).Run(error);
}

} // namespace plat
