/*
 * Sends one ICMP echo request to a dotted IPv4 address and reports whether a matching reply came
 * back. Icmp_Echo parses the address, then tries a datagram ICMP socket and then a raw one; the
 * first socket that opens is handed to Echo_On_Socket, which builds, checksums and sends the
 * request and polls for a reply until the time runs out. When no socket opens, and the request
 * allows it, Echo_With_Program runs the ping program through QProcess instead. Icmp_Echo_Wait runs
 * the same echo on a worker thread under a local event loop. The ping program's name is the only
 * state shared between threads, and a mutex guards it.
 */
#include "platform/Icmp_Echo.h"

#include "platform/Quoted_Text.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMutex>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

namespace plat {

namespace {

// Guards g_ping_program, which Set_Ping_Program writes and Echo_With_Program reads, possibly on
// Icmp_Echo_Wait's worker thread.
QMutex g_ping_program_mutex;
QString g_ping_program = QStringLiteral("ping");

constexpr int Icmp_Header_Size = 8;
constexpr uint8_t Icmp_Echo_Reply = 0;
constexpr uint8_t Icmp_Dest_Unreachable = 3;
constexpr uint8_t Icmp_Echo_Request = 8;
constexpr uint8_t Icmp_Time_Exceeded = 11;

// Internet checksum: a ones' complement sum of big-endian 16-bit words, with an odd last byte
// padded by a zero low byte and carries folded back in. For example, the words 0x0800 and 0x0001
// sum to 0x0801, which inverts to 0xF7FE.
uint16_t Checksum(const uint8_t* data, size_t len) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < len; i += 2)
        sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    if (len & 1) sum += static_cast<uint32_t>(data[len - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum & 0xFFFF);
}

// Mixes the process id with a per-process counter so that successive echoes, and echoes from
// different processes, carry different identifiers. For example, pid 1000 with counter 0 gives
// 31000 (0x7918); the value wraps at 16 bits.
uint16_t Next_Identifier() {
    static std::atomic<uint16_t> counter{0};
    return static_cast<uint16_t>((static_cast<unsigned>(getpid()) * 31u + counter++) & 0xFFFF);
}

// Owns one descriptor and closes it on destruction. Copying is forbidden so the descriptor is
// closed exactly once; a negative value is never closed.
class TSocket {
  public:
    explicit TSocket(int fd) : fd_(fd) {}
    ~TSocket() {
        if (fd_ >= 0) ::close(fd_);
    }
    TSocket(const TSocket&) = delete;
    TSocket& operator=(const TSocket&) = delete;
    int Fd() const { return fd_; }

  private:
    int fd_;
};

QString Errno_Text(const char* what, int err) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(strerror(err)));
}

// Returns -1 with errno set when the process may not open this socket type. SOCK_CLOEXEC keeps the
// descriptor out of any program started later by exec.
int Open_Socket(TEchoMethod method) {
    const int type = method == TEchoMethod::Datagram_Socket ? SOCK_DGRAM : SOCK_RAW;
    return ::socket(AF_INET, type | SOCK_CLOEXEC, IPPROTO_ICMP);
}

