// Names and interface texts of the GSD reader's notes and outcomes.
#include "profibus/U_GSD_Decode.h"

#include "platform/Quoted_Text.h"
#include "shell/ULanguage.h"

namespace profibus {

namespace {

struct Note_Info {
    const char* Name;
    int Text;            // interface text number
    const char* English; // used while the text table has no entry for it
};

// Indexed by the numeric value of TGSD_Note_Kind, so the entries must stay in the enumerators'
// order.
constexpr Note_Info Note_Infos[] = {
    {"byte_dropped", 1330, "GSD line %1: \"%2\" is no byte value (0 to 255) and was left out"},
    {"bytes_past_end", 1331, "GSD line %1: values past the end of their array were left out (%2)"},
    {"offset_out_of_range", 1332,
     "GSD line %1: the parameter position %2 lies outside the 245 parameter bytes and was not "
     "used"},
    {"length_out_of_range", 1333,
     "GSD line %1: the module parameter length %2 lies outside 0 to 245 and was cut"},
    {"value_out_of_range", 1334, "GSD line %1: the value %2 does not fit its field"},
    {"allowed_value_dropped", 1335,
     "GSD line %1: the allowed value \"%2\" does not fit the parameter's data type and was left "
     "out"},
    {"range_clamped", 1336,
     "GSD line %1: the range end %2 does not fit the parameter's data type and was moved to its "
     "limit"},
    {"bad_bit_range", 1337,
     "GSD line %1: the bits \"%2\" are not valid; the parameter sets no bits"},
    {"unclosed_block", 1338,
     "GSD line %1: the block \"%2\" is not closed before the end of the file and was left out"},
    {"nested_block", 1339, "GSD line %1: \"%2\" inside an open block was ignored"},
    {"missing_definition", 1340, "GSD line %1: no parameter definition numbered %2"},
    {"continuation_at_end", 1341, "GSD line %1: the last line ends with \"\\\"%2"},
    {"text_cut", 1346,
     "GSD line %1: the text of \"%2\" is longer than %3 characters and was cut to that length"},
    {"notes_left_out", 1832, "%1 further notes about the GSD file were left out"},
};

// The built-in English text is used when the interface text is empty or only whitespace.
QString Text_Or(int n, const char* english) {
    const QString& t = shell::LT(n);
    return t.trimmed().isEmpty() ? QString::fromUtf8(english) : t;
}

} // namespace

const char* GSD_Note_Kind_Name(TGSD_Note_Kind kind) {
    return Note_Infos[static_cast<int>(kind)].Name;
}

QString GSD_Note_Text(const TGSD_Note& note) {
    const Note_Info& info = Note_Infos[static_cast<int>(note.Kind)];
    if (note.Kind == TGSD_Note_Kind::Notes_Left_Out)
        return Text_Or(info.Text, info.English).arg(note.Detail);
    // All three values go into a single arg call, so a "%" sequence inside the quoted detail is
    // not replaced by a later argument.
    if (note.Kind == TGSD_Note_Kind::Text_Cut)
        return Text_Or(info.Text, info.English)
            .arg(QString::number(note.Line), plat::Quoted_Text(note.Detail),
                 QString::number(GSD_Max_Text));
    // The detail is inserted last, so no later arg call scans the text it brings in.
    return Text_Or(info.Text, info.English).arg(note.Line).arg(plat::Quoted_Text(note.Detail));
}

// The first GSD_Max_Notes notes are kept. The next one adds a Notes_Left_Out note with count "1",
// and each later one raises that count. For example, two notes past the limit leave "2" in the
// final entry.
void Add_GSD_Note(std::vector<TGSD_Note>& notes, TGSD_Note note) {
    if (notes.size() < GSD_Max_Notes) {
        notes.push_back(std::move(note));
        return;
    }
    if (notes.size() == GSD_Max_Notes) {
        notes.push_back({TGSD_Note_Kind::Notes_Left_Out, 0, QStringLiteral("1")});
        return;
    }
    TGSD_Note& count = notes.back();
    count.Detail = QString::number(count.Detail.toLongLong() + 1);
}

QString GSD_Status_Text(TGSD_Decode_Status status, const QString& file) {
    switch (status) {
    case TGSD_Decode_Status::Decoded:
        // A successful decode has no status text; an empty string is returned.
        return QString();
    case TGSD_Decode_Status::Missing:
        return Text_Or(1342, "The GSD file \"%1\" does not exist").arg(plat::Quoted_Text(file));
    case TGSD_Decode_Status::Unreadable:
        return Text_Or(1343, "The GSD file \"%1\" cannot be read").arg(plat::Quoted_Text(file));
    case TGSD_Decode_Status::Empty:
        return Text_Or(1344, "The GSD file \"%1\" holds no GSD line").arg(plat::Quoted_Text(file));
    }
    // Reached only for a value outside the enumerators listed above.
    return QString();
}

} // namespace profibus
