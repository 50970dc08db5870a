#include "calculators/weather_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>

#include "app/conventions.h"
#include "app/globals.h"
#include "net/webaccess.h"
#include "weather/metar_text.h"
#include "weather/report_age.h"
#include "pictures/weather_picture.h"

namespace tirvolo {

namespace {

constexpr unsigned kReportColor = 0x008000;  // green
constexpr unsigned kErrorColor = 0x0000C0;   // dark red
constexpr unsigned kCategoryTextColor = 0xFFFFFF;    // white on the category's colour
constexpr unsigned kUnknownCategoryBack = 0xE0E0E0;  // light grey

// Rows as high as their text wrapped within the column's width.
class WrappingDelegate final : public QStyledItemDelegate {
public:
    explicit WrappingDelegate(QTreeView* view) : QStyledItemDelegate(view), view_(view) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        o.features |= QStyleOptionViewItem::WrapText;
        o.rect = QRect(0, 0, view_->header()->sectionSize(index.column()), 1);
        const QWidget* widget = o.widget ? o.widget : view_;
        return widget->style()->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), widget);
    }

private:
    QTreeView* view_;
};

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
    LblAge = new QLabel(w);
    LblAge->setObjectName(QStringLiteral("LblAge"));
    LblAge->setWordWrap(true);
    LblAge->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(LblAge);

    TextWeather = new QPlainTextEdit(w);
    TextWeather->setObjectName(QStringLiteral("TextWeather"));
    TextWeather->setReadOnly(true);
    TextWeather->setAccessibleName(QStringLiteral("Report"));
    TextWeather->setMinimumSize(420, 110);
    TextWeather->setTabChangesFocus(true);
    SetTextColor(TextWeather, kErrorColor);
    top->addWidget(TextWeather, 1);

    reportDetails_ = new QVBoxLayout;
    top->addLayout(reportDetails_);

    TreeDecoded = new QTreeWidget(w);
    TreeDecoded->setObjectName(QStringLiteral("TreeDecoded"));
    TreeDecoded->setColumnCount(2);
    TreeDecoded->setAccessibleName(QStringLiteral("Decoded report"));
    TreeDecoded->setHeaderLabels({QStringLiteral("Group"), QStringLiteral("Meaning")});
    TreeDecoded->setRootIsDecorated(false);
    TreeDecoded->setIndentation(14);
    TreeDecoded->setSelectionMode(QAbstractItemView::NoSelection);
    TreeDecoded->setFocusPolicy(Qt::NoFocus);
    // The meanings wrap within the window's width: nothing is cut off.
    TreeDecoded->setWordWrap(true);
    TreeDecoded->setItemDelegate(new WrappingDelegate(TreeDecoded));
    TreeDecoded->setUniformRowHeights(false);
    TreeDecoded->setTextElideMode(Qt::ElideNone);
    TreeDecoded->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TreeDecoded->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    TreeDecoded->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    TreeDecoded->header()->setStretchLastSection(true);
    // Rows take their wrapped height again when the column's width changes.
    // Queued: the header also resizes its sections while the tree is being
    // destroyed, and a queued call to a destroyed tree is dropped.
    QTreeWidget* tree = TreeDecoded;
    connect(TreeDecoded->header(), &QHeaderView::sectionResized, TreeDecoded, [tree](int column) {
        if (column == 1) tree->doItemsLayout();
    }, Qt::QueuedConnection);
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
    PictTimeline = new PictureBox(w, QStringLiteral("PictTimeline"), QSize(560, 90),
                                 QStringLiteral("Time line: the forecast periods (a METAR's trend) on a UTC time line, each bar coloured by its flight category, the current time as a line"));
    PictTimeline->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    PictTimeline->setFixedHeight(90);
    reportDetails_->addWidget(PictTimeline);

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
    if (LblAge) LblAge->clear();
    if (TextWeather) TextWeather->clear();
    if (TreeDecoded) TreeDecoded->clear();
    if (LblCategory) LblCategory->hide();
    if (PictTimeline) PictTimeline->Clear();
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
    bool current = false;
    if (report.Ok()) {
        LblR->setText(QStringLiteral("Recorded: ") + report.recorded);
        TextWeather->setPlainText(report.report);
        ResultsShown = true;
        const weather::ReportAge age = weather::AgeOfReport(weather::DecodeReport(S(report.report)),
                                                            S(report.recorded), weather::Clock().NowUtc());
        current = age.known && !age.stale;
        QString text = Q(age.known ? "Age: " + age.text : std::string("Age: not known"));
        if (!age.warning.empty()) text += QStringLiteral("\nWarning: ") + Q(age.warning);
        LblAge->setText(text);
        SetTextColor(LblAge, age.stale ? kErrorColor : 0);
        QFont font = LblAge->font();
        font.setBold(age.stale);
        LblAge->setFont(font);
    } else {
        SetTextColor(TextWeather, kErrorColor);
        TextWeather->setPlainText(QString(report.error).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        ResultsShown = false;
    }
    ShowDecoded(report, current);
    ShowTimeline(report);
    ReportShown(report);
}

void WeatherWindow::ShowTimeline(const WeatherReport& report) {
    PictTimeline->Clear();
    PictTimeline->setFixedHeight(90);
    if (!report.Ok()) return;
    const std::optional<pictures::WeatherTimeline> timeline = pictures::BuildWeatherTimeline(
        weather::DecodeReport(S(report.report)), S(report.recorded), weather::Clock().NowUtc());
    if (!timeline) return;
    PictTimeline->setFixedHeight(static_cast<int>(pictures::TimelineHeight(*timeline)));
    const pictures::WeatherTimeline t = *timeline;
    PictTimeline->SetPicture([t](pictures::Canvas& c, double width, double height) {
        pictures::PaintWeatherTimeline(c, t, width, height);
    });
}

void WeatherWindow::ShowDecoded(const WeatherReport& report, bool current) {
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
    if (category.empty() || !current) return;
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
