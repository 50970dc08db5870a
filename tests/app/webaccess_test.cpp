// GetUrlText, DownloadToFile and DeleteFileIfExists against a real HTTP server
// on 127.0.0.1.
#include "net/webaccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/scoped_env.h"
#include "support/http_test_server.h"
#include "support/net_fakes.h"
#include "support/tls_certificate.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

class WebAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Listening());
        saved = WebAccessLimits();
        WebAccessLimits().timeoutMs = 400;
        // Whatever proxy the machine has, these requests go out directly.
        WebAccessLimits().systemProxyFallback = false;
    }
    void TearDown() override { WebAccessLimits() = saved; }

    std::int16_t Get(const QByteArray& path, QString& text) {
        return GetUrlText(server.Url(QString::fromLatin1(path)), text);
    }

    FakeOnline online{true};
    HttpTestServer server;
    WebLimits saved;
};

// Distinct text over several 1024-byte blocks, so a lost or repeated block shows.
QByteArray LongBody() {
    QByteArray body;
    for (int i = 0; i < 1500; ++i) body += QByteArray::number(i) + ' ';
    return body;
}

TEST_F(WebAccessTest, WholeBodyIsStatusZero) {
    const QByteArray body = LongBody();
    ASSERT_GT(body.size(), 3 * 1024);
    server.Serve("/long.txt", body);
    QString text;
    EXPECT_EQ(Get("/long.txt", text), kWebOk);
    EXPECT_EQ(text, QString::fromLatin1(body));
}

TEST_F(WebAccessTest, BytesAreLatin1Characters) {
    server.Serve("/latin1.txt", QByteArray("caf\xE9 \xB0" "C"));
    QString text;
    EXPECT_EQ(Get("/latin1.txt", text), kWebOk);
    EXPECT_EQ(text, QString::fromUtf8("café °C"));
}

