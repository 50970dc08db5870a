// GetUrlText, DownloadToFile and DeleteFileIfExists against a real HTTP server
// on 127.0.0.1.
#include "net/webaccess.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/http_test_server.h"
#include "support/net_fakes.h"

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

// Sets an environment variable for the length of a scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name)),
                                                            old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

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
