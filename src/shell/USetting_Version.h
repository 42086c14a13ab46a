#pragma once
// The version check of the Software Options window and of the main window's update timer:
// asks the maker's version service for the newest version of the build's model and compares
// it with the built-in version.
#include "platform/Http_Get.h"

#include <QString>
#include <QVector>
#include <optional>

namespace shell {

// The service address used when the settings name none.
QString Default_Version_Service();
// The service address in force: App().Version_Service, or the default when it is empty.
QString Version_Service();

// A version text as numbers, part by part: the text after its first blank (the whole text
// when it has none), blanks and control characters at both ends removed, split at ".";
// every part one to nine decimal digits. Anything else is no version.
std::optional<QVector<uint32_t>> Conv_Version(const QString& Ver_str);

// True when the reply of the service names a version newer than builtIn. An empty reply,
// "VER. 0.000" and a reply that is no version are never newer. Parts compare as numbers,
// a missing part counts as 0.
bool Version_Is_Newer(const QString& builtIn, const QString& reply);

// The request for the software code: HTTP/1.0 GET of "/home/download/GetversionSW.asp"
// with the query "nomesw=" + code, to the host and port of service (http or https only).
// Nothing when the service address is unusable.
std::optional<plat::THttpGet> Version_Request(const QString& service, const QString& code);

// Deadline of the whole request and the largest reply taken.
constexpr int Version_Check_Deadline_Ms = 10000;
constexpr qint64 Version_Reply_Limit = 4096;
// Tests only: a shorter deadline (0 restores the normal one).
void Set_Version_Check_Deadline_For_Test(int ms);

// The reply body as text; empty on every failure (no connection, a status other than 2xx,
// a redirect, a reply too long or too late).
QString Fetch_Version_Reply(const QString& service, const QString& code);

// True when the service reports a version newer than the build's own (software code and
// version of the device type's row of the model tables). False on every failure, and for a
// call made while another check is still waiting.
bool Check_Version();

// Installs Check_Version as the main window's version-check service.
void Install_Version_Check();

} // namespace shell
