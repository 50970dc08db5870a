#include "calculators/holding_window.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/accessibility.h"
#include "app/conventions.h"
#include "app/globals.h"
#include "calculators/common_inputs.h"

namespace tirvolo {

namespace {

constexpr unsigned kHighlightText = 0x0000C0;  // dark red
constexpr int kPictureSize = 2450 / kTwipsPerPixel;

QPen Pen(unsigned color, int width) {
    QPen pen(ColorFromNumber(color));
    pen.setWidth(width);
    pen.setCosmetic(true);  // widths are pixels whatever the scale
    return pen;
}

void SetHighlight(QLabel* label, bool on, bool bold) {
    if (on) {
        SetTextColor(label, kHighlightText);
    } else {
        // Back to the palette's text colour, whichever palette is on.
        label->setProperty("tirvoloTextColor", QVariant());
        label->setPalette(QPalette());
    }
    QFont font = label->font();
    font.setBold(on && bold);
    label->setFont(font);
}

}  // namespace

HoldingPicture::HoldingPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PictBox"));
    // Square, as the drawing is: the window's width does not stretch it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    // What the drawing shows, for a screen reader (see Describe).
    setAccessibleName(QStringLiteral("Holding pattern drawing"));
    setAccessibleDescription(QStringLiteral("Empty: no outbound course entered"));
}

QSize HoldingPicture::sizeHint() const { return QSize(kPictureSize, kPictureSize); }

void HoldingPicture::SetDrawing(const HoldingDrawing& drawing) {
    drawing_ = drawing;
    update();
}

void HoldingPicture::Clear() {
    drawing_.reset();
    update();
}

QPointF HoldingPicture::ToWidget(DrawPoint p) const {
    const double side = std::min(width(), height());
    const double scale = side / kHoldingDrawSize;
    return {(width() - side) / 2 + p.x * scale, (height() - side) / 2 + p.y * scale};
}

void HoldingPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!drawing_) return;
    const double side = std::min(width(), height());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate((width() - side) / 2, (height() - side) / 2);
    painter.scale(side / kHoldingDrawSize, side / kHoldingDrawSize);

    const HoldingDrawing& d = *drawing_;
    const double r = kSectorDiscRadius;
    const QRectF disc(1000 - r, 1000 - r, 2 * r, 2 * r);
    painter.setPen(Pen(kPatternColor, 1));
    for (const DrawPie& pie : d.pies) {
        painter.setBrush(ColorFromNumber(pie.fill));
        painter.drawPie(disc, qRound(pie.startDeg * 16), qRound(pie.spanDeg * 16));
    }
    painter.setBrush(Qt::NoBrush);
    for (const DrawArc& arc : d.arcs) {
        painter.setPen(Pen(kPatternColor, arc.width));
        const QRectF box(arc.centre.x - arc.radius, arc.centre.y - arc.radius, 2 * arc.radius,
                         2 * arc.radius);
        painter.drawArc(box, qRound(arc.startDeg * 16), qRound(arc.spanDeg * 16));
    }
    for (const DrawLine& line : d.lines) {
        painter.setPen(Pen(line.color, line.width));
        painter.drawLine(QPointF(line.from.x, line.from.y), QPointF(line.to.x, line.to.y));
    }
    if (d.hasDot) {
        painter.setPen(Pen(kTrackColor, 1));
        painter.setBrush(ColorFromNumber(kTrackColor));
        painter.drawEllipse(QPointF(d.dot.x, d.dot.y), d.dotRadius, d.dotRadius);
    }
}

HoldingWindow::HoldingWindow()
    : CalcWindow(15, QStringLiteral("frmData15"), QStringLiteral("Holding entry calculator")) {}

