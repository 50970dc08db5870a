#include "app/links.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tirvolo {
namespace {

struct Link {
    QString title;
    QString url;
};

struct Slot {
    int index;
    Link link;
};

struct CompactCase {
    const char* name;
    std::vector<Slot> entries;     // other entries empty
    std::vector<Link> expected;  // entries 0 .. LinkCount - 1
};

Link L(const char* title, const char* url) { return {QString::fromUtf8(title), QString::fromUtf8(url)}; }
Slot S(int index, const char* title, const char* url) { return {index, L(title, url)}; }

std::vector<Slot> Reversed15() {
    static const char* names[] = {"alpha", "Bravo", "charlie", "Delta", "echo", "Foxtrot", "golf", "Hotel",
                                  "india", "Juliett", "kilo", "Lima", "mike", "November", "oscar"};
    std::vector<Slot> entries;
    for (int i = 0; i < kLinkSlots; ++i) {
        const QString n = QString::fromLatin1(names[kLinkSlots - 1 - i]);
        entries.push_back({i, {n, QStringLiteral("https://") + n + QStringLiteral(".example/")}});
    }
    return entries;
}

std::vector<Link> Sorted15() {
    const std::vector<Slot> reversed = Reversed15();
    std::vector<Link> links;
    for (auto it = reversed.rbegin(); it != reversed.rend(); ++it) links.push_back(it->link);
    return links;
}

class CompactSortLinksTest : public ::testing::TestWithParam<CompactCase> {};

TEST_P(CompactSortLinksTest, BringsListIntoNormalForm) {
    const CompactCase& c = GetParam();
    SettingsData s;
    s.LinkCount = 99;
    for (const Slot& slot : c.entries) {
        s.LinkTitle[slot.index] = slot.link.title;
        s.LinkURL[slot.index] = slot.link.url;
    }

    CompactSortLinks(s);

    ASSERT_EQ(s.LinkCount, static_cast<int>(c.expected.size()));
    for (int i = 0; i < kLinkSlots; ++i) {
        SCOPED_TRACE(i);
        if (i < s.LinkCount) {
            EXPECT_EQ(s.LinkTitle[i], c.expected[i].title);
            EXPECT_EQ(s.LinkURL[i], c.expected[i].url);
        } else {
            EXPECT_TRUE(s.LinkTitle[i].isEmpty()) << s.LinkTitle[i].toStdString();
            EXPECT_TRUE(s.LinkURL[i].isEmpty()) << s.LinkURL[i].toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompactSortLinksTest,
    ::testing::Values(
        CompactCase{"TitlesAt3And7",
                    {S(3, "zulu", "http://z.example/"), S(7, "Alpha", "http://a.example/")},
                    {L("Alpha", "http://a.example/"), L("zulu", "http://z.example/")}},
        // Code-point order would put "Bravo" and "Delta" before "alpha".
        CompactCase{"CaseInsensitiveOrder",
                    {S(0, "charlie", "c"), S(1, "Bravo", "b"), S(2, "alpha", "a"), S(3, "Delta", "d")},
                    {L("alpha", "a"), L("Bravo", "b"), L("charlie", "c"), L("Delta", "d")}},
        // Titles are trimmed, addresses kept as they are; untitled entries
        // (even with an address) are dropped and their entries emptied.
        CompactCase{"TrimsTitlesDropsUntitled",
                    {S(0, "  Mike  ", " http://m.example/ "), S(1, "   ", "http://blank.example/"),
                     S(2, "", "http://none.example/"), S(4, " kilo", "k")},
                    {L("kilo", "k"), L("Mike", " http://m.example/ ")}},
        // Selection sort: "a" is swapped with the first "B", which moves that
        // one behind its equal "b".
        CompactCase{"EqualTitlesInSelectionOrder",
                    {S(0, "B", "first"), S(1, "b", "second"), S(2, "a", "third")},
                    {L("a", "third"), L("b", "second"), L("B", "first")}},
        CompactCase{"EqualTitlesEarliestWins",
                    {S(0, "x", "1"), S(1, "X", "2"), S(2, "x", "3")},
                    {L("x", "1"), L("X", "2"), L("x", "3")}},
        CompactCase{"FullListReversed", Reversed15(), Sorted15()},
        CompactCase{"NoTitles", {S(0, "", "http://only-an-address.example/")}, {}}),
    [](const ::testing::TestParamInfo<CompactCase>& info) { return std::string(info.param.name); });

TEST(CompactSortLinks, WithoutArgumentWorksOnSettings) {
    const SettingsData saved = Settings;
    Settings = SettingsData{};
    Settings.LinkTitle[5] = QStringLiteral("Only");
    Settings.LinkURL[5] = QStringLiteral("u");
    CompactSortLinks();
    EXPECT_EQ(Settings.LinkCount, 1);
    EXPECT_EQ(Settings.LinkTitle[0], QStringLiteral("Only"));
    EXPECT_EQ(Settings.LinkURL[0], QStringLiteral("u"));
    EXPECT_TRUE(Settings.LinkTitle[5].isEmpty());
    Settings = saved;
}

class DefaultLinksTest : public ::testing::Test {
protected:
    void SetUp() override { SetDefaultLinks(); }
};

TEST_F(DefaultLinksTest, DefaultListIsInNormalFormWithLastSlotEmpty) {
    EXPECT_TRUE(DefaultLinkTitle[kLinkSlots - 1].isEmpty());
    EXPECT_TRUE(DefaultLinkURL[kLinkSlots - 1].isEmpty());
    SettingsData s;
    for (int i = 0; i < kLinkSlots; ++i) {
        s.LinkTitle[i] = DefaultLinkTitle[i];
        s.LinkURL[i] = DefaultLinkURL[i];
    }
    CompactSortLinks(s);
    for (int i = 0; i < kLinkSlots; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.LinkTitle[i], DefaultLinkTitle[i]);
        EXPECT_EQ(s.LinkURL[i], DefaultLinkURL[i]);
    }
}

TEST_F(DefaultLinksTest, RestoreReplacesEveryEntryAndCountsTitledDefaults) {
    SettingsData s;
    for (int i = 0; i < kLinkSlots; ++i) {
        s.LinkTitle[i] = QStringLiteral("user %1").arg(i);
        s.LinkURL[i] = QStringLiteral("http://user%1.example/").arg(i);
    }
    s.LinkCount = 15;

    RestoreDefaultLinks(s);

    int titled = 0;
    for (int i = 0; i < kLinkSlots; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.LinkTitle[i], DefaultLinkTitle[i]);
        EXPECT_EQ(s.LinkURL[i], DefaultLinkURL[i]);
        if (!DefaultLinkTitle[i].isEmpty()) ++titled;
    }
    EXPECT_EQ(s.LinkCount, titled);
    // The titled entries are the first ones.
    for (int i = 0; i < s.LinkCount; ++i) EXPECT_FALSE(s.LinkTitle[i].isEmpty()) << i;
}

}  // namespace
}  // namespace tirvolo
