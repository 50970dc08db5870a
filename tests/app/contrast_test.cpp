// The windows' fixed colours on the default, a dark and a high-contrast
// palette: every text they colour reaches a contrast of 4.5:1 against what is
// behind it, and a palette switched while a window is open is followed.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include "app/conventions.h"
#include "app/frmmenu.h"
#include "app/globals.h"
#include "calculators/window_registry.h"
#include "support/window_fixture.h"

namespace tirvolo {
namespace {

// Reference figures worked out from the WCAG 2.1 formula by hand.
TEST(Contrast, RatiosOfKnownPairs) {
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(ContrastRatio(QColor(0, 128, 0), Qt::white), 5.14, 0.01);   // valid green
    EXPECT_NEAR(ContrastRatio(QColor(192, 0, 0), Qt::white), 6.48, 0.01);   // invalid dark red
    EXPECT_NEAR(ContrastRatio(QColor(0, 128, 0), QColor(53, 53, 53)), 2.39, 0.01);
}

TEST(Contrast, ReadableColorKeepsWhatIsReadableAndMovesTheRest) {
    EXPECT_EQ(ReadableColor(QColor(0, 128, 0), Qt::white), QColor(0, 128, 0));
    for (const QColor& back : {QColor(53, 53, 53), QColor(Qt::black), QColor(0xD0, 0xD0, 0xD0)}) {
        for (const QColor& fixed : {QColor(0, 128, 0), QColor(192, 0, 0), QColor(0x80, 0x80, 0x80)}) {
            const QColor shown = ReadableColor(fixed, back);
            EXPECT_GE(ContrastRatio(shown, back), 4.5) << fixed.name().toStdString() << " on "
                                                       << back.name().toStdString();
            // The same hue: green stays green, red stays red.
            if (fixed.red() == 0 && fixed.green() > 0) {
                EXPECT_GT(shown.green(), shown.red());
            }
            if (fixed.green() == 0 && fixed.red() > 0) {
                EXPECT_GT(shown.red(), shown.green());
            }
        }
    }
    // Lightened on dark, darkened on light.
    EXPECT_GT(ReadableColor(QColor(0, 128, 0), QColor(53, 53, 53)).lightness(), QColor(0, 128, 0).lightness());
    EXPECT_LT(ReadableColor(QColor(0x80, 0x80, 0x80), Qt::white).lightness(), 0x80);
}

const char* const kTextProperty = "tirvoloTextColor";
const char* const kBackProperty = "tirvoloBackColor";

// What is behind a widget's text: its own fill, else the nearest filled parent's.
QColor Behind(const QWidget* w) {
    if (w->autoFillBackground() || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return BackColor(w);
    for (const QWidget* up = w->parentWidget(); up; up = up->parentWidget())
        if (up->autoFillBackground() || up->isWindow()) return BackColor(up);
    return BackColor(w);
}

// Every widget of a window with a fixed colour reads at 4.5:1 or more.
void ExpectReadable(QWidget* root, const std::string& where, bool light) {
    int checked = 0;
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.push_back(root);
    for (QWidget* w : all) {
        const bool fixedText = w->property(kTextProperty).isValid();
        const bool fixedBack = w->property(kBackProperty).isValid() && w->autoFillBackground();
        if (!fixedText && !fixedBack) continue;
        ++checked;
        if (light) {
            // Kept as the windows were drawn.
            if (fixedText) {
                EXPECT_EQ(TextColor(w), ColorFromNumber(w->property(kTextProperty).toUInt()))
                    << where << ": " << w->objectName().toStdString();
            }
            if (fixedBack) {
                EXPECT_EQ(BackColor(w), ColorFromNumber(w->property(kBackProperty).toUInt()))
                    << where << ": " << w->objectName().toStdString();
            }
            continue;
        }
        const double ratio = ContrastRatio(TextColor(w), Behind(w));
        EXPECT_GE(ratio, 4.5) << where << ": " << w->objectName().toStdString() << " "
                              << TextColor(w).name().toStdString() << " on "
                              << Behind(w).name().toStdString();
    }
    EXPECT_GT(checked, 0) << where;
}

struct NamedPalette {
    const char* name;
    QPalette (*make)();
};
QPalette Light() { return QApplication::style()->standardPalette(); }

class PaletteTest : public ::testing::TestWithParam<NamedPalette> {
protected:
    void SetUp() override { testing::ResetProgramState(); }
    void TearDown() override {
        QApplication::setPalette(Light());
        QCoreApplication::processEvents();
    }
    void Switch(const QPalette& p) {
        QApplication::setPalette(p);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

TEST_P(PaletteTest, EveryWindowReadsAfterThePaletteChanges) {
    ApplyProgramStyle();
    Switch(Light());
    QObject owner;
    testing::FakeHost host;
    const auto forms = CreateCalcForms(&owner);
    for (CalcForm* form : forms) {
        if (!form) continue;
        form->SetHost(&host);
        form->Load();
        QWidget* w = form->Window();
        // Both validation colours: an acceptable and an unacceptable text.
        int n = 0;
        for (QLineEdit* box : w->findChildren<QLineEdit*>())
            if (box->objectName().startsWith(QStringLiteral("InBox")))
                box->setText(n++ % 2 ? QStringLiteral("1") : QStringLiteral("-"));
        Switch(GetParam().make());
        const bool light = std::string(GetParam().name) == "light";
        ExpectReadable(w, form->Title().toStdString() + " on " + GetParam().name, light);
        if (auto* error = w->findChild<QLabel*>(QStringLiteral("lblError")); error && !light) {
            SetBackColor(error, kColorErrorBack);
            error->setText(QStringLiteral("Not calculable"));
            EXPECT_GE(ContrastRatio(TextColor(error), BackColor(error)), 4.5) << form->Title().toStdString();
        }
        form->Unload();
        Switch(Light());
    }
}

TEST_P(PaletteTest, MenuEntriesReadInEveryState) {
    ApplyProgramStyle();
    Switch(Light());
    FrmMenu menu;
    menu.SetItemColor(0, kColorHighlight);
    menu.SetItemColor(1, kColorOpen);
    Switch(GetParam().make());
    const bool light = std::string(GetParam().name) == "light";
    ExpectReadable(&menu, std::string("main window on ") + GetParam().name, light);
    for (int i : {0, 1, 2, 19}) {
        if (light) break;
        EXPECT_GE(ContrastRatio(TextColor(menu.menutitle[i]), BackColor(menu.menutitle[i])), 4.5) << i;
    }
    // Light: the fixed greys as they are.
    if (std::string(GetParam().name) == "light") {
        EXPECT_EQ(BackColor(menu.menutitle[2]), ColorFromNumber(kColorNormal));
        EXPECT_EQ(BackColor(menu.menutitle[0]), ColorFromNumber(kColorHighlight));
    }
}

// The database label's teal (0x808000: red in the low byte) reads on every
// palette, and only the enabled look takes it: disabled, the label shows the
// palette's disabled text.
TEST_P(PaletteTest, DatabaseLabelReadsAndStillLooksDisabled) {
    ApplyProgramStyle();
    Switch(Light());
    FrmMenu menu;
    QLabel* label = menu.findChild<QLabel*>(QStringLiteral("LabelDB"));
    ASSERT_NE(label, nullptr);
    label->setText(QStringLiteral("No active database"));
    Switch(GetParam().make());
    const QColor teal(0x00, 0x80, 0x80);
    const QColor behind = menu.palette().color(QPalette::Window);
    const QColor shown = label->palette().color(QPalette::Active, QPalette::WindowText);
    if (std::string(GetParam().name) == "light") {
        EXPECT_EQ(shown, teal);
        EXPECT_EQ(label->palette().color(QPalette::Inactive, QPalette::WindowText), teal);
    } else {
        EXPECT_GE(ContrastRatio(shown, behind), 4.5) << shown.name().toStdString() << " on "
                                                     << behind.name().toStdString();
        EXPECT_GE(ContrastRatio(label->palette().color(QPalette::Inactive, QPalette::WindowText), behind), 4.5);
        // Still a teal: green and blue alike, well above red.
        EXPECT_NEAR(shown.green(), shown.blue(), 2);
        EXPECT_GT(shown.green(), shown.red() + 40);
    }
    EXPECT_EQ(label->palette().color(QPalette::Disabled, QPalette::WindowText),
              QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    // Back on the light palette: the teal as it was drawn.
    Switch(Light());
    EXPECT_EQ(label->palette().color(QPalette::Active, QPalette::WindowText), teal);
}

INSTANTIATE_TEST_SUITE_P(Palettes, PaletteTest,
                         ::testing::Values(NamedPalette{"light", Light}, NamedPalette{"dark", DarkPalette},
                                           NamedPalette{"high-contrast", HighContrastPalette}),
                         [](const ::testing::TestParamInfo<NamedPalette>& info) {
                             std::string s = info.param.name;
                             return s == "light" ? std::string("Light") : s == "dark" ? std::string("Dark") : std::string("HighContrast");
                         });

}  // namespace
}  // namespace tirvolo
