#pragma once
// Start-up of the program's state: folders, the settings file, the language and the active
// configuration; and writing the settings file at the end.
#include <QString>

namespace shell {

// Name of the settings file of the build's device type.
QString Settings_File_Name();
// Full path of the settings file in Program_Dir (XML form) and of its older INI form.
QString Settings_File_Path();
QString Settings_Ini_Path();

// The folder the program runs from: the --program-dir folder when one was given, else the
// folder of the program file.
void Set_Program_Dir_Override(const QString& dir);
QString Start_Up_Program_Dir();

// Sets Program_Dir and the four folders beside it; creates the missing ones when asked (a
// folder that cannot be created is not reported).
void Init_Program_Dirs(const QString& programDir, bool create);

// Reads the settings file (XML, else INI, else defaults) into the application state. Names
// that become parts of paths (configuration and language) are taken only when they are one
// plain name. A settings file that cannot be read (larger than its guard, not well-formed or
// past its bound, File_Bounds.h) gives one warning box and the defaults.
void Read_Settings();

// The core steps of start-up after the main window has taken its model texts: folders,
// settings, language texts, the active configuration, the file paths and the row clipboard.
void Start_Up_State(const QString& programDir);

// Texts of the two configuration labels of the main window; the configuration's name is shown
// as Conf_Name holds it: with its leading backslash after start-up and Open Configuration,
// without it after New Configuration.
struct TConf_Labels {
    QString line1;
    QString line2;
};
TConf_Labels Conf_Labels();

// Writes the settings file from the current state; false with the reason on failure. A file
// larger than its read guard (Settings_Read_Limit) is refused before anything is replaced.
bool Save_Setting(QString* error);
// Save_Setting, reporting a failure in a box of the given kind (an error box after the
// Software Options window, a warning when the program closes).
bool Save_Setting_Reported(bool warningOnly);

} // namespace shell