void HoldingWindow::BuildWindow(QWidget* w) {
    auto* top = new QVBoxLayout(w);
    PictBox = new HoldingPicture(w);
    top->addWidget(PictBox, 0, Qt::AlignHCenter);

    auto* legend = new QHBoxLayout;
    QFont small(QStringLiteral("Small Fonts"));
    small.setPointSize(7);
    const unsigned colors[3] = {kDirectColor, kTeardropColor, kParallelColor};
    const char* const names[3] = {"Direct", "Teardrop", "Parallel"};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QLabel(w);
        box->setObjectName(QStringLiteral("Picture%1").arg(i + 1));
        box->setFixedSize(14, 14);
        box->setFrameStyle(QFrame::Box | QFrame::Plain);
        SetBackColor(box, colors[i]);
        auto* label = new QLabel(QString::fromUtf8(names[i]), w);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setFont(small);
        legend->addWidget(box);
        legend->addWidget(label);
    }
    legend->addStretch();
    top->addLayout(legend);

    QGroupBox* frameHolding =
        MakeFrame(w, QStringLiteral("FrameHolding"), QStringLiteral("Holding pattern"));
    auto* holding = new QGridLayout(frameHolding);
    auto* hands = new QHBoxLayout;
    HDTurn = MakeOptionGroup(frameHolding, hands, TurnHandOptions());
    holding->addLayout(hands, 0, 0, 1, 2);
    const InputSpec outbound = HoldingInput(0);
    holding->addWidget(MakeCaption(frameHolding, 0, Q(outbound.caption)), 1, 0);
    holding->addWidget(MakeInBox(frameHolding, outbound), 1, 1);
    top->addWidget(frameHolding);

    auto* trackRow = new QGridLayout;
    const InputSpec track = HoldingInput(1);
    trackRow->addWidget(MakeCaption(w, 1, Q(track.caption)), 0, 0);
    trackRow->addWidget(MakeInBox(w, track), 0, 1);
    top->addLayout(trackRow);

    QGroupBox* frameLimits =
        MakeFrame(w, QStringLiteral("FrameLimits"), QStringLiteral("Entry sector inbound course"));
    auto* limits = new QGridLayout(frameLimits);
    const char* const rows[3] = {"Direct", "Teardrop", "Parallel"};
    for (int k = 0; k < 3; ++k) {
        limits->addWidget(MakeCaption(frameLimits, k + 2, QString::fromUtf8(rows[k])), k, 0);
        lbllimit[k] = new QLabel(frameLimits);
        MarkResult(lbllimit[k]);
        lbllimit[k]->setObjectName(QStringLiteral("lbllimit%1").arg(k));
        limits->addWidget(lbllimit[k], k, 1);
    }
    top->addWidget(frameLimits);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(MakeClose(w));
    top->addLayout(buttons);

    // No Calculate button: every change shows the sectors, the entry and the
    // drawing at once.
    for (int i = 0; i < 2; ++i)
        OnInputChange(i, [this, i] {
            ValidateBox(InBox[i], HoldingInput(i));
            Refresh();
        });
    OnOption(HDTurn, [this](int) { Refresh(); });
}

void HoldingWindow::FormLoad() {
    ResetInputs(2);
    SelectOption(HDTurn, 0);
}

void HoldingWindow::Calculate() { Refresh(); }

void HoldingWindow::Refresh() {
    HoldingInputs in;
    in.outboundText = S(InBox[0]->text());
    in.trackText = S(InBox[1]->text());
    in.leftHand = HDTurn->checkedId() == 1;
    in.decSep = S(DecSep);
    const HoldingOutput out = CalculateHolding(in);
    for (int k = 0; k < 3; ++k) {
        lbldata[k + 2]->setText(Q(out.names[static_cast<size_t>(k)]));
        lbllimit[k]->setText(out.pattern ? Q(out.limits[static_cast<size_t>(k)]) : QString());
        const bool on = out.highlighted[static_cast<size_t>(k)];
        SetHighlight(lbldata[k + 2], on, true);
        SetHighlight(lbllimit[k], on, false);
    }
    if (out.pattern)
        PictBox->SetDrawing(out.drawing);
    else
        PictBox->Clear();
    PictBox->setAccessibleDescription(Describe(out));
}

QString HoldingWindow::Describe(const HoldingOutput& out) const {
    if (!out.pattern) return QStringLiteral("Empty: no outbound course entered");
    QString text = QStringLiteral("%1 holding pattern, outbound course %2°. Entry sectors:")
                       .arg(HDTurn->checkedId() == 1 ? QStringLiteral("Left-hand") : QStringLiteral("Right-hand"),
                            InBox.at(0)->text());
    for (size_t k = 0; k < 3; ++k)
        text += QStringLiteral(" %1 %2%3").arg(Q(out.names[k]), Q(out.limits[k]), k < 2 ? QStringLiteral(",") : QStringLiteral("."));
    if (out.track)
        text += QStringLiteral(" Aircraft on fix inbound track %1°: %2 entry.").arg(InBox.at(1)->text(), Q(out.entry));
    return text;
}

}  // namespace tirvolo
