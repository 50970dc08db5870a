// A small HTTP/1.1 server on 127.0.0.1 for tests of the web access code: it
// serves the answers a test gives it per path, records every request, and can
// misbehave (close in the middle of a body, never answer). It runs on the
// test's own thread: it answers while the code under test runs Qt's event
// loop.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <vector>

namespace tirvolo::testing {

class HttpTestServer : public QObject {
public:
    enum class Mode {
        Normal,        // status line, Content-Length, the whole body
        CloseMidBody,  // announces the whole body, sends half of it, closes
        NeverAnswer,   // reads the request and never answers
    };

    struct Answer {
        int status = 200;
        QByteArray body;
        Mode mode = Mode::Normal;
        QByteArray location;  // a Location header (redirects)
    };

    struct Request {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers;  // names in lower case
    };

    HttpTestServer() {
        connect(&server_, &QTcpServer::newConnection, this, [this] { Accept(); });
        listening_ = server_.listen(QHostAddress::LocalHost, 0);
    }
    ~HttpTestServer() override {
        for (const QPointer<QTcpSocket>& socket : sockets_)
            if (socket) socket->abort();
    }

    bool Listening() const { return listening_; }
    quint16 Port() const { return server_.serverPort(); }
    // "http://127.0.0.1:PORT" followed by path.
    QString Url(const QString& path = QString()) const {
        return QStringLiteral("http://127.0.0.1:%1").arg(Port()) + path;
    }

    void Serve(const QByteArray& path, const Answer& answer) { answers_[path] = answer; }
    void Serve(const QByteArray& path, const QByteArray& body, int status = 200) {
        Serve(path, Answer{status, body, Mode::Normal, {}});
    }

    const std::vector<Request>& Requests() const { return requests_; }
    int RequestsFor(const QByteArray& path) const {
        int n = 0;
        for (const Request& r : requests_) n += r.path == path;
        return n;
    }

private:
    void Accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            sockets_.push_back(socket);
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        }
    }

    void Read(QTcpSocket* socket) {
        QByteArray& pending = buffers_[socket];
        pending += socket->readAll();
        const qsizetype end = pending.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QList<QByteArray> lines = pending.left(end).split('\n');
        pending = pending.mid(end + 4);
        Request request;
        const QList<QByteArray> first = lines.front().trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0) request.headers[line.left(colon).trimmed().toLower()] = line.mid(colon + 1).trimmed();
        }
        requests_.push_back(request);

        const auto it = answers_.constFind(request.path);
        const Answer answer =
            it != answers_.constEnd() ? *it : Answer{404, "<html><body>Not Found</body></html>\n", Mode::Normal, {}};
        if (answer.mode == Mode::NeverAnswer) return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Test\r\n";
        head += "Content-Type: text/plain\r\n";
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        if (!answer.location.isEmpty()) head += "Location: " + answer.location + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        if (answer.mode == Mode::CloseMidBody) {
            socket->write(answer.body.left(answer.body.size() / 2));
            socket->flush();
            socket->disconnectFromHost();
            return;
        }
        socket->write(answer.body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    bool listening_ = false;
    QMap<QByteArray, Answer> answers_;
    QMap<QTcpSocket*, QByteArray> buffers_;
    std::vector<Request> requests_;
    std::vector<QPointer<QTcpSocket>> sockets_;
};

}  // namespace tirvolo::testing
