/*
 * Tests the text helpers: trim cuts bytes of 32 and below from both ends, slice takes a one-based
 * inclusive range, BuscaTroca replaces a code point, and TrocaVirgPPto swaps points and commas.
 */
#include <gtest/gtest.h>

#include "base/text.hpp"

namespace vezu {
namespace {

TEST(Text, TrimRemovesSpacesAndControls) {
    EXPECT_EQ(trim("  a b \t\r\n"), "a b");
    // NUL and 0x1F are trimmed like spaces.
    EXPECT_EQ(trim(std::string_view("\0x\x1F", 3)), "x");
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(trim("\x81x\x81"), "\x81x\x81"); // above 32: kept
    EXPECT_EQ(trim(""), "");
    EXPECT_EQ(trim(" "), "");
    EXPECT_EQ(trim("x"), "x");
    EXPECT_EQ(trim("x   "), "x");
    EXPECT_EQ(trim("   x"), "x");
    EXPECT_EQ(trim("!"), "!"); // the first byte above 32
}

TEST(Text, SliceCountsFromOneAndClipsShortLines) {
    struct Case {
        std::size_t first, last;
        std::string_view expected;
    };
    for (const Case c :
         {Case{1, 3, "abc"}, {4, 6, "def"}, {5, 9, "ef"}, {7, 9, ""}, {0, 2, ""}, {3, 2, ""}}) {
        EXPECT_EQ(slice("abcdef", c.first, c.last), c.expected) << c.first << ".." << c.last;
    }
}

TEST(Text, BuscaTrocaReplacesEveryOccurrence) {
    EXPECT_EQ(BuscaTroca("05/03/18", U'/', "_"), "05_03_18");
    EXPECT_EQ(BuscaTroca("", U'/', "_"), "");
    // The searched code point is two bytes in UTF-8, so matching works on encoded characters.
    EXPECT_EQ(BuscaTroca("aÉbÉ", U'É', "E"), "aEbE");
}

TEST(Text, TrocaVirgPPtoExchangesPointAndComma) {
    // Both marks swap at once, so "1.234,5" becomes "1,234.5".
    EXPECT_EQ(TrocaVirgPPto("1.234,5"), "1,234.5");
    EXPECT_EQ(TrocaVirgPPto(""), "");
    EXPECT_EQ(TrocaVirgPPto("152.75"), "152,75");
}

} // namespace
} // namespace vezu
