#include "shell/Get_Type_BACnet.h"

#include "platform/XmlDoc.h"
#include "shell/Comon.h"

#include <QFileInfo>
#include <stdexcept>

namespace shell {

int32_t Get_Type_BACnet() {
    const QString path = App().File_Pargen;
    if (path.isEmpty() || !QFileInfo(path).isFile()) return 0;
    QDomDocument doc;
    QString error;
    if (!plat::Xml_Load_File(path, doc, &error)) throw std::runtime_error(error.toStdString());
    const QDomElement e = plat::Xml_Child(plat::Xml_Root(doc), QStringLiteral("BACnet_Type"));
    if (e.isNull()) return 0;
    return Str_To_Int_Def(plat::Xml_Text(e), 0);
}

} // namespace shell
