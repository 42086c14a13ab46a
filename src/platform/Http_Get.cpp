/*
 * Makes one HTTP/1.0 GET over a plain or TLS socket with no proxy. One deadline timer is shared by
 * every connect, write and read wait. The reply bytes are collected until the declared
 * Content-Length has arrived or the server closes the connection. The head is parsed once, as soon
 * as the blank line after it appears. Http_Get runs this blocking exchange on its own QThread and
 * waits in a local event loop, with a guard timer set a little past the deadline; the reply comes
 * back through a shared block that the worker may outlive the wait with.
 */
#include "platform/Http_Get.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QSslSocket>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <memory>
#include <optional>

namespace plat {

namespace {

THttpReply Failed(const QString& why) {
    THttpReply r;
    r.error = why;
    return r;
}

int Remaining(const QDeadlineTimer& deadline) {
    // An expired deadline gives 0 rather than a negative number, which Qt's waitFor calls would
    // treat as no time limit.
    return static_cast<int>(qMax<qint64>(0, deadline.remainingTime()));
}

// Position just after the blank line that ends the headers, and the length of that line
// break, or nothing while the headers are incomplete.
std::optional<qsizetype> Header_End(const QByteArray& data) {
    const qsizetype crlf = data.indexOf("\r\n\r\n");
    const qsizetype lf = data.indexOf("\n\n");
    if (crlf < 0 && lf < 0) return std::nullopt;
    // Whichever ending comes first wins: for "HTTP/1.0 200 OK\r\n\r\nbody" the match is at 15, so
    // the body starts at 19.
    if (crlf >= 0 && (lf < 0 || crlf <= lf)) return crlf + 4;
    return lf + 2;
}

bool All_Digits(const QByteArray& text) {
    // At most 12 digits, so toInt and toLongLong cannot overflow.
    if (text.isEmpty() || text.size() > 12) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

struct THead {
    int status = 0;
    std::optional<qint64> length; // Content-Length, when the reply names one
};

std::optional<THead> Parse_Head(const QByteArray& head) {
    const QList<QByteArray> lines = head.split('\n');
    // trimmed drops the '\r' of a CRLF line ending. "HTTP/1.1 404 Not Found" gives status[1] ==
    // "404".
    const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
    if (status.size() < 2 || !status[0].startsWith("HTTP/") || status[1].size() != 3 ||
        !All_Digits(status[1]))
        return std::nullopt;
    THead h;
    h.status = status[1].toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        // The header name is compared without regard to case. A later Content-Length overwrites an
        // earlier one, and a value that is not all digits rejects the whole reply.
        if (line.left(colon).trimmed().toLower() != "content-length") continue;
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (!All_Digits(value)) return std::nullopt;
        h.length = value.toLongLong();
    }
    return h;
}

THttpReply Http_Get_Blocking(const THttpGet& request) {
    const QDeadlineTimer deadline(request.deadlineMs);
    std::unique_ptr<QTcpSocket> socket;
    if (request.tls) {
        if (!QSslSocket::supportsSsl()) return Failed(QStringLiteral("no TLS support"));
        socket = std::make_unique<QSslSocket>();
    } else {
        socket = std::make_unique<QTcpSocket>();
    }
    // Turns off any application or environment proxy for this socket.
    socket->setProxy(QNetworkProxy::NoProxy);
    if (request.tls)
        static_cast<QSslSocket*>(socket.get())->connectToHostEncrypted(request.host, request.port);
    else
        socket->connectToHost(request.host, request.port);
    if (!socket->waitForConnected(Remaining(deadline))) return Failed(socket->errorString());
    if (request.tls &&
        !static_cast<QSslSocket*>(socket.get())->waitForEncrypted(Remaining(deadline)))
        return Failed(socket->errorString());

    socket->write(Http_Request_Bytes(request));
    // A single write may not leave the buffer at once, so this waits until every byte has gone or
    // the deadline ends.
    while (socket->bytesToWrite() > 0) {
        if (deadline.hasExpired() || !socket->waitForBytesWritten(Remaining(deadline)))
            return Failed(QStringLiteral("the request could not be sent: ") +
                          socket->errorString());
    }

    QByteArray data;
    std::optional<qsizetype> bodyStart;
    std::optional<THead> head;
    for (;;) {
        data += socket->readAll();
        // The size limit counts the status line, headers and body together.
        if (data.size() > request.maxReplyBytes)
            return Failed(
                QStringLiteral("the reply is longer than %1 bytes").arg(request.maxReplyBytes));
        if (!bodyStart) {
            bodyStart = Header_End(data);
            if (bodyStart) {
                head = Parse_Head(data.left(*bodyStart));
                if (!head) return Failed(QStringLiteral("the reply is not HTTP"));
            }
        }
        // With a declared length the reply is done once the body reaches it. For example,
        // bodyStart 19, length 4 and 23 bytes read stops here. Without a length, reading goes on
        // until the connection closes.
        if (head && head->length && data.size() - *bodyStart >= *head->length) break;
        if (socket->state() != QAbstractSocket::ConnectedState) break;
        if (deadline.hasExpired()) return Failed(QStringLiteral("no reply in time"));
        if (!socket->waitForReadyRead(Remaining(deadline))) {
            if (socket->error() == QAbstractSocket::RemoteHostClosedError ||
                socket->state() != QAbstractSocket::ConnectedState) {
                // The last bytes that came with the close are taken in. A head that fails to parse
                // here leaves head empty, which is then reported as "ended early".
                data += socket->readAll();
                if (data.size() > request.maxReplyBytes)
                    return Failed(QStringLiteral("the reply is longer than %1 bytes")
                                      .arg(request.maxReplyBytes));
                if (!bodyStart) {
                    bodyStart = Header_End(data);
                    if (bodyStart) head = Parse_Head(data.left(*bodyStart));
                }
                break;
            }
            return Failed(deadline.hasExpired() ? QStringLiteral("no reply in time")
                                                : socket->errorString());
        }
    }
    if (!bodyStart || !head) return Failed(QStringLiteral("the reply ended early"));
    THttpReply reply;
    reply.status = head->status;
    reply.body = data.mid(*bodyStart);
    if (head->length) {
        if (reply.body.size() < *head->length)
            return Failed(QStringLiteral("the reply ended early"));
        // Bytes past the declared length are dropped.
        reply.body.truncate(*head->length);
    }
    reply.complete = true;
    return reply;
}

} // namespace

QByteArray Http_Request_Bytes(const THttpGet& request) {
    // HTTP/1.0 makes the server close the connection after the reply. Only the caller's headers
    // are sent; none is added.
    QByteArray bytes = "GET " + request.target + " HTTP/1.0\r\n";
    for (const auto& [name, value] : request.headers)
        bytes += name + ": " + value + "\r\n";
    bytes += "\r\n";
    return bytes;
}

THttpReply Http_Get(const THttpGet& request) {
    // Without a Qt application there is no loop to wait in, so the exchange blocks this thread.
    if (!QCoreApplication::instance()) return Http_Get_Blocking(request);
    // The exchange runs on a worker thread; this thread waits in an event loop that keeps the
    // windows drawn. The worker has its own deadline; should it overrun (a name lookup that
    // hangs), this thread stops waiting a little later and leaves the worker to end alone.
    struct TShared {
        THttpReply reply;
        QAtomicInt done = 0;
    };
    auto shared = std::make_shared<TShared>();
    QThread* worker = QThread::create([shared, request] {
        shared->reply = Http_Get_Blocking(request);
        shared->done.storeRelease(1);
    });
    // The thread object deletes itself when it finishes, even if this function has already given
    // up waiting.
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    QEventLoop loop;
    // Queued, so quit runs in this thread. A worker that finishes before exec starts still ends
    // the loop, because the queued call waits for the loop to run.
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The guard fires 500 ms after the worker's own deadline and only covers a worker that
    // overruns it.
    guard.start(request.deadlineMs + 500);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The acquire load pairs with the worker's release store, so the reply is complete whenever
    // done reads 1.
    if (!shared->done.loadAcquire()) return Failed(QStringLiteral("no reply in time"));
    return shared->reply;
}

} // namespace plat
