#pragma once
// The BACnet object map of device type 7: every object of BACnet_SetAccess.xml with its name,
// its instance number, its object type, its engineering unit and its direction, as a
// semicolon-separated text file in Windows-1252 with CR LF line ends.
#include <QByteArray>
#include <QList>
#include <QString>

namespace tables {

// One object of the map; every field is text as the file shows it.
struct TBACnet_Obj_403 {
    QString Name_Var_BACnet; // the mnemonic, cut to the name length of the image
    QString Instance;        // empty for an object type the device does not know
    QString Type_Var;        // the rule's type text as stored
    QString Unit_Var;        // the unit's name; an unknown unit with its number
    QString Read_Write;      // "Read" or "Write"
    bool operator==(const TBACnet_Obj_403&) const = default;
};

// Characters of an object name in the image: 32 when pargen.xml sets BACnet_Desc_Chars_Limit,
// else 16. A pargen.xml that cannot be read (shell::Pargen_Load_Tree) throws std::runtime_error
// with the reader's message.
int BACnet_Name_Length(const QString& pargenFile);

// Reads the objects of the rule file (none when it does not exist). A file that cannot be
// parsed, a missing section, a row without its type, unit or mnemonic, or a unit that is no
// integer throws std::runtime_error with the message.
QList<TBACnet_Obj_403> Load_BACnet_Objects(const QString& ruleFile, int nameLength);

// The bytes of the map file. A field holding ";" or a double quote is quoted, inner quotes
// doubled. A character that Windows-1252 cannot hold throws std::runtime_error.
QByteArray BACnet_Object_Map_CSV(const QList<TBACnet_Obj_403>& objects);

// Loads the objects and replaces `fileName` with the map, atomically; throws with the message,
// and then nothing is created or replaced.
void Make_BACnet_Object_Map(const QString& ruleFile, const QString& pargenFile,
                            const QString& fileName);

// The main window's step: on device type 7 the map of the active configuration; on any other
// device type nothing.
void Export_BACnet_Object_Map(const QString& fileName);

// Installs the export as the main window's service.
void Install_BACnet_Object_Map_Service();

} // namespace tables
