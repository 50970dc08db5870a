#include "calculators/links_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/conventions.h"
#include "app/globals.h"
#include "app/platform.h"
#include "app/startup.h"
#include "app/links.h"

namespace tirvolo {

namespace {

constexpr unsigned kOnlineColor = 0xC0FFC0;   // light green
constexpr unsigned kOfflineColor = 0xE0E0FF;  // light red
constexpr unsigned kLockedColor = 0xE0E0E0;   // light grey
constexpr unsigned kEditingColor = 0xFFFFFF;  // white

const char* const kEditCaptions[6] = {"Add", "Delete", "Edit", "Restore", "Save", "Cancel"};
const char* const kEditTips[6] = {"Add a new data link", "Delete selected data link", "Edit selected data link",
                                  "Restore default program links", "", ""};

}  // namespace

LinksWindow::LinksWindow()
    : CalcWindow(18, QStringLiteral("frmData18"), QStringLiteral("Aviation data links")) {}

void LinksWindow::BuildWindow(QWidget* w) {
    auto* top = new QVBoxLayout(w);

    ListLinks = new QListWidget(w);
    ListLinks->setObjectName(QStringLiteral("ListLinks"));
    ListLinks->setAccessibleName(QStringLiteral("Links"));
    // Room for all 15 titles without scrolling.
    ListLinks->addItem(QStringLiteral("X"));
    const int row = ListLinks->sizeHintForRow(0);
    ListLinks->clear();
    ListLinks->setMinimumSize(360, row * kLinkSlots + 2 * ListLinks->frameWidth() + 4);
    top->addWidget(ListLinks, 1);

    cmdConnect = new QPushButton(QStringLiteral("Connect"), w);
    cmdConnect->setObjectName(QStringLiteral("cmdConnect"));
    cmdConnect->setAutoDefault(false);
    top->addWidget(cmdConnect);

    top->addWidget(MakeError(w));
    lblError->setAutoFillBackground(false);
    lblError->setVisible(false);
    top->addWidget(MakeHelp(w, QStringLiteral("lblhelp"),
                            QStringLiteral("Use editor below to customize your aviation data links")));

    QGroupBox* frame = MakeFrame(w, QStringLiteral("FrameLink"), QStringLiteral("Link editor"));
    auto* grid = new QGridLayout(frame);
    auto* label1 = new QLabel(QStringLiteral("Title"), frame);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* label2 = new QLabel(QStringLiteral("Link"), frame);
    label2->setObjectName(QStringLiteral("Label2"));
    TitleBox = new QLineEdit(frame);
    TitleBox->setObjectName(QStringLiteral("TitleBox"));
    TitleBox->setMaxLength(kLinkTitleMax);
    LinkBox = new QLineEdit(frame);
    LinkBox->setObjectName(QStringLiteral("LinkBox"));
    LinkBox->setMaxLength(kLinkAddressMax);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(TitleBox, 0, 1, 1, 3);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(LinkBox, 1, 1, 1, 3);
    for (int i = 0; i < 6; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(kEditCaptions[i]), frame);
        button->setObjectName(QStringLiteral("cmdEditLink%1").arg(i));
        button->setToolTip(QString::fromLatin1(kEditTips[i]));
        button->setAutoDefault(false);
        cmdEditLink[i] = button;
        grid->addWidget(button, 2 + i / 3, 1 + i % 3);
        connect(button, &QPushButton::clicked, this, [this, i] { EditLink(i); });
    }
    cmdEditLink[4]->setEnabled(false);
    cmdEditLink[5]->setEnabled(false);
    top->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(MakeClose(w));
    top->addLayout(buttons);

    CxTimer = new QTimer(w);
    CxTimer->setObjectName(QStringLiteral("CxTimer"));
    CxTimer->setInterval(1000);

    connect(ListLinks, &QListWidget::currentRowChanged, this, [this] { ShowSelected(); });
    connect(ListLinks, &QListWidget::itemDoubleClicked, this, [this] {
        if (Online && !editing_) Connect();
    });
    connect(cmdConnect, &QPushButton::clicked, this, [this] { Connect(); });
    connect(CxTimer, &QTimer::timeout, this, [this] { UpdateConnectButton(); });
}

void LinksWindow::FormLoad() {
    ResetInputs(0);
    editing_ = false;
    SetEditMode(false);
    FillLinkList();
    SetAddDelete();
    AddMode = -1;
    UpdateConnectButton();
    CxTimer->start();
}

int LinksWindow::Selected() const {
    const int row = ListLinks ? ListLinks->currentRow() : -1;
    return row >= 0 && row < Settings.LinkCount ? row : -1;
}

void LinksWindow::UpdateConnectButton() {
    if (!cmdConnect) return;
    Online = tirvolo::Online().IsOnline();
    if (!Online) {
        cmdConnect->setText(QStringLiteral("[No Internet connection]"));
        SetBackColor(cmdConnect, kOfflineColor);
        cmdConnect->setEnabled(false);
    } else {
        cmdConnect->setText(QStringLiteral("Connect"));
        SetBackColor(cmdConnect, kOnlineColor);
        // Not while the editor is open: the list is locked then.
        cmdConnect->setEnabled(!editing_);
    }
}

