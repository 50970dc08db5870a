#include <gtest/gtest.h>

#include "core/inputspec.h"

using namespace tirvolo;

namespace {

OptionGroupSpec Group(int defaultIndex) {
    OptionGroupSpec s;
    s.words = {"20", "25", "30", "none"};
    s.defaultIndex = defaultIndex;
    return s;
}

TEST(OptionGroup, DefaultWordComesFirst) {
    EXPECT_EQ(OptionWords(Group(1)), (std::vector<std::string>{"25", "20", "30", "none"}));
    EXPECT_EQ(OptionWords(Group(0)), (std::vector<std::string>{"20", "25", "30", "none"}));
    EXPECT_EQ(OptionWords(Group(3)), (std::vector<std::string>{"none", "20", "25", "30"}));
}

TEST(OptionGroup, WordsMapBackToButtons) {
    for (int d = 0; d < 4; ++d) {
        const OptionGroupSpec g = Group(d);
        const std::vector<std::string> words = OptionWords(g);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(g.words[static_cast<size_t>(OptionIndex(g, i))],
                      words[static_cast<size_t>(i)])
                << "default " << d << ", word " << i;
    }
}

}  // namespace
