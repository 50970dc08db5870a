#include "app/accessibility.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QVariant>

namespace tirvolo {

namespace {

const char* const kResultProperty = "tirvoloResult";
const char* const kClickableProperty = "tirvoloClickable";
const char* const kCaptionProperty = "tirvoloCaption";
const char* const kHighlightedProperty = "tirvoloHighlighted";

QString CleanCaption(QString text) {
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text.trimmed();
}

// Whether a label is the highlighted entry of its list.
bool Highlighted(const QWidget* label) {
    const QWidget* list = label->parentWidget();
    return list && list->property(kHighlightedProperty).value<QObject*>() == label;
}

// A result or readout: a line of text whose name is its caption.
class ResultAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ResultAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QLabel* Label() const { return static_cast<QLabel*>(widget()); }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name: {
                const QString name = AccessibleNameOf(Label());
                return name.isEmpty() ? Label()->toolTip() : name;
            }
            case QAccessible::Value:
                return Label()->text();
            default:
                return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTextInterface: the label's text, read only.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        const QString all = Label()->text();
        if (end < 0 || end > all.size()) end = static_cast<int>(all.size());
        if (start < 0) start = 0;
        return start >= end ? QString() : all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Label()->text().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return QString();
    }
};

// A label pressed like a button (the main menu's entries, its version and
// database labels).
class ClickableAccessible : public QAccessibleWidget {
public:
    explicit ClickableAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString own = widget()->accessibleName();
            return own.isEmpty() ? CleanCaption(static_cast<QLabel*>(widget())->text()) : own;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        if (Highlighted(widget())) s.focused = true;
        return s;
    }

    QStringList actionNames() const override {
        return widget()->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString& name) override {
        if (name != pressAction() || !widget()->isEnabled()) return;
        // The label's own mouse handling, as a left click on its middle. Later,
        // as a button's animated click is: the click may open a modal window,
        // and the screen reader waits for the answer to its request.
        QPointer<QWidget> label(widget());
        QTimer::singleShot(0, label, [label] {
            const QPointF local = QRectF(label->rect()).center();
            const QPointF global = label->mapToGlobal(local);
            QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(label, &press);
            if (!label) return;
            QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(label, &release);
        });
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* ProgramAccessibleFactory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->property(kResultProperty).toBool()) return new ResultAccessible(label);
        if (label->property(kClickableProperty).toBool()) return new ClickableAccessible(label);
        return nullptr;
    }
    // The program's own top-level windows are plain widgets: a screen reader
    // takes them for windows (frames), named by their titles.
    if (widget->isWindow() && widget->metaObject() == &QWidget::staticMetaObject &&
        !(widget->windowType() == Qt::ToolTip || widget->windowType() == Qt::Popup))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

bool NeedsCaption(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || IsResult(w);
}

QLabel* AsCaption(QWidget* w) {
    auto* label = qobject_cast<QLabel*>(w);
    if (!label || IsResult(label) || label->property(kClickableProperty).toBool()) return nullptr;
    if (!label->pixmap().isNull()) return nullptr;
    return label;
}

void Link(QLabel* caption, QWidget* control) {
    if (!caption || !control || CaptionOf(control)) return;
    control->setProperty(kCaptionProperty, QVariant::fromValue<QObject*>(caption));
    if (IsResult(control)) return;
    // A box named through its buddy follows the caption's text; a caption
    // that already has one names a second control by a fixed name.
    if (!caption->buddy() && caption->parentWidget() == control->parentWidget())
        caption->setBuddy(control);
    else if (control->accessibleName().isEmpty())
        control->setAccessibleName(CleanCaption(caption->text()));
}

// The caption for a control among the widgets before it in its row: the
// nearest label, passing over other controls that need a caption (a scroll
// bar between its caption and its readout).
QLabel* CaptionBefore(const std::vector<QWidget*>& before) {
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        QWidget* w = *it;
        if (!w) continue;
        if (QLabel* caption = AsCaption(w)) return caption;
        if (!NeedsCaption(w)) return nullptr;
    }
    return nullptr;
}