// Sends the request on an open ICMP socket and waits for the matching reply.
TEchoResult Echo_On_Socket(int fd, TEchoMethod method, const std::array<uint8_t, 4>& octets,
                           const TEchoRequest& request) {
    TEchoResult result;
    result.method = method;
    const bool raw = method == TEchoMethod::Raw_Socket;
    // Keeps at least the 8-byte header plus 4 payload bytes; a packetSize of 0 still sends 12
    // bytes.
    const int size = std::max(request.packetSize, Icmp_Header_Size + 4);
    // Zero-filled, so the checksum field and any payload not covered by request.data start as
    // zero.
    QByteArray packet(size, '\0');
    auto* p = reinterpret_cast<uint8_t*>(packet.data());
    const uint16_t id = Next_Identifier();
    p[0] = Icmp_Echo_Request;
    p[1] = 0;
    p[4] = static_cast<uint8_t>(id >> 8);
    p[5] = static_cast<uint8_t>(id & 0xFF);
    p[6] = static_cast<uint8_t>(request.sequence >> 8);
    p[7] = static_cast<uint8_t>(request.sequence & 0xFF);
    // Data longer than the payload room is cut off. With packetSize 12 and 10 data bytes, only 4
    // bytes are copied.
    const qsizetype dataLen = std::min<qsizetype>(request.data.size(), size - Icmp_Header_Size);
    if (dataLen > 0) std::memcpy(p + Icmp_Header_Size, request.data.constData(), size_t(dataLen));
    // Computed while bytes 2 and 3 are still zero, then stored big-endian in that field.
    const uint16_t sum = Checksum(p, size_t(size));
    p[2] = static_cast<uint8_t>(sum >> 8);
    p[3] = static_cast<uint8_t>(sum & 0xFF);

    sockaddr_in to{};
    to.sin_family = AF_INET;
    // The octets are already in network order (a.b.c.d), so they are copied straight into s_addr.
    std::memcpy(&to.sin_addr.s_addr, octets.data(), 4);
    if (::sendto(fd, p, size_t(size), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
        const int err = errno;
        // The network refusing at once (no route, host down) is a host that does not answer.
        result.status = err == EHOSTUNREACH || err == ENETUNREACH || err == EHOSTDOWN
                            ? TEchoStatus::No_Reply
                            : TEchoStatus::Error;
        result.error = Errno_Text("send", err);
        return result;
    }

    // The kernel replaces the identifier of a datagram socket with its own, so only the
    // sequence number and the payload identify the reply there.
    const QByteArray sentPayload = packet.mid(Icmp_Header_Size);
    // The time limit counts from the moment of sending, not from the call.
    QElapsedTimer clock;
    clock.start();
    // Large enough for any IP datagram, so recvfrom never cuts a packet short.
    QByteArray buffer(65536, '\0');
    auto* b = reinterpret_cast<uint8_t*>(buffer.data());
    for (;;) {
        // Recomputed on every pass, so unrelated packets that arrive cannot stretch the total wait
        // beyond timeoutMs.
        const qint64 left = request.timeoutMs - clock.elapsed();
        if (left <= 0) {
            result.status = TEchoStatus::No_Reply;
            return result;
        }
        pollfd pfd{fd, POLLIN, 0};
        const int ready = ::poll(&pfd, 1, int(left));
        if (ready < 0) {
            if (errno == EINTR) continue;
            result.status = TEchoStatus::Error;
            result.error = Errno_Text("poll", errno);
            return result;
        }
        // Poll ran out of time; the next pass finds left <= 0 and reports No_Reply.
        if (ready == 0) continue;
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        const ssize_t n = ::recvfrom(fd, b, size_t(buffer.size()), 0,
                                     reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            if (errno == EHOSTUNREACH || errno == ENETUNREACH || errno == ECONNREFUSED) {
                result.status = TEchoStatus::No_Reply;
                return result;
            }
            result.status = TEchoStatus::Error;
            result.error = Errno_Text("receive", errno);
            return result;
        }
        size_t off = 0;
        // A raw socket delivers the IP header in front of the ICMP message; its length is the IHL
        // nibble times 4, so 0x45 gives 20. A datagram socket delivers the ICMP message alone, so
        // off stays 0.
        if (raw) {
            if (n < 20) continue;
            off = size_t(b[0] & 0x0F) * 4;
        }
        // Too short to hold an ICMP header; the packet is skipped.
        if (size_t(n) < off + Icmp_Header_Size) continue;
        const uint8_t* icmp = b + off;
        const size_t icmpLen = size_t(n) - off;
        const uint16_t seq = static_cast<uint16_t>(icmp[6] << 8 | icmp[7]);
        const uint16_t rid = static_cast<uint16_t>(icmp[4] << 8 | icmp[5]);
        if (icmp[0] == Icmp_Echo_Reply) {
            // A reply from any other host is not ours.
            if (std::memcmp(&from.sin_addr.s_addr, octets.data(), 4) != 0) continue;
            // On a raw socket, the identifier check also drops replies to other processes' echoes
            // that carry the same sequence number.
            if (seq != request.sequence || (raw && rid != id)) continue;
            const QByteArray payload(reinterpret_cast<const char*>(icmp + Icmp_Header_Size),
                                     qsizetype(icmpLen - Icmp_Header_Size));
            // The payload must match in both content and length, so a reply with a trimmed payload
            // is skipped.
            if (payload != sentPayload) continue;
            result.status = TEchoStatus::Reply;
            // This is the size of the ICMP message only; a raw socket's IP header is not counted.
            result.bytesReceived = int(icmpLen);
            return result;
        }
        // Error messages are examined only on raw sockets. Every other ICMP type, such as a
        // request looped back to us, falls through and the wait goes on.
        if (raw && (icmp[0] == Icmp_Dest_Unreachable || icmp[0] == Icmp_Time_Exceeded)) {
            // The error quotes our request: its IP header, then the first 8 ICMP bytes.
            const uint8_t* inner = icmp + Icmp_Header_Size;
            const size_t innerLen = icmpLen - Icmp_Header_Size;
            if (innerLen < 20) continue;
            const size_t ihl = size_t(inner[0] & 0x0F) * 4;
            // Byte 9 of the quoted IP header is its protocol field; the quoted header must be long
            // enough to contain a full ICMP header after itself.
            if (innerLen < ihl + Icmp_Header_Size || inner[9] != IPPROTO_ICMP) continue;
            // Bytes 16 to 19 of the quoted header hold its destination, which must be our target.
            if (std::memcmp(inner + 16, octets.data(), 4) != 0) continue;
            const uint8_t* q = inner + ihl;
            if (q[0] != Icmp_Echo_Request || (q[4] << 8 | q[5]) != id ||
                (q[6] << 8 | q[7]) != request.sequence)
                continue;
            // An error that quotes our own request ends the wait at once, instead of waiting out
            // the time limit.
            result.status = TEchoStatus::No_Reply;
            return result;
        }
    }
}

TEchoResult Echo_With_Program(const std::array<uint8_t, 4>& octets, const TEchoRequest& request) {
    TEchoResult result;
    result.method = TEchoMethod::Ping_Program;
    // Rounds the limit up to whole seconds, with a minimum of 1: 1500 ms gives 2, and 0 ms gives
    // 1.
    const int seconds = std::max(1, (request.timeoutMs + 999) / 1000);
    // Asks for numeric output, a single request, a wait given in seconds, and a payload of
    // packetSize minus the header (1024 gives 1016). The arguments go to the program directly,
    // without a shell.
    const QStringList args{QStringLiteral("-n"),
                           QStringLiteral("-c"),
                           QStringLiteral("1"),
                           QStringLiteral("-W"),
                           QString::number(seconds),
                           QStringLiteral("-s"),
                           QString::number(std::max(0, request.packetSize - Icmp_Header_Size)),
                           IPv4_Text(octets)};
    QProcess process;
    // Merged channels put the program's error text into readAll, which the default branch below
    // reports.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(Ping_Program(), args, QIODevice::ReadOnly);
    if (!process.waitForStarted(5000)) {
        result.status = TEchoStatus::Error;
        result.error = QStringLiteral("%1: %2").arg(Ping_Program(), process.errorString());
        return result;
    }
    // Allows the program its own -W wait plus 5 seconds of slack. A program still running after
    // that is killed and counted as No_Reply.
    if (!process.waitForFinished(request.timeoutMs + 5000)) {
        process.kill();
        process.waitForFinished(1000);
        result.status = TEchoStatus::No_Reply;
        return result;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        result.status = TEchoStatus::Error;
        result.error = QStringLiteral("%1 ended abnormally").arg(Ping_Program());
        return result;
    }
    // The ping program ends with 0 when a reply came, 1 when none came, other codes on errors.
    switch (process.exitCode()) {
    case 0:
        result.status = TEchoStatus::Reply;
        // Not measured from the reply: this reports the packet size that was asked for, and at
        // least 8.
        result.bytesReceived = std::max(request.packetSize, Icmp_Header_Size);
        break;
    case 1:
        result.status = TEchoStatus::No_Reply;
        break;
    default:
        result.status = TEchoStatus::Error;
        result.error = QString::fromLocal8Bit(process.readAll()).trimmed();
    }
    return result;
}

} // namespace

