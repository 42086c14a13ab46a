#pragma once
// The IPv4 address of a host name, found through the system resolver (Qt's host look-up), for
// the device ping. Dotted addresses need no look-up (Parse_IPv4 in Icmp_Echo.h).
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class QHostInfo;

namespace plat {

struct THost_Address {
    std::optional<std::array<uint8_t, 4>> address; // the name's first IPv4 address
    QString error;                                 // why there is none
};

// True when the text may be looked up as a host name: labels of letters, digits, "-" and "_"
// joined by dots (a final dot allowed), each of 1 to 63 characters, 253 at most in all, the
// last one not a number. A number in any form the resolver would read as an address ("127.1",
// "0x7f.0.0.1", "2130706433") is no host name: it is never looked up, so a mistyped address is
// never taken for another one.
bool Is_Host_Name(const QString& text);

// Looks the name up and waits at most timeoutMs for the answer, while the calling thread keeps
// processing its events (painting, timers) but no user input, as Icmp_Echo_Wait does. What is
// no host name, and a name under ".invalid" (a domain that never resolves), give the error at
// once without a look-up; so does a name that does not resolve, has no IPv4 address or is not
// answered in time.
THost_Address Resolve_IPv4_Wait(const QString& name, int timeoutMs);

// The look-up, run on a worker thread: QHostInfo::fromName unless a test replaced it.
using THost_Lookup = QHostInfo (*)(const QString& name);
void Set_Host_Lookup(THost_Lookup lookup);
void Reset_Host_Lookup();

} // namespace plat
