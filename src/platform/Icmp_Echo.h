#pragma once
// One ICMP echo (ping) to an IPv4 address. The echo tries, in this order, an unprivileged
// ICMP datagram socket (allowed when the system's ping group range holds the process's group),
// a raw ICMP socket (allowed to a process with the raw-network right), and at last the system's
// ping program, run with an argument list and never through a shell.
//
// Only dotted IPv4 addresses are taken: four decimal numbers 0..255. No host name is ever
// resolved here (Host_Lookup.h finds the address of a name).
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace plat {

// "a.b.c.d" with four decimal numbers 0..255 (1 to 3 digits each, blanks around a number
// ignored). Anything else (a host name, a fifth part, a sign, an empty part) gives nothing.
std::optional<std::array<uint8_t, 4>> Parse_IPv4(const QString& text);
// The canonical text of an address: "192.168.2.205".
QString IPv4_Text(const std::array<uint8_t, 4>& octets);

enum class TEchoMethod { Auto, Datagram_Socket, Raw_Socket, Ping_Program };
enum class TEchoStatus {
    Reply,    // an echo reply to our request came back
    No_Reply, // the time ran out, or the network reported the host unreachable
    Error     // the address is unusable or no echo could be sent
};

struct TEchoRequest {
    QString address;       // dotted IPv4 address (see Parse_IPv4)
    QByteArray data;       // start of the payload; the rest of the packet is zeros
    int packetSize = 1024; // whole ICMP message: 8-byte header and payload
    int timeoutMs = 5000;  // how long to wait for the reply
    uint16_t sequence = 0; // sequence number of the request
    TEchoMethod method = TEchoMethod::Auto;
};

struct TEchoResult {
    TEchoStatus status = TEchoStatus::Error;
    int bytesReceived = 0;                  // size of the ICMP reply message
    TEchoMethod method = TEchoMethod::Auto; // the way the echo was sent
    QString error;                          // reason of an Error
};

// Sends one echo and blocks until the reply, the time limit or an error.
TEchoResult Icmp_Echo(const TEchoRequest& request);

// Runs Icmp_Echo on a worker thread while the calling thread keeps processing its events
// (painting, timers) but no user input, so a window stays drawn and no second command can
// start. Without an application object it simply blocks.
TEchoResult Icmp_Echo_Wait(const TEchoRequest& request);

// The socket method this process may open right now (Datagram_Socket or Raw_Socket), or
// nothing when only the ping program is left.
std::optional<TEchoMethod> Icmp_Socket_Method();

// Name or path of the system's ping program ("ping", found through PATH). Tests point it at
// a stand-in.
void Set_Ping_Program(const QString& program);
QString Ping_Program();

} // namespace plat