std::optional<std::array<uint8_t, 4>> Parse_IPv4(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4) return std::nullopt;
    std::array<uint8_t, 4> octets{};
    for (int i = 0; i < 4; ++i) {
        const QString part = parts[i].trimmed();
        if (part.isEmpty() || part.size() > 3) return std::nullopt;
        int value = 0;
        for (QChar c : part) {
            if (c.unicode() < '0' || c.unicode() > '9') return std::nullopt;
            value = value * 10 + (c.unicode() - '0');
        }
        if (value > 255) return std::nullopt;
        octets[size_t(i)] = static_cast<uint8_t>(value);
    }
    return octets;
}

QString IPv4_Text(const std::array<uint8_t, 4>& o) {
    return QStringLiteral("%1.%2.%3.%4").arg(o[0]).arg(o[1]).arg(o[2]).arg(o[3]);
}

TEchoResult Icmp_Echo(const TEchoRequest& request) {
    const auto octets = Parse_IPv4(request.address);
    if (!octets) {
        TEchoResult r;
        r.status = TEchoStatus::Error;
        // The text passes through Quoted_Text, so invisible characters show as codes and a long
        // input is cut.
        r.error = QStringLiteral("not an IPv4 address: \"%1\"").arg(Quoted_Text(request.address));
        return r;
    }
    QString lastError;
    // Only the first socket that opens is used: its result is returned as it is, even No_Reply or
    // Error, and no later method is tried after it.
    for (TEchoMethod m : {TEchoMethod::Datagram_Socket, TEchoMethod::Raw_Socket}) {
        if (request.method != TEchoMethod::Auto && request.method != m) continue;
        const int fd = Open_Socket(m);
        if (fd < 0) {
            lastError =
                Errno_Text(m == TEchoMethod::Raw_Socket ? "raw ICMP socket" : "ICMP socket", errno);
            continue;
        }
        TSocket socket(fd);
        return Echo_On_Socket(socket.Fd(), m, *octets, request);
    }
    // An explicit socket method that could not open gets the last open error instead of the
    // program fallback. With Ping_Program, the loop above skips both sockets.
    if (request.method == TEchoMethod::Auto || request.method == TEchoMethod::Ping_Program)
        return Echo_With_Program(*octets, request);
    TEchoResult r;
    r.status = TEchoStatus::Error;
    r.method = request.method;
    r.error = lastError;
    return r;
}

