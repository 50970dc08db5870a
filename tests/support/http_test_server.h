// A small HTTP/1.1 server on 127.0.0.1 for tests of the web access code: it
// serves the answers a test gives it per path, records every request, and can
// misbehave (close in the middle of a body, stall, never answer). It runs on
// the thread that creates it: it answers while the code under test runs Qt's
// event loop there. A test that waits without an event loop (the desktop
// tests) runs it on a thread of its own with HttpTestServerThread. Given a
// certificate and key it speaks https.
#pragma once

#include <QByteArray>
#include <QEventLoop>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <memory>
#include <vector>

namespace tirvolo::testing {

class HttpTestServer : public QObject {
public:
    enum class Mode {
        Normal,        // status line, Content-Length, the whole body
        CloseMidBody,  // announces the whole body, sends half of it, closes
        NeverAnswer,   // reads the request and never answers
        StallMidBody,  // announces the whole body, sends stallAfter bytes (half
                       // when negative), then nothing more, the connection open
    };

    struct Answer {
        int status = 200;
        QByteArray body;
        Mode mode = Mode::Normal;
        QByteArray location;  // a Location header (redirects)
        // A body of this many bytes made up as it is sent (body repeated, or
        // 'x'), so that a test can offer a file of hundreds of megabytes
        // without holding it; -1: the body itself.
        qint64 generatedBytes = -1;
        bool withoutLength = false;  // no Content-Length: the body ends with the connection
        qint64 stallAfter = -1;      // for StallMidBody
    };

    struct Request {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers;  // names in lower case
    };

    HttpTestServer() : HttpTestServer(QSslCertificate(), QSslKey()) {}
    // https with this certificate and key when both are given.
    HttpTestServer(const QSslCertificate& certificate, const QSslKey& key) {
        if (!certificate.isNull() && !key.isNull()) {
            auto* ssl = new QSslServer(this);
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.setLocalCertificate(certificate);
            config.setPrivateKey(key);
            config.setPeerVerifyMode(QSslSocket::VerifyNone);
            ssl->setSslConfiguration(config);
            server_ = ssl;
            https_ = true;
        } else {
            server_ = new QTcpServer(this);
        }
        connect(server_, &QTcpServer::pendingConnectionAvailable, this, [this] { Accept(); });
        listening_ = server_->listen(QHostAddress::LocalHost, 0);
    }
    ~HttpTestServer() override {
        for (const QPointer<QTcpSocket>& socket : sockets_)
            if (socket) socket->abort();
    }

    bool Listening() const { return listening_; }
    quint16 Port() const { return server_->serverPort(); }
    // "http://127.0.0.1:PORT" (or https) followed by path.
    QString Url(const QString& path = QString()) const {
        return QStringLiteral("%1://127.0.0.1:%2").arg(https_ ? "https" : "http").arg(Port()) + path;
    }

    // Answers may be set and requests read from another thread than the
    // server's.
    void Serve(const QByteArray& path, const Answer& answer) {
        QMutexLocker lock(&mutex_);
        answers_[path] = answer;
    }
    void Serve(const QByteArray& path, const QByteArray& body, int status = 200) {
        Serve(path, Answer{status, body, Mode::Normal, {}});
    }

    // Only from the server's own thread.
    const std::vector<Request>& Requests() const { return requests_; }
    int RequestsFor(const QByteArray& path) const {
        QMutexLocker lock(&mutex_);
        int n = 0;
        for (const Request& r : requests_) n += r.path == path;
        return n;
    }
    // Body bytes written so far for a path, over all its requests.
    qint64 BytesSentFor(const QByteArray& path) const {
        QMutexLocker lock(&mutex_);
        return sent_.value(path);
    }

private:
    // A generated body being written, kept at most this far ahead of the socket.
    static constexpr qint64 kAhead = 1 << 20;

    struct Stream {
        Answer answer;
        QByteArray path;
        qint64 offset = 0;  // body bytes queued so far
        qint64 end = 0;     // body bytes to queue in all
    };

