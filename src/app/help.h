// The help pages: one HTML page per menu window and a "Getting started" page
// for the main menu, the database and the weather, in the "help" folder of the
// data folder. F1 in any window opens its page in the browser.
#pragma once

#include <QString>

class QWidget;

namespace tirvolo {

// The page of the main menu and the About window.
inline constexpr const char* kGettingStartedPage = "getting-started.html";
// Its part on the waypoint database (the search window's page).
inline constexpr const char* kDatabaseHelpPage = "getting-started.html#database";

// The file name of a menu window's page, from its caption: lower case, every
// run of other characters than letters and digits one "-", then ".html"
// ("Point from track-distance" is "point-from-track-distance.html").
QString HelpPageForTitle(const QString& title);

// The full path of a page in the data folder's "help" folder.
QString HelpPagePath(const QString& page);

// Opens the page in the browser as a file address; "page.html#part" opens it
// at one of its headings. When the page is not
// there, or the browser cannot be started, a message box says so. False when
// nothing was opened.
bool OpenHelpPage(const QString& page);

// The page F1 opens in a window set up by InstallWindowConventions.
void SetHelpPage(QWidget* window, const QString& page);
QString HelpPageOf(const QWidget* window);

}  // namespace tirvolo
