// The self-update on a real desktop, end to end: the real program, built with
// the test's own key (tirvolo-testkey, from tests/e2e/update-key), runs from a
// folder of the test's own; the real program file (tirvolo) is published by
// scripts/publish-update.sh to a local server on 127.0.0.1; the update is
// asked for and accepted through the program's windows with XTest input
// events (the version label, "Check for update", Yes, Close).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <optional>
#include <string>

#include "support/http_test_server.h"
#include "update/update.h"

// Last: it brings Xlib's macros.
#include "e2e/desktop.h"

namespace {

using namespace tirvolo::desktop;
using tirvolo::testing::HttpTestServer;
using tirvolo::testing::HttpTestServerThread;

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The main window at (300, 200) px, no automatic check.
constexpr int kMenuLeft = 300, kMenuTop = 200;
// The version label's centre in the main window's client area: frame
// "FrameVersion" at (60, 6340) twips, 1340 x 600.
const QPoint kVersionLabel((60 + 1340 / 2) / 15, (6340 + 600 / 2) / 15);

class UpdateDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        ASSERT_TRUE(server_->Listening());
        QString why;
        ASSERT_TRUE(desktop_.Start(&why)) << why.toStdString();
        ASSERT_TRUE(QDir().mkpath(InstallDir()));
        exe_ = InstallDir() + QStringLiteral("/tirvolo");
        ASSERT_TRUE(QFile::copy(QStringLiteral(TIRVOLO_TESTKEY_PROGRAM), exe_));
        QFile::setPermissions(exe_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                        QFileDevice::ReadOther | QFileDevice::ExeOther);
        original_ = ReadAll(exe_);
        ASSERT_GT(original_.size(), 1 << 20);
        WriteSettings();
    }

    void TearDown() override {
        for (QProcess* p : programs_) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
            delete p;
        }
        programs_.clear();
    }

    QString InstallDir() const { return home_.filePath(QStringLiteral("install")); }
    QString InInstall(const char* name) const { return InstallDir() + u'/' + QLatin1String(name); }
    QString Site() const { return home_.filePath(QStringLiteral("site")); }
    QStringList InstallFiles() const {
        return QDir(InstallDir()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    void WriteSettings() {
        const QString dir = home_.filePath(QStringLiteral("settings"));
        QDir().mkpath(dir);
        QFile file(dir + QStringLiteral("/Tirvolo.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[Options]\r\nSynchronize=1\r\nRemindPosition=1\r\nAutoUpdateCheck=0\r\n"
                                  "[WinPos]\r\nIniTop=%1\r\nIniLeft=%2\r\n")
                       .arg(kMenuTop * 15)
                       .arg(kMenuLeft * 15)
                       .toLatin1());
    }

    // The real program published as this version, with the publisher's script.
    void Publish(const char* version) {
        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TIRVOLO_VERSION"), QLatin1String(version));
        script.setProcessEnvironment(env);
        script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        script.start(QStringLiteral("bash"),
                     {QStringLiteral(TIRVOLO_SOURCE_DIR "/scripts/publish-update.sh"), QStringLiteral(TIRVOLO_PROGRAM),
                      QStringLiteral(TIRVOLO_SOURCE_DIR "/tests/e2e/update-key/tirvolo-test.key"), Site()});
        ASSERT_TRUE(script.waitForFinished(60000));
        ASSERT_EQ(script.exitCode(), 0) << "minisign must be installed";
        published_ = ReadAll(Site() + QStringLiteral("/Tirvolo.new"));
        ASSERT_EQ(published_, ReadAll(QStringLiteral(TIRVOLO_PROGRAM)));
        ASSERT_NE(published_, original_);
        server_->Serve("/release/TirvoloVerInfo.txt", ReadAll(Site() + QStringLiteral("/TirvoloVerInfo.txt")));
        server_->Serve("/release/Tirvolo.new", published_);
        server_->Serve("/release/Tirvolo.new.minisig", ReadAll(Site() + QStringLiteral("/Tirvolo.new.minisig")));
    }

    QProcess* Start(const QString& program) {
        auto* p = new QProcess;
        programs_.push_back(p);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), desktop_.DisplayName());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("TIRVOLO_SETTINGS_DIR"), home_.filePath(QStringLiteral("settings")));
        env.insert(QStringLiteral("TIRVOLO_UPDATE_URL"), server_->Url(QStringLiteral("/release")));
        const QString runtime = home_.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("HOME"), home_.path());
        for (const char* proxy : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy"})
            env.remove(QLatin1String(proxy));
        p->setProcessEnvironment(env);
        p->setProgram(program);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start();
        EXPECT_TRUE(p->waitForStarted(5000));
        return p;
    }

    // A viewable window of the process with this title, other than skip.
    std::optional<Window> WaitWindow(const std::string& title, long pid, Window skip = 0, int timeoutMs = 10000) {
        std::optional<Window> found;
        WaitFor([&] {
            for (Window w : desktop_.Clients())
                if (w != skip && desktop_.Pid(w) == pid && desktop_.Title(w) == title && desktop_.Viewable(w))
                    found = w;
            return found.has_value();
        }, timeoutMs);
        return found;
    }

    Window WaitMenu(QProcess* p) {
        const std::optional<Window> menu = WaitWindow("Tirvolo", p->processId(), 0, 15000);
        EXPECT_TRUE(menu) << "no main window";
        if (!menu) return 0;
        SettleOn(*menu);
        return *menu;
    }

    QRect SettleOn(Window w) { return desktop_.Settle(w); }

    void Press(Window w, KeySym key) {
        desktop_.Activate(w);
        Pause(200);
        desktop_.Key(key);
    }

    // The version label, "Check for update", and Yes in the offer: returns
    // the update window. The offer must be centred on the main window.
    std::optional<Window> AskAndAccept(Window menu, long pid) {
        desktop_.Click(desktop_.ClientOrigin(menu) + kVersionLabel);
        const std::optional<Window> about = WaitWindow("About Tirvolo", pid);
        EXPECT_TRUE(about) << "no About window from the version label";
        if (!about) return std::nullopt;
        SettleOn(*about);
        Press(*about, XK_Return);  // "Check for update" has the focus
        const std::optional<Window> offer = WaitWindow("Tirvolo", pid, menu);
        EXPECT_TRUE(offer) << "no offer";
        if (!offer) return std::nullopt;
        const QRect box = SettleOn(*offer), main = desktop_.Frame(menu);
        EXPECT_LE(std::abs(box.center().x() - main.center().x()), 20) << "the offer centred on the main window";
        EXPECT_LE(std::abs(box.center().y() - main.center().y()), 20) << "the offer centred on the main window";
        desktop_.SaveScreenshot(QStringLiteral(TIRVOLO_SCREENSHOT_DIR "/update-offer.png"));
        Press(*offer, XK_Return);  // Yes is the default
        const std::optional<Window> update = WaitWindow("Tirvolo Update", pid);
        EXPECT_TRUE(update) << "no update window after Yes";
        return update;
    }

    QTemporaryDir home_;
    HttpTestServerThread server_;
    Desktop desktop_;
    std::vector<QProcess*> programs_;
    QString exe_;
    QByteArray original_, published_;
};

