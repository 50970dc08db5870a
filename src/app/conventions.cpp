#include "app/conventions.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <QTimer>
#include <QVariant>
#include <cmath>

#include "app/globals.h"
#include "app/help.h"
#include "core/contrast.h"
#include "core/numtext.h"

namespace tirvolo {

namespace {

const char* const kKindProperty = "tirvoloKeyKind";
const char* const kCapitalsProperty = "tirvoloCapitals";
const char* const kCancelProperty = "tirvoloCancelButton";
const char* const kTextColorProperty = "tirvoloTextColor";
const char* const kBackColorProperty = "tirvoloBackColor";
const char* const kTextEnabledOnlyProperty = "tirvoloTextColorEnabledOnly";
const char* const kCalcOkProperty = "tirvoloCalcOk";

// Re-applies the fixed colours of every widget when the palette changes (the
// desktop's theme switched to dark, a high-contrast palette chosen).
class PaletteFollower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        (void)watched;
        if (event->type() == QEvent::ApplicationPaletteChange && !pending_) {
            // Once the widgets have taken the new palette.
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                ReapplyAll();
            });
        }
        return false;
    }

private:
    bool pending_ = false;

    static void ReapplyAll() {
        {
            for (QWidget* w : QApplication::allWidgets()) {
                if (w->property(kTextColorProperty).isValid() || w->property(kBackColorProperty).isValid())
                    ApplyFixedColors(w);
                if (auto* button = qobject_cast<QPushButton*>(w);
                    button && button->property(kCalcOkProperty).isValid())
                    SetCalcButton(button, button->property(kCalcOkProperty).toBool());
            }
        }
    }
};

void FollowPalette() {
    static PaletteFollower* follower = nullptr;
    if (follower || !qApp) return;
    follower = new PaletteFollower(qApp);
    qApp->installEventFilter(follower);
}

// Per-box handling: the key filter and select-all on focus.
class InputBoxFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box) return false;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString typed = key->text();
            if (typed.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                return false;  // navigation keys and shortcuts
            const int code = typed.at(0).unicode();
            const int kind = box->property(kKindProperty).toInt();
            const bool caps = box->property(kCapitalsProperty).toBool();
            const int result = FilterKey(box, code, kind, caps);
            if (result == 0) return true;
            if (result == code) return false;
            box->insert(QString(QChar(result)));
            return true;
        }
        if (event->type() == QEvent::FocusIn) {
            box->selectAll();
            // A mouse click places the caret after the focus arrives; select again afterwards.
            QPointer<QLineEdit> guard(box);
            QTimer::singleShot(0, box, [guard] {
                if (guard && guard->hasFocus()) guard->selectAll();
            });
        }
        return false;
    }
};

// The program's style: Fusion, with a focus frame on scroll bars, which
// Tab reaches and the arrow keys move but Fusion draws the same with or
// without the focus.
class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control != CC_ScrollBar || !(option->state & State_HasFocus)) return;
        painter->save();
        QPen pen(option->palette.color(QPalette::Active, QPalette::Highlight));
        pen.setWidth(2);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
        painter->restore();
    }
};

InputBoxFilter* BoxFilter() {
    static InputBoxFilter* filter = new InputBoxFilter(qApp);
    return filter;
}

// Window-level key preview: every key typed anywhere in the window passes here first.
class WindowKeyFilter : public QObject {
public:
    explicit WindowKeyFilter(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return EnterToTab(window_, 13) == 0;
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            const QString page = HelpPageOf(window_);
            if (page.isEmpty()) return false;
            OpenHelpPage(page);
            return true;
        }
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            auto* cancel = qobject_cast<QPushButton*>(
                window_->property(kCancelProperty).value<QObject*>());
            if (!cancel) cancel = window_->findChild<QPushButton*>(QStringLiteral("cmdClose"));
            if (cancel && cancel->isEnabled()) {
                cancel->click();
                return true;
            }
        }
        return false;
    }

private:
    QWidget* window_;
};

void SetRole(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Active, role, color);
    p.setColor(QPalette::Inactive, role, color);
    p.setColor(QPalette::Disabled, role, color);
    widget->setPalette(p);
}

QPalette::ColorRole BackRole(const QWidget* widget) {
    if (qobject_cast<const QPushButton*>(widget)) return QPalette::Button;
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget))
        return QPalette::Base;  // the field behind the text
    return QPalette::Window;
}

QPalette::ColorRole TextRole(const QWidget* widget) {
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget))
        return QPalette::Text;
    if (qobject_cast<const QPushButton*>(widget)) return QPalette::ButtonText;
    return QPalette::WindowText;
}

void SetValidity(QLineEdit* box, int index, bool ok) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= InputValid.size()) InputValid.resize(index + 1, false);
    InputValid[index] = ok;
    SetTextColor(box, ok && !box->text().isEmpty() ? kColorValidText : kColorInvalidText);
}

}  // namespace

