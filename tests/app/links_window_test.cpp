// "Aviation data links" on real widgets, with the online test, the browser and
// the message box replaced by the test.
#include "calculators/links_window.h"

#include <QApplication>
#include <QLayout>
#include <QClipboard>
#include <QMessageBox>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "app/conventions.h"
#include "app/settings.h"
#include "app/links.h"
#include "support/net_fakes.h"
#include "support/shell_fakes.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

const QStringList kDefaultTitles = {
    "Abbreviations and acronyms", "Aircraft information database", "Aircraft information for ATC",
    "AIS sites (world wide)", "Aviation weather maps", "CFMU Network Operations", "European AIS database",
    "FAA type certificate data", "ICAO aircraft type designators", "ICAO registration prefixes",
    "ICAO/IATA airport codes", "ISO country codes", "World time server", "World time zone map"};

std::string Join(const QStringList& list) { return list.join(" | ").toStdString(); }

// Answers every message box as the test says and keeps what was shown.
class AnsweringMessageBoxes : public MessageBoxService {
public:
    AnsweringMessageBoxes() { SetMessageBoxes(this); }
    ~AnsweringMessageBoxes() override { SetMessageBoxes(nullptr); }
    MessageAnswer answer = MessageAnswer::No;
    std::vector<Message> shown;
    MessageAnswer Show(const QString& text, const QString& title, MessageIcon icon,
                       MessageButtons buttons) override {
        shown.push_back({text, title, icon, buttons});
        return answer;
    }
};

class LinksWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        SetDefaultLinks();
        RestoreDefaultLinks();
        Open();
    }
    void Open() {
        form.SetHost(&host);
        form.Show();
        w = form.Window();
        ASSERT_NE(w, nullptr);
    }
    QStringList Titles() {
        QStringList titles;
        auto* list = Child<QListWidget>(w, "ListLinks");
        for (int i = 0; i < list->count(); ++i) titles << list->item(i)->text();
        return titles;
    }
    QPushButton* Button(const QString& name) { return Child<QPushButton>(w, name); }
    bool Enabled(const QString& name) { return Button(name)->isEnabled(); }
    QLineEdit* Box(const QString& name) { return Child<QLineEdit>(w, name); }
    void Select(int row) { Child<QListWidget>(w, "ListLinks")->setCurrentRow(row); }
    // Add (index 0) or Edit (2), type a title and an address, Save.
    void Enter(int button, const QString& title, const QString& address) {
        Click(w, QString("cmdEditLink%1").arg(button));
        Type(w, "TitleBox", title);
        Type(w, "LinkBox", address);
        Click(w, "cmdEditLink4");
    }
    void DoubleClickRow(int row) {
        auto* list = Child<QListWidget>(w, "ListLinks");
        const QRect r = list->visualItemRect(list->item(row));
        // A double click as the system delivers it: press, release, double-click, release.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }

    FakeOnline online{true};
    FakeBrowser browser;
    AnsweringMessageBoxes boxes;
    FakeHost host;
    LinksWindow form;
    QWidget* w = nullptr;
};

const QColor kGrey(224, 224, 224);
const QColor kWhite(255, 255, 255);

