#pragma once
// Creating and opening configuration folders under the PROJECTS folder.
#include <QString>
#include <QStringList>

namespace shell {

// Creates the configuration folder `name` (taken exactly as typed) with its bin sub-folder and
// makes it the active configuration (Conf_Name = the bare name). Returns 0 on success, or the
// number of the text that reports why not: 28 for a name that cannot be a folder name here
// (empty, ".", "..", a path separator or a control character) or that cannot be created, 29
// for a folder that already exists. Nothing changes on a refusal.
int New_Configuration(const QString& name);

// The configuration folders of Projects_Dir, hidden ones left out, sorted by name.
QStringList Load_Existing_Configuration(const QString& projects_dir);
// Index of the first entry equal to `snc` when the letters a..z compare without case, or -1.
int Search_Open_Conf(const QStringList& list, const QString& snc);
// The folder name of the active configuration: Conf_Dir after Projects_Dir and its separator
// (empty when no configuration folder is active).
QString Active_Configuration_Folder();
// Makes an existing folder of Projects_Dir the active configuration (Conf_Name = "\" + name).
// False, and nothing changed, when `name` is not a plain folder name.
bool Open_Configuration(const QString& name);

} // namespace shell
