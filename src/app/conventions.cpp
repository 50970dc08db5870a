#include "app/conventions.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QVariant>

#include "app/globals.h"
#include "core/numtext.h"

namespace tirvolo {

namespace {

const char* const kKindProperty = "tirvoloKeyKind";
const char* const kCapitalsProperty = "tirvoloCapitals";
const char* const kCancelProperty = "tirvoloCancelButton";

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
    if (qobject_cast<const QLineEdit*>(widget)) return QPalette::Base;  // the field behind the text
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
}

void ApplyProgramStyle() {
    // The windows' colours are fixed numbers: they are drawn on the style's own
    // light palette, never on a desktop theme's (a dark one would put dark-red
    // text on black).
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
        QApplication::setPalette(fusion->standardPalette());
    }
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
    SetRole(widget, TextRole(widget), ColorFromNumber(color));
}

void SetBackColor(QWidget* widget, unsigned color) {
    widget->setAutoFillBackground(true);
    SetRole(widget, BackRole(widget), ColorFromNumber(color));
}

QColor TextColor(const QWidget* widget) { return widget->palette().color(TextRole(widget)); }
QColor BackColor(const QWidget* widget) { return widget->palette().color(BackRole(widget)); }

}  // namespace tirvolo