TEST_F(WebAccessTest, EmptyBodyIsStatusZeroAndEmptyText) {
    server.Serve("/empty.txt", QByteArray());
    QString text = QStringLiteral("old");
    EXPECT_EQ(Get("/empty.txt", text), kWebOk);
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(WebAccessTest, ErrorPageIsStatusZeroWithThePage) {
    server.Serve("/missing.txt", "<html>No such file</html>", 404);
    QString text;
    EXPECT_EQ(Get("/missing.txt", text), kWebOk);
    EXPECT_EQ(text, "<html>No such file</html>");
    server.Serve("/broken.txt", "server trouble", 500);
    EXPECT_EQ(Get("/broken.txt", text), kWebOk);
    EXPECT_EQ(text, "server trouble");
}

TEST_F(WebAccessTest, ServerClosingMidBodyIsReadError) {
    server.Serve("/cut.txt", {200, LongBody(), HttpTestServer::Mode::CloseMidBody, {}});
    QString text;
    EXPECT_EQ(Get("/cut.txt", text), kWebReadError);
    EXPECT_LT(text.size(), LongBody().size());
}

TEST_F(WebAccessTest, ServerThatNeverAnswersIsReadErrorAfterTheTimeout) {
    server.Serve("/silent.txt", {200, "never sent", HttpTestServer::Mode::NeverAnswer, {}});
    QString text;
    EXPECT_EQ(Get("/silent.txt", text), kWebReadError);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(WebTransferRunning());
    // The next transfer works again.
    server.Serve("/after.txt", "fine");
    EXPECT_EQ(Get("/after.txt", text), kWebOk);
    EXPECT_EQ(text, "fine");
}

TEST_F(WebAccessTest, OfflineIsStatusOneAndNoRequestIsMade) {
    online.online = false;
    server.Serve("/x.txt", "body");
    QString text;
    EXPECT_EQ(Get("/x.txt", text), kWebOffline);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_GE(online.asked, 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WebAccessTest, RequestCarriesTheUserAgentAndAsksForAFreshCopy) {
    server.Serve("/ua.txt", "x");
    QString text;
    ASSERT_EQ(Get("/ua.txt", text), kWebOk);
    ASSERT_EQ(server.Requests().size(), 1u);
    const HttpTestServer::Request& r = server.Requests().front();
    EXPECT_EQ(r.method, "GET");
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    EXPECT_EQ(exe, "app_tests");
    EXPECT_EQ(QString::fromLatin1(r.headers.value("user-agent")), exe);
    EXPECT_EQ(r.headers.value("cache-control"), "no-cache");
}

TEST_F(WebAccessTest, BodyLongerThanTheCapIsReadError) {
    WebAccessLimits().maxBodyBytes = 2000;
    server.Serve("/big.txt", LongBody());
    QString text;
    EXPECT_EQ(Get("/big.txt", text), kWebReadError);
    EXPECT_LE(text.size(), 2000 + 1024);
    server.Serve("/small.txt", QByteArray(2000, 'a'));
    EXPECT_EQ(Get("/small.txt", text), kWebOk);
    EXPECT_EQ(text.size(), 2000);
}

TEST_F(WebAccessTest, RedirectToPlainHttpIsRefused) {
    server.Serve("/moved.txt", {302, "", HttpTestServer::Mode::Normal, server.Url("/target.txt").toLatin1()});
    server.Serve("/target.txt", "target");
    QString text;
    EXPECT_EQ(Get("/moved.txt", text), kWebNotOpened);
    EXPECT_NE(text, "target");
    EXPECT_EQ(server.RequestsFor("/target.txt"), 0);
}

TEST_F(WebAccessTest, AddressesThatCannotBeOpened) {
    QString text;
    for (const char* url : {"ftp://127.0.0.1/x.txt", "file:///etc/hostname", "not a url", "",
                            "http://", "javascript:alert(1)"}) {
        EXPECT_EQ(GetUrlText(QString::fromLatin1(url), text), kWebNotOpened) << url;
    }
    // Nobody listens on the port of a server that was just closed.
    quint16 port = 0;
    {
        HttpTestServer closed;
        port = closed.Port();
    }
    EXPECT_EQ(GetUrlText(QStringLiteral("http://127.0.0.1:%1/x.txt").arg(port), text), kWebNotOpened);
}

TEST_F(WebAccessTest, SecondTransferDuringOneIsRefused) {
    server.Serve("/silent.txt", {200, "", HttpTestServer::Mode::NeverAnswer, {}});
    server.Serve("/other.txt", "other");
    std::int16_t nested = -1;
    bool runningMeanwhile = false;
    QTimer::singleShot(50, [&] {
        runningMeanwhile = WebTransferRunning();
        QString inner;
        nested = Get("/other.txt", inner);
    });
    QString text;
    EXPECT_EQ(Get("/silent.txt", text), kWebReadError);
    EXPECT_TRUE(runningMeanwhile);
    EXPECT_EQ(nested, kWebNoHandle);
    EXPECT_EQ(server.RequestsFor("/other.txt"), 0);
}

TEST_F(WebAccessTest, AbortEndsTheRunningTransfer) {
    WebAccessLimits().timeoutMs = 60000;
    server.Serve("/silent.txt", {200, "", HttpTestServer::Mode::NeverAnswer, {}});
    QTimer::singleShot(50, [] { AbortWebTransfer(); });
    QString text;
    EXPECT_EQ(Get("/silent.txt", text), kWebReadError);
    EXPECT_FALSE(WebTransferRunning());
}

// A server that cannot be reached directly is asked for through the system's
// proxy: here the test server, named by http_proxy, answers as a proxy.
TEST_F(WebAccessTest, UnreachableServerIsTriedThroughTheSystemProxy) {
    quint16 closedPort = 0;
    {
        HttpTestServer closed;
        closedPort = closed.Port();
    }
    const QString url = QStringLiteral("http://127.0.0.1:%1/report.txt").arg(closedPort);
    server.Serve(url.toLatin1(), "through the proxy");
    ScopedEnv proxy("http_proxy", server.Url().toLatin1());
    ScopedEnv noProxy("no_proxy", "");
    QString text;
    EXPECT_EQ(GetUrlText(url, text), kWebNotOpened);  // without the fallback
    EXPECT_TRUE(server.Requests().empty());
    WebAccessLimits().systemProxyFallback = true;
    EXPECT_EQ(GetUrlText(url, text), kWebOk);
    EXPECT_EQ(text, "through the proxy");
    EXPECT_EQ(server.RequestsFor(url.toLatin1()), 1);
    // A server that answers directly is not asked for again through the proxy.
    server.Serve("/direct.txt", "direct");
    EXPECT_EQ(GetUrlText(server.Url("/direct.txt"), text), kWebOk);
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.RequestsFor("/direct.txt"), 1);
}

// ---- What failed, named --------------------------------------------------------

quint16 ClosedPort() {
    HttpTestServer closed;
    return closed.Port();
}

// Each local failure, by its text and what it is.
TEST_F(WebAccessTest, EachFailureIsNamedForWhatItIs) {
    const SelfSignedCertificate tls = SelfSignedCertificate::Make();
    ASSERT_TRUE(tls.Valid()) << "openssl must be installed";
    HttpTestServer https(tls.certificate, tls.key);
    ASSERT_TRUE(https.Listening());
    https.Serve("/x.txt", "secret");
    server.Serve("/silent.txt", {200, "", HttpTestServer::Mode::NeverAnswer, {}});
    server.Serve("/big.txt", QByteArray((1 << 20) + 1, 'b'));
    server.Serve("/endless.txt", {200, "endless ", HttpTestServer::Mode::Normal, {}, qint64(1) << 40, true});
    server.Serve("/cut.txt", {200, LongBody(), HttpTestServer::Mode::CloseMidBody, {}});
    server.Serve("/moved.txt", {302, "", HttpTestServer::Mode::Normal, server.Url("/x.txt").toLatin1()});
    const quint16 closed = ClosedPort();
    const struct {
        const char* what;
        QString url;
        std::int16_t status;
        WebFailure failure;
        QString text;
    } cases[] = {
        {"refused port", QStringLiteral("http://127.0.0.1:%1/x.txt").arg(closed), kWebNotOpened, WebFailure::Refused,
         QStringLiteral("The server cannot be reached: connection refused (127.0.0.1 port %1)").arg(closed)},
        {"silent server", server.Url("/silent.txt"), kWebReadError, WebFailure::TimedOut,
         "The server timed out: no answer within 0.4 s"},
        {"self-signed certificate", https.Url("/x.txt"), kWebNotOpened, WebFailure::Certificate,
         "The server's certificate is not trusted: The certificate is self-signed, and untrusted"},
        {"404", server.Url("/missing.txt"), kWebOk, WebFailure::None, "The server answered 404 Test"},
        {"oversize, announced", server.Url("/big.txt"), kWebReadError, WebFailure::TooLarge,
         "The file is too large: more than 1 MiB"},
        {"oversize, endless", server.Url("/endless.txt"), kWebReadError, WebFailure::TooLarge,
         "The file is too large: more than 1 MiB"},
        {"cut", server.Url("/cut.txt"), kWebReadError, WebFailure::Broken,
         "The connection broke before the end of the transfer"},
        {"redirect to http", server.Url("/moved.txt"), kWebNotOpened, WebFailure::Redirect,
         "The server redirected to an address that is not https"},
        {"not a URL", "ftp://127.0.0.1/x.txt", kWebNotOpened, WebFailure::BadAddress, "Invalid URL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString text;
        WebResult result;
        EXPECT_EQ(GetUrlText(c.url, text, &result), c.status);
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(WebFailureText(result), c.text);
        EXPECT_FALSE(result.Complete());
        EXPECT_FALSE(WebFailureText(result).contains(u'\n'));
    }
    EXPECT_LT(server.BytesSentFor("/endless.txt"), qint64(64) << 20) << "the endless body is left early";
    EXPECT_EQ(https.RequestsFor("/x.txt"), 0) << "nothing sent to an untrusted server";
    online.online = false;
    WebResult result;
    QString text;
    GetUrlText(server.Url("/x.txt"), text, &result);
    EXPECT_EQ(WebFailureText(result), "No Internet connection");
    online.online = true;
    server.Serve("/ok.txt", "fine");
    EXPECT_EQ(GetUrlText(server.Url("/ok.txt"), text, &result), kWebOk);
    EXPECT_TRUE(result.Complete());
    EXPECT_EQ(WebFailureText(result), "");
}

// Without a network a name cannot be resolved: the message says the server
// cannot be reached (no request can show it here, as only this machine may
// be asked).
TEST(WebFailureText, NoNetworkSaysTheServerCannotBeReached) {
    WebResult r;
    r.status = kWebNotOpened;
    r.failure = WebFailure::NameNotFound;
    r.host = QStringLiteral("tgftp.nws.noaa.gov");
    EXPECT_EQ(WebFailureText(r), "The server cannot be reached: no network, or no such name as tgftp.nws.noaa.gov");
    r.failure = WebFailure::Unreachable;
    r.detail = QStringLiteral("Network unreachable.");
    EXPECT_EQ(WebFailureText(r), "The server cannot be reached: Network unreachable");
}

// The system's online test lets requests to this machine through whatever
// the network's state, so a local server is always reachable.
TEST(SystemOnline, LoopbackHostsNeedNoNetwork) {
    SetOnline(nullptr);
    for (const char* host : {"127.0.0.1", "127.8.9.10", "localhost", "LOCALHOST", "::1"})
        EXPECT_TRUE(Online().IsOnlineFor(QString::fromLatin1(host))) << host;
}

class FileTest : public WebAccessTest {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    static QByteArray Contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    static void Write(const QString& path, const QByteArray& data) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QTemporaryDir dir;
};

TEST_F(FileTest, DownloadReplacesAReadOnlyFile) {
    const QString path = Path("Tirvolo.new");
    Write(path, "old contents");
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    server.Serve("/file.bin", LongBody());
    EXPECT_TRUE(DownloadToFile(server.Url("/file.bin"), path));
    EXPECT_EQ(Contents(path), LongBody());
}

TEST_F(FileTest, FailedDownloadLeavesNoFile) {
    const QString path = Path("Tirvolo.new");
    Write(path, "old contents");
    EXPECT_FALSE(DownloadToFile(server.Url("/nothing-here.bin"), path));  // 404 page
    EXPECT_FALSE(QFileInfo::exists(path));
    server.Serve("/cut.bin", {200, LongBody(), HttpTestServer::Mode::CloseMidBody, {}});
    EXPECT_FALSE(DownloadToFile(server.Url("/cut.bin"), path));
    EXPECT_FALSE(QFileInfo::exists(path));
    online.online = false;
    server.Serve("/file.bin", "data");
    EXPECT_FALSE(DownloadToFile(server.Url("/file.bin"), path));
    EXPECT_FALSE(QFileInfo::exists(path));
}

// A download of its own limit streams a file larger than a text's limit
// into place, reporting its progress.
TEST_F(FileTest, LargeDownloadStreamsWithProgress) {
    const QString path = Path("Tirvolo.new");
    const qint64 size = 5 * (qint64(1) << 20) + 3;
    server.Serve("/big.bin", {200, "0123456789abcdefghij", HttpTestServer::Mode::Normal, {}, size});
    DownloadOptions options;
    options.maxBytes = 8 << 20;
    std::vector<std::pair<qint64, qint64>> seen;
    options.progress = [&](qint64 received, qint64 total) { seen.emplace_back(received, total); };
    WebResult result;
    ASSERT_TRUE(DownloadToFile(server.Url("/big.bin"), path, options, &result)) << WebFailureText(result).toStdString();
    EXPECT_EQ(QFileInfo(path).size(), size);
    const QByteArray head = Contents(path).left(25);
    EXPECT_EQ(head, "0123456789abcdefghij01234");
    ASSERT_GT(seen.size(), 10u);
    for (size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i].first, seen[i - 1].first);
        EXPECT_EQ(seen[i].second, size);
    }
    EXPECT_EQ(seen.back().first, size);
}