TEST_F(LinksWindowTest, OpensWithTheDefaultListAndTheEditorLocked) {
    EXPECT_EQ(w->windowTitle(), "Aviation data links");
    EXPECT_EQ(Join(Titles()), Join(kDefaultTitles));
    EXPECT_EQ(Child<QListWidget>(w, "ListLinks")->currentRow(), 0);
    EXPECT_EQ(Box("TitleBox")->text(), "Abbreviations and acronyms");
    EXPECT_EQ(Box("LinkBox")->text(), Settings.LinkURL[0]);
    EXPECT_TRUE(Box("TitleBox")->isReadOnly());
    EXPECT_TRUE(Box("LinkBox")->isReadOnly());
    EXPECT_EQ(BackColor(Box("TitleBox")), kGrey);
    EXPECT_EQ(Box("TitleBox")->maxLength(), 32);
    EXPECT_EQ(Child<QGroupBox>(w, "FrameLink")->title(), "Link editor");
    EXPECT_EQ(Text(w, "Label1"), "Title");
    EXPECT_EQ(Text(w, "Label2"), "Link");
    EXPECT_EQ(Text(w, "lblhelp"), "Use editor below to customize your aviation data links");
    const char* captions[6] = {"Add", "Delete", "Edit", "Restore", "Save", "Cancel"};
    const char* tips[4] = {"Add a new data link", "Delete selected data link", "Edit selected data link",
                           "Restore default program links"};
    for (int i = 0; i < 6; ++i) {
        const QString name = QString("cmdEditLink%1").arg(i);
        EXPECT_EQ(Button(name)->text(), captions[i]);
        if (i < 4) {
            EXPECT_EQ(Button(name)->toolTip(), tips[i]);
        }
        EXPECT_EQ(Enabled(name), i < 4) << i;
    }
    EXPECT_EQ(form.AddMode, -1);
    EXPECT_EQ(Button("cmdConnect")->text(), "Connect");
    EXPECT_EQ(BackColor(Button("cmdConnect")), QColor(192, 255, 192));
    EXPECT_TRUE(Enabled("cmdConnect"));
    auto* timer = w->findChild<QTimer*>("CxTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
}

TEST_F(LinksWindowTest, EveryDefaultAddressIsHttps) {
    for (int i = 0; i < 14; ++i) {
        EXPECT_TRUE(DefaultLinkURL[i].startsWith("https://")) << i;
        EXPECT_TRUE(LinkAddressAllowed(DefaultLinkURL[i])) << i;
    }
}

TEST_F(LinksWindowTest, SelectingATitleShowsItInTheEditor) {
    Select(8);
    EXPECT_EQ(Box("TitleBox")->text(), "ICAO aircraft type designators");
    EXPECT_EQ(Box("LinkBox")->text(), Settings.LinkURL[8]);
}

TEST_F(LinksWindowTest, AddPlacesTitlesWithoutRegardToCase) {
    Click(w, "cmdEditLink0");
    EXPECT_EQ(form.AddMode, 1);
    EXPECT_EQ(Box("TitleBox")->text(), "");
    EXPECT_FALSE(Box("TitleBox")->isReadOnly());
    EXPECT_EQ(BackColor(Box("LinkBox")), kWhite);
    EXPECT_EQ(w->focusWidget(), Box("TitleBox"));
    EXPECT_TRUE(Enabled("cmdEditLink4"));
    EXPECT_FALSE(Enabled("cmdEditLink0"));
    EXPECT_FALSE(Child<QListWidget>(w, "ListLinks")->isEnabled());
    EXPECT_FALSE(Enabled("cmdConnect"));
    Type(w, "TitleBox", "zulu");
    Type(w, "LinkBox", "https://zulu.example/");
    Click(w, "cmdEditLink4");
    EXPECT_EQ(Titles().size(), 15);
    EXPECT_EQ(Titles().last(), "zulu");
    EXPECT_EQ(Settings.LinkURL[14], "https://zulu.example/");
    EXPECT_EQ(form.AddMode, -1);
    EXPECT_TRUE(Box("TitleBox")->isReadOnly());
    EXPECT_FALSE(Enabled("cmdEditLink0"));  // 15 links
    Select(14);
    Click(w, "cmdEditLink1");
    // "abacus" sorts before "Abbreviations and acronyms", whatever the case.
    Enter(0, "abacus", "http://abacus.example/");
    EXPECT_EQ(Titles().first(), "abacus");
    EXPECT_EQ(Join(Titles().mid(1)), Join(kDefaultTitles));
}

TEST_F(LinksWindowTest, TitleOfSpacesIsIgnoredAndSurroundingSpacesAreTrimmed) {
    Select(2);
    Enter(2, "   ", "https://other.example/");
    EXPECT_EQ(Join(Titles()), Join(kDefaultTitles));
    EXPECT_EQ(Box("TitleBox")->text(), "Aircraft information for ATC");
    EXPECT_EQ(Box("LinkBox")->text(), DefaultLinkURL[2]);
    EXPECT_TRUE(Box("TitleBox")->isReadOnly());
    Enter(0, "  Notams  ", "  https://notam.example/  ");
    EXPECT_TRUE(Titles().contains("Notams"));
    const int i = Titles().indexOf("Notams");
    EXPECT_EQ(Settings.LinkTitle[i], "Notams");
    EXPECT_EQ(Settings.LinkURL[i], "https://notam.example/");
}

TEST_F(LinksWindowTest, EditReplacesTheSelectedEntry) {
    Select(12);  // World time server
    Enter(2, "Clock", "https://clock.example/");
    QStringList expected = kDefaultTitles;
    expected.removeAt(12);
    expected.insert(6, "Clock");  // after "CFMU Network Operations"
    EXPECT_EQ(Join(Titles()), Join(expected));
    EXPECT_EQ(Settings.LinkURL[6], "https://clock.example/");
    EXPECT_EQ(Settings.LinkCount, 14);
}

TEST_F(LinksWindowTest, CancelGivesBackTheSelectedEntry) {
    Select(4);
    Click(w, "cmdEditLink2");
    EXPECT_EQ(form.AddMode, 0);
    Type(w, "TitleBox", "changed");
    Type(w, "LinkBox", "https://changed.example/");
    Click(w, "cmdEditLink5");
    EXPECT_EQ(Box("TitleBox")->text(), "Aviation weather maps");
    EXPECT_EQ(Box("LinkBox")->text(), DefaultLinkURL[4]);
    EXPECT_EQ(Join(Titles()), Join(kDefaultTitles));
    EXPECT_EQ(form.AddMode, -1);
    EXPECT_TRUE(Enabled("cmdEditLink0"));
    EXPECT_TRUE(Enabled("cmdConnect"));
}

TEST_F(LinksWindowTest, FifteenLinksDisableAddAndDeletingOneEnablesIt) {
    Enter(0, "Fifteenth", "https://15.example/");
    EXPECT_EQ(Settings.LinkCount, 15);
    EXPECT_FALSE(Enabled("cmdEditLink0"));
    Click(w, "cmdEditLink1");  // the first entry is selected
    EXPECT_EQ(Settings.LinkCount, 14);
    EXPECT_TRUE(Enabled("cmdEditLink0"));
    EXPECT_FALSE(Titles().contains("Abbreviations and acronyms"));
}

TEST_F(LinksWindowTest, LastLinkCannotBeDeletedAlsoAfterEditAndCancel) {
    while (Settings.LinkCount > 1) Click(w, "cmdEditLink1");
    EXPECT_EQ(Join(Titles()), "World time zone map");
    EXPECT_FALSE(Enabled("cmdEditLink1"));
    Click(w, "cmdEditLink2");
    Click(w, "cmdEditLink5");
    EXPECT_FALSE(Enabled("cmdEditLink1"));
    EXPECT_TRUE(Enabled("cmdEditLink0"));
    // Reopened, the window still refuses to delete it.
    form.Unload();
    Open();
    EXPECT_FALSE(Enabled("cmdEditLink1"));
}

TEST_F(LinksWindowTest, RestoreAsksWithNoAsDefaultAndNoChangesNothing) {
    Click(w, "cmdEditLink1");
    const QStringList afterDelete = Titles();
    boxes.answer = MessageAnswer::No;
    Click(w, "cmdEditLink3");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "This will reset your link list to default program values - Continue ?");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::YesNoDefaultNo);
    EXPECT_EQ(Join(Titles()), Join(afterDelete));
    boxes.answer = MessageAnswer::Yes;
    Click(w, "cmdEditLink3");
    EXPECT_EQ(Join(Titles()), Join(kDefaultTitles));
    EXPECT_EQ(Settings.LinkCount, 14);
    EXPECT_TRUE(Enabled("cmdEditLink0"));
    EXPECT_TRUE(Enabled("cmdEditLink1"));
}

