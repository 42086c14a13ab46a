/*
 * Keeps the active configuration in App(). New_Configuration and Open_Configuration set Conf_Name
 * and Conf_Dir and then call Set_Files. The other functions list the folders under Projects_Dir,
 * find a typed name among them, and give the active folder's name.
 */
#include "shell/Unewp_Store.h"

#include "platform/FileIO.h"
#include "shell/Comon.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

int New_Configuration(const QString& name) {
    TAppState& s = App();
    // A name must be one plain folder name: anything else would create or reach a folder
    // outside the PROJECTS folder.
    if (!plat::Is_Plain_Name(name)) return 28;
    const QString dir = plat::Join_Path(s.Projects_Dir, name);
    // The existing-folder case (29) is checked before mkdir, so an existing folder is never
    // touched.
    if (QFileInfo(dir).isDir()) return 29;
    if (s.Projects_Dir.isEmpty() || !QDir(s.Projects_Dir).mkdir(name)) return 28;
    // A failure to create bin is not reported; the configuration becomes active anyway.
    QDir().mkpath(plat::Join_Path(dir, QStringLiteral("bin")));
    s.Conf_Name = name;
    s.Conf_Dir = dir;
    Set_Files();
    return 0;
}

QStringList Load_Existing_Configuration(const QString& projects_dir) {
    if (projects_dir.isEmpty()) return {};
    return QDir(projects_dir)
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

int Search_Open_Conf(const QStringList& list, const QString& snc) {
    // Only ASCII A..Z fold, so "Plant" matches "PLANT", but accented letters keep their case.
    auto fold = [](const QString& t) {
        QString out = t;
        for (QChar& c : out)
            if (c.unicode() >= 'A' && c.unicode() <= 'Z') c = QChar(c.unicode() + ('a' - 'A'));
        return out;
    };
    const QString key = fold(snc);
    for (int i = 0; i < list.size(); ++i)
        if (fold(list[i]) == key) return i;
    return -1;
}

QString Active_Configuration_Folder() {
    const TAppState& s = App();
    if (s.Conf_Dir == s.Projects_Dir) return {};
    // The prefix is Projects_Dir followed by its separator, so ".../PROJECTS/Plant1" yields
    // "Plant1".
    const QString prefix = plat::Join_Path(s.Projects_Dir, QString());
    if (!s.Conf_Dir.startsWith(prefix)) return {};
    return s.Conf_Dir.mid(prefix.size());
}

bool Open_Configuration(const QString& name) {
    // The folder's existence is not checked here.
    if (!plat::Is_Plain_Name(name)) return false;
    TAppState& s = App();
    s.Conf_Name = QLatin1Char('\\') + name;
    s.Conf_Dir = plat::Join_Path(s.Projects_Dir, name);
    Set_Files();
    return true;
}

} // namespace shell