TEST_F(FileTest, DownloadsTooLargeLeaveNoFile) {
    const QString path = Path("Tirvolo.new");
    DownloadOptions options;
    options.maxBytes = 100000;
    // Announced too long: refused at the header.
    server.Serve("/announced.bin", {200, "", HttpTestServer::Mode::Normal, {}, 100001});
    WebResult result;
    EXPECT_FALSE(DownloadToFile(server.Url("/announced.bin"), path, options, &result));
    EXPECT_EQ(result.failure, WebFailure::TooLarge);
    EXPECT_EQ(WebFailureText(result), "The file is too large: more than 100000 bytes");
    EXPECT_FALSE(QFileInfo::exists(path));
    // Without a length: refused once one byte more than allowed came.
    server.Serve("/endless.bin", {200, "", HttpTestServer::Mode::Normal, {}, qint64(1) << 40, true});
    EXPECT_FALSE(DownloadToFile(server.Url("/endless.bin"), path, options, &result));
    EXPECT_EQ(result.failure, WebFailure::TooLarge);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "no partial file left";
    // Exactly the limit goes in.
    server.Serve("/exact.bin", {200, "", HttpTestServer::Mode::Normal, {}, 100000, true});
    EXPECT_TRUE(DownloadToFile(server.Url("/exact.bin"), path, options, &result));
    EXPECT_EQ(QFileInfo(path).size(), 100000);
}

