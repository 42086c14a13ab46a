/*
 * Returns 0 when pargen.xml's path is empty, names no regular file, lacks a BACnet_Type element
 * under the root, or holds non-numeric text there; only a failed read throws.
 */
#include "shell/Get_Type_BACnet.h"

#include "platform/XmlTree.h"
#include "shell/Comon.h"
#include "shell/Upargen_Store.h"

#include <QFileInfo>
#include <stdexcept>

namespace shell {

int32_t Get_Type_BACnet() {
    const QString path = App().File_Pargen;
    if (path.isEmpty() || !QFileInfo(path).isFile()) return 0;
    plat::Xml_Tree tree;
    QString error;
    if (!Pargen_Load_Tree(path, tree, &error)) throw std::runtime_error(error.toStdString());
    const plat::Xml_Node e = plat::Xml_Child(plat::Xml_Root(tree), QStringLiteral("BACnet_Type"));
    if (e.isNull()) return 0;
    // Str_To_Int_Def's default of 0 covers text that is not a number.
    return Str_To_Int_Def(plat::Xml_Text(e), 0);
}

} // namespace shell