TEST_F(UpdateDesktopTest, RealSizeProgramInstallsAndTheNewProgramStarts) {
    Publish("2.33");
    QProcess* p = Start(exe_);
    const Window menu = WaitMenu(p);
    ASSERT_NE(menu, 0u);
    const std::optional<Window> update = AskAndAccept(menu, p->processId());
    ASSERT_TRUE(update);
    ASSERT_TRUE(WaitFor([&] { return QFileInfo(exe_).size() == published_.size() && ReadAll(exe_) == published_; },
                        60000))
        << "the executable is replaced by the published file";
    EXPECT_EQ(ReadAll(InInstall("Tirvolo.bak")), original_) << "the previous program kept";
    EXPECT_EQ(server_->RequestsFor("/release/Tirvolo.new.minisig"), 1);
    Pause(500);
    desktop_.SaveScreenshot(QStringLiteral(TIRVOLO_SCREENSHOT_DIR "/update-completed.png"));
    Press(*update, XK_Return);  // Close: the program ends
    ASSERT_TRUE(p->waitForFinished(15000)) << "the program ends after an installed update";
    EXPECT_EQ(p->exitCode(), 0);
    EXPECT_EQ(ReadAll(exe_), published_) << "byte for byte the published program";
    EXPECT_EQ(InstallFiles(), QStringList({"Tirvolo.bak", "tirvolo"}));

    // The new program starts, and removes the backup.
    QProcess* next = Start(exe_);
    ASSERT_NE(WaitMenu(next), 0u) << "the new program shows its main window";
    EXPECT_TRUE(WaitFor([&] { return !QFileInfo::exists(InInstall("Tirvolo.bak")); }));
    EXPECT_EQ(InstallFiles(), QStringList({"tirvolo"}));
}

