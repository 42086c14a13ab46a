#pragma once
// A small HTTP server on 127.0.0.1 for tests of the version check: it records each request
// and answers with the bytes it was given (then closes), or never answers. It lives on the
// test's thread and serves while that thread processes events (as the client's wait does).
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>

namespace testing_support {

class TLoopback_Http : public QObject {
  public:
    TLoopback_Http();
    ~TLoopback_Http() override;

    // The whole reply, sent once the request's header ends; the connection is then closed.
    void Answer(const QByteArray& reply);
    // A reply of that status line and body with a Content-Length header.
    void Answer_Status(const QByteArray& statusLine, const QByteArray& body,
                       const QByteArray& moreHeaders = {});
    // Accept, read, and never answer.
    void Stay_Silent() { silent_ = true; }

    uint16_t Port() const { return server_.serverPort(); }
    QString Url() const;
    // The request bytes of every connection, in order.
    const QList<QByteArray>& Requests() const { return requests_; }
    int Connections() const { return connections_; }

  private:
    QTcpServer server_;
    QByteArray reply_;
    bool silent_ = false;
    int connections_ = 0;
    QList<QByteArray> requests_;
};

} // namespace testing_support
