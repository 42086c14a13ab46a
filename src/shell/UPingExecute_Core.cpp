#include "shell/UPingExecute_Core.h"

#include "platform/FileIO.h"
#include "platform/XmlDoc.h"

#include <QFileInfo>

namespace shell {

std::optional<QString> Ping_Proposed_Address(const QString& confDir, QString* error) {
    const QString all255 = QStringLiteral("255.255.255.255");
    if (confDir.size() <= 1) return all255;
    const QString file = plat::Join_Path(confDir, QStringLiteral("pargen.xml"));
    if (!QFileInfo(file).isFile()) return all255;
    QDomDocument doc;
    if (!plat::Xml_Load_File(file, doc, error)) return std::nullopt;
    const QDomNode root = plat::Xml_Root(doc);
    QStringList parts;
    for (const char* name : {"Eth_IP1", "Eth_IP2", "Eth_IP3", "Eth_IP4"}) {
        const QDomElement e = plat::Xml_Child(root, QString::fromLatin1(name));
        parts << (e.isNull() ? QStringLiteral("255") : plat::Xml_Text(e));
    }
    return parts.join(QLatin1Char('.'));
}

TPing_Outcome Ping_Outcome(const plat::TEchoResult& result) {
    switch (result.status) {
    case plat::TEchoStatus::Reply:
        return result.bytesReceived > 0 ? TPing_Outcome::Found : TPing_Outcome::Not_Found;
    case plat::TEchoStatus::No_Reply:
        return TPing_Outcome::Not_Found;
    case plat::TEchoStatus::Error:
        break;
    }
    return TPing_Outcome::Error;
}

plat::TEchoRequest Device_Echo_Request(const QString& address, plat::TEchoMethod method) {
    plat::TEchoRequest r;
    r.address = address;
    r.data = address.toLatin1();
    r.packetSize = 1024;
    r.timeoutMs = 5000;
    r.sequence = 0;
    r.method = method;
    return r;
}

} // namespace shell
