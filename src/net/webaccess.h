// The program's only access to the network: the text behind a URL, a URL
// copied into a file, and removing a file. Transfers run on the calling
// (user-interface) thread; Qt's event loop runs while a request is in flight,
// so windows stay responsive and repaint. Only one transfer runs at a time.
#pragma once

#include <QString>
#include <cstdint>

namespace tirvolo {

// Status codes of GetUrlText, each naming the last step reached.
enum WebStatus : std::int16_t {
    kWebOk = 0,           // the whole body was read
    kWebOffline = 1,      // the machine is not online (no request made)
    kWebNoHandle = 2,     // no connection could be set up (another transfer runs)
    kWebNotOpened = 3,    // the URL could not be opened (bad address, no server,
                          // refused redirect, no answer header)
    kWebReadError = 4,    // a read failed: broken connection, timeout, body too long
};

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

// The limits every transfer uses; tests shorten the timeout.
WebLimits& WebAccessLimits();

// The user agent sent with every request: the executable's name without its
// extension ("Tirvolo" when there is none).
QString WebUserAgent();

// Reads the body of an http or https URL, bypassing any cache, in 1024-byte
// blocks taken as Latin-1 characters. An error page from the server still
// gives status 0 with the page's text; the callers check the content. On
// failure text holds what was read so far (possibly nothing).
std::int16_t GetUrlText(const QString& url, QString& text);

// True while a transfer runs (a second one is refused with status 2).
bool WebTransferRunning();
// Abandons the running transfer, if any (its caller gets status 4). Used by a
// window that closes while it waits for an answer.
void AbortWebTransfer();

// Copies a URL into a local file: the file is first removed, then written
// whole or not at all. True when the download succeeded and the file exists.
bool DownloadToFile(const QString& url, const QString& path);

// Removes a file when it is present, read-only or not. True when the file is
// absent afterwards; false when removing it failed.
bool DeleteFileIfExists(const QString& path);

}  // namespace tirvolo
