#include "app/links.h"

#include <QCollator>
#include <QLocale>
#include <QUrl>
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
// unused slot.
constexpr std::array<DefaultLink, kLinkSlots> kDefaultLinkTable{{
    {"Abbreviations and acronyms", "https://www.skybrary.aero/articles/aviation-abbreviations"},
    {"Aircraft information database", "https://www.airliners.net/aircraft-data"},
    {"Aircraft information for ATC", "https://contentzone.eurocontrol.int/aircraftperformance/"},
    {"AIS sites (world wide)", "https://www.eurocontrol.int/articles/ais-online"},
    {"Aviation weather maps", "https://www.jeppesen.com/"},
    {"CFMU Network Operations", "https://www.public.nm.eurocontrol.int/PUBPORTAL/gateway/spec/index.html"},
    {"European AIS database", "https://www.ead.eurocontrol.int/"},
    {"FAA type certificate data", "https://drs.faa.gov/"},
    {"ICAO aircraft type designators", "https://www.icao.int/publications/DOC8643/Pages/Search.aspx"},
    {"ICAO registration prefixes", "https://www.airlineupdate.com/content_public/codes/misc_codes/nat_prefix.htm"},
    {"ICAO/IATA airport codes", "https://www.world-airport-codes.com/"},
    {"ISO country codes", "https://www.iso.org/obp/ui/#search"},
    {"World time server", "https://www.timeanddate.com/worldclock/"},
    {"World time zone map", "https://www.worldtimezone.com/"},
    {"", ""},  // 14: always empty
}};

}  // namespace

bool LinkAddressAllowed(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || scheme == QLatin1String("http");
}

QString SingleLine(const QString& text) {
    QString line = text;
    for (QChar& c : line)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    return line;
}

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
