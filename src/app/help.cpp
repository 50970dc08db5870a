#include "app/help.h"

#include <QFileInfo>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include "app/globals.h"
#include "app/platform.h"

namespace tirvolo {

namespace {

const char* const kHelpPageProperty = "tirvoloHelpPage";

}  // namespace

QString HelpPageForTitle(const QString& title) {
    QString page;
    bool dash = false;
    for (const QChar c : title.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
            if (dash && !page.isEmpty()) page += u'-';
            page += c;
            dash = false;
        } else {
            dash = true;
        }
    }
    return page + QStringLiteral(".html");
}

QString HelpPagePath(const QString& page) {
    QString folder = DataPath;
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    return folder + QStringLiteral("help/") + page;
}

bool OpenHelpPage(const QString& page) {
    // "page.html#part" opens the page at one of its headings.
    const qsizetype hash = page.indexOf(u'#');
    const QString path = HelpPagePath(hash < 0 ? page : page.left(hash));
    if (!QFileInfo(path).isFile()) {
        MessageBoxes().Show(QStringLiteral("The help page %1 is not installed.").arg(path),
                            QStringLiteral("Tirvolo help"), MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    QUrl address = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (hash >= 0) address.setFragment(page.mid(hash + 1));
    if (!Browser().OpenUrl(address.toString())) {
        MessageBoxes().Show(QStringLiteral("The browser could not be started to show %1.").arg(path),
                            QStringLiteral("Tirvolo help"), MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    return true;
}

void SetHelpPage(QWidget* window, const QString& page) { window->setProperty(kHelpPageProperty, page); }

QString HelpPageOf(const QWidget* window) { return window->property(kHelpPageProperty).toString(); }

}  // namespace tirvolo
