#pragma once
// One plain HTTP/1.0 GET: the request is written exactly as given (request line and headers),
// the reply is read until the server closes the connection or its declared length arrived.
// Nothing else happens on the way: no proxy (not even one the environment names), no cookies,
// no redirect followed, no cache. The whole exchange has one deadline and the reply one size
// limit; while it runs the calling thread keeps processing its events (painting, timers) but
// no user input, so a window stays drawn and no second command can start.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>

namespace plat {

struct THttpGet {
    QString host;       // name or address to connect to
    uint16_t port = 80; // TCP port
    bool tls = false;   // https: the connection is encrypted and the server's certificate checked
    QByteArray target;  // path and query, already percent-encoded ("/a/b.asp?k=v")
    QList<QPair<QByteArray, QByteArray>> headers; // sent in this order after the request line
    int deadlineMs = 10000;                       // for the whole exchange
    qint64 maxReplyBytes = 65536;                 // status line, headers and body together
};

struct THttpReply {
    bool complete = false; // a whole reply arrived in time and within the size limit
    int status = 0;        // status code of the reply (0 when none was read)
    QByteArray body;       // the body (empty unless complete)
    QString error;         // why the exchange failed
};

// The request bytes that Http_Get sends for the request.
QByteArray Http_Request_Bytes(const THttpGet& request);

// Sends the request and reads the reply. Every failure (name not found, refused, time out,
// reply too big or malformed) gives complete == false with the reason.
THttpReply Http_Get(const THttpGet& request);

} // namespace plat
