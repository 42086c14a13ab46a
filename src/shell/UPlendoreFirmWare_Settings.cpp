/*
 * Builds the program's start-up state in App(). Start_Up_State sets the program folders, loads the
 * built-in texts, reads the settings, loads the language, and then settles Conf_Name, Conf_Dir and
 * the file paths. Read_Settings starts from Set_Defaults and reads the XML settings file. Only
 * when that file does not exist does it read the INI form, which supplies just the configuration
 * name and the device address. Both file paths follow Device_Type through Settings_File_Name.
 * Save_Setting writes the same XML elements back through a size guard, and Save_Setting_Reported
 * adds a message box on failure.
 */
#include "shell/UPlendoreFirmWare_Settings.h"

#include "platform/Dialogs.h"
#include "platform/FileIO.h"
#include "platform/TextCodec.h"
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"
#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/File_Bounds.h"
#include "shell/ULanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace shell {

namespace {

const char* const k_default_ip = "192.168.2.205";
// Only Set_Program_Dir_Override writes this and only Start_Up_Program_Dir reads it; while it is
// empty, the program file's folder is used.
QString g_program_dir_override;

// Conf_Name may carry one leading backslash, as Start_Up_State and Open_Configuration store it;
// the folder name is what follows it, e.g. "\Plant1" gives "Plant1".
QString Bare_Conf_Name(const QString& name) {
    return name.startsWith(QLatin1Char('\\')) ? name.mid(1) : name;
}

// A stored configuration name is taken when, without its leading backslash, it names one
// folder directly under PROJECTS.
QString Checked_Conf_Name(const QString& name) {
    // When the bare name passes, the stored form is kept with its backslash. A name that fails
    // becomes empty, which means no active configuration, so Start_Up_State falls back to
    // Projects_Dir.
    if (name.isEmpty()) return QString();
    return plat::Is_Plain_Name(Bare_Conf_Name(name)) ? name : QString();
}

// The language name becomes part of a path; one that is not a single plain name is replaced by
// English.
QString Checked_Language(const QString& name) {
    return plat::Is_Plain_Name(name) ? name : QStringLiteral("English");
}

// Resets each of the six fields the XML file can set, so nothing from an earlier state survives a
// new Read_Settings. Any field missing from the file keeps the value set here.
void Set_Defaults() {
    TAppState& s = App();
    s.Conf_Name.clear();
    s.Device_IP_Address = QString::fromLatin1(k_default_ip);
    s.Language_Name = QStringLiteral("English");
    s.Enable_Internet = false;
    s.Enable_Update = false;
    s.Version_Service.clear();
}

// Value of key in section of an INI file, as the system's profile reader finds it: section
// and key names compare without case, the first match counts, blanks around the value are
// dropped and so is one pair of enclosing quotes.
bool Ini_Value(const QStringList& lines, const QString& section, const QString& key,
               QString* value) {
    bool inSection = false;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        // A header switches the section for all following lines. Without a closing bracket the
        // rest of the line is the name, so "[Settings" still names Settings.
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        // Lines outside the wanted section, comment lines starting with ';' and lines without '='
        // never match.
        if (!inSection || line.startsWith(QLatin1Char(';'))) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0) continue;
        QString v = line.mid(eq + 1).trimmed();
        // Quotes are removed only when the same kind opens and closes the value: "\"a b\"" gives a
        // b, while "\"a'" is kept whole. A single quote character alone is kept because its size
        // is below 2.
        if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))) ||
                              (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
            v = v.mid(1, v.size() - 2);
        *value = v;
        // The first matching key wins; a later duplicate, even in a repeated section, is ignored.
        return true;
    }
    return false;
}

// The settings file as an element tree, within its guard and bound (File_Bounds.h).
bool Load_Settings_Tree(const QString& path, plat::Xml_Tree& tree, QString* error) {
    QString why;
    plat::Xml_Bound_Passed passed;
    // When the load stopped at the bound, passed.Line is set and the message names the bound;
    // otherwise the loader's own reason is shown.
    if (plat::Xml_Load_File(path, tree, &why, Settings_Read_Limit, Settings_Bound(), &passed))
        return true;
    *error = passed.Line > 0 ? Bound_Message(path, passed) : why;
    return false;
}