TEST_F(UpdateDesktopTest, OlderSignedReleaseUnderANewerVersionFileIsRefused) {
    Publish("2.20");
    server_->Serve("/release/TirvoloVerInfo.txt", "2.99");
    QProcess* p = Start(exe_);
    const Window menu = WaitMenu(p);
    ASSERT_NE(menu, 0u);
    const std::optional<Window> update = AskAndAccept(menu, p->processId());
    ASSERT_TRUE(update);
    ASSERT_TRUE(WaitFor([&] { return server_->RequestsFor("/release/Tirvolo.new.minisig") == 1; }, 60000));
    ASSERT_TRUE(WaitFor([&] { return InstallFiles() == QStringList({"tirvolo"}); }, 10000))
        << "the downloaded files are removed";
    Pause(500);
    desktop_.SaveScreenshot(QStringLiteral(TIRVOLO_SCREENSHOT_DIR "/update-rollback-refused.png"));
    EXPECT_EQ(ReadAll(exe_), original_) << "the executable is unchanged";
    Press(*update, XK_Return);  // Close, enabled once the refusal is shown
    EXPECT_TRUE(WaitFor([&] { return !desktop_.Viewable(*update); })) << "the update window closes";
    Pause(500);
    EXPECT_EQ(p->state(), QProcess::Running) << "a refused update does not end the program";
    EXPECT_TRUE(desktop_.Viewable(menu));
    EXPECT_EQ(ReadAll(exe_), original_);
}

TEST_F(UpdateDesktopTest, FileLargerThanAnyProgramIsRefusedWithoutFillingTheDisk) {
    Publish("2.33");
    HttpTestServer::Answer huge{200, published_.left(4096), HttpTestServer::Mode::Normal, {}};
    huge.generatedBytes = tirvolo::kMaxUpdateBytes + 1;
    server_->Serve("/release/Tirvolo.new", huge);
    QProcess* p = Start(exe_);
    const Window menu = WaitMenu(p);
    ASSERT_NE(menu, 0u);
    const std::optional<Window> update = AskAndAccept(menu, p->processId());
    ASSERT_TRUE(update);
    ASSERT_TRUE(WaitFor([&] { return server_->RequestsFor("/release/Tirvolo.new") == 1; }, 10000));
    Pause(1500);
    desktop_.SaveScreenshot(QStringLiteral(TIRVOLO_SCREENSHOT_DIR "/update-too-large.png"));
    EXPECT_LT(server_->BytesSentFor("/release/Tirvolo.new"), qint64(32) << 20)
        << "refused on its announced length, not after downloading it";
    EXPECT_EQ(server_->RequestsFor("/release/Tirvolo.new.minisig"), 0);
    EXPECT_EQ(InstallFiles(), QStringList({"tirvolo"})) << "nothing written beside the program";
    EXPECT_EQ(ReadAll(exe_), original_);
    Press(*update, XK_Return);
    EXPECT_TRUE(WaitFor([&] { return !desktop_.Viewable(*update); })) << "the update window closes";
    EXPECT_EQ(p->state(), QProcess::Running);
}

TEST_F(UpdateDesktopTest, ProgramKilledDuringTheDownloadLeavesTheOldOneRunnable) {
    Publish("2.33");
    HttpTestServer::Answer slow{200, published_, HttpTestServer::Mode::StallMidBody, {}};
    slow.stallAfter = published_.size() / 3;
    server_->Serve("/release/Tirvolo.new", slow);
    QProcess* p = Start(exe_);
    const Window menu = WaitMenu(p);
    ASSERT_NE(menu, 0u);
    const std::optional<Window> update = AskAndAccept(menu, p->processId());
    ASSERT_TRUE(update);
    ASSERT_TRUE(WaitFor([&] { return server_->BytesSentFor("/release/Tirvolo.new") >= slow.stallAfter; }, 30000));
    Pause(1000);  // the program writes what it received
    desktop_.SaveScreenshot(QStringLiteral(TIRVOLO_SCREENSHOT_DIR "/update-progress.png"));
    p->kill();
    ASSERT_TRUE(p->waitForFinished(10000));
    EXPECT_EQ(ReadAll(exe_), original_) << "the executable is unchanged";
    EXPECT_EQ(InstallFiles(), QStringList({"tirvolo"})) << "no partial file left under any name";
    QProcess* again = Start(exe_);
    EXPECT_NE(WaitMenu(again), 0u) << "the old program starts again";
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
