// The help pages: F1 in every menu window, in the main menu and in the search
// window, and the About window's Help button open the right page of the help
// folder beside the program in the browser; each window's page describes the
// boxes and frames the window shows; the pages link to each other and to
// nothing that is missing.
#include "app/help.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <set>

#include "app/about_window.h"
#include "app/frmmenu.h"
#include "app/globals.h"
#include "calculators/window_registry.h"
#include "navdb/frmimport.h"
#include "support/net_fakes.h"
#include "support/shell_fakes.h"
#include "support/window_fixture.h"

namespace tirvolo {
namespace {

using namespace tirvolo::testing;

// The folder beside the program that the build fills from data/help.
const QString kBuiltDataDir = QStringLiteral(TIRVOLO_BUILT_DATA_DIR "/");

QString PageAddress(const QString& page, const QString& fragment = QString()) {
    QUrl url = QUrl::fromLocalFile(kBuiltDataDir + QStringLiteral("help/") + page);
    if (!fragment.isEmpty()) url.setFragment(fragment);
    return url.toString();
}

// The text a reader sees on a page, with runs of white space as one space.
QString PageText(const QString& page) {
    QFile file(kBuiltDataDir + QStringLiteral("help/") + page);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(file.readAll()));
    return doc.toPlainText().simplified();
}

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        DataPath = kBuiltDataDir;
        SetMessageBoxes(&messages);
    }
    void TearDown() override {
        SetMessageBoxes(nullptr);
        DataPath.clear();
    }
    FakeBrowser browser;
    RecordingMessageBoxes messages;
};

TEST(HelpPageNames, ComeFromTheWindowCaption) {
    EXPECT_EQ(HelpPageForTitle(QStringLiteral("Atmosphere data")), QStringLiteral("atmosphere-data.html"));
    EXPECT_EQ(HelpPageForTitle(QStringLiteral("Point from track-distance")),
              QStringLiteral("point-from-track-distance.html"));
    EXPECT_EQ(HelpPageForTitle(QStringLiteral("  Odd -- (caption) 2 ")), QStringLiteral("odd-caption-2.html"));
}

// F1 wherever the focus is in a menu window opens that window's page, and the
// page names the window and every caption and frame it shows at load.
TEST_F(HelpTest, F1InEveryMenuWindowOpensItsPage) {
    QObject owner;
    const auto forms = CreateCalcForms(&owner);
    std::set<QString> pages;
    for (CalcForm* form : forms) {
        ASSERT_NE(form, nullptr);
        SCOPED_TRACE(form->Title().toStdString());
        form->Show();
        QWidget* window = form->Window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        browser.opened.clear();
        QTest::keyClick(target, Qt::Key_F1);
        const QString page = HelpPageForTitle(form->Title());
        pages.insert(page);
        ASSERT_EQ(browser.opened.size(), 1u);
        EXPECT_EQ(browser.opened[0], PageAddress(page));
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(QFileInfo(QUrl(browser.opened[0]).toLocalFile()).isFile());

        const QString text = PageText(page);
        EXPECT_TRUE(text.contains(form->Title())) << "the page names its window";
        static const QRegularExpression caption(QStringLiteral("^[lL]bldata\\d+$"));
        for (QLabel* label : window->findChildren<QLabel*>(caption)) {
            const QString shown = label->text().simplified();
            if (shown.isEmpty()) continue;
            EXPECT_TRUE(text.contains(shown)) << "box caption " << shown.toStdString();
        }
        for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
            const QString shown = frame->title().simplified();
            if (shown.isEmpty()) continue;
            EXPECT_TRUE(text.contains(shown)) << "frame " << shown.toStdString();
        }
        EXPECT_TRUE(text.contains(QStringLiteral("Example"))) << "a worked example";
        EXPECT_TRUE(text.contains(QStringLiteral("Limits"))) << "the limits of the method";
        form->Unload();
    }
    EXPECT_EQ(pages.size(), static_cast<size_t>(kMenuEntries)) << "one page per window";
}