void Read_Xml_Settings(const QString& path) {
    TAppState& s = App();
    plat::Xml_Tree tree;
    QString error;
    if (!Load_Settings_Tree(path, tree, &error)) {
        // Text 1148: "The settings file cannot be read; the default settings are used."
        plat::Show_Message(plat::TMsgKind::Warning, LT(1148) + QLatin1Char('\n') + error);
        // Nothing from an unreadable file is taken, so every default from Set_Defaults stays in
        // force.
        return;
    }
    const plat::Xml_Node root = plat::Xml_Root(tree);
    // Follows a path of element names from the root. An element that exists with empty text still
    // counts as found and overwrites the default with an empty string.
    auto text = [&](std::initializer_list<QString> names, bool* found) {
        const plat::Xml_Node e = plat::Xml_Path(root, names);
        *found = !e.isNull();
        return *found ? plat::Xml_Text(e) : QString();
    };
    bool found = false;
    QString v = text({QStringLiteral("lastproj"), QStringLiteral("projectname")}, &found);
    // A present but unusable name becomes empty here, and that empty value still replaces the
    // default.
    if (found) s.Conf_Name = Checked_Conf_Name(v);
    v = text({QStringLiteral("Settings"), QStringLiteral("IP_ADDRESS")}, &found);
    // The address is taken as stored, without any check.
    if (found) s.Device_IP_Address = v;
    v = text({QStringLiteral("Settings"), QStringLiteral("LANGUAGE")}, &found);
    if (found) s.Language_Name = Checked_Language(v);
    v = text(
        {QStringLiteral("Settings"), QStringLiteral("INTERNET"), QStringLiteral("ENABLE_INTERNET")},
        &found);
    // Only the exact text "1" enables; "0", "true" or any other text disables.
    if (found) s.Enable_Internet = v == QLatin1String("1");
    v = text(
        {QStringLiteral("Settings"), QStringLiteral("INTERNET"), QStringLiteral("ENABLE_UPDATE")},
        &found);
    if (found) s.Enable_Update = v == QLatin1String("1");
    // Optional: where the version check asks (installations without internet, tests).
    v = text(
        {QStringLiteral("Settings"), QStringLiteral("INTERNET"), QStringLiteral("VERSION_SERVICE")},
        &found);
    if (found) s.Version_Service = v.trimmed();
}

void Read_Ini_Settings(const QString& path) {
    TAppState& s = App();
    QByteArray data;
    // Unlike the XML file, an INI file that cannot be read is ignored without a message and leaves
    // the defaults.
    if (!plat::Read_File(path, data, nullptr, Settings_Read_Limit)) return;
    const QStringList lines = plat::Split_Lines(plat::Decode_Text_File(data));
    QString v;
    // Only the configuration name and the device address come from the INI form; the language and
    // internet options keep their defaults.
    if (Ini_Value(lines, QStringLiteral("lastproj"), QStringLiteral("projectname"), &v))
        s.Conf_Name = Checked_Conf_Name(v);
    if (Ini_Value(lines, QStringLiteral("Settings"), QStringLiteral("IP_ADDRESS"), &v))
        s.Device_IP_Address = v;
}

} // namespace

QString Settings_File_Name() {
    // Device types 0 and 1 share one file name; every other type uses the other.
    const int dt = Device_Type();
    return dt == 0 || dt == 1 ? QStringLiteral("Plendor_DAREDi2Zezari-s.xml")
                              : QStringLiteral("Plendor_ZERADe2Zez.xml");
}

QString Settings_File_Path() {
    return plat::Join_Path(App().Program_Dir, Settings_File_Name());
}

QString Settings_Ini_Path() {
    QString name = Settings_File_Name();
    // chop(4) drops ".xml", so the INI file has the XML file's base name in the same folder.
    name.chop(4);
    return plat::Join_Path(App().Program_Dir, name + QStringLiteral(".ini"));
}

void Set_Program_Dir_Override(const QString& dir) {
    g_program_dir_override = dir;
}

QString Start_Up_Program_Dir() {
    QString dir = g_program_dir_override;
    // With neither an override nor a QCoreApplication instance, dir stays empty, and QDir resolves
    // an empty path to the current folder.
    if (dir.isEmpty() && QCoreApplication::instance()) dir = QCoreApplication::applicationDirPath();
    dir = QDir::cleanPath(QDir(dir).absolutePath());
    // Trailing slashes are cut, but a bare "/" keeps its one character so the root stays a path.
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir;
}

void Init_Program_Dirs(const QString& programDir, bool create) {
    TAppState& s = App();
    s.Program_Dir = programDir;
    s.Master_Dir = plat::Join_Path(programDir, QStringLiteral("MASTER"));
    s.Projects_Dir = plat::Join_Path(programDir, QStringLiteral("PROJECTS"));
    s.Setting_Dir = plat::Join_Path(programDir, QStringLiteral("SETTING"));
    s.Language_Dir = plat::Join_Path(programDir, QStringLiteral("LANGUAGE"));
    // Without create, only the paths are set and nothing on disk is touched.
    if (!create) return;
    // mkdir makes one level only, so the folders appear only when programDir exists; a failure is
    // ignored.
    for (const QString& d : {s.Master_Dir, s.Projects_Dir, s.Setting_Dir, s.Language_Dir})
        if (!QFileInfo(d).isDir()) QDir().mkdir(d);
}

