/*
 * Loads Net_Profi.xml at most once per compile into the compile state, and gives small helpers for
 * walking its nodes. Net_Profi reads and checks the file on its first call. Later calls return the
 * same file, or null when it was missing. A file that cannot be parsed, passes a read bound or
 * lists more than Max_Slaves slaves ends the compile. The child helpers return nullopt for a
 * missing child, which keeps it apart from an empty one.
 */
#include "compiler/Usavebincc_Net.h"

#include "compiler/Usavebincc_Read.h"
#include "compiler/Usavebincc_State.h"
#include "compiler/Usavebincc_Texts.h"
#include "compiler/Usavebincc_Writer.h"
#include "platform/FileIO.h"
#include "platform/XmlDoc.h"
#include "profibus/UPROFI_Network_Store.h"
#include "shell/Comon.h"
#include "shell/File_Bounds.h"

#include <QFileInfo>

namespace compiler {

const TNet_File* Net_Profi(TCompile_State& s) {
    // The flag is set even when the file does not exist, so later calls return null without
    // checking the disk again.
    if (!s.Net_File_Looked) {
        const QString path = Conf_File(s, QStringLiteral("Net_Profi.xml"));
        if (QFileInfo::exists(path)) {
            auto file = std::make_shared<TNet_File>();
            QString error;
            plat::Xml_Bound_Passed passed;
            if (!plat::Xml_Load_File(path, file->Tree, &error, shell::File_Read_Limit(path),
                                     shell::Net_Profi_Bound(), &passed))
                Fail(Compiler_Text(Txt_Cannot_Read)
                         .arg(passed.Line > 0
                                  ? shell::Bound_Message(QFileInfo(path).fileName(), passed)
                                  : error));
            const TNet_Node root = plat::Xml_Root(file->Tree);
            const int slaves = shell::Slave_Count(root);
            // The slave count is checked before the slave list is built, so an oversized file
            // never gets one.
            if (slaves > profibus::Max_Slaves) Fail_Slave_Count(*file, slaves);
            file->Slaves = Net_Children(root);
            s.Net_File = std::move(file);
        }
        s.Net_File_Looked = true;
    }
    return s.Net_File.get();
}

void Fail_Slave_Count(const TNet_File& file, qint64 count) {
    Fail(Compiler_Text(Txt_Cannot_Read)
             .arg(Msg_Count_Beyond(QStringLiteral("Net_Profi.xml"),
                                   plat::Xml_Root(file.Tree).tagName(), count,
                                   shell::TFile_Item::Slaves, profibus::Max_Slaves)));
}

bool Net_Is_Null(const TNet_Node& node) {
    return node.isNull();
}

TNet_Node Net_Child(const TNet_Node& parent, QLatin1StringView name) {
    return plat::Xml_Child(parent, name);
}

std::vector<TNet_Node> Net_Children(const TNet_Node& parent) {
    std::vector<TNet_Node> list;
    for (TNet_Node e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        list.push_back(e);
    return list;
}

QString Net_Text(const TNet_Node& node, bool* isText) {
    return plat::Xml_Text(node, isText);
}

std::optional<int32_t> Net_Int(const TNet_Node& node) {
    return shell::Str_To_Int(plat::Xml_Text_View(node));
}

std::optional<QString> Net_Child_Text(const TNet_Node& parent, QLatin1StringView name) {
    const TNet_Node e = Net_Child(parent, name);
    if (Net_Is_Null(e)) return std::nullopt;
    return Net_Text(e);
}

// nullopt for a missing child; otherwise whatever Net_Int makes of its text.
std::optional<int32_t> Net_Child_Int(const TNet_Node& parent, QLatin1StringView name) {
    const TNet_Node e = Net_Child(parent, name);
    if (Net_Is_Null(e)) return std::nullopt;
    return Net_Int(e);
}

// A missing child counts as false, as does any text other than exactly "1".
bool Net_Child_Is_One(const TNet_Node& parent, QLatin1StringView name) {
    const TNet_Node e = Net_Child(parent, name);
    return !Net_Is_Null(e) && plat::Xml_Text_View(e) == QLatin1String("1");
}

} // namespace compiler