TEST_F(LinksWindowTest, ConnectAndDoubleClickOpenTheSelectedAddress) {
    Select(6);
    Click(w, "cmdConnect");
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], DefaultLinkURL[6]);
    DoubleClickRow(3);
    ASSERT_EQ(browser.opened.size(), 2u);
    EXPECT_EQ(browser.opened[1], DefaultLinkURL[3]);
}

TEST_F(LinksWindowTest, OfflineDisablesConnectAndDoubleClick) {
    online.online = false;
    form.UpdateConnectButton();  // what every tick of CxTimer runs
    EXPECT_EQ(Button("cmdConnect")->text(), "[No Internet connection]");
    EXPECT_EQ(BackColor(Button("cmdConnect")), QColor(255, 224, 224));
    EXPECT_FALSE(Enabled("cmdConnect"));
    DoubleClickRow(1);
    EXPECT_TRUE(browser.opened.empty());
    online.online = true;
    form.UpdateConnectButton();
    EXPECT_EQ(Button("cmdConnect")->text(), "Connect");
    EXPECT_TRUE(Enabled("cmdConnect"));
}

TEST_F(LinksWindowTest, TimerTicksRefreshTheConnectButton) {
    online.online = false;
    auto* timer = w->findChild<QTimer*>("CxTimer");
    ASSERT_NE(timer, nullptr);
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_EQ(Button("cmdConnect")->text(), "[No Internet connection]");
}

// A settings file can hold any text as an address: only http and https are opened.
TEST_F(LinksWindowTest, AddressesOtherThanHttpAreNotOpened) {
    for (const char* address : {"file:///bin/sh", "/usr/bin/xterm", "javascript:alert(1)", "ftp://example.org/",
                                "", "C:\\Windows\\System32\\calc.exe", "https://"}) {
        form.Unload();
        Settings.LinkTitle[0] = "Bad link";
        Settings.LinkURL[0] = QString::fromLatin1(address);
        Open();
        Click(w, "cmdConnect");
        EXPECT_TRUE(browser.opened.empty()) << address;
        EXPECT_EQ(Text(w, "lblError"), "Only http:// and https:// links can be opened") << address;
        // Seen, with the room its text needs.
        QApplication::processEvents();
        w->layout()->activate();
        auto* message = Child<QLabel>(w, "lblError");
        EXPECT_TRUE(message->isVisible()) << address;
        EXPECT_GE(message->height(), message->heightForWidth(message->width())) << address;
        EXPECT_GE(message->height(), message->fontMetrics().height()) << address;
    }
    Select(1);
    EXPECT_EQ(Text(w, "lblError"), "");
}