TEchoResult Icmp_Echo_Wait(const TEchoRequest& request) {
    // Without an application object there is no event loop to run, so the echo blocks the caller.
    if (!QCoreApplication::instance()) return Icmp_Echo(request);
    TEchoResult result;
    QEventLoop loop;
    // The request is copied into the thread. The result is written by the worker and read only
    // after wait() below has returned.
    QThread* worker = QThread::create([&result, request] { result = Icmp_Echo(request); });
    // The quit is queued to this thread's loop, which must be running to deliver it.
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    // The finished signal is queued to this thread, so it cannot be lost before exec starts.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Makes sure the thread has fully ended before it is deleted and its result is read.
    worker->wait();
    delete worker;
    return result;
}

// Probes in the same order as Icmp_Echo and closes each probe socket at once.
std::optional<TEchoMethod> Icmp_Socket_Method() {
    for (TEchoMethod m : {TEchoMethod::Datagram_Socket, TEchoMethod::Raw_Socket}) {
        const int fd = Open_Socket(m);
        if (fd >= 0) {
            ::close(fd);
            return m;
        }
    }
    return std::nullopt;
}

void Set_Ping_Program(const QString& program) {
    QMutexLocker lock(&g_ping_program_mutex);
    g_ping_program = program;
}

QString Ping_Program() {
    QMutexLocker lock(&g_ping_program_mutex);
    return g_ping_program;
}

} // namespace plat
