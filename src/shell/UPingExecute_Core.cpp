#include "shell/UPingExecute_Core.h"

#include "platform/FileIO.h"
#include "platform/Host_Lookup.h"
#include "platform/XmlTree.h"
#include "shell/Upargen_Store.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>

namespace shell {

std::optional<QString> Ping_Proposed_Address(const QString& confDir, QString* error) {
    const QString all255 = QStringLiteral("255.255.255.255");
    // A folder name of one character or none counts as no configuration.
    if (confDir.size() <= 1) return all255;
    const QString file = plat::Join_Path(confDir, QStringLiteral("pargen.xml"));
    if (!QFileInfo(file).isFile()) return all255;
    plat::Xml_Tree tree;
    if (!Pargen_Load_Tree(file, tree, error)) return std::nullopt;
    const plat::Xml_Node root = plat::Xml_Root(tree);
    QStringList parts;
    for (const char* name : {"Eth_IP1", "Eth_IP2", "Eth_IP3", "Eth_IP4"}) {
        const plat::Xml_Node e = plat::Xml_Child(root, QLatin1String(name));
        parts << (e.isNull() ? QStringLiteral("255") : plat::Xml_Text(e));
    }
    return parts.join(QLatin1Char('.'));
}

TPing_Outcome Ping_Outcome(const plat::TEchoResult& result) {
    switch (result.status) {
    case plat::TEchoStatus::Reply:
        // A reply without received bytes counts as not found.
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

plat::TEchoResult Ping_Host(const QString& typed, plat::TEchoMethod method, int waitMs) {
    // An IPv4 text skips resolution and ignores waitMs; its request carries the fixed 5000 ms
    // time-out.
    if (const auto octets = plat::Parse_IPv4(typed))
        return plat::Icmp_Echo_Wait(Device_Echo_Request(plat::IPv4_Text(*octets), method));
    QElapsedTimer clock;
    clock.start();
    const QString name = typed.trimmed();
    const plat::THost_Address found = plat::Resolve_IPv4_Wait(name, waitMs);
    plat::TEchoResult result;
    result.method = method;
    if (!found.address) {
        result.status = plat::TEchoStatus::Error;
        result.error = found.error;
        return result;
    }
    plat::TEchoRequest request = Device_Echo_Request(plat::IPv4_Text(*found.address), method);
    request.data = name.toLatin1();
    // With waitMs 6000 and resolution taking 1500 ms, the echo gets min(5000, 4500), that is 4500
    // ms.
    request.timeoutMs = int(std::min<qint64>(request.timeoutMs, waitMs - clock.elapsed()));
    // No echo is sent; Ping_Outcome maps No_Reply to not found.
    if (request.timeoutMs <= 0) {
        result.status = plat::TEchoStatus::No_Reply; // the wait ended before an echo could go
        return result;
    }
    return plat::Icmp_Echo_Wait(request);
}

} // namespace shell
