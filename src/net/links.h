// The aviation data-link list: its built-in default entries and its normal
// form (entries 0 .. LinkCount - 1 titled and sorted by title, the remaining
// slots empty). The list itself lives in Settings (LinkTitle, LinkURL,
// LinkCount).
#pragma once

#include <QString>
#include <array>

#include "app/globals.h"

namespace tirvolo {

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
