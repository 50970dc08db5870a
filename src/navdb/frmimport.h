// The search window "Search database": an identifier is typed and searched in
// the loaded waypoint database, one of several matches is picked, and the
// chosen record is left in ImportRecord, ImportLat and ImportLon (navdb.h).
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tirvolo {

class FrmImport : public QDialog {
    Q_OBJECT
public:
    explicit FrmImport(QWidget* parent = nullptr);

    // Places the window just right of the caller, tops level, and shows it
    // modally. Returns ImportRecord (0 when left without a choice).
    std::int32_t ShowBeside(QWidget* caller);

    // Handlers.
    void Form_Load();
    void inICAO_Change();
    void cmdSearch_Click();
    void ListICAO_Click();
    void cmdSelect_Click();
    void cmdExit_Click();
    void Form_Unload();

    // Controls.
    QLabel* LblICAOId = nullptr;
    QLineEdit* inICAO = nullptr;
    QPushButton* cmdSearch = nullptr;
    QListWidget* ListICAO = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdExit = nullptr;

    // The record number a list line stands for.
    static constexpr int kRecordRole = Qt::UserRole;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Finish();
    // Types text into the identifier box key by key through its key filter
    // (pasted text is treated as typed).
    void TypeIntoBox(const QString& text);

    bool finished_ = false;
};

}  // namespace tirvolo
