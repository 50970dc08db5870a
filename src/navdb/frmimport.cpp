#include "navdb/frmimport.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QValidator>
#include <cmath>

#include "app/accessibility.h"
#include "app/conventions.h"
#include "app/help.h"
#include "app/globals.h"
#include "app/placement.h"
#include "navdb/navdb.h"

namespace tirvolo {

namespace {

int Px(int twips) { return static_cast<int>(std::lround(twips / double(kTwipsPerPixel))); }

// Last safeguard for text that reaches the box other than by typing or
// pasting (a middle-button selection paste, an input method): capitals, and
// only letters and digits.
class IdentValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        QString clean;
        int newPos = 0;
        for (int i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i).toUpper();
            if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) {
                clean += c;
                if (i < pos) ++newPos;
            }
        }
        input = clean;
        pos = newPos;
        return Acceptable;
    }
};

// Fixed-pitch font for the list, so that its columns line up.
QFont ListFont(const QFont& base) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(base.pointSizeF() > 0 ? base.pointSizeF() : 9.0);
    const auto evenPitch = [](const QFont& f) {
        const QFontMetrics m(f);
        return m.horizontalAdvance(QLatin1Char('i')) == m.horizontalAdvance(QLatin1Char('W')) &&
               m.horizontalAdvance(QLatin1Char(' ')) == m.horizontalAdvance(QLatin1Char('0'));
    };
    if (!evenPitch(font)) {
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setPointSizeF(font.pointSizeF());
        if (evenPitch(fixed)) return fixed;
        for (const char* family :
             {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "Nimbus Mono PS", "monospace"}) {
            QFont f(QString::fromLatin1(family));
            f.setPointSizeF(font.pointSizeF());
            if (evenPitch(f)) return f;
        }
    }
    return font;
}

}  // namespace

