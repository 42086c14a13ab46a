#pragma once
// Window-free part of the Test Ping window: the proposed address and how an echo ends.
#include "platform/Icmp_Echo.h"

#include <QString>
#include <optional>

namespace shell {

// The converter's address proposed from the configuration: the texts of "Eth_IP1" ..
// "Eth_IP4" under the root of pargen.xml in confDir, joined with "." ("255" for a missing
// element); "255.255.255.255" when confDir is one character or less or has no pargen.xml.
// A pargen.xml that cannot be read or parsed gives nothing, with the reason in *error.
std::optional<QString> Ping_Proposed_Address(const QString& confDir, QString* error);

// Result-box kinds of TFPing.Prepare.
enum class TPing_Outcome { Found = 0, Not_Found = 1, Error = 2 };

// Found only for an echo reply that carried data; a silent or unreachable host is not found;
// an unusable address or an echo that could not be sent is an error.
TPing_Outcome Ping_Outcome(const plat::TEchoResult& result);

// The echo of both ping windows: one 1024-byte request whose data is the address text,
// sequence number 0, 5 seconds for the reply.
plat::TEchoRequest Device_Echo_Request(const QString& address,
                                       plat::TEchoMethod method = plat::TEchoMethod::Auto);

// How long the Test Ping window waits for the whole ping: the look-up of a name and the echo.
inline constexpr int Ping_Wait_Ms = 10000;

// The Test Ping window's ping of what the user typed. A dotted address is pinged as it stands,
// without a look-up (Device_Echo_Request). Anything else is taken as a host name and looked up
// through the system resolver; its IPv4 address is pinged with the typed name as the echo's
// data. Look-up and echo end within waitMs: a name that does not resolve, resolves to no IPv4
// address or is not resolved in time is an error; a host that has not answered when the time
// is up is not found. The window keeps painting meanwhile but takes no input.
plat::TEchoResult Ping_Host(const QString& typed,
                            plat::TEchoMethod method = plat::TEchoMethod::Auto,
                            int waitMs = Ping_Wait_Ms);

} // namespace shell