int FilterKeyText(const QString& text, int selStart, int selLength, int maxLength, int keyCode,
                  int kind, bool capitals, QChar decSep) {
    return FilterKeyCode(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                             static_cast<size_t>(text.size())),
                         selStart, selLength, maxLength, keyCode, kind, capitals, decSep.unicode());
}

int FilterKey(QLineEdit* box, int keyCode, int kind, bool capitals) {
    const int selStart = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const int selLength = box->hasSelectedText() ? box->selectedText().size() : 0;
    const QChar sep = DecSep.isEmpty() ? QChar('.') : DecSep.at(0);
    return FilterKeyText(box->text(), selStart, selLength, box->maxLength(), keyCode, kind,
                         capitals, sep);
}

void ValidateIntBox(QLineEdit* box, int index, bool mayBeEmpty, std::int32_t minimum,
                    std::int32_t maximum) {
    SetValidity(box, index, IntTextAcceptable(S(box->text()), mayBeEmpty, minimum, maximum));
}

void ValidateRealBox(QLineEdit* box, int index, bool mayBeEmpty, double minimum, double maximum) {
    SetValidity(box, index,
                RealTextAcceptable(S(box->text()), S(DecSep), mayBeEmpty, minimum, maximum));
}

void ValidateBox(QLineEdit* box, const InputSpec& spec) {
    if (spec.real)
        ValidateRealBox(box, spec.index, spec.mayBeEmpty, spec.min, spec.max);
    else
        ValidateIntBox(box, spec.index, spec.mayBeEmpty, static_cast<std::int32_t>(spec.min),
                       static_cast<std::int32_t>(spec.max));
}

bool AllInputsValid() {
    for (bool ok : InputValid)
        if (!ok) return false;
    return true;
}

void SetCalcButton(QPushButton* button) { SetCalcButton(button, AllInputsValid()); }

void SetCalcButton(QPushButton* button, bool ok) {
    const QColor back =
        ok ? ColorFromNumber(kColorCalcEnabled) : QApplication::palette().color(QPalette::Button);
    SetRole(button, QPalette::Button, back);
    // Styles draw a button's colour as a faint gradient; a flat fill shows it as it is.
    const QColor border = ok ? back.darker(160) : back.darker(130);
    const QColor text = ok ? QColor(Qt::black)
                           : QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; "
                                         "border: 1px solid %3; border-radius: 3px; "
                                         "padding: 4px 12px; }"
                                         "QPushButton:focus { border: 2px solid %4; }")
                              .arg(back.name(), text.name(), border.name(),
                                   QApplication::palette().color(QPalette::Highlight).name()));
    button->setEnabled(ok);
    button->setProperty(kCalcOkProperty, ok);
}

QStyle* CreateProgramStyle() {
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    return fusion ? new ProgramStyle(fusion) : nullptr;
}

void ApplyProgramStyle() {
    // The desktop's palette, light or dark: the fixed colours adjust to it.
    if (QStyle* style = CreateProgramStyle()) QApplication::setStyle(style);
    FollowPalette();
}

QPalette DarkPalette() {
    // Fusion's dark scheme.
    QPalette p;
    const QColor window(53, 53, 53), base(42, 42, 42), text(Qt::white), disabled(127, 127, 127);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, QColor(42, 130, 218));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, disabled);
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(66, 66, 66));
    p.setColor(QPalette::Mid, QColor(40, 40, 40));
    p.setColor(QPalette::Dark, QColor(35, 35, 35));
    p.setColor(QPalette::Shadow, QColor(20, 20, 20));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        p.setColor(QPalette::Disabled, role, disabled);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 80));
    return p;
}

QPalette HighContrastPalette() {
    // White on black, yellow highlight.
    QPalette p(Qt::white, Qt::black);
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Button, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::ToolTipBase, Qt::black);
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Highlight, Qt::yellow);
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Link, Qt::cyan);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(170, 170, 170));
    return p;
}

double RelativeLuminance(const QColor& color) {
    const QColor c = color.toRgb();
    return RelativeLuminance(c.redF(), c.greenF(), c.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    return ContrastOfLuminances(RelativeLuminance(a), RelativeLuminance(b));
}

QColor ReadableColor(const QColor& color, const QColor& against, double minimum) {
    if (ContrastRatio(color, against) >= minimum) return color;
    const QColor black(Qt::black), white(Qt::white);
    const QColor target = ContrastRatio(black, against) >= ContrastRatio(white, against) ? black : white;
    const auto mix = [&](double t) {
        const QColor c = color.toRgb();
        return QColor::fromRgbF(static_cast<float>(c.redF() + (target.redF() - c.redF()) * t),
                                static_cast<float>(c.greenF() + (target.greenF() - c.greenF()) * t),
                                static_cast<float>(c.blueF() + (target.blueF() - c.blueF()) * t));
    };
    // The contrast grows with the share of the target: the least share that
    // reaches the minimum, found by halving, then rounded to 8-bit channels
    // on the safe side.
    double low = 0, high = 1;
    for (int i = 0; i < 30; ++i) {
        const double mid = (low + high) / 2;
        (ContrastRatio(mix(mid), against) >= minimum ? high : low) = mid;
    }
    for (double t = high; t <= 1.0; t += 1.0 / 255) {
        const QColor c = mix(t);
        const QColor rounded(c.red(), c.green(), c.blue());
        if (ContrastRatio(rounded, against) >= minimum) return rounded;
    }
    return target;
}

int EnterToTab(QWidget* window, int keyCode) {
    if (keyCode != 13) return keyCode;
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != window) target = window;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(target, &tab);
    return 0;
}

