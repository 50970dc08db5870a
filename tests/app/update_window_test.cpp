// The version check of the About window and of the first timer tick, and the
// update run end to end, against a web server on 127.0.0.1.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

#include "app/about_window.h"
#include "app/globals.h"
#include "net/webaccess.h"
#include "support/http_test_server.h"
#include "support/net_fakes.h"
#include "support/signing.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

// Answers every message box with the test's answer and records the texts.
class AnsweringMessageBoxes : public MessageBoxService {
public:
    explicit AnsweringMessageBoxes(MessageAnswer answer) : answer(answer) { SetMessageBoxes(this); }
    ~AnsweringMessageBoxes() override { SetMessageBoxes(nullptr); }
    MessageAnswer answer;
    std::vector<QString> texts;
    MessageAnswer Show(const QString& text, const QString&, MessageIcon, MessageButtons) override {
        texts.push_back(text);
        return answer;
    }
};

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class UpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Listening());
        ResetProgramState();
        UpdateRequested = false;
        UpdateDone = false;
        qputenv("TIRVOLO_UPDATE_URL", server.Url(QStringLiteral("/release")).toUtf8());
    }
    void TearDown() override {
        qunsetenv("TIRVOLO_UPDATE_URL");
        UpdateRequested = false;
        UpdateDone = false;
    }
    void Publish(const QByteArray& version) { server.Serve("/release/TirvoloVerInfo.txt", version); }

    HttpTestServer server;
    FakeOnline online{true};
};

// ---- The About window's check ------------------------------------------------

struct CheckCase {
    const char* served;  // the version file, nullptr: none on the server
    const char* status;
};

class AboutCheckTest : public UpdateTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(AboutCheckTest, StatusText) {
    if (GetParam().served) Publish(GetParam().served);
    AnsweringMessageBoxes boxes(MessageAnswer::No);
    FrmAbout about(nullptr);
    about.show();
    about.CmdUpdate_Click();
    EXPECT_EQ(about.LblUpdate->text(), GetParam().status);
    EXPECT_TRUE(about.CmdUpdate->isEnabled());
    EXPECT_FALSE(UpdateRequested);
}

INSTANTIATE_TEST_SUITE_P(
    VersionFiles, AboutCheckTest,
    ::testing::Values(CheckCase{"2.32\n", "Unable to retrieve version data"},
                      CheckCase{"2.32\r\n", "Unable to retrieve version data"},
                      CheckCase{"2.32", "No update available"},
                      CheckCase{"2.31", "No update available"},
                      CheckCase{"1.99", "No update available"},
                      CheckCase{"x.yz", "Unable to retrieve version data"},
                      CheckCase{nullptr, "The server answered 404 Test"},
                      CheckCase{"2.33", "A new version is available"}));