TEST_F(FileTest, StalledDownloadTimesOutAndCancelEndsIt) {
    const QString path = Path("Tirvolo.new");
    server.Serve("/stall.bin", {200, "", HttpTestServer::Mode::StallMidBody, {}, 300000, false, 100000});
    DownloadOptions options;
    options.idleTimeoutMs = 300;
    WebResult result;
    EXPECT_FALSE(DownloadToFile(server.Url("/stall.bin"), path, options, &result));
    EXPECT_EQ(result.failure, WebFailure::TimedOut);
    EXPECT_EQ(WebFailureText(result), "The server timed out: no answer within 0.3 s");
    EXPECT_FALSE(QFileInfo::exists(path));
    options.idleTimeoutMs = 60000;
    options.progress = [](qint64 received, qint64) {
        if (received >= 100000) AbortWebTransfer();
    };
    EXPECT_FALSE(DownloadToFile(server.Url("/stall.bin"), path, options, &result));
    EXPECT_EQ(result.failure, WebFailure::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(WebTransferRunning());
}

TEST_F(FileTest, DeleteFileIfExists) {
    const QString path = Path("Tirvolo.bak");
    EXPECT_TRUE(DeleteFileIfExists(path));  // absent
    Write(path, "backup");
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    EXPECT_TRUE(DeleteFileIfExists(path));
    EXPECT_FALSE(QFileInfo::exists(path));
    // A folder of that name cannot be removed as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Tirvolo.bak"));
    EXPECT_FALSE(DeleteFileIfExists(path));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

}  // namespace