    void Accept() {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            sockets_.push_back(socket);
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
            connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { Feed(socket); });
            if (socket->bytesAvailable() > 0) Read(socket);
        }
    }

    QByteArray BodyBytes(const Answer& a, qint64 from, qint64 count) const {
        if (a.generatedBytes < 0) return a.body.mid(from, count);
        QByteArray out(count, 'x');
        if (!a.body.isEmpty())
            for (qint64 i = 0; i < count; ++i) out[i] = a.body[(from + i) % a.body.size()];
        return out;
    }

    // Queues the next part of a body, or ends the answer.
    void Feed(QTcpSocket* socket) {
        const auto it = streams_.find(socket);
        if (it == streams_.end()) return;
        Stream& s = *it;
        while (s.offset < s.end && socket->bytesToWrite() < kAhead) {
            const qint64 n = qMin<qint64>(64 * 1024, s.end - s.offset);
            socket->write(BodyBytes(s.answer, s.offset, n));
            s.offset += n;
            QMutexLocker lock(&mutex_);
            sent_[s.path] += n;
        }
        if (s.offset < s.end) return;
        const Mode mode = s.answer.mode;
        streams_.erase(it);
        if (mode == Mode::StallMidBody) return;  // open and silent
        socket->flush();
        socket->disconnectFromHost();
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
        Answer answer{404, "<html><body>Not Found</body></html>\n", Mode::Normal, {}};
        {
            QMutexLocker lock(&mutex_);
            requests_.push_back(request);
            const auto it = answers_.constFind(request.path);
            if (it != answers_.constEnd()) answer = *it;
        }
        if (answer.mode == Mode::NeverAnswer) return;
        const qint64 length = answer.generatedBytes >= 0 ? answer.generatedBytes : answer.body.size();
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Test\r\n";
        head += "Content-Type: text/plain\r\n";
        if (!answer.withoutLength) head += "Content-Length: " + QByteArray::number(length) + "\r\n";
        if (!answer.location.isEmpty()) head += "Location: " + answer.location + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        Stream stream{answer, request.path, 0, length};
        if (answer.mode == Mode::CloseMidBody) stream.end = length / 2;
        if (answer.mode == Mode::StallMidBody)
            stream.end = answer.stallAfter >= 0 ? qMin(answer.stallAfter, length) : length / 2;
        streams_[socket] = stream;
        Feed(socket);
    }

    QTcpServer* server_ = nullptr;
    bool https_ = false;
    bool listening_ = false;
    mutable QMutex mutex_;
    QMap<QByteArray, Answer> answers_;
    QMap<QByteArray, qint64> sent_;
    QMap<QTcpSocket*, QByteArray> buffers_;
    QMap<QTcpSocket*, Stream> streams_;
    std::vector<Request> requests_;
    std::vector<QPointer<QTcpSocket>> sockets_;
};

// An HttpTestServer on a thread of its own, answering whatever the test's
// thread does (sleeps included). Serve, RequestsFor and BytesSentFor may be
// called from the test's thread.
class HttpTestServerThread {
public:
    HttpTestServerThread() {
        thread_.start();
        context_.moveToThread(&thread_);
        QMetaObject::invokeMethod(&context_, [this] { server_ = std::make_unique<HttpTestServer>(); },
                                  Qt::BlockingQueuedConnection);
    }
    ~HttpTestServerThread() {
        QMetaObject::invokeMethod(&context_, [this] { server_.reset(); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    HttpTestServer& Server() { return *server_; }
    HttpTestServer* operator->() { return server_.get(); }

private:
    QThread thread_;
    QObject context_;
    std::unique_ptr<HttpTestServer> server_;
};

// Runs a program that talks to a server on this thread until it ends (or a
// minute has passed), serving it meanwhile: the environment points the weather
// source at url and drops any proxy. The caller checks the state and output.
inline void RunServed(QProcess& p, const QString& program, const QStringList& args,
                      const char* urlVariable, const QString& url) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(urlVariable, url);
    env.remove("http_proxy");
    env.remove("https_proxy");
    p.setProcessEnvironment(env);
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    p.start(program, args);
    guard.start(60000);
    loop.exec();
}

}  // namespace tirvolo::testing
