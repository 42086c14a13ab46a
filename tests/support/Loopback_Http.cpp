/*
 * Each accepted connection gets its own slot in requests_, and its readyRead handler appends the
 * incoming bytes there. When the blank line that ends the header first arrives, the handler writes
 * the stored reply and closes the connection, unless the server is silent.
 */
#include "support/Loopback_Http.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace testing_support {

TLoopback_Http::TLoopback_Http() {
    // Port 0 lets the system pick a free port, which Port() and Url() then report.
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            ++connections_;
            // Parenting to this deletes the sockets together with the server object.
            socket->setParent(this);
            // The slot is found by index, not by reference, because requests_ grows as later
            // connections arrive and may move its elements.
            const qsizetype index = requests_.size();
            requests_.append(QByteArray());
            QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, index] {
                QByteArray& request = requests_[index];
                // had makes the reply go out only once. For example, with a header split over two
                // reads, the first read gets no reply, the second sends it, and any third sends
                // nothing. A connection that was silent when its header completed is never
                // answered, even if Answer is called later.
                const bool had = request.contains("\r\n\r\n");
                request += socket->readAll();
                if (had || !request.contains("\r\n\r\n") || silent_) return;
                socket->write(reply_);
                socket->disconnectFromHost();
            });
        }
    });
}

TLoopback_Http::~TLoopback_Http() = default;

void TLoopback_Http::Answer(const QByteArray& reply) {
    reply_ = reply;
    silent_ = false;
}

void TLoopback_Http::Answer_Status(const QByteArray& statusLine, const QByteArray& body,
                                   const QByteArray& moreHeaders) {
    // Each extra header in moreHeaders must end with its own CRLF. For example, body "abc" yields
    // "Content-Length: 3\r\n", then moreHeaders, then the blank line and the body.
    Answer(statusLine + "\r\nContent-Type: text/html\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n" + moreHeaders + "\r\n" + body);
}

QString TLoopback_Http::Url() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(Port());
}

} // namespace testing_support
