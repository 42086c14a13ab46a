#include "platform/FileIO.h"
#include "platform/TextCodec.h"
#include "shell/Comon.h"
#include "shell/ULanguage.h"

#include <QFileInfo>

namespace shell {

namespace {

// Removes blanks and control characters (code points 0 to 32) at both ends.
QString Trim_Controls(const QString& text) {
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b].unicode() <= 32)
        ++b;
    while (e > b && text[e - 1].unicode() <= 32)
        --e;
    return text.mid(b, e - b);
}

void Apply_Line(const QString& raw) {
    const QString line = Trim_Controls(raw);
    if (!line.startsWith(QLatin1String("STR"))) return;
    // e: position of the first "=" counted from 1 (0 when there is none). The number stands
    // from position 4 to position e-2: the character just before "=" is never part of it.
    const qsizetype e = line.indexOf(QLatin1Char('=')) + 1;
    if (e < 6) return;
    const auto n = Str_To_Int(Trim_Controls(line.mid(3, e - 5)));
    if (!n || *n < 0 || *n >= Lang_Text_Limit()) return;
    QString text = Trim_Controls(line.mid(e));
    if (text.isEmpty()) return;
    const qsizetype comment = text.indexOf(QLatin1String("/#/"));
    if (comment >= 0) text = Trim_Controls(text.left(comment));
    const QChar pilcrow(0x00B6);
    if (!text.isEmpty() && text[0] == pilcrow) text.remove(0, 1);
    const qsizetype p = text.indexOf(pilcrow);
    if (p >= 0) text.truncate(p);
    Lang_Texts()[*n] = text;
}

} // namespace

void Read_Language_File(const QString& path) {
    QByteArray data;
    if (!plat::Read_File(path, data, nullptr)) return;
    if (Lang_Texts().size() < Lang_Text_Count) return;
    for (const QString& line : plat::Split_Lines(plat::Decode_Text_File(data)))
        Apply_Line(line);
}

void Load_Language() {
    TAppState& s = App();
    Load_Default_Texts();
    if (plat::Is_Plain_Name(s.Language_Name)) {
        const QString file =
            plat::Join_Path(s.Language_Dir, s.Language_Name + QStringLiteral(".lng"));
        if (QFileInfo(file).isFile()) {
            Read_Language_File(file);
            return;
        }
    }
    s.Language_Name = QStringLiteral("English");
    const QString english = plat::Join_Path(s.Language_Dir, QStringLiteral("English.lng"));
    if (QFileInfo(english).isFile()) Read_Language_File(english);
}

} // namespace shell