void LinksWindow::FillLinkList() {
    ListLinks->clear();
    for (int i = 0; i < Settings.LinkCount && i < kLinkSlots; ++i) ListLinks->addItem(Settings.LinkTitle[i]);
    if (ListLinks->count() > 0) ListLinks->setCurrentRow(0);
    ShowSelected();
}

void LinksWindow::ShowSelected() {
    ShowError(QString());
    const int sel = Selected();
    TitleBox->setText(sel >= 0 ? Settings.LinkTitle[sel] : QString());
    LinkBox->setText(sel >= 0 ? Settings.LinkURL[sel] : QString());
    TitleBox->setCursorPosition(0);
    LinkBox->setCursorPosition(0);
}

void LinksWindow::SetAddDelete() {
    cmdEditLink[0]->setEnabled(Settings.LinkCount < kLinkSlots);
    cmdEditLink[1]->setEnabled(Settings.LinkCount > 1);
    cmdEditLink[2]->setEnabled(Settings.LinkCount > 0);
}

void LinksWindow::SetEditMode(bool editing) {
    editing_ = editing;
    ListLinks->setEnabled(!editing);
    cmdConnect->setEnabled(!editing && Online);
    for (int i = 0; i < 4; ++i) cmdEditLink[i]->setEnabled(!editing);
    cmdEditLink[4]->setEnabled(editing);
    cmdEditLink[5]->setEnabled(editing);
    for (QLineEdit* box : {TitleBox, LinkBox}) {
        box->setReadOnly(!editing);
        SetBackColor(box, editing ? kEditingColor : kLockedColor);
    }
    if (editing) {
        TitleBox->setFocus();
    } else {
        SetAddDelete();
        ListLinks->setFocus();
    }
}

void LinksWindow::ShowError(const QString& text) {
    if (!lblError) return;
    lblError->setText(text);
    lblError->setVisible(!text.isEmpty());
    if (text.isEmpty())
        lblError->setAutoFillBackground(false);
    else
        SetBackColor(lblError, kColorErrorBack);
}

void LinksWindow::Connect() {
    const int sel = Selected();
    if (sel < 0) return;
    const QString address = Settings.LinkURL[sel].trimmed();
    if (!LinkAddressAllowed(address)) {
        ShowError(QStringLiteral("Only http:// and https:// links can be opened"));
        return;
    }
    ShowError(QString());
    if (!Browser().OpenUrl(address)) ShowError(QStringLiteral("The browser could not be started"));
}

void LinksWindow::EditLink(int index) {
    const int sel = Selected();
    rememberedTitle_ = sel >= 0 ? Settings.LinkTitle[sel] : QString();
    rememberedLink_ = sel >= 0 ? Settings.LinkURL[sel] : QString();
    ShowError(QString());
    switch (index) {
        case 0:  // Add
            if (Settings.LinkCount >= kLinkSlots) return;
            TitleBox->clear();
            LinkBox->clear();
            SetEditMode(true);
            AddMode = 1;
            break;
        case 1:  // Delete
            if (sel < 0 || Settings.LinkCount <= 1) return;
            Settings.LinkTitle[sel].clear();
            CompactSortLinks();
            FillLinkList();
            SetAddDelete();
            break;
        case 2:  // Edit
            if (sel < 0) return;
            SetEditMode(true);
            AddMode = 0;
            break;
        case 3:  // Restore
            if (MessageBoxes().Show(
                    QStringLiteral("This will reset your link list to default program values - Continue ?"),
                    kAppTitle, MessageIcon::Information, MessageButtons::YesNoDefaultNo) == MessageAnswer::Yes) {
                RestoreDefaultLinks();
                FillLinkList();
                SetAddDelete();
            }
            break;
        case 4:  // Save
            Save();
            break;
        case 5:  // Cancel
            SetEditMode(false);
            TitleBox->setText(rememberedTitle_);
            LinkBox->setText(rememberedLink_);
            TitleBox->setCursorPosition(0);
            LinkBox->setCursorPosition(0);
            AddMode = -1;
            break;
        default:
            break;
    }
}

void LinksWindow::Save() {
    const QString title = SingleLine(TitleBox->text()).trimmed().left(kLinkTitleMax);
    const QString address = SingleLine(LinkBox->text()).trimmed().left(kLinkAddressMax);
    if (title.isEmpty()) {
        TitleBox->setText(rememberedTitle_);
        LinkBox->setText(rememberedLink_);
        TitleBox->setCursorPosition(0);
        LinkBox->setCursorPosition(0);
    } else {
        if (!LinkAddressAllowed(address)) {
            // The editor stays open so that the address can be put right.
            ShowError(QStringLiteral("Only http:// and https:// links can be saved"));
            LinkBox->setFocus();
            return;
        }
        const int sel = Selected();
        int slot = -1;
        if (AddMode == 1 && Settings.LinkCount < kLinkSlots) slot = Settings.LinkCount;
        if (AddMode == 0) slot = sel;
        if (slot >= 0) {
            Settings.LinkTitle[slot] = title;
            Settings.LinkURL[slot] = address;
            CompactSortLinks();
            FillLinkList();
        }
    }
    SetEditMode(false);
    AddMode = -1;
}

}  // namespace tirvolo