void SetupInputBox(QLineEdit* box, int maxLength, int kind, bool capitals) {
    box->setMaxLength(maxLength);
    box->setProperty(kKindProperty, kind);
    box->setProperty(kCapitalsProperty, capitals);
    box->removeEventFilter(BoxFilter());
    box->installEventFilter(BoxFilter());
}

void SetInputKind(QLineEdit* box, int kind) { box->setProperty(kKindProperty, kind); }

void ApplyInputSpec(QLineEdit* box, const InputSpec& spec) {
    box->setToolTip(Q(spec.toolTip));
    box->setProperty(kKindProperty, spec.kind);
    box->setProperty(kCapitalsProperty, spec.capitals);
    box->setMaxLength(spec.maxLength);
}

void InstallWindowConventions(QWidget* window) {
    auto* filter = new WindowKeyFilter(window);
    window->installEventFilter(filter);
    for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(filter);
}

void SetCancelButton(QWidget* window, QPushButton* button) {
    window->setProperty(kCancelProperty, QVariant::fromValue<QObject*>(button));
}

QColor ColorFromNumber(unsigned color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

void SetTextColor(QWidget* widget, unsigned color) {
    widget->setProperty(kTextColorProperty, color);
    widget->setProperty(kTextEnabledOnlyProperty, QVariant());
    ApplyFixedColors(widget);
}

void SetEnabledTextColor(QWidget* widget, unsigned color) {
    widget->setProperty(kTextColorProperty, color);
    widget->setProperty(kTextEnabledOnlyProperty, true);
    ApplyFixedColors(widget);
}

void SetBackColor(QWidget* widget, unsigned color) {
    widget->setAutoFillBackground(true);
    widget->setProperty(kBackColorProperty, color);
    ApplyFixedColors(widget);
}

void ApplyFixedColors(QWidget* widget) {
    const QVariant text = widget->property(kTextColorProperty);
    const QVariant back = widget->property(kBackColorProperty);
    const bool enabledOnly = widget->property(kTextEnabledOnlyProperty).toBool();
    const auto fixedText = [&](QPalette::ColorGroup group) {
        return text.isValid() && !(enabledOnly && group == QPalette::Disabled);
    };
    // What the palette gives where no colour is fixed.
    const QPalette base = widget->parentWidget() ? widget->parentWidget()->palette() : QApplication::palette();
    QPalette p = widget->palette();
    // On a light palette the colours are the ones the windows were drawn
    // with, as they are.
    if (RelativeLuminance(base.color(QPalette::Active, QPalette::Window)) >= 0.4) {
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            if (back.isValid()) p.setColor(group, BackRole(widget), ColorFromNumber(back.toUInt()));
            if (fixedText(group)) p.setColor(group, TextRole(widget), ColorFromNumber(text.toUInt()));
        }
        widget->setPalette(p);
        return;
    }
    // Each colour group on its own: a disabled box has another field colour.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QColor backColor = base.color(group, BackRole(widget));
        if (back.isValid()) {
            const QColor textColor =
                text.isValid() ? ColorFromNumber(text.toUInt()) : base.color(group, TextRole(widget));
            backColor = ReadableColor(ColorFromNumber(back.toUInt()), textColor);
            p.setColor(group, BackRole(widget), backColor);
        } else if (!qobject_cast<QLineEdit*>(widget)) {
            // A label shows what is behind it: the nearest frame with a colour of its own.
            for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
                if (up->autoFillBackground() && up->property(kBackColorProperty).isValid()) {
                    backColor = up->palette().color(group, BackRole(up));
                    break;
                }
                if (up->isWindow()) break;
            }
        }
        if (fixedText(group))
            p.setColor(group, TextRole(widget), ReadableColor(ColorFromNumber(text.toUInt()), backColor));
    }
    widget->setPalette(p);
}

QColor TextColor(const QWidget* widget) { return widget->palette().color(TextRole(widget)); }
QColor BackColor(const QWidget* widget) { return widget->palette().color(BackRole(widget)); }

}  // namespace tirvolo