void Read_Settings() {
    Set_Defaults();
    const QString xml = Settings_File_Path();
    // The XML file takes precedence: when it exists, the INI file is never read, even if the XML
    // load fails.
    if (QFileInfo(xml).isFile()) {
        Read_Xml_Settings(xml);
        return;
    }
    const QString ini = Settings_Ini_Path();
    if (QFileInfo(ini).isFile()) Read_Ini_Settings(ini);
}

void Start_Up_State(const QString& programDir) {
    TAppState& s = App();
    Init_Program_Dirs(programDir, true);
    // The built-in texts are there before the settings are read, so a warning about the
    // settings file has its text (in English: the language is not known yet).
    Load_Default_Texts();
    // Set_Defaults clears the name again; clearing it here as well keeps an earlier configuration
    // from carrying over.
    s.Conf_Name.clear();
    Read_Settings();
    Load_Language();
    // The name is stored with a leading backslash, the same form Open_Configuration sets, e.g.
    // "Plant1" becomes "\Plant1".
    if (!s.Conf_Name.isEmpty() && !s.Conf_Name.startsWith(QLatin1Char('\\')))
        s.Conf_Name.prepend(QLatin1Char('\\'));
    const QString folder = plat::Join_Path(s.Projects_Dir, Bare_Conf_Name(s.Conf_Name));
    // When the folder no longer exists, Conf_Dir falls back to Projects_Dir but Conf_Name is kept,
    // so Conf_Labels still shows the name.
    s.Conf_Dir = !s.Conf_Name.isEmpty() && QFileInfo(folder).isDir() ? folder : s.Projects_Dir;
    // Set_Files is called only after Conf_Dir has its final value.
    Set_Files();
    s.Row_Clipboard.clear();
    s.Row_Clipboard_Checks.clear();
}

TConf_Labels Conf_Labels() {
    const TAppState& s = App();
    // With an active name, the first label is text 10 and the second is the name itself; without
    // one, texts 8 and 9 are used.
    if (!s.Conf_Name.isEmpty()) return {LT(10), s.Conf_Name};
    return {LT(8), LT(9)};
}

bool Save_Setting(QString* error) {
    const TAppState& s = App();
    QDomDocument doc;
    // The element paths written here mirror those Read_Xml_Settings looks up, so a saved file
    // reads back into the same fields.
    QDomElement root = plat::Xml_Add_Root(doc, QStringLiteral("Conf_Settings"));
    QDomElement last = plat::Xml_Add_Child(doc, root, QStringLiteral("lastproj"));
    plat::Xml_Add_Text_Child(doc, last, QStringLiteral("projectname"), s.Conf_Name);
    QDomElement settings = plat::Xml_Add_Child(doc, root, QStringLiteral("Settings"));
    plat::Xml_Add_Text_Child(doc, settings, QStringLiteral("IP_ADDRESS"), s.Device_IP_Address);
    plat::Xml_Add_Text_Child(doc, settings, QStringLiteral("LANGUAGE"), s.Language_Name);
    QDomElement internet = plat::Xml_Add_Child(doc, settings, QStringLiteral("INTERNET"));
    plat::Xml_Add_Text_Child(doc, internet, QStringLiteral("ENABLE_INTERNET"),
                             s.Enable_Internet ? QStringLiteral("1") : QStringLiteral("0"));
    plat::Xml_Add_Text_Child(doc, internet, QStringLiteral("ENABLE_UPDATE"),
                             s.Enable_Update ? QStringLiteral("1") : QStringLiteral("0"));
    // Written only when one was set, so the usual file keeps its usual elements.
    if (!s.Version_Service.isEmpty())
        plat::Xml_Add_Text_Child(doc, internet, QStringLiteral("VERSION_SERVICE"),
                                 s.Version_Service);
    const QByteArray bytes = plat::Xml_Bytes(doc);
    // The guard applies the read limit to the new size. A file too large to be read back is
    // therefore refused, and the old file is left as it was.
    if (!Within_Size_Guard(Settings_File_Path(), bytes.size(), Settings_Read_Limit, error))
        return false;
    return plat::Write_File_Atomic(Settings_File_Path(), bytes, error);
}

bool Save_Setting_Reported(bool warningOnly) {
    QString error;
    if (Save_Setting(&error)) return true;
    // Text 1149: "The settings file cannot be written:"
    plat::Show_Message(warningOnly ? plat::TMsgKind::Warning : plat::TMsgKind::Error,
                       LT(1149) + QLatin1Char('\n') + error);
    return false;
}

} // namespace shell