void LinkGrid(QGridLayout* grid) {
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        QWidget* w = grid->itemAt(i)->widget();
        if (!w || !NeedsCaption(w) || CaptionOf(w)) continue;
        std::vector<QWidget*> before;
        for (int c = 0; c < column; ++c) {
            QLayoutItem* item = grid->itemAtPosition(row, c);
            before.push_back(item ? item->widget() : nullptr);
        }
        QLabel* caption = CaptionBefore(before);
        if (!caption && row > 0 && columns >= 1) {
            // A caption above the control, in the row before.
            QLayoutItem* above = grid->itemAtPosition(row - 1, column);
            caption = above ? AsCaption(above->widget()) : nullptr;
        }
        Link(caption, w);
    }
}

void LinkBox(QBoxLayout* box) {
    const bool horizontal =
        box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft;
    std::vector<QWidget*> before;
    for (int i = 0; i < box->count(); ++i) {
        QWidget* w = box->itemAt(i)->widget();
        if (!w) continue;
        if (NeedsCaption(w) && !CaptionOf(w)) {
            QLabel* caption = horizontal ? CaptionBefore(before)
                                         : (before.empty() ? nullptr : AsCaption(before.back()));
            Link(caption, w);
        }
        before.push_back(w);
    }
}

}  // namespace

void InstallAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(ProgramAccessibleFactory);
}

void MarkResult(QLabel* label) { label->setProperty(kResultProperty, true); }

bool IsResult(const QWidget* widget) {
    return widget && qobject_cast<const QLabel*>(widget) && widget->property(kResultProperty).toBool();
}

void MarkClickable(QLabel* label) { label->setProperty(kClickableProperty, true); }

void LinkCaptions(QWidget* window) {
    if (!window) return;
    std::vector<QLayout*> layouts;
    if (window->layout()) layouts.push_back(window->layout());
    for (QLayout* layout : window->findChildren<QLayout*>())
        if (layout != window->layout()) layouts.push_back(layout);
    for (QLayout* layout : layouts) {
        if (auto* grid = qobject_cast<QGridLayout*>(layout))
            LinkGrid(grid);
        else if (auto* box = qobject_cast<QBoxLayout*>(layout))
            LinkBox(box);
    }
    // A control without a caption of its own (a list filling its frame) is
    // named by the frame around it.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!NeedsCaption(w) || IsResult(w) || CaptionOf(w) || !w->accessibleName().isEmpty())
            continue;
        for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget()) {
            if (auto* frame = qobject_cast<QGroupBox*>(up)) {
                if (!frame->title().isEmpty()) w->setAccessibleName(CleanCaption(frame->title()));
                break;
            }
        }
    }
}

QLabel* CaptionOf(const QWidget* control) {
    if (!control) return nullptr;
    return qobject_cast<QLabel*>(control->property(kCaptionProperty).value<QObject*>());
}

QString AccessibleNameOf(const QWidget* control) {
    if (!control) return QString();
    if (!control->accessibleName().isEmpty()) return control->accessibleName();
    if (const QLabel* caption = CaptionOf(control)) return CleanCaption(caption->text());
    return QString();
}

void SetHighlightedEntry(QWidget* list, QLabel* entry) {
    if (!list) return;
    auto* old = qobject_cast<QLabel*>(list->property(kHighlightedProperty).value<QObject*>());
    if (old == entry) return;
    list->setProperty(kHighlightedProperty, QVariant::fromValue<QObject*>(entry));
    QAccessible::State focused;
    focused.focused = true;
    if (old) {
        QAccessibleStateChangeEvent lost(old, focused);
        QAccessible::updateAccessibility(&lost);
    }
    if (entry) {
        QAccessibleEvent gained(entry, QAccessible::Focus);
        QAccessible::updateAccessibility(&gained);
        QAccessibleStateChangeEvent changed(entry, focused);
        QAccessible::updateAccessibility(&changed);
    }
}

}  // namespace tirvolo
