#include "calculators/weather_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>

#include "app/conventions.h"
#include "app/globals.h"
#include "net/webaccess.h"
#include "weather/metar_text.h"

namespace tirvolo {

namespace {

constexpr unsigned kReportColor = 0x008000;  // green
constexpr unsigned kErrorColor = 0x0000C0;   // dark red
constexpr unsigned kCategoryTextColor = 0xFFFFFF;    // white on the category's colour
constexpr unsigned kUnknownCategoryBack = 0xE0E0E0;  // light grey

}  // namespace

WeatherWindow::WeatherWindow()
    : CalcWindow(17, QStringLiteral("frmData17"), QStringLiteral("Airport weather")) {}

void WeatherWindow::BuildWindow(QWidget* w) {
    auto* top = new QVBoxLayout(w);

    QGroupBox* frame = MakeFrame(w, QStringLiteral("Frame1"), QStringLiteral("Airport weather"));
    auto* grid = new QGridLayout(frame);
    const InputSpec location = WeatherLocationInput();
    auto* caption = new QLabel(Q(location.caption), frame);
    caption->setObjectName(QStringLiteral("Label2"));
    grid->addWidget(caption, 0, 0);
    inboxICAO = new QLineEdit(frame);
    inboxICAO->setObjectName(QStringLiteral("inboxICAO"));
    inboxICAO->setMaximumWidth(70);
    SetupInputBox(inboxICAO, location.maxLength, location.kind, location.capitals);
    grid->addWidget(inboxICAO, 0, 1);
    OptW = new QButtonGroup(frame);
    grid->addWidget(MakeOption(frame, OptW, QStringLiteral("OptW"), 0, QStringLiteral("METAR")), 0, 2);
    grid->addWidget(MakeOption(frame, OptW, QStringLiteral("OptW"), 1, QStringLiteral("TAF")), 0, 3);
    CmdGetWeather = new QPushButton(QStringLiteral("Get Data"), frame);
    CmdGetWeather->setObjectName(QStringLiteral("CmdGetWeather"));
    CmdGetWeather->setAutoDefault(false);
    CmdGetWeather->setEnabled(false);
    grid->addWidget(CmdGetWeather, 0, 4);
    grid->setColumnStretch(5, 1);
    top->addWidget(frame);

    LblR = new QLabel(w);
    LblR->setObjectName(QStringLiteral("LblR"));
    LblR->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(LblR);

    TextWeather = new QPlainTextEdit(w);
    TextWeather->setObjectName(QStringLiteral("TextWeather"));
    TextWeather->setReadOnly(true);
    TextWeather->setMinimumSize(420, 110);
    TextWeather->setTabChangesFocus(true);
    SetTextColor(TextWeather, kErrorColor);
    top->addWidget(TextWeather, 1);

    reportDetails_ = new QVBoxLayout;
    top->addLayout(reportDetails_);

    TreeDecoded = new QTreeWidget(w);
    TreeDecoded->setObjectName(QStringLiteral("TreeDecoded"));
    TreeDecoded->setColumnCount(2);
    TreeDecoded->setHeaderLabels({QStringLiteral("Group"), QStringLiteral("Meaning")});
    TreeDecoded->setRootIsDecorated(false);
    TreeDecoded->setIndentation(14);
    TreeDecoded->setSelectionMode(QAbstractItemView::NoSelection);
    TreeDecoded->setFocusPolicy(Qt::NoFocus);
    TreeDecoded->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    TreeDecoded->header()->setStretchLastSection(true);
    TreeDecoded->setMinimumSize(560, 220);
    reportDetails_->addWidget(TreeDecoded, 2);
    LblCategory = new QLabel(w);
    LblCategory->setObjectName(QStringLiteral("LblCategory"));
    LblCategory->setAlignment(Qt::AlignCenter);
    LblCategory->setMargin(3);
    QFont bold = LblCategory->font();
    bold.setBold(true);
    LblCategory->setFont(bold);
    LblCategory->hide();
    reportDetails_->addWidget(LblCategory);

    top->addWidget(MakeHelp(
        w, QStringLiteral("lblhelp"),
        QStringLiteral("Current airport METAR and TAF reports from NOAA Internet weather source")));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(MakeClose(w));
    top->addLayout(buttons);

    connect(inboxICAO, &QLineEdit::textChanged, this, [this] { LocationChange(); });
    connect(CmdGetWeather, &QPushButton::clicked, this, [this] { Calculate(); });
    OnOption(OptW, [this](int) {
        if (ResultsShown) Calculate();
    });
}

void WeatherWindow::FormLoad() {
    ResetInputs(0);
    OptW->button(0)->setChecked(true);
}

void WeatherWindow::FormUnload() {
    // A window closed while it waits for the server ends the transfer.
    if (fetching_) AbortWebTransfer();
}

void WeatherWindow::ClearData() {
    if (LblR) LblR->clear();
    if (TextWeather) TextWeather->clear();
    if (TreeDecoded) TreeDecoded->clear();
    if (LblCategory) LblCategory->hide();
}

void WeatherWindow::LocationChange() {
    ClearData();
    ResultsShown = false;
    CmdGetWeather->setEnabled(!fetching_ && WeatherLocationAccepted(inboxICAO->text()));
}

void WeatherWindow::SetFetching(bool fetching) {
    fetching_ = fetching;
    // No second fetch, no other location or report kind while one runs.
    inboxICAO->setEnabled(!fetching);
    for (QAbstractButton* option : OptW->buttons()) option->setEnabled(!fetching);
    CmdGetWeather->setEnabled(!fetching && WeatherLocationAccepted(inboxICAO->text()));
}

void WeatherWindow::Calculate() {
    if (fetching_ || !IsLoaded() || !WeatherLocationAccepted(inboxICAO->text())) return;
    const QPointer<QWidget> window = Window();
    SetFetching(true);
    SetTextColor(TextWeather, kReportColor);
    TextWeather->setPlainText(QStringLiteral("..Getting data.."));
    TextWeather->repaint();

    const WeatherReport report = FetchWeather(inboxICAO->text(), OptW->checkedId() == 1);

    fetching_ = false;
    // The window may have been closed (and even opened again) meanwhile.
    if (!window || Window() != window) return;
    SetFetching(false);
    lastReport_ = report;
    if (report.Ok()) {
        LblR->setText(QStringLiteral("Recorded: ") + report.recorded);
        TextWeather->setPlainText(report.report);
        ResultsShown = true;
    } else {
        SetTextColor(TextWeather, kErrorColor);
        TextWeather->setPlainText(QString(report.error).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        ResultsShown = false;
    }
    ShowDecoded(report);
    ReportShown(report);
}

void WeatherWindow::ShowDecoded(const WeatherReport& report) {
    TreeDecoded->clear();
    LblCategory->hide();
    if (!report.Ok()) return;
    const weather::DecodedView view = weather::DescribeReportText(S(report.report));
    QTreeWidgetItem* period = nullptr;
    for (const weather::DecodedLine& line : view.lines) {
        auto* item = line.indent > 0 && period ? new QTreeWidgetItem(period) : new QTreeWidgetItem(TreeDecoded);
        if (line.indent == 0) period = item;
        item->setText(0, Q(line.group));
        item->setText(1, Q(line.text));
        item->setToolTip(1, Q(line.text));
        if (line.notDecoded) item->setForeground(1, ColorFromNumber(kErrorColor));
    }
    // A trend or change period's row heads its groups.
    for (int i = 0; i < TreeDecoded->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = TreeDecoded->topLevelItem(i);
        if (item->childCount() == 0) continue;
        QFont font = item->font(0);
        font.setBold(true);
        item->setFont(0, font);
        item->setFont(1, font);
    }
    TreeDecoded->expandAll();
    const std::string category = weather::CategoryLine(view);
    if (category.empty()) return;
    LblCategory->setText(Q(category));
    if (view.categoryColor != 0) {
        SetBackColor(LblCategory, view.categoryColor);
        SetTextColor(LblCategory, kCategoryTextColor);
    } else {
        SetBackColor(LblCategory, kUnknownCategoryBack);
        SetTextColor(LblCategory, 0);
    }
    LblCategory->show();
}

}  // namespace tirvolo
