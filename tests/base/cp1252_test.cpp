/*
 * Tests the Windows-1252 conversions in both directions. They check that each of the 256 bytes
 * survives a trip through UTF-8 and back, and check single-character mappings. Anything not
 * representable, or not valid UTF-8, must become '?'. The last test checks isAsciiText wherever a
 * high byte stands.
 */
#include <gtest/gtest.h>

#include "base/cp1252.hpp"

namespace vezu {
namespace {

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    // The round trip covers every byte, including the ones Windows-1252 leaves undefined, so those
    // must map to some code point that maps back to them.
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(Cp1252, MapsTheHighBytes) {
    struct Case {
        unsigned char byte;
        char32_t codePoint;
    };
    // 0x80 goes to the euro sign and 0x9F goes to U+0178, while 0x81, 0x8D, 0x8F, 0x90 and 0x9D
    // keep their own value as C1 controls. Bytes in the Latin-1 and ASCII ranges map to
    // themselves.
    for (const Case c : {Case{0x80, 0x20AC},
                         {0x81, 0x0081},
                         {0x8D, 0x008D},
                         {0x8F, 0x008F},
                         {0x90, 0x0090},
                         {0x9D, 0x009D},
                         {0x9F, 0x0178},
                         {0xC9, 0x00C9},
                         {0xE7, 0x00E7},
                         {0x41, 0x41}}) {
        EXPECT_EQ(cp1252ToUnicode(c.byte), c.codePoint) << int(c.byte);
        // Checking the reverse direction too proves each listed mapping is one-to-one.
        EXPECT_EQ(unicodeToCp1252(c.codePoint), c.byte) << int(c.byte);
    }
}

TEST(Cp1252, PortugueseLettersAreOneByte) {
    EXPECT_EQ(utf8ToCp1252("PESO MÉDIO"), "PESO M\xC9"
                                          "DIO");
    EXPECT_EQ(cp1252ToUtf8("Na\xE7\xE3o"), "Nação");
}

TEST(Cp1252, UnrepresentableAndMalformedBecomeQuestionMarks) {
    EXPECT_EQ(utf8ToCp1252("a\u4E2Db"), "a?b"); // CJK
    EXPECT_EQ(utf8ToCp1252("a\xFF"
                           "b"),
              "a?b");                               // not UTF-8
    // A lead byte with nothing after it gives a single '?'.
    EXPECT_EQ(utf8ToCp1252("a\xC3"), "a?");         // cut sequence
    EXPECT_EQ(utf8ToCp1252("\xC0\x80"), "??");      // overlong
    EXPECT_EQ(utf8ToCp1252("\xED\xA0\x80"), "???"); // surrogate
}

TEST(Cp1252, AsciiIsEveryByteBelow0x80WhereverItStands) {
    struct Case {
        std::string_view bytes;
        bool ascii;
    };
    // The empty string and 0x7F count as ASCII. The high-byte cases sit at position 8, position 7
    // and position 0 followed by sixteen ASCII bytes, so they hit the edges of eight-byte words.
    for (const Case c : {Case{"", true},
                         {"P01", true},
                         {"982000455411760 \x7F", true},
                         {"\x80", false},
                         {"LOTE\xC9", false},
                         {"12345678\xFF", false}, // just after a word of eight
                         {"1234567\xA0", false},  // the last byte of the first word
                         {"\xE9"
                          "1234567890123456",
                          false}}) {
        EXPECT_EQ(isAsciiText(c.bytes), c.ascii) << c.bytes;
    }
}

} // namespace
} // namespace vezu
