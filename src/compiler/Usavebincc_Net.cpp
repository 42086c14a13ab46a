#include "compiler/Usavebincc_Net.h"

#include "compiler/Usavebincc_Read.h"
#include "compiler/Usavebincc_State.h"
#include "platform/XmlDoc.h"
#include "shell/Comon.h"

#include <QFileInfo>

namespace compiler {

const TNet_File* Net_Profi(TCompile_State& s) {
    if (!s.Net_File_Looked) {
        const QString path = Conf_File(s, QStringLiteral("Net_Profi.xml"));
        if (QFileInfo::exists(path)) {
            auto file = std::make_shared<TNet_File>();
            file->Doc = Load_Xml(path);
            file->Slaves = Net_Children(plat::Xml_Root(file->Doc).toElement());
            s.Net_File = std::move(file);
        }
        s.Net_File_Looked = true;
    }
    return s.Net_File.get();
}

bool Net_Is_Null(const TNet_Node& node) {
    return node.isNull();
}

TNet_Node Net_Child(const TNet_Node& parent, QLatin1StringView name) {
    return plat::Xml_Child(parent, QString(name));
}

std::vector<TNet_Node> Net_Children(const TNet_Node& parent) {
    std::vector<TNet_Node> list;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        list.push_back(e);
    return list;
}

QString Net_Text(const TNet_Node& node, bool* isText) {
    return plat::Xml_Text(node, isText);
}

std::optional<int32_t> Net_Int(const TNet_Node& node) {
    return shell::Str_To_Int(Net_Text(node));
}

std::optional<QString> Net_Child_Text(const TNet_Node& parent, QLatin1StringView name) {
    const TNet_Node e = Net_Child(parent, name);
    if (Net_Is_Null(e)) return std::nullopt;
    return Net_Text(e);
}

std::optional<int32_t> Net_Child_Int(const TNet_Node& parent, QLatin1StringView name) {
    const TNet_Node e = Net_Child(parent, name);
    if (Net_Is_Null(e)) return std::nullopt;
    return Net_Int(e);
}

bool Net_Child_Is_One(const TNet_Node& parent, QLatin1StringView name) {
    const TNet_Node e = Net_Child(parent, name);
    return !Net_Is_Null(e) && Net_Text(e) == QLatin1String("1");
}

} // namespace compiler