FrmImport::FrmImport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Search database"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAttribute(Qt::WA_DeleteOnClose, false);

    // Layout in twips.
    constexpr int kLeft = 120, kWidth = 3600, kClient = kLeft * 2 + kWidth;
    LblICAOId = new QLabel(QStringLiteral("ICAO Identifier"), this);
    LblICAOId->setObjectName(QStringLiteral("LblICAOId"));
    LblICAOId->setGeometry(Px(kLeft), Px(120), Px(1600), Px(240));

    inICAO = new QLineEdit(this);
    inICAO->setObjectName(QStringLiteral("inICAO"));
    inICAO->setGeometry(Px(kLeft), Px(390), Px(1300), Px(330));
    const InputSpec spec = ImportIdentInput();
    SetupInputBox(inICAO, spec.maxLength, spec.kind, spec.capitals);
    inICAO->setValidator(new IdentValidator(inICAO));
    inICAO->setAcceptDrops(false);
    inICAO->installEventFilter(this);
    LblICAOId->setBuddy(inICAO);

    cmdSearch = new QPushButton(QStringLiteral("Search database"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setGeometry(Px(kLeft + 1500), Px(360), Px(kWidth - 1500), Px(390));
    cmdSearch->setEnabled(false);

    ListICAO = new QListWidget(this);
    ListICAO->setObjectName(QStringLiteral("ListICAO"));
    ListICAO->setFont(ListFont(font()));
    ListICAO->setGeometry(Px(kLeft), Px(870), Px(kWidth), Px(1500));
    ListICAO->setEnabled(false);
    ListICAO->setSelectionMode(QAbstractItemView::SingleSelection);
    ListICAO->setAccessibleName(QStringLiteral("Waypoints found"));

    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setGeometry(Px(kLeft), Px(2460), Px(kWidth), Px(270));

    cmdSelect = new QPushButton(QStringLiteral("Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setGeometry(Px(kLeft), Px(2820), Px(1700), Px(390));
    cmdSelect->setEnabled(false);

    cmdExit = new QPushButton(QStringLiteral("Cancel"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(Px(kLeft + kWidth - 1700), Px(2820), Px(1700), Px(390));

    for (QPushButton* b : {cmdSearch, cmdSelect, cmdExit}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    setFixedSize(Px(kClient), Px(3330));
    setTabOrder(inICAO, cmdSearch);
    setTabOrder(cmdSearch, ListICAO);
    setTabOrder(ListICAO, cmdSelect);
    setTabOrder(cmdSelect, cmdExit);

    connect(inICAO, &QLineEdit::textChanged, this, [this] { inICAO_Change(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(ListICAO, &QListWidget::currentRowChanged, this, [this] { ListICAO_Click(); });
    connect(ListICAO, &QListWidget::itemDoubleClicked, this, [this] { cmdSelect_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });

    // Enter as Tab and Escape as Cancel, then the list's own Enter before them.
    SetHelpPage(this, QString::fromLatin1(kDatabaseHelpPage));
    InstallWindowConventions(this);
    SetCancelButton(this, cmdExit);
    ListICAO->installEventFilter(this);
    inICAO->setFocus();
    Form_Load();
}

std::int32_t FrmImport::ShowBeside(QWidget* caller) {
    if (caller) {
        const QRect frame = caller->window()->frameGeometry();
        PlaceFrame(this, QPoint(frame.x() + frame.width(), frame.y()));
    }
    inICAO->setFocus();
    exec();
    return ImportRecord;
}

void FrmImport::Form_Load() {
    ImportRecord = 0;
    ListICAO->clear();
}

void FrmImport::inICAO_Change() {
    ListICAO->clear();
    lblInfo->clear();
    ListICAO->setEnabled(false);
    cmdSelect->setEnabled(false);
    cmdSearch->setEnabled(!inICAO->text().isEmpty());
}

void FrmImport::cmdSearch_Click() {
    ListICAO->clear();
    const IdentRange found = FindIdent(inICAO->text().toStdString());
    if (found.first == 0) {
        lblInfo->setText(QStringLiteral("..Not found.."));
        return;
    }
    if (found.first == found.last) {
        ImportRecord = found.first;
        Finish();
        return;
    }
    for (std::int32_t r = found.first; r <= found.last; ++r) {
        auto* item = new QListWidgetItem(QString::fromStdString(FormatWaypointLine(r)), ListICAO);
        item->setData(kRecordRole, r);
    }
    ListICAO->setEnabled(true);
    ListICAO->setCurrentRow(0);
    ListICAO_Click();
    ListICAO->setFocus();
    cmdSelect->setEnabled(true);
}

void FrmImport::ListICAO_Click() {
    QListWidgetItem* item = ListICAO->currentItem();
    if (!item) return;
    lblInfo->setText(QString::fromStdString(WaypointDetails(item->data(kRecordRole).toInt(), DecSep.toStdString())));
}

void FrmImport::cmdSelect_Click() {
    QListWidgetItem* item = ListICAO->currentItem();
    if (!item || !cmdSelect->isEnabled()) return;
    ImportRecord = item->data(kRecordRole).toInt();
    Finish();
}

void FrmImport::cmdExit_Click() {
    ImportRecord = 0;
    Finish();
}

void FrmImport::Form_Unload() {
    if (ImportRecord != 0) SetImportFromRecord(ImportRecord);
}

void FrmImport::Finish() {
    if (finished_) return;
    finished_ = true;
    Form_Unload();
    done(ImportRecord != 0 ? QDialog::Accepted : QDialog::Rejected);
}

void FrmImport::closeEvent(QCloseEvent* event) {
    // The close box: as Cancel.
    if (!finished_) {
        ImportRecord = 0;
        Finish();
    }
    event->accept();
}

void FrmImport::reject() {
    if (!finished_) {
        cmdExit_Click();
        return;
    }
    QDialog::reject();
}

void FrmImport::TypeIntoBox(const QString& text) {
    const InputSpec spec = ImportIdentInput();
    for (QChar ch : text) {
        const int code = FilterKey(inICAO, ch.unicode(), spec.kind, spec.capitals);
        if (code >= 32) inICAO->insert(QString(QChar(code)));
    }
}

bool FrmImport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListICAO && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            cmdSelect_Click();
            return true;  // consumed
        }
    }
    if (watched == inICAO) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            TypeIntoBox(QApplication::clipboard()->text());
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            QMenu* menu = inICAO->createStandardContextMenu();
            for (QAction* action : menu->actions()) {
                if (action->objectName() == QStringLiteral("edit-paste")) {
                    disconnect(action, &QAction::triggered, nullptr, nullptr);
                    connect(action, &QAction::triggered, this,
                            [this] { TypeIntoBox(QApplication::clipboard()->text()); });
                }
            }
            menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            delete menu;
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tirvolo
