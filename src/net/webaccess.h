// The program's only access to the network: the text behind a URL, a URL
// copied into a file, and removing a file. Transfers run on the calling
// (user-interface) thread; Qt's event loop runs while a request is in flight,
// so windows stay responsive and repaint. Only one transfer runs at a time.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace tirvolo {

// Status codes of GetUrlText, each naming the last step reached.
enum WebStatus : std::int16_t {
    kWebOk = 0,           // the whole body was read
    kWebOffline = 1,      // the machine is not online (no request made)
    kWebNoHandle = 2,     // no connection could be set up (another transfer runs)
    kWebNotOpened = 3,    // the URL could not be opened (bad address, no server,
                          // refused redirect, untrusted certificate, no answer header)
    kWebReadError = 4,    // a read failed: broken connection, timeout, body too long
};

// What went wrong in a transfer, beyond its status: what the messages name.
enum class WebFailure {
    None,          // the server answered (look at httpStatus)
    Offline,       // the machine is not online; no request made
    Busy,          // another transfer runs
    BadAddress,    // not an http or https address
    NameNotFound,  // the host name cannot be resolved (no network, or no such name)
    Refused,       // nobody listens at that address and port
    Unreachable,   // another failure to connect (network or host unreachable)
    TimedOut,      // no answer, or no more data, within the time allowed
    Certificate,   // the server's certificate is not trusted
    Broken,        // the connection broke during the transfer
    TooLarge,      // the body is longer than the limit
    Redirect,      // a redirect to a plain-text address, or too many
    Cancelled,     // abandoned on the user's request
    WriteFailed,   // the local file could not be written
};

// The whole outcome of one transfer.
struct WebResult {
    std::int16_t status = kWebOk;
    WebFailure failure = WebFailure::None;
    int httpStatus = 0;      // the server's status code; 0 when no answer came
    QString httpReason;      // its reason phrase ("Not Found")
    QString host;            // the host asked
    int port = -1;           // its port, -1 for the scheme's own
    QString detail;          // the certificate errors, the file error, the system's text
    qint64 limitBytes = 0;   // the limit a TooLarge body passed
    int timeoutMs = 0;       // the time a TimedOut transfer waited
    // True when the server answered with a 2xx status and the whole body was read.
    bool Complete() const {
        return status == kWebOk && failure == WebFailure::None && httpStatus >= 200 && httpStatus < 300;
    }
};

// One sentence naming the failure for a user: "The server cannot be reached:
// connection refused (127.0.0.1 port 8080)", "The server answered 404 Not
// Found", "The server's certificate is not trusted: ...". Empty for a
// complete transfer. An HTTP answer other than 2xx is named as such.
QString WebFailureText(const WebResult& result);

struct WebLimits {
    // A transfer that has not finished after this long is abandoned (status 4).
    int timeoutMs = 30000;
    // A body longer than this is abandoned (status 4).
    qint64 maxBodyBytes = 1 << 20;
    // Redirects followed at most, each only to an https address.
    int maxRedirects = 5;
    // Requests go out directly; a server that cannot be reached so is tried
    // once more through the system's proxy (http_proxy and the like), if any.
    bool systemProxyFallback = true;
};

// The limits every text transfer uses; tests shorten the timeout.
WebLimits& WebAccessLimits();

// The user agent sent with every request: the executable's name without its
// extension ("Tirvolo" when there is none).
QString WebUserAgent();

// Reads the body of an http or https URL, bypassing any cache, in 1024-byte
// blocks taken as Latin-1 characters. An error page from the server still
// gives status 0 with the page's text; the callers check the content. On
// failure text holds what was read so far (possibly nothing).
std::int16_t GetUrlText(const QString& url, QString& text);
// The same, with the whole outcome (the HTTP status of an error page, what
// failed) in result.
std::int16_t GetUrlText(const QString& url, QString& text, WebResult* result);

// True while a transfer runs (a second one is refused with status 2).
bool WebTransferRunning();
// Abandons the running transfer, if any (its caller gets status 4 and
// WebFailure::Cancelled). Used by a window that closes while it waits for an
// answer, and by a Cancel button.
void AbortWebTransfer();

// Copies a URL into a local file: the file is first removed, then written
// whole or not at all. True when the download succeeded and the file exists.
// Uses WebAccessLimits().
bool DownloadToFile(const QString& url, const QString& path);

// A download of its own size: an executable of megabytes rather than a text.
struct DownloadOptions {
    // The longest file accepted; a longer one is refused as soon as its
    // announced length or the bytes received pass it.
    qint64 maxBytes = 1 << 20;
    // No byte for this long ends the transfer (a stalled server).
    int idleTimeoutMs = 30000;
    // The whole transfer may take at most this long.
    int totalTimeoutMs = 30 * 60 * 1000;
    // Called as the body arrives: bytes received so far and the announced
    // length (-1 when the server gives none).
    std::function<void(qint64 received, qint64 total)> progress;
};

// Streams a URL into a local file, block by block (never the whole file in
// memory), with the given limits. The file is first removed, then written
// whole or not at all: a failed or cancelled download leaves no file. A file
// announced longer than the room left in the folder is refused before any
// byte is written. result (when given) receives the whole outcome.
bool DownloadToFile(const QString& url, const QString& path, const DownloadOptions& options,
                    WebResult* result);

// Removes a file when it is present, read-only or not. True when the file is
// absent afterwards; false when removing it failed.
bool DeleteFileIfExists(const QString& path);

}  // namespace tirvolo
