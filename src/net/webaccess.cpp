#include "net/webaccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QSslError>
#include <QStorageInfo>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <optional>

#include "net/online.h"

namespace tirvolo {

namespace {

constexpr qint64 kBlockSize = 1024;
// What Qt keeps of a body before the program has read it: the body goes on
// to its sink in blocks instead of piling up in memory.
constexpr qint64 kReadBuffer = 256 * 1024;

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

// The limits of one request.
struct AttemptLimits {
    int totalTimeoutMs = 30000;
    int idleTimeoutMs = 0;  // 0: none
    qint64 maxBytes = 1 << 20;
    int maxRedirects = 5;
    qint64 roomBytes = -1;  // room for the body on the disk, -1: not asked
};

using Sink = std::function<bool(const QByteArray&)>;
using Progress = std::function<void(qint64, qint64)>;

// A failure of the connection itself (no answer came) by Qt's error.
WebFailure ConnectionFailure(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError: return WebFailure::Refused;
        case QNetworkReply::HostNotFoundError: return WebFailure::NameNotFound;
        case QNetworkReply::TimeoutError: return WebFailure::TimedOut;
        case QNetworkReply::SslHandshakeFailedError: return WebFailure::Certificate;
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::ProtocolFailure: return WebFailure::Broken;
        case QNetworkReply::TooManyRedirectsError:
        case QNetworkReply::InsecureRedirectError: return WebFailure::Redirect;
        case QNetworkReply::OperationCanceledError: return WebFailure::Cancelled;
        default: return WebFailure::Unreachable;
    }
}

// Errors of the connection itself (as opposed to an answer the server gave).
bool ConnectionError(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError &&
           (error < QNetworkReply::ContentAccessDenied || error == QNetworkReply::ProtocolFailure);
}

void Abandoned(WebResult& r, WebFailure failure) {
    r.failure = failure;
    r.status = failure == WebFailure::Redirect ? kWebNotOpened : kWebReadError;
}

// One GET request with the given limits, through the given proxy (or
// directly). Every block of the body goes to sink, which returns false to
// abandon the transfer. unreachable tells that no answer header came because
// the connection itself failed.
WebResult Attempt(const QUrl& url, const QNetworkProxy& proxy, const AttemptLimits& limits,
                  const Sink& sink, const Progress& progress, bool& unreachable) {
    WebResult result;
    result.host = url.host();
    result.port = url.port();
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
    // Our own deadlines apply; Qt's default transfer timeout is none.

    QNetworkReply* reply = manager.get(request);
    reply->setReadBufferSize(kReadBuffer);
    gReply = reply;

    std::optional<WebFailure> failure;  // set when the transfer is abandoned
    QString failureDetail;
    QStringList certificateErrors;
    qint64 received = 0;
    qint64 total = -1;
    QEventLoop loop;
    QTimer deadline, idle;
    const auto abandon = [&](WebFailure why) {
        if (!failure) failure = why;
        reply->abort();
    };
    const auto drain = [&] {
        bool any = false;
        while (!failure && reply->bytesAvailable() > 0) {
            const QByteArray block = reply->read(kBlockSize);
            if (block.isEmpty()) break;
            any = true;
            received += block.size();
            if (received > limits.maxBytes) {
                abandon(WebFailure::TooLarge);
                break;
            }
            if (!sink(block)) {
                abandon(WebFailure::WriteFailed);
                break;
            }
        }
        if (any && !failure && progress) progress(received, total);
    };

    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        result.timeoutMs = limits.totalTimeoutMs;
        abandon(WebFailure::TimedOut);
    });
    idle.setSingleShot(true);
    QObject::connect(&idle, &QTimer::timeout, [&] {
        result.timeoutMs = limits.idleTimeoutMs;
        abandon(WebFailure::TimedOut);
    });
    QObject::connect(reply, &QNetworkReply::redirected, [&](const QUrl& target) {
        // Only to https, so that no answer ever comes over plain text after a
        // redirect.
        if (target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
            emit reply->redirectAllowed();
        else
            abandon(WebFailure::Redirect);
    });
    QObject::connect(reply, &QNetworkReply::sslErrors, [&](const QList<QSslError>& errors) {
        for (const QSslError& e : errors) certificateErrors << e.errorString();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid()) return;
        total = length.toLongLong();
        const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (code < 200 || code >= 300) return;  // an error page or a redirect: its own size
        // Refused before the first byte: announced longer than allowed, or
        // than the disk can hold.
        if (total > limits.maxBytes) {
            abandon(WebFailure::TooLarge);
        } else if (limits.roomBytes >= 0 && total > limits.roomBytes) {
            failureDetail = QStringLiteral("not enough room on the disk (%1 needed, %2 free)")
                                .arg(QLocale::c().formattedDataSize(total),
                                     QLocale::c().formattedDataSize(limits.roomBytes));
            abandon(WebFailure::WriteFailed);
        } else if (progress) {
            progress(0, total);
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, [&] {
        if (limits.idleTimeoutMs > 0) idle.start(limits.idleTimeoutMs);
        drain();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    deadline.start(limits.totalTimeoutMs);
    if (limits.idleTimeoutMs > 0) idle.start(limits.idleTimeoutMs);
    if (!reply->isFinished()) loop.exec();
    deadline.stop();
    idle.stop();
    if (!failure && gAbortRequested) failure = WebFailure::Cancelled;
    if (!failure) drain();

    const QNetworkReply::NetworkError error = reply->error();
    const QVariant httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    result.httpStatus = httpStatus.isValid() ? httpStatus.toInt() : 0;
    result.httpReason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const QString errorText = reply->errorString();
    QObject::disconnect(reply, nullptr, nullptr, nullptr);
    delete reply;

    if (failure) {
        Abandoned(result, *failure);
        if (*failure == WebFailure::TooLarge) result.limitBytes = limits.maxBytes;
        result.detail = failureDetail;
        return result;
    }
    if (error == QNetworkReply::NoError) {
        result.status = kWebOk;
    } else if (!httpStatus.isValid()) {
        result.status = kWebNotOpened;  // no answer header came
        result.failure = ConnectionFailure(error);
        if (result.failure == WebFailure::TimedOut) result.timeoutMs = limits.totalTimeoutMs;
        result.detail = result.failure == WebFailure::Certificate && !certificateErrors.isEmpty()
                            ? certificateErrors.join(QStringLiteral("; "))
                            : errorText;
        unreachable = result.failure != WebFailure::Certificate && result.failure != WebFailure::Redirect &&
                      result.failure != WebFailure::Cancelled;
    } else if (ConnectionError(error)) {
        result.status = kWebReadError;  // the connection broke during the body
        result.failure = WebFailure::Broken;
        result.detail = errorText;
    } else {
        result.status = kWebOk;  // an error page, read whole
    }
    return result;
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
WebResult Fetch(const QString& address, const AttemptLimits& limits, const Sink& sink,
                const Progress& progress = {}) {
    WebResult result;
    const QUrl url(address, QUrl::StrictMode);
    result.host = url.host();
    result.port = url.port();

    result.status = kWebOffline;
    result.failure = WebFailure::Offline;
    if (!Online().IsOnlineFor(url.host())) return result;

    result.status = kWebNoHandle;
    result.failure = WebFailure::Busy;
    if (gBusy || !QCoreApplication::instance()) return result;

    result.status = kWebNotOpened;
    result.failure = WebFailure::BadAddress;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return result;

    BusyScope busy;
    bool unreachable = false;
    result = Attempt(url, QNetworkProxy(QNetworkProxy::NoProxy), limits, sink, progress, unreachable);
    if (unreachable && WebAccessLimits().systemProxyFallback && !gAbortRequested) {
        if (const std::optional<QNetworkProxy> proxy = SystemProxy(url))
            result = Attempt(url, *proxy, limits, sink, progress, unreachable);
    }
    return result;
}

AttemptLimits TextLimits() {
    const WebLimits& web = WebAccessLimits();
    AttemptLimits limits;
    limits.totalTimeoutMs = web.timeoutMs;
    limits.maxBytes = web.maxBodyBytes;
    limits.maxRedirects = web.maxRedirects;
    return limits;
}

QString Seconds(int ms) { return QString::number(ms / 1000.0, 'g', 3) + QStringLiteral(" s"); }

QString Size(qint64 bytes) {
    if (bytes > 0 && bytes % (1 << 20) == 0) return QStringLiteral("%1 MiB").arg(bytes >> 20);
    if (bytes > 0 && bytes % 1024 == 0) return QStringLiteral("%1 KiB").arg(bytes >> 10);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString Where(const WebResult& r) {
    if (r.host.isEmpty()) return QString();
    if (r.port < 0) return r.host;
    return QStringLiteral("%1 port %2").arg(r.host).arg(r.port);
}

QString Sentence(QString text) {
    text = text.trimmed();
    while (text.endsWith(u'.')) text.chop(1);
    return text;
}

}  // namespace

QString WebFailureText(const WebResult& r) {
    const QString unreachable = QStringLiteral("The server cannot be reached: ");
    switch (r.failure) {
        case WebFailure::None:
            if (r.httpStatus == 0 || (r.httpStatus >= 200 && r.httpStatus < 300)) return QString();
            return QStringLiteral("The server answered %1%2")
                .arg(r.httpStatus)
                .arg(r.httpReason.isEmpty() ? QString() : QStringLiteral(" ") + r.httpReason);
        case WebFailure::Offline: return QStringLiteral("No Internet connection");
        case WebFailure::Busy: return QStringLiteral("Another transfer is running");
        case WebFailure::BadAddress: return QStringLiteral("Invalid URL");
        case WebFailure::NameNotFound:
            return unreachable + QStringLiteral("no network, or no such name as %1").arg(r.host);
        case WebFailure::Refused:
            return unreachable + QStringLiteral("connection refused (%1)").arg(Where(r));
        case WebFailure::Unreachable:
            return unreachable + (r.detail.isEmpty() ? Where(r) : Sentence(r.detail));
        case WebFailure::TimedOut:
            return QStringLiteral("The server timed out: no answer within %1").arg(Seconds(r.timeoutMs));
        case WebFailure::Certificate:
            return QStringLiteral("The server's certificate is not trusted: %1").arg(Sentence(r.detail));
        case WebFailure::Broken: return QStringLiteral("The connection broke before the end of the transfer");
        case WebFailure::TooLarge:
            return QStringLiteral("The file is too large: more than %1").arg(Size(r.limitBytes));
        case WebFailure::Redirect:
            return QStringLiteral("The server redirected to an address that is not https");
        case WebFailure::Cancelled: return QStringLiteral("Cancelled");
        case WebFailure::WriteFailed:
            return QStringLiteral("The file could not be written: %1").arg(Sentence(r.detail));
    }
    return QString();
}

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

std::int16_t GetUrlText(const QString& url, QString& text) { return GetUrlText(url, text, nullptr); }

std::int16_t GetUrlText(const QString& url, QString& text, WebResult* result) {
    text.clear();
    const WebResult r = Fetch(url, TextLimits(), [&text](const QByteArray& block) {
        text += QString::fromLatin1(block);
        return true;
    });
    if (result) *result = r;
    return r.status;
}

bool WebTransferRunning() { return gBusy; }

void AbortWebTransfer() {
    if (!gBusy) return;
    gAbortRequested = true;
    if (gReply) gReply->abort();
}

bool DownloadToFile(const QString& url, const QString& path) {
    DownloadOptions options;
    options.maxBytes = WebAccessLimits().maxBodyBytes;
    options.idleTimeoutMs = 0;
    options.totalTimeoutMs = WebAccessLimits().timeoutMs;
    return DownloadToFile(url, path, options, nullptr);
}

bool DownloadToFile(const QString& url, const QString& path, const DownloadOptions& options,
                    WebResult* result) {
    WebResult local;
    WebResult& r = result ? *result : local;
    r = WebResult();
    const auto writeFailed = [&r](const QString& detail) {
        r.status = kWebReadError;
        r.failure = WebFailure::WriteFailed;
        r.detail = detail;
        return false;
    };
    if (!DeleteFileIfExists(path)) return writeFailed(path + QStringLiteral(": cannot be removed"));
    // Written beside under a name of its own, and given the file's name only
    // when whole (on Linux an unnamed file, so a killed program leaves nothing).
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return writeFailed(path + QStringLiteral(": ") + file.errorString());
    AttemptLimits limits;
    limits.maxBytes = options.maxBytes;
    limits.idleTimeoutMs = options.idleTimeoutMs;
    limits.totalTimeoutMs = options.totalTimeoutMs;
    limits.maxRedirects = WebAccessLimits().maxRedirects;
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    if (storage.isValid()) limits.roomBytes = storage.bytesAvailable();
    QString writeError;
    r = Fetch(url, limits,
              [&file, &writeError](const QByteArray& block) {
                  if (file.write(block) == block.size()) return true;
                  writeError = file.errorString();
                  return false;
              },
              options.progress);
    if (r.failure == WebFailure::WriteFailed && r.detail.isEmpty()) r.detail = writeError;
    if (!r.Complete()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) return writeFailed(path + QStringLiteral(": ") + file.errorString());
    return QFileInfo::exists(path);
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