TEST_F(UpdateTest, NewVersionIsOfferedAndYesRequestsTheUpdate) {
    Publish("2.33");
    {
        AnsweringMessageBoxes no(MessageAnswer::No);
        FrmAbout about(nullptr);
        about.show();
        about.CmdUpdate_Click();
        ASSERT_EQ(no.texts.size(), 1u);
        EXPECT_EQ(no.texts[0],
                  "A new Tirvolo version (2.33) is available\r\nWould you like to update it now ?");
        EXPECT_FALSE(UpdateRequested);
        EXPECT_TRUE(about.isVisible()) << "No keeps the About window open";
    }
    AnsweringMessageBoxes yes(MessageAnswer::Yes);
    FrmAbout about(nullptr);
    about.show();
    about.CmdUpdate_Click();
    EXPECT_TRUE(UpdateRequested);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(UpdateTest, OfflineAndUnconfiguredAskNoServer) {
    Publish("2.33");
    online.online = false;
    FrmAbout about(nullptr);
    about.CmdUpdate_Click();
    EXPECT_EQ(about.LblUpdate->text(), "No internet connection");
    online.online = true;
    qputenv("TIRVOLO_UPDATE_URL", "");
    about.CmdUpdate_Click();
    EXPECT_EQ(about.LblUpdate->text(), "This build has no update source");
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(UpdateTest, ServerThatCannotBeReachedSaysSo) {
    quint16 port = 0;
    {
        HttpTestServer closed;
        port = closed.Port();
    }
    qputenv("TIRVOLO_UPDATE_URL", QStringLiteral("http://127.0.0.1:%1/release").arg(port).toUtf8());
    const WebLimits saved = WebAccessLimits();
    WebAccessLimits().systemProxyFallback = false;
    FrmAbout about(nullptr);
    about.CmdUpdate_Click();
    EXPECT_EQ(about.LblUpdate->text(),
              QStringLiteral("The server cannot be reached: connection refused (127.0.0.1 port %1)").arg(port));
    WebAccessLimits() = saved;
}

// Records the window each message box is centred on.
class OwnerRecordingBoxes : public MessageBoxService {
public:
    OwnerRecordingBoxes() { SetMessageBoxes(this); }
    ~OwnerRecordingBoxes() override { SetMessageBoxes(nullptr); }
    std::vector<QWidget*> owners;
    MessageAnswer Show(const QString&, const QString&, MessageIcon, MessageButtons) override {
        owners.push_back(nullptr);
        return MessageAnswer::No;
    }
    MessageAnswer ShowOver(QWidget* owner, const QString&, const QString&, MessageIcon, MessageButtons) override {
        owners.push_back(owner);
        return MessageAnswer::No;
    }
};

TEST_F(UpdateTest, TheOfferIsCentredOnTheProgramsWindow) {
    Publish("2.33");
    QWidget menu;
    menu.show();
    OwnerRecordingBoxes boxes;
    FrmAbout about(&menu);
    about.show();
    about.CmdUpdate_Click();
    Settings.AutoUpdateCheck = 1;
    EXPECT_TRUE(AutomaticUpdateCheck(&menu));
    EXPECT_EQ(boxes.owners, std::vector<QWidget*>({&menu, &menu}));
}

TEST_F(UpdateTest, WebPageOpensInTheBrowserWhenOnline) {
    FakeBrowser browser;
    FrmAbout about(nullptr);
    about.LblUpdate->setText(QStringLiteral("old"));
    about.Label3_Click();
    EXPECT_EQ(about.LblUpdate->text(), "");
    online.online = false;
    about.Label3_Click();
    EXPECT_EQ(about.LblUpdate->text(), "No internet connection");
    EXPECT_EQ(about.Label3->cursor().shape(), Qt::PointingHandCursor);
}

// ---- The daily check -----------------------------------------------------------

QString Today() { return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat); }

TEST_F(UpdateTest, DailyCheckOncePerDayAndNoContinues) {
    Publish("2.33");
    Settings.AutoUpdateCheck = 1;
    AnsweringMessageBoxes no(MessageAnswer::No);
    EXPECT_TRUE(AutomaticUpdateCheck(nullptr)) << "an update was offered";
    EXPECT_EQ(no.texts.size(), 1u);
    EXPECT_EQ(Settings.PrevAutoUpdate, Today());
    EXPECT_FALSE(UpdateDone);
    EXPECT_FALSE(AutomaticUpdateCheck(nullptr)) << "not again the same day";
    EXPECT_EQ(no.texts.size(), 1u);
    EXPECT_EQ(server.RequestsFor("/release/TirvoloVerInfo.txt"), 1);
}

TEST_F(UpdateTest, DailyCheckRecordsTheDayWhateverTheOutcome) {
    Settings.AutoUpdateCheck = 1;
    Publish("2.32");
    EXPECT_FALSE(AutomaticUpdateCheck(nullptr));
    EXPECT_EQ(Settings.PrevAutoUpdate, Today());
}

TEST_F(UpdateTest, DailyCheckOfflineOrOffLeavesTheDay) {
    Publish("2.33");
    Settings.AutoUpdateCheck = 1;
    Settings.PrevAutoUpdate = QStringLiteral("1/1/20");
    online.online = false;
    EXPECT_FALSE(AutomaticUpdateCheck(nullptr));
    EXPECT_EQ(Settings.PrevAutoUpdate, "1/1/20");
    online.online = true;
    Settings.AutoUpdateCheck = 0;
    EXPECT_FALSE(AutomaticUpdateCheck(nullptr));
    EXPECT_EQ(Settings.PrevAutoUpdate, "1/1/20");
    EXPECT_TRUE(server.Requests().empty());
}

// ---- The update run --------------------------------------------------------------

class RunUpdateTest : public UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        exe = folder.filePath(QStringLiteral("tirvolo"));
        ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/true"), exe));
        original = FileBytes(exe);
        fresh = FileBytes(QStringLiteral("/bin/false"));
    }
    void ServeUpdate(const QByteArray& bytes, const std::string& signature) {
        server.Serve("/release/Tirvolo.new", bytes);
        if (!signature.empty())
            server.Serve("/release/Tirvolo.new.minisig", QByteArray::fromStdString(signature));
    }
    std::string Sign(const TestKey& k, const QByteArray& bytes, const std::string& comment = "Tirvolo 2.33") {
        return k.Sign(bytes.toStdString(), true, comment);
    }
    void ExpectUntouched(const char* what) {
        EXPECT_EQ(FileBytes(exe), original) << what;
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Tirvolo.new")))) << what;
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Tirvolo.new.minisig")))) << what;
    }

    QTemporaryDir folder;
    QString exe;
    QByteArray original, fresh;
    TestKey key;
};

