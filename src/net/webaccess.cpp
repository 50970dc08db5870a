#include "net/webaccess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <optional>

#include "app/platform.h"

namespace tirvolo {

namespace {

constexpr qint64 kBlockSize = 1024;

bool gBusy = false;
QPointer<QNetworkReply> gReply;
bool gAbortRequested = false;

// Marks the one running transfer for the length of a scope.
class BusyScope {
public:
    BusyScope() {
        gBusy = true;
        gAbortRequested = false;
    }
    ~BusyScope() {
        gBusy = false;
        gReply = nullptr;
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// Errors of the connection itself (as opposed to an answer the server gave).
bool ConnectionError(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError &&
           (error < QNetworkReply::ContentAccessDenied || error == QNetworkReply::ProtocolFailure);
}

struct Outcome {
    std::int16_t status = kWebReadError;
    bool success = false;  // the server answered 2xx and the whole body was read
};

// One GET request with the program's limits, through the given proxy (or
// directly). Every block of the body goes to sink, which returns false to
// abandon the transfer. unreachable tells that no answer header came because
// the connection itself failed.
Outcome Attempt(const QUrl& url, const QNetworkProxy& proxy, const WebLimits& limits,
                const std::function<bool(const QByteArray&)>& sink, bool& unreachable) {
    Outcome outcome;
    unreachable = false;
    QNetworkAccessManager manager;
    manager.setProxy(proxy);
    manager.setCache(nullptr);

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, WebUserAgent());
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits.maxRedirects);

    QNetworkReply* reply = manager.get(request);
    gReply = reply;

    std::int16_t failure = -1;  // set when the transfer is abandoned
    qint64 received = 0;
    const auto abandon = [&](std::int16_t status) {
        if (failure < 0) failure = status;
        reply->abort();
    };
    const auto drain = [&] {
        while (failure < 0 && reply->bytesAvailable() > 0) {
            const QByteArray block = reply->read(kBlockSize);
            if (block.isEmpty()) break;
            received += block.size();
            if (received > limits.maxBodyBytes || !sink(block)) abandon(kWebReadError);
        }
    };

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&] { abandon(kWebReadError); });
    QObject::connect(reply, &QNetworkReply::redirected, [&](const QUrl& target) {
        // Only to https, so that no answer ever comes over plain text after a
        // redirect.
        if (target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
            emit reply->redirectAllowed();
        else
            abandon(kWebNotOpened);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, drain);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    deadline.start(limits.timeoutMs);
    if (!reply->isFinished()) loop.exec();
    deadline.stop();
    if (failure < 0 && gAbortRequested) failure = kWebReadError;
    if (failure < 0) drain();

    const QNetworkReply::NetworkError error = reply->error();
    const QVariant httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    QObject::disconnect(reply, nullptr, nullptr, nullptr);
    delete reply;

    if (failure >= 0) {
        outcome.status = failure;
        return outcome;
    }
    if (error == QNetworkReply::NoError) {
        outcome.status = kWebOk;
        outcome.success = true;
    } else if (!httpStatus.isValid()) {
        outcome.status = kWebNotOpened;  // no answer header came
        unreachable = true;
    } else if (ConnectionError(error)) {
        outcome.status = kWebReadError;  // the connection broke during the body
    } else {
        outcome.status = kWebOk;  // an error page, read whole
    }
    return outcome;
}

// The system's proxy for a URL, when it has one.
std::optional<QNetworkProxy> SystemProxy(const QUrl& url) {
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    for (const QNetworkProxy& proxy : proxies)
        if (proxy.type() == QNetworkProxy::HttpProxy || proxy.type() == QNetworkProxy::Socks5Proxy)
            return proxy;
    return std::nullopt;
}

// The checks before any request, then the request: directly, and when the
// server cannot be reached that way, through the system's proxy.
Outcome Fetch(const QString& address, const std::function<bool(const QByteArray&)>& sink) {
    Outcome outcome;
    const QUrl url(address, QUrl::StrictMode);

    outcome.status = kWebOffline;
    if (!Online().IsOnlineFor(url.host())) return outcome;

    outcome.status = kWebNoHandle;
    if (gBusy || !QCoreApplication::instance()) return outcome;

    outcome.status = kWebNotOpened;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return outcome;

    BusyScope busy;
    const WebLimits limits = WebAccessLimits();
    bool unreachable = false;
    outcome = Attempt(url, QNetworkProxy(QNetworkProxy::NoProxy), limits, sink, unreachable);
    if (unreachable && limits.systemProxyFallback && !gAbortRequested) {
        if (const std::optional<QNetworkProxy> proxy = SystemProxy(url))
            outcome = Attempt(url, *proxy, limits, sink, unreachable);
    }
    return outcome;
}

}  // namespace

WebLimits& WebAccessLimits() {
    static WebLimits limits;
    return limits;
}

QString WebUserAgent() {
    QString name;
    if (QCoreApplication::instance())
        name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return name.isEmpty() ? QStringLiteral("Tirvolo") : name;
}

std::int16_t GetUrlText(const QString& url, QString& text) {
    text.clear();
    return Fetch(url, [&text](const QByteArray& block) {
               text += QString::fromLatin1(block);
               return true;
           }).status;
}

bool WebTransferRunning() { return gBusy; }

void AbortWebTransfer() {
    if (!gBusy) return;
    gAbortRequested = true;
    if (gReply) gReply->abort();
}

bool DownloadToFile(const QString& url, const QString& path) {
    if (!DeleteFileIfExists(path)) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const Outcome outcome = Fetch(url, [&file](const QByteArray& block) {
        return file.write(block) == block.size();
    });
    if (!outcome.success) {
        file.cancelWriting();
        return false;
    }
    return file.commit() && QFileInfo::exists(path);
}

bool DeleteFileIfExists(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return true;
    if (info.isDir()) return false;
    QFile file(path);
    if (!info.isSymLink())
        file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    if (!file.remove()) return false;
    const QFileInfo after(path);
    return !after.exists() && !after.isSymLink();
}

}  // namespace tirvolo