TEST_F(HelpTest, F1InTheMainMenuOpensGettingStarted) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SettingsDir = dir.path() + QStringLiteral("/");
    FakeCursorWindows cursor;
    FreeInstance instance;
    SetCursorWindows(&cursor);
    SetInstanceGuard(&instance);
    {
        FrmMenu menu;
        menu.SetFormFactory([](QObject*) { return std::array<CalcForm*, kMenuEntries>{}; });
        ASSERT_TRUE(menu.Form_Load());
        menu.Tirvolo_Timer->stop();
        DataPath = kBuiltDataDir;  // the start set it to the test program's folder
        menu.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        QTest::keyClick(&menu, Qt::Key_F1);
        ASSERT_EQ(browser.opened.size(), 1u);
        EXPECT_EQ(browser.opened[0], PageAddress(QStringLiteral("getting-started.html")));
        menu.close();
    }
    SetCursorWindows(nullptr);
    SetInstanceGuard(nullptr);
    SettingsDir.clear();
}

TEST_F(HelpTest, TheAboutWindowHasAHelpButtonAndF1) {
    FrmAbout about(nullptr);
    ASSERT_NE(about.CmdHelp, nullptr);
    EXPECT_EQ(about.CmdHelp->text(), QStringLiteral("Help"));
    QTest::mouseClick(about.CmdHelp, Qt::LeftButton);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QTest::keyClick(&about, Qt::Key_F1);
    ASSERT_EQ(browser.opened.size(), 2u);
    EXPECT_EQ(browser.opened[0], PageAddress(QStringLiteral("getting-started.html")));
    EXPECT_EQ(browser.opened[1], browser.opened[0]);
}

TEST_F(HelpTest, F1InTheSearchWindowOpensTheDatabasePart) {
    FrmImport search;
    search.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&search));
    QTest::keyClick(search.inICAO, Qt::Key_F1);
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], PageAddress(QStringLiteral("getting-started.html"), QStringLiteral("database")));
    EXPECT_TRUE(PageText(QStringLiteral("getting-started.html")).contains(QStringLiteral("The waypoint database")));
    EXPECT_EQ(search.inICAO->text(), QString()) << "F1 types nothing";
}

// A program without its help folder says so instead of opening a dead address.
TEST_F(HelpTest, AMissingPageIsReportedAndNothingOpens) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    DataPath = empty.path() + QStringLiteral("/");
    EXPECT_FALSE(OpenHelpPage(QStringLiteral("atmosphere-data.html")));
    EXPECT_TRUE(browser.opened.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(empty.path() + QStringLiteral("/help/atmosphere-data.html")));
}

class FailingBrowser : public BrowserService {
public:
    FailingBrowser() { SetBrowser(this); }
    ~FailingBrowser() override { SetBrowser(nullptr); }
    bool OpenUrl(const QString&) override { return false; }
};

TEST_F(HelpTest, ABrowserThatCannotStartIsReported) {
    FailingBrowser failing;
    EXPECT_FALSE(OpenHelpPage(QStringLiteral("getting-started.html")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("The browser could not be started")));
}

// Every page is reachable from "Getting started", and every local link of
// every page names a page that is there (and an anchor that exists in it).
TEST_F(HelpTest, PagesLinkToPagesThatExist) {
    const QDir help(kBuiltDataDir + QStringLiteral("help"));
    const QStringList pages = help.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_EQ(pages.size(), kMenuEntries + 1);
    static const QRegularExpression href(QStringLiteral("href=\"([^\"#:]*)(?:#([^\"]*))?\""));
    std::set<QString> linkedFromStart;
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        QFile file(help.filePath(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        for (auto it = href.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            const QString target = m.captured(1).isEmpty() ? page : m.captured(1);
            ASSERT_TRUE(help.exists(target)) << "link to " << target.toStdString();
            if (page == QStringLiteral("getting-started.html")) linkedFromStart.insert(target);
            if (!m.captured(2).isEmpty()) {
                QFile linked(help.filePath(target));
                ASSERT_TRUE(linked.open(QIODevice::ReadOnly));
                EXPECT_TRUE(QString::fromUtf8(linked.readAll())
                                .contains(QStringLiteral("id=\"%1\"").arg(m.captured(2))))
                    << "anchor " << m.captured(2).toStdString() << " in " << target.toStdString();
            }
        }
    }
    for (const QString& page : pages) {
        if (page == QStringLiteral("getting-started.html")) continue;
        EXPECT_TRUE(linkedFromStart.count(page)) << page.toStdString() << " not linked from Getting started";
    }
}

}  // namespace
}  // namespace tirvolo
