#pragma once
// Load and save of the network store: Net_Profi.xml (the slaves), Profi_Opt.xml (the
// watchdog factors) and the rule file of the build's device type (BACnet_SetAccess.xml,
// IEC61850_Variables.xml or MQTT_Set_Topic.xml). Every file is built from scratch and written
// whole and atomically; the readers take the first element as the root, look named children
// up by exact name and take list items by position.
#include "platform/XmlTree.h"
#include "shell/UPROFI_Network_Types.h"

#include <QByteArray>
#include <QDomDocument>
#include <QString>
#include <optional>

namespace profibus {

// Paths of the store's files in one configuration folder.
struct TNetwork_Files {
    QString Net_Profi;
    QString Profi_Opt;
    QString BACnet_SetAccess;
    QString IEC61850_Variables;
    QString MQTT_Set_Topic;
    // The active configuration's files (application state).
    static TNetwork_Files From_App();
    // The files of a configuration folder.
    static TNetwork_Files In_Folder(const QString& dir);
};

// --- Net_Profi.xml -------------------------------------------------------------------------

// Reads the slaves from a parsed document into `devices` (which the caller has emptied).
// On failure returns false with a message; `devices` then holds one record per slave
// element, complete up to the failing one.
bool Read_Net_Profi(const plat::Xml_Tree& tree, const QString& fileName, int deviceType,
                    QVector<Device>& devices, QString* error);
// The bytes of Net_Profi.xml for `devices`, written straight from the records (XmlWriter.h):
// a network of a hundred and more slaves of hundreds of slots holds millions of elements.
QByteArray Build_Net_Profi(const QVector<Device>& devices, int deviceType);

// --- Profi_Opt.xml -------------------------------------------------------------------------

// The watchdog elements of Profi_Opt.xml, each looked up by name: WD_Time under the root,
// WD_Fact1 and WD_Fact2 under it, whatever other elements stand beside them. An element that
// is missing is left empty (nullopt, or false for WD_Time).
struct TProfi_Opt_Texts {
    bool Has_WD_Time = false;
    std::optional<QString> WD_Fact1;
    std::optional<QString> WD_Fact2;
};
TProfi_Opt_Texts Profi_Opt_Texts(const plat::Xml_Tree& tree);
// Reads Profi_Opt.xml as every reader of it does (the network store and the image compile):
// within one size guard and one bound, which leaves room beside the named elements and refuses
// a flood. False with a message naming the file when it cannot be read or parsed or passes the
// bound.
bool Load_Profi_Opt(const QString& path, TProfi_Opt_Texts& texts, QString* error);
// The network store's reading: all three elements are required, their texts are taken as they
// are. False with a message naming the missing element and the file.
bool Read_Profi_Opt(const TProfi_Opt_Texts& texts, const QString& fileName, QString& fact1,
                    QString& fact2, QString* error);
bool Read_Profi_Opt(const plat::Xml_Tree& tree, const QString& fileName, QString& fact1,
                    QString& fact2, QString* error);
QDomDocument Build_Profi_Opt(const QString& fact1, const QString& fact2);

// --- Rule files ----------------------------------------------------------------------------
// The rule file of a device type, or an empty path for types without one.
QString Rule_File_Path(const TNetwork_Files& files, int deviceType);
// Attaches the rows of a parsed rule file to the slaves they name; rows without a usable
// ID_PROFIBUS or naming no slave are dropped silently.
bool Read_Rule_File(const plat::Xml_Tree& tree, const QString& fileName, int deviceType,
                    QVector<Device>& devices, QString* error);
// The whole file as written (UTF-8, attributes in the order of the format); empty for types
// without a rule file.
QByteArray Build_Rule_File(const QVector<Device>& devices, int deviceType);

// --- Whole store ---------------------------------------------------------------------------
// Loads the three files into `store` (which the caller has reset: no slaves, factors "0x1E"
// and "0x0A"). A missing file is skipped without a message. On failure returns false and
// stops there, with a message naming the file.
bool Carica_XML(TNetwork_Store& store, const TNetwork_Files& files, int deviceType, QString* error);
// Writes Net_Profi.xml, Profi_Opt.xml and the device type's rule file, each atomically. A
// failed write stops the save with a message naming the file; files written before stay.
bool Salva_XML(const TNetwork_Store& store, const TNetwork_Files& files, int deviceType,
               QString* error);

// --- GSD copies ----------------------------------------------------------------------------
// The GSD_File folder of a configuration folder.
QString GSD_Folder(const QString& confDir);
// True when a GSD name from a file may be used as a file name inside the GSD_File folder.
bool Is_Safe_GSD_Name(const QString& name);
// The path of a slave's GSD copy: the exact name first, then the one file whose name matches
// ignoring case. Empty when the name is unsafe, nothing matches or several files match.
QString Find_GSD_Copy(const QString& gsdDir, const QString& name);

} // namespace profibus