TEST_F(RunUpdateTest, SignedDownloadIsInstalledWithTheBackup) {
    ServeUpdate(fresh, Sign(key, fresh));
    ASSERT_TRUE(RunUpdateWith(exe, key.Key(), 233));
    EXPECT_EQ(FileBytes(exe), fresh);
    EXPECT_EQ(FileBytes(folder.filePath(QStringLiteral("Tirvolo.bak"))), original);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Tirvolo.new"))));
}

TEST_F(RunUpdateTest, EveryBadCaseLeavesTheExecutable) {
    const TestKey other;
    QByteArray flipped = fresh;
    flipped[200] = static_cast<char>(flipped[200] ^ 1);
    ServeUpdate(fresh, "");
    EXPECT_FALSE(RunUpdateWith(exe, key.Key(), 233));
    ExpectUntouched("no signature on the server");

    ServeUpdate(fresh, Sign(other, fresh));
    EXPECT_FALSE(RunUpdateWith(exe, key.Key(), 233));
    ExpectUntouched("wrong key");

    ServeUpdate(flipped, Sign(key, fresh));
    EXPECT_FALSE(RunUpdateWith(exe, key.Key(), 233));
    ExpectUntouched("one flipped byte");

    server.Serve("/release/Tirvolo.new",
                 HttpTestServer::Answer{200, fresh, HttpTestServer::Mode::CloseMidBody, {}});
    EXPECT_FALSE(RunUpdateWith(exe, key.Key(), 233));
    ExpectUntouched("truncated download");

    server.Serve("/release/Tirvolo.new", QByteArray("server error"), 500);
    EXPECT_FALSE(RunUpdateWith(exe, key.Key(), 233));
    ExpectUntouched("server error");

    EXPECT_FALSE(RunUpdateWith(exe, std::nullopt, 233));
    ExpectUntouched("no trusted key built in");
}

TEST_F(RunUpdateTest, NoServerConfiguredDownloadsNothing) {
    qputenv("TIRVOLO_UPDATE_URL", "");
    EXPECT_FALSE(RunUpdateWith(exe, key.Key(), 233));
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(FileBytes(exe), original);
}

TEST_F(RunUpdateTest, ReadOnlyFolderIsRefusedBeforeDownloading) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    ServeUpdate(fresh, Sign(key, fresh));
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(RunUpdateWith(exe, key.Key(), 233));
    QFile::setPermissions(folder.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(FileBytes(exe), original);
}

// The program is megabytes, not the kilobytes of a text: it streams to its
// file past the texts' limit, with its progress.
TEST_F(RunUpdateTest, RealSizeProgramIsInstalled) {
    const QByteArray big = fresh + QByteArray(3 << 20, '\x5A') + QByteArray("end");
    ServeUpdate(big, Sign(key, big));
    qint64 last = 0, total = 0;
    int calls = 0;
    QString error;
    ASSERT_TRUE(RunUpdateWith(exe, key.Key(), 233,
                              [&](qint64 received, qint64 of) {
                                  EXPECT_GE(received, last);
                                  last = received;
                                  total = of;
                                  ++calls;
                              },
                              &error))
        << error.toStdString();
    EXPECT_EQ(FileBytes(exe), big);
    EXPECT_EQ(total, big.size());
    EXPECT_EQ(last, big.size());
    EXPECT_GT(calls, 3);
    EXPECT_EQ(WebAccessLimits().maxBodyBytes, 1 << 20) << "the texts keep their limit";
}

TEST_F(RunUpdateTest, RollbackIsRefusedWithItsReason) {
    Publish("2.99");
    ServeUpdate(fresh, Sign(key, fresh, "Tirvolo 2.20"));
    QString error;
    EXPECT_FALSE(RunUpdateWith(exe, key.Key(), 299, {}, &error));
    EXPECT_EQ(error, "The downloaded update is version 2.20, not the 2.99 offered; nothing was changed");
    ExpectUntouched("rollback");
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Tirvolo.bak"))));
}

TEST_F(RunUpdateTest, FileLargerThanAnyProgramIsRefusedBeforeItsFirstByte) {
    server.Serve("/release/Tirvolo.new",
                 HttpTestServer::Answer{200, "", HttpTestServer::Mode::Normal, {}, kMaxUpdateBytes + 1});
    QString error;
    EXPECT_FALSE(RunUpdateWith(exe, key.Key(), 233, {}, &error));
    EXPECT_EQ(error, "Tirvolo.new: The file is too large: more than 256 MiB");
    ExpectUntouched("too large");
    EXPECT_LT(server.BytesSentFor("/release/Tirvolo.new"), qint64(64) << 20);
    EXPECT_EQ(server.RequestsFor("/release/Tirvolo.new.minisig"), 0);
}