TEST_F(LinksWindowTest, AddressesOtherThanHttpAreNotSaved) {
    Click(w, "cmdEditLink0");
    Type(w, "TitleBox", "Shell");
    Type(w, "LinkBox", "file:///bin/sh");
    Click(w, "cmdEditLink4");
    EXPECT_EQ(Text(w, "lblError"), "Only http:// and https:// links can be saved");
    EXPECT_FALSE(Titles().contains("Shell"));
    EXPECT_FALSE(Box("LinkBox")->isReadOnly());  // still editing: the address can be put right
    Type(w, "LinkBox", "HTTPS://shell.example/");
    Click(w, "cmdEditLink4");
    EXPECT_TRUE(Titles().contains("Shell"));
    EXPECT_EQ(Text(w, "lblError"), "");
}

// The settings file gives back at most 511 characters of an address, and
// lines: the editor takes nothing that would be lost or would break the file.
TEST_F(LinksWindowTest, SavedLinksComeBackWholeFromTheSettingsFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SettingsDir = dir.path() + "/";
    const QString longAddress = "https://long.example/" + QString(600, 'a');
    Click(w, "cmdEditLink0");
    auto* title = Box("TitleBox");
    title->setFocus();
    QGuiApplication::clipboard()->setText("Two\nlines\r\nhere");
    QTest::keyClick(title, Qt::Key_V, Qt::ControlModifier);
    auto* link = Box("LinkBox");
    link->setFocus();
    QGuiApplication::clipboard()->setText(longAddress + "\nmore");
    QTest::keyClick(link, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(link->text().size(), 511);
    Click(w, "cmdEditLink4");
    int i = -1;
    for (int k = 0; k < Settings.LinkCount; ++k)
        if (Settings.LinkTitle[k].startsWith("Two")) i = k;
    ASSERT_GE(i, 0) << Titles().join('|').toStdString();
    const SettingsData saved = Settings;
    EXPECT_FALSE(saved.LinkTitle[i].contains('\n'));
    EXPECT_FALSE(saved.LinkTitle[i].contains('\r'));
    EXPECT_EQ(saved.LinkURL[i], longAddress.left(511));

    ASSERT_TRUE(WriteSettings());
    Settings = SettingsData{};
    ReadSettings();
    SettingsDir.clear();
    EXPECT_EQ(Settings.LinkCount, saved.LinkCount);
    for (int k = 0; k < kLinkSlots; ++k) {
        EXPECT_EQ(Settings.LinkTitle[k], saved.LinkTitle[k]) << k;
        EXPECT_EQ(Settings.LinkURL[k], saved.LinkURL[k]) << k;
    }
}

TEST_F(LinksWindowTest, ExitResetsTheMenuEntry) {
    Click(w, "cmdClose");
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(host.colors[18], kColorNormal);
}

// The real message box behind the restore question: No is its default button,
// so Enter keeps the list.
TEST(RestoreQuestion, RealMessageBoxDefaultsToNo) {
    SetMessageBoxes(nullptr);
    bool sawBox = false, noIsDefault = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        sawBox = true;
        noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
        QTest::keyClick(box, Qt::Key_Return);
    });
    const MessageAnswer answer = MessageBoxes().Show(QStringLiteral("Continue ?"), QStringLiteral("Tirvolo"),
                                                     MessageIcon::Information, MessageButtons::YesNoDefaultNo);
    EXPECT_TRUE(sawBox);
    EXPECT_TRUE(noIsDefault);
    EXPECT_EQ(answer, MessageAnswer::No);
}

TEST(LinkRules, AllowedAddresses) {
    for (const char* ok : {"https://example.org/", "http://example.org/a?b=c#d", "HTTPS://EXAMPLE.ORG",
                           "  https://example.org/  "})
        EXPECT_TRUE(LinkAddressAllowed(ok)) << ok;
    for (const char* bad : {"", "example.org", "www.example.org/page", "file:///etc/passwd", "mailto:a@b.c",
                            "javascript:alert(1)", "https://", "https:///path", "ftp://example.org/",
                            "https://exa mple.org/"})
        EXPECT_FALSE(LinkAddressAllowed(bad)) << bad;
}

TEST(LinkRules, SingleLine) {
    EXPECT_EQ(SingleLine("a\nb\r\nc\td"), "a b  c d");
    EXPECT_EQ(SingleLine(QString::fromUtf8("x\u2028y")), "x y");
    EXPECT_EQ(SingleLine("plain"), "plain");
}

}  // namespace
