/*
 * Checks that a text can be looked up as a host name and then finds its first IPv4 address through
 * a replaceable look-up function. The look-up runs on a global thread pool worker while the caller
 * waits in a local event loop. A 10 ms timer in that loop checks both the worker's done flag and
 * the deadline. The answer and the flag live in a shared block, so a look-up that outlasts the
 * wait can still finish safely after the function has returned.
 */
#include "platform/Host_Lookup.h"

#include "platform/Quoted_Text.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QThreadPool>
#include <QTimer>

#include <arpa/inet.h>
#include <atomic>
#include <memory>

namespace plat {

namespace {

QHostInfo System_Lookup(const QString& name) {
    return QHostInfo::fromName(name);
}

// Read once per call and captured by value, so replacing it affects the next look-up but not one
// already running.
std::atomic<THost_Lookup> current_lookup{System_Lookup};

bool Is_Label_Char(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_');
}

bool Label_Is_Number(QStringView label) {
    for (QChar c : label)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// True when the resolver would read the text as an address rather than a name.
bool Reads_As_Address(const QString& text) {
    in_addr a{};
    // inet_aton also accepts the short and numeric forms the resolver takes ("127.1",
    // "0x7f.0.0.1", "2130706433"); QHostAddress adds IPv6 and the other notations Qt understands.
    if (::inet_aton(text.toLatin1().constData(), &a) != 0) return true;
    return QHostAddress().setAddress(text);
}

THost_Address No_Address(const QString& why) {
    THost_Address r;
    r.error = why;
    return r;
}

// The first IPv4 address of a finished look-up.
THost_Address Address_Of(const QHostInfo& info, const QString& name) {
    if (info.error() != QHostInfo::NoError)
        return No_Address(QStringLiteral("\"%1\" cannot be resolved: %2")
                              .arg(Quoted_Text(name), info.errorString()));
    for (const QHostAddress& a : info.addresses()) {
        if (a.protocol() != QAbstractSocket::IPv4Protocol) continue;
        const quint32 v = a.toIPv4Address();
        THost_Address r;
        // Splits the host-order value into its bytes, highest first: 0xC0A80001 gives {192, 168,
        // 0, 1}.
        r.address =
            std::array<uint8_t, 4>{uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
        return r;
    }
    return No_Address(QStringLiteral("\"%1\" has no IPv4 address").arg(Quoted_Text(name)));
}

} // namespace

bool Is_Host_Name(const QString& text) {
    QStringView name(text);
    // The final dot is dropped before counting, so "example.com." counts as 11 characters and does
    // not end in an empty label.
    if (name.endsWith(QLatin1Char('.'))) name.chop(1);
    if (name.isEmpty() || name.size() > 253) return false;
    QStringView last;
    for (QStringView label : name.split(QLatin1Char('.'))) {
        if (label.isEmpty() || label.size() > 63) return false;
        for (QChar c : label)
            if (!Is_Label_Char(c)) return false;
        last = label;
    }
    // A last label of digits alone is refused ("host.123"). The address test runs on the original
    // text, final dot included.
    return !Label_Is_Number(last) && !Reads_As_Address(text);
}

THost_Address Resolve_IPv4_Wait(const QString& name, int timeoutMs) {
    if (!Is_Host_Name(name))
        return No_Address(QStringLiteral("\"%1\" is no host name").arg(Quoted_Text(name)));
    QString lower = name.toLower();
    if (lower.endsWith(QLatin1Char('.'))) lower.chop(1);
    // Case and a final dot are removed first, so "Foo.INVALID." is caught as well.
    if (lower == QLatin1String("invalid") || lower.endsWith(QLatin1String(".invalid")))
        return No_Address(
            QStringLiteral("\"%1\" lies in the domain \"invalid\", which never resolves")
                .arg(Quoted_Text(name)));

    const THost_Lookup lookup = current_lookup.load();
    // Without a Qt application there is no event loop to wait in, so the look-up runs on this
    // thread and timeoutMs does not limit it.
    if (!QCoreApplication::instance()) return Address_Of(lookup(name), name);

    // The look-up cannot be cancelled: when the time is up it is left to finish on its own,
    // its answer going nowhere.
    struct TShared {
        std::atomic<bool> done{false};
        QHostInfo info;
    };
    const auto shared = std::make_shared<TShared>();
    QThreadPool::globalInstance()->start([shared, lookup, name] {
        shared->info = lookup(name);
        // The release store pairs with the acquire loads below, so info is complete whenever done
        // reads true.
        shared->done.store(true, std::memory_order_release);
    });
    const QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    QTimer poll;
    // The deadline is checked only on these ticks, so the wait can run up to about 10 ms past
    // timeoutMs.
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (shared->done.load(std::memory_order_acquire) || deadline.hasExpired()) loop.quit();
    });
    poll.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!shared->done.load(std::memory_order_acquire))
        return No_Address(QStringLiteral("no answer for \"%1\" within %2 ms")
                              .arg(Quoted_Text(name))
                              .arg(timeoutMs));
    return Address_Of(shared->info, name);
}

void Set_Host_Lookup(THost_Lookup lookup) {
    // A null lookup falls back to the system one, so current_lookup is never null.
    current_lookup.store(lookup ? lookup : System_Lookup);
}

void Reset_Host_Lookup() {
    current_lookup.store(System_Lookup);
}

} // namespace plat