TEST_F(RunUpdateTest, UpdateWindowShowsProgressAndCancelStopsIt) {
    const QByteArray big = fresh + QByteArray(2 << 20, 'q');
    server.Serve("/release/Tirvolo.new",
                 HttpTestServer::Answer{200, big, HttpTestServer::Mode::StallMidBody, {}, -1, false, 1 << 20});
    FrmUpdate update(nullptr, 233);
    update.SetTarget(exe, key.Key());
    // The update runs from the window's timer; these steps run while it waits.
    QString during, format;
    int value = -1, maximum = -1;
    bool cancelEnabled = false, closeEnabled = true;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (server.BytesSentFor("/release/Tirvolo.new") < (1 << 20) || update.ProgressUpdate->value() < 1000) return;
        probe.stop();
        during = update.LblUpdate->text();
        format = update.ProgressUpdate->text();
        value = update.ProgressUpdate->value();
        maximum = update.ProgressUpdate->maximum();
        cancelEnabled = update.cmdCancel->isEnabled();
        closeEnabled = update.cmdClose->isEnabled();
        update.cmdCancel->click();
    });
    probe.start(10);
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (update.cmdClose->isEnabled()) update.cmdClose->click();
    });
    closer.start(20);
    update.exec();
    EXPECT_EQ(during.toStdString(), "Update in progress, please wait..");
    EXPECT_EQ(maximum, (big.size() + 1023) / 1024);
    EXPECT_EQ(value, 1024);
    EXPECT_EQ(format, QStringLiteral("%1 of %2").arg(QLocale().formattedDataSize(1 << 20),
                                                      QLocale().formattedDataSize(big.size())));
    EXPECT_TRUE(cancelEnabled);
    EXPECT_FALSE(closeEnabled);
    EXPECT_EQ(update.LblUpdate->text().toStdString(), "Update cancelled; nothing was changed");
    EXPECT_FALSE(update.cmdCancel->isEnabled());
    EXPECT_FALSE(UpdateDone);
    ExpectUntouched("cancelled");
}

TEST_F(RunUpdateTest, UpdateWindowSaysWhyItFailed) {
    Publish("2.99");
    ServeUpdate(fresh, Sign(key, fresh, "Tirvolo 2.20"));
    FrmUpdate update(nullptr, 299);
    update.SetTarget(exe, key.Key());
    QTimer closer;
    QString shown;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!update.cmdClose->isEnabled()) return;
        shown = update.LblUpdate->text();
        update.cmdClose->click();
    });
    closer.start(20);
    update.exec();
    EXPECT_EQ(shown.toStdString(), "Tirvolo update has failed\nThe downloaded update is version 2.20, not the 2.99 offered; "
                     "nothing was changed");
}

// ---- From the version label --------------------------------------------------------

// Closes the modal windows as a user would: the About window at once, the
// update window once its Close button is enabled. Records their names.
class ModalCloser {
public:
    ModalCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            if (seen.empty() || seen.back() != modal->objectName()) seen.push_back(modal->objectName());
            if (modal->objectName() == QLatin1String("frmAbout")) {
                static_cast<QDialog*>(modal)->reject();
            } else if (auto* close = modal->findChild<QPushButton*>(QStringLiteral("cmdClose"))) {
                if (close->isEnabled()) {
                    failText = modal->findChild<QLabel*>(QStringLiteral("LblUpdate"))->text();
                    close->click();
                }
            }
        });
        timer_.start(20);
    }
    QStringList seen;
    QString failText;

private:
    QTimer timer_;
};

TEST_F(UpdateTest, AnAcceptedUpdateIsActedOnOnce) {
    UpdateRequested = true;  // accepted in the About window
    ModalCloser closer;
    ShowAboutAndUpdate(nullptr);
    EXPECT_EQ(closer.seen, QStringList({"frmAbout", "frmUpdate"}));
    EXPECT_TRUE(closer.failText.startsWith("Tirvolo update has failed\n")) << closer.failText.toStdString();
    EXPECT_FALSE(UpdateRequested);
    EXPECT_FALSE(UpdateDone);
    const size_t requests = server.Requests().size();
    ShowAboutAndUpdate(nullptr);
    EXPECT_EQ(closer.seen, QStringList({"frmAbout", "frmUpdate", "frmAbout"}))
        << "opening and closing the About window again starts no download";
    EXPECT_EQ(server.Requests().size(), requests);
}

}  // namespace
