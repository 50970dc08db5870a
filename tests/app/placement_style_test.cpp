// Where a frame goes when it must lie on a screen, and the focus frame the
// program's style draws on scroll bars.
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <memory>

#include "app/conventions.h"
#include "app/placement.h"
#include "support/window_fixture.h"

using namespace tirvolo;

namespace {

struct OnScreenCase {
    const char* name;
    QRect frame;
    QPoint expected;
};

class PositionOnScreenTest : public ::testing::TestWithParam<OnScreenCase> {};

// Two screens side by side: 1280 x 1024 with a 30-pixel panel at the top, and
// 1600 x 900 to its right.
const QList<QRect> kScreens = {QRect(0, 30, 1280, 994), QRect(1280, 0, 1600, 900)};

TEST_P(PositionOnScreenTest, WholeFrameOnTheScreen) {
    EXPECT_EQ(PositionOnScreen(GetParam().frame, kScreens), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PositionOnScreenTest,
    ::testing::Values(
        OnScreenCase{"InsideStaysPut", QRect(100, 200, 300, 500), QPoint(100, 200)},
        // 28 x 48 pixels of a 300 x 500 frame showed at the corner: all of it now.
        OnScreenCase{"CornerPeekPulledIn", QRect(1252 + 1600, 852, 300, 500),
                     QPoint(2880 - 300, 900 - 500)},
        OnScreenCase{"UnderThePanel", QRect(50, 0, 300, 500), QPoint(50, 30)},
        OnScreenCase{"LeftOfEveryScreen", QRect(-200, 300, 300, 500), QPoint(0, 300)},
        // Mostly on the second screen: it stays there.
        OnScreenCase{"StraddlingKeepsTheLargerPart", QRect(1200, 100, 300, 500), QPoint(1280, 100)},
        OnScreenCase{"StraddlingTheOtherWay", QRect(1100, 100, 300, 500), QPoint(980, 100)},
        // Beyond both: the nearer screen, below the second one's bottom.
        OnScreenCase{"BelowTheSecondScreen", QRect(2000, 950, 300, 500), QPoint(2000, 400)},
        OnScreenCase{"TallerThanTheScreen", QRect(1400, 300, 300, 1200), QPoint(1400, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PositionOnScreen, NoScreenKeepsThePosition) {
    EXPECT_EQ(PositionOnScreen(QRect(5000, 5000, 10, 10), {}), QPoint(5000, 5000));
}

// A scroll bar drawn with the keyboard focus differs from one without; the
// difference is a frame round the bar's edge.
TEST(ProgramStyle, ScrollBarShowsTheFocus) {
    std::unique_ptr<QStyle> style(CreateProgramStyle());
    ASSERT_NE(style, nullptr);
    QScrollBar bar(Qt::Horizontal);
    bar.setRange(0, 100);
    bar.setValue(40);
    bar.resize(160, 18);
    const auto draw = [&](bool focus) {
        QStyleOptionSlider opt;
        opt.initFrom(&bar);
        opt.rect = QRect(0, 0, 160, 18);
        opt.orientation = Qt::Horizontal;
        opt.minimum = 0;
        opt.maximum = 100;
        opt.sliderPosition = opt.sliderValue = 40;
        opt.pageStep = 10;
        opt.singleStep = 1;
        opt.subControls = QStyle::SC_All;
        opt.palette = style->standardPalette();
        opt.state = QStyle::State_Enabled | QStyle::State_Horizontal | QStyle::State_Active;
        if (focus) opt.state |= QStyle::State_HasFocus;
        QImage image(160, 18, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        style->drawComplexControl(QStyle::CC_ScrollBar, &opt, &painter, nullptr);
        return image;
    };
    const QImage plain = draw(false), focused = draw(true);
    ASSERT_NE(plain, focused) << "no focus frame";
    // The frame is in the highlight colour, along all four edges.
    const QColor highlight = style->standardPalette().color(QPalette::Active, QPalette::Highlight);
    for (QPoint p : {QPoint(80, 1), QPoint(80, 16), QPoint(1, 9), QPoint(158, 9)})
        EXPECT_EQ(QColor(focused.pixel(p)), highlight) << p.x() << "," << p.y();
}

}  // namespace
