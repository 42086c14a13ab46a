#pragma once
// pargen.xml: the communication parameters of a configuration. One element per value under the
// root "Par_Gen", written in the fixed order of the build's device type, followed by the
// "SW_VERSION = " comment. Values are kept here in their written form, keyed by the name of the
// window field that edits them: texts as typed, check boxes "1" / "0", drop-down lists the item
// index in decimal ("-1" = no item selected).
#include "platform/XmlTree.h"

#include <QDomDocument>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace shell {

enum class TPargen_Kind {
    Text,           // the field's text, unchanged
    Index,          // drop-down item index; a number outside the list selects nothing
    Check,          // check box, checked exactly when the text is "1"
    Check_Int1,     // check box, checked when the text converts to the integer 1
    Fixed_Text,     // always written as its default, never read back
    Check_If_Type0, // check box written only while "BACnet_Type" holds item 0
    Check_If_Type1, // check box written only while "BACnet_Type" holds item 1
};

struct TPargen_Key {
    QString key;   // element name
    QString field; // window field
    TPargen_Kind kind;
    QString def;        // default when the element is missing or does not convert
    QString file_def;   // default when the whole file is missing
    int items = 0;      // drop-down: number of items
    bool lower = false; // the field holds lower-case text only
};

// The field values of a communication window, in written form.
class TPargen_Fields {
  public:
    QString Text(const QString& field) const { return values_.value(field); }
    bool Checked(const QString& field) const { return values_.value(field) == QLatin1String("1"); }
    int Index(const QString& field) const;
    bool Has(const QString& field) const { return values_.contains(field); }

    void Set_Text(const QString& field, const QString& text) { values_[field] = text; }
    void Set_Checked(const QString& field, bool on) {
        values_[field] = on ? QStringLiteral("1") : QStringLiteral("0");
    }
    void Set_Index(const QString& field, int index) { values_[field] = QString::number(index); }

    const QMap<QString, QString>& Values() const { return values_; }
    bool operator==(const TPargen_Fields& o) const { return values_ == o.values_; }

  private:
    QMap<QString, QString> values_;
};

// The keys of a device type in write order (device type 15 has its own set).
const QVector<TPargen_Key>& Pargen_Keys(int device_type);
// The "SW_VERSION = x.yyy" comment text of a device type.
QString Pargen_Version_Comment(int device_type);
// Item texts of the fixed drop-down lists ("CB_Mod_Par" takes its items from the text table).
QStringList Pargen_Items(const QString& field);
// Default NTP server proposed when the file does not name one.
QString Pargen_Default_NTP_Server();

// Every field of the device type with its missing-file default.
TPargen_Fields Pargen_File_Defaults(int device_type);

// Builds the document of the device type from the field values.
QDomDocument Pargen_Document(int device_type, const TPargen_Fields& fields);
// Writes the document atomically with owner-only permissions (the file holds passwords and
// keys); false with a reason on failure. A document larger than the file's read guard
// (Pargen_Read_Limit) is refused before anything is replaced: it could not be read back.
bool Pargen_Save(const QString& path, int device_type, const TPargen_Fields& fields,
                 QString* error);

// Loads pargen.xml as an element tree: every reader of the file reads it through this, within
// its guard (Pargen_Read_Limit) and its bound (Pargen_Bound). False with a message naming the
// file when it cannot be read, is larger than the guard, is no valid XML or holds more elements
// than the bound.
bool Pargen_Load_Tree(const QString& path, plat::Xml_Tree& tree, QString* error);

// Reads the keys of the device type from a loaded file into `fields`: every key on its own, the
// first element of a name counting; a missing or unconvertible key takes its default.
void Pargen_Read(const plat::Xml_Tree& tree, int device_type, TPargen_Fields& fields);

enum class TPargen_Load { Loaded, Missing, Malformed };
// Loads the file: Missing fills the missing-file defaults, Malformed leaves `fields` as they
// were and puts the reason into *error.
TPargen_Load Pargen_Load(const QString& path, int device_type, TPargen_Fields& fields,
                         QString* error);

// Single-key readers for the other parts of the program: the text of the first element of that
// name, or nothing when the file, the element or its text is missing. A file that cannot be
// read gives nothing too, with the reason in *error (left empty otherwise): its reader shows
// the reason or stops with it, as a caller of Pargen_Load_Tree does.
std::optional<QString> Pargen_Key_Text(const plat::Xml_Tree& tree, const QString& key);
std::optional<QString> Pargen_File_Key_Text(const QString& path, const QString& key,
                                            QString* error);

} // namespace shell
