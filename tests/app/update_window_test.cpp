// The version check of the About window and of the first timer tick, and the
// update run end to end, against a web server on 127.0.0.1.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>

#include "app/about_window.h"
#include "app/globals.h"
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
                      CheckCase{nullptr, "Unable to retrieve version data"},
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
    EXPECT_EQ(about.LblUpdate->text(), "Unable to retrieve version data");
    EXPECT_TRUE(server.Requests().empty());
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
    std::string Sign(const TestKey& k, const QByteArray& bytes) {
        return k.Sign(bytes.toStdString());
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
    ASSERT_TRUE(RunUpdateWith(exe, key.Key()));
    EXPECT_EQ(FileBytes(exe), fresh);
    EXPECT_EQ(FileBytes(folder.filePath(QStringLiteral("Tirvolo.bak"))), original);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Tirvolo.new"))));
}

TEST_F(RunUpdateTest, EveryBadCaseLeavesTheExecutable) {
    const TestKey other;
    QByteArray flipped = fresh;
    flipped[200] = static_cast<char>(flipped[200] ^ 1);
    ServeUpdate(fresh, "");
    EXPECT_FALSE(RunUpdateWith(exe, key.Key()));
    ExpectUntouched("no signature on the server");

    ServeUpdate(fresh, Sign(other, fresh));
    EXPECT_FALSE(RunUpdateWith(exe, key.Key()));
    ExpectUntouched("wrong key");

    ServeUpdate(flipped, Sign(key, fresh));
    EXPECT_FALSE(RunUpdateWith(exe, key.Key()));
    ExpectUntouched("one flipped byte");

    server.Serve("/release/Tirvolo.new",
                 HttpTestServer::Answer{200, fresh, HttpTestServer::Mode::CloseMidBody, {}});
    EXPECT_FALSE(RunUpdateWith(exe, key.Key()));
    ExpectUntouched("truncated download");

    server.Serve("/release/Tirvolo.new", QByteArray("server error"), 500);
    EXPECT_FALSE(RunUpdateWith(exe, key.Key()));
    ExpectUntouched("server error");

    EXPECT_FALSE(RunUpdateWith(exe, std::nullopt));
    ExpectUntouched("no trusted key built in");
}

TEST_F(RunUpdateTest, NoServerConfiguredDownloadsNothing) {
    qputenv("TIRVOLO_UPDATE_URL", "");
    EXPECT_FALSE(RunUpdateWith(exe, key.Key()));
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(FileBytes(exe), original);
}

TEST_F(RunUpdateTest, ReadOnlyFolderIsRefusedBeforeDownloading) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    ServeUpdate(fresh, Sign(key, fresh));
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(RunUpdateWith(exe, key.Key()));
    QFile::setPermissions(folder.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(FileBytes(exe), original);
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
    EXPECT_EQ(closer.failText, "Tirvolo update has failed");
    EXPECT_FALSE(UpdateRequested);
    EXPECT_FALSE(UpdateDone);
    const size_t requests = server.Requests().size();
    ShowAboutAndUpdate(nullptr);
    EXPECT_EQ(closer.seen, QStringList({"frmAbout", "frmUpdate", "frmAbout"}))
        << "opening and closing the About window again starts no download";
    EXPECT_EQ(server.Requests().size(), requests);
}

}  // namespace
