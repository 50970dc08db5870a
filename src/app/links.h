// The aviation data-link list: its built-in default entries and its normal
// form (entries 0 .. LinkCount - 1 titled and sorted by title, the remaining
// slots empty). The list itself lives in Settings (LinkTitle, LinkURL,
// LinkCount).
#pragma once

#include <QString>
#include <array>

#include "app/globals.h"
#include "app/inifile.h"

namespace tirvolo {

// Longest title and address the editor takes: an address as long as the
// settings file gives back when it is read.
inline constexpr int kLinkTitleMax = 32;
inline constexpr int kLinkAddressMax = kIniStringMax;

// Whether an address may be stored and opened: an http or https address with
// a host. Anything else (a local program, "file:", "javascript:") is refused.
bool LinkAddressAllowed(const QString& address);

// The text on one line: line breaks, tabs and other control characters
// become spaces, so that they never reach the settings file.
QString SingleLine(const QString& text);

// The built-in list, filled by SetDefaultLinks; entry 14 is always empty.
extern std::array<QString, kLinkSlots> DefaultLinkTitle;
extern std::array<QString, kLinkSlots> DefaultLinkURL;

// Fills DefaultLinkTitle and DefaultLinkURL from the built-in table.
void SetDefaultLinks();

// Copies all 15 default entries into the list; LinkCount becomes the number of
// titled default entries.
void RestoreDefaultLinks(SettingsData& settings);
void RestoreDefaultLinks();  // on Settings

// Brings the list into normal form: untitled entries (title empty or spaces
// only) dropped, titles trimmed, addresses kept as they are, sorted by title,
// LinkCount set and the remaining slots emptied.
void CompactSortLinks(SettingsData& settings);
void CompactSortLinks();  // on Settings

}  // namespace tirvolo
