/*
 * Decides whether a newer software version is offered. Check_Version builds an HTTP GET for the
 * device type's software code to Version_Service, fetches the reply body through Http_Get, and
 * compares it part by part with the version in the model-table row. A file-wide flag makes a
 * second check return false at once while one is waiting. A test hook shortens the request
 * deadline, and Install_Version_Check hands Check_Version to Neighbour_Services.
 */
#include "shell/USetting_Version.h"

#include "shell/Comon.h"
#include "shell/Device_Type.h"
#include "shell/Model_Tables.h"
#include "shell/Neighbour_Services.h"

#include <QUrl>
#include <QUrlQuery>

namespace shell {

namespace {

// 0 means Version_Check_Deadline_Ms is used; only the test hook sets another value.
int g_deadline_override = 0;
// True only while Check_Version's fetch is running.
bool g_checking = false;

} // namespace

QString Default_Version_Service() {
    return QStringLiteral("http://") + Web_Host();
}

QString Version_Service() {
    const QString& s = App().Version_Service;
    // A service address of blanks only counts as none; a set address is used trimmed.
    return s.trimmed().isEmpty() ? Default_Version_Service() : s.trimmed();
}

std::optional<QVector<uint32_t>> Conv_Version(const QString& Ver_str) {
    // The text before the first blank is a label: "Ver. 2.010" gives the parts 2 and 10.
    const qsizetype blank = Ver_str.indexOf(QLatin1Char(' '));
    const QString text = Trim_Controls(blank < 0 ? Ver_str : Ver_str.mid(blank + 1));
    if (text.isEmpty()) return std::nullopt;
    QVector<uint32_t> parts;
    for (const QString& part : text.split(QLatin1Char('.'))) {
        // With at most nine digits a part stays below 10^9, so the uint32_t cannot overflow.
        // "1..2" fails on its empty part.
        if (part.isEmpty() || part.size() > 9) return std::nullopt;
        uint32_t value = 0;
        for (QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
            value = value * 10 + static_cast<uint32_t>(c.unicode() - '0');
        }
        parts.append(value);
    }
    return parts;
}

bool Version_Is_Newer(const QString& builtIn, const QString& reply) {
    const QString r = reply.trimmed().toUpper();
    // The reply is compared upper-cased, so "ver. 0.000" is refused as well.
    if (r.isEmpty() || r == QLatin1String("VER. 0.000")) return false;
    const auto own = Conv_Version(builtIn);
    const auto offered = Conv_Version(reply.trimmed());
    if (!own || !offered) return false;
    // Missing parts count as 0, so "1.2" equals "1.2.0" and is older than "1.2.1". The first part
    // that differs decides: 1.10 against 1.9 compares 10 with 9.
    const qsizetype n = qMax(own->size(), offered->size());
    for (qsizetype i = 0; i < n; ++i) {
        const uint32_t a = own->value(i, 0);
        const uint32_t b = offered->value(i, 0);
        if (a != b) return a < b;
    }
    return false;
}

std::optional<plat::THttpGet> Version_Request(const QString& service, const QString& code) {
    const QUrl url(service, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    plat::THttpGet get;
    get.tls = scheme == QLatin1String("https");
    const int port = url.port(get.tls ? 443 : 80);
    if (port <= 0 || port > 65535) return std::nullopt;
    get.host = url.host();
    get.port = static_cast<uint16_t>(port);
    get.target = "/home/download/GetversionSW.asp?nomesw=" + QUrl::toPercentEncoding(code);
    // A host containing ':' is an IPv6 literal and gets brackets in the Host header. A name is
    // converted to its ACE form, which is empty when the conversion fails.
    QByteArray host = get.host.contains(QLatin1Char(':')) ? "[" + get.host.toLatin1() + "]"
                                                          : QUrl::toAce(get.host);
    if (host.isEmpty()) return std::nullopt;
    // The port goes into the Host header only when the address states one explicitly, even if it
    // equals the scheme's default.
    if (url.port() > 0) host += ":" + QByteArray::number(port);
    get.headers = {{"Host", host},
                   {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
                   {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
    get.deadlineMs = g_deadline_override > 0 ? g_deadline_override : Version_Check_Deadline_Ms;
    // Status line and headers take some room besides the body.
    get.maxReplyBytes = Version_Reply_Limit + 16384;
    return get;
}

void Set_Version_Check_Deadline_For_Test(int ms) {
    // A negative value also restores the normal deadline.
    g_deadline_override = ms > 0 ? ms : 0;
}

QString Fetch_Version_Reply(const QString& service, const QString& code) {
    const auto request = Version_Request(service, code);
    if (!request) return QString();
    const plat::THttpReply reply = plat::Http_Get(*request);
    // An incomplete reply or a non-2xx status gives empty text, which Version_Is_Newer never
    // counts as newer.
    if (!reply.complete || reply.status < 200 || reply.status > 299) return QString();
    if (reply.body.size() > Version_Reply_Limit) return QString();
    return QString::fromUtf8(reply.body);
}

bool Check_Version() {
    // The timer may fire while the window's own check waits: it then finds nothing.
    if (g_checking) return false;
    // The flag covers only the blocking fetch; the comparison afterwards needs no guard.
    g_checking = true;
    const int type = Device_Type();
    const QString reply = Fetch_Version_Reply(Version_Service(), Version_Check_Code(type));
    g_checking = false;
    return Version_Is_Newer(QString::fromLatin1(Model_Plain_Row(type).version), reply);
}

void Install_Version_Check() {
    Neighbour_Services().Check_Version = [] { return Check_Version(); };
}

} // namespace shell
