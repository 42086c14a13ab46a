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

} // namespace shell
