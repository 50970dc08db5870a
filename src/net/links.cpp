#include "net/links.h"

#include <QCollator>
#include <QLocale>
#include <utility>
#include <vector>

namespace tirvolo {

std::array<QString, kLinkSlots> DefaultLinkTitle;
std::array<QString, kLinkSlots> DefaultLinkURL;

namespace {

struct DefaultLink {
    const char* title;
    const char* url;
};

// The built-in link list, in title order; a row with an empty title is an
// unused slot. Its entries come with the aviation-links window; until then the
// program starts with an empty list.
constexpr std::array<DefaultLink, kLinkSlots> kDefaultLinkTable{{
    {"", ""},  // 0
    {"", ""},  // 1
    {"", ""},  // 2
    {"", ""},  // 3
    {"", ""},  // 4
    {"", ""},  // 5
    {"", ""},  // 6
    {"", ""},  // 7
    {"", ""},  // 8
    {"", ""},  // 9
    {"", ""},  // 10
    {"", ""},  // 11
    {"", ""},  // 12
    {"", ""},  // 13
    {"", ""},  // 14: always empty
}};

}  // namespace

void SetDefaultLinks() {
    for (int i = 0; i < kLinkSlots; ++i) {
        DefaultLinkTitle[i] = QString::fromUtf8(kDefaultLinkTable[i].title);
        DefaultLinkURL[i] = QString::fromUtf8(kDefaultLinkTable[i].url);
    }
}

void RestoreDefaultLinks(SettingsData& settings) {
    std::int16_t count = 0;
    for (int i = 0; i < kLinkSlots; ++i) {
        settings.LinkTitle[i] = DefaultLinkTitle[i];
        settings.LinkURL[i] = DefaultLinkURL[i];
        if (!DefaultLinkTitle[i].isEmpty()) ++count;
    }
    settings.LinkCount = count;
}

void RestoreDefaultLinks() { RestoreDefaultLinks(Settings); }

void CompactSortLinks(SettingsData& settings) {
    std::vector<std::pair<QString, QString>> list;
    for (int i = 0; i < kLinkSlots; ++i) {
        const QString title = settings.LinkTitle[i].trimmed();
        if (!title.isEmpty()) list.emplace_back(title, settings.LinkURL[i]);
    }

    // The locale's text order without regard to case. Lower-casing first keeps
    // the comparison case-blind also where the collator cannot ignore case.
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto lower = [&](qsizetype a, qsizetype b) {
        return collator.compare(list[a].first.toLower(), list[b].first.toLower()) < 0;
    };

    // Selection sort: among equal titles the earliest is taken as the lowest.
    const qsizetype n = static_cast<qsizetype>(list.size());
    for (qsizetype i = 0; i + 1 < n; ++i) {
        qsizetype lowest = i;
        for (qsizetype j = i + 1; j < n; ++j) {
            if (lower(j, lowest)) lowest = j;
        }
        if (lowest != i) std::swap(list[i], list[lowest]);
    }

    settings.LinkCount = static_cast<std::int16_t>(n);
    for (int i = 0; i < kLinkSlots; ++i) {
        if (i < n) {
            settings.LinkTitle[i] = list[i].first;
            settings.LinkURL[i] = list[i].second;
        } else {
            settings.LinkTitle[i].clear();
            settings.LinkURL[i].clear();
        }
    }
}

void CompactSortLinks() { CompactSortLinks(Settings); }

}  // namespace tirvolo
