#include <gtest/gtest.h>

#include "base/cp1252.hpp"
#include "base/single_byte_code_page.hpp"

namespace vezu {
namespace {

// A Cyrillic code page laid out as Windows-1251: the letters from 0xC0 and
// the euro at 0x88; 0xBF repeats the no-break space of 0xA0.
SingleByteCodePage cyrillic() {
    std::array<char32_t, 256> codePoints{};
    for (unsigned byte = 0; byte <= 0xFF; ++byte) {
        codePoints[byte] = byte;
    }
    for (unsigned byte = 0xC0; byte <= 0xFF; ++byte) {
        codePoints[byte] = 0x0410 + (byte - 0xC0);
    }
    codePoints[0x88] = 0x20AC;
    codePoints[0xBF] = 0x00A0;
    return SingleByteCodePage(codePoints);
}

TEST(SingleByteCodePage, WritesWhatTheCodePageHoldsAndQuestionMarksTheRest) {
    const SingleByteCodePage page = cyrillic();
    const struct {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"Boi 12;450", "Boi 12;450"},
        {"Бык €", "\xC1\xFB\xEA \x88"},
        {"Ração", "Ra??o"},
        {"\xC2\xA0", "\xA0"},    // of two bytes for one character, the first
        {"\xC3", "?"},           // cut short
        {"\xE2\x82", "??"},      // cut short, two bytes
        {"\xED\xA0\x80", "???"}, // a surrogate is no character
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        std::string out = "|";
        page.appendFromUtf8(out, c.utf8);
        EXPECT_EQ(out, std::string("|") + c.bytes);
    }
}

TEST(SingleByteCodePage, EveryByteSurvivesTheRoundTrip) {
    const struct {
        const char* name;
        SingleByteCodePage page;
        unsigned repeated; // a byte whose character another byte writes
    } pages[] = {{"cyrillic", cyrillic(), 0xBF},
                 {"windows-1252", SingleByteCodePage::windows1252(), 0x100}};
    for (const auto& p : pages) {
        for (unsigned byte = 0; byte <= 0xFF; ++byte) {
            if (byte == p.repeated) {
                continue;
            }
            const std::string one(1, static_cast<char>(byte));
            std::string utf8;
            p.page.appendAsUtf8(utf8, one);
            std::string back;
            p.page.appendFromUtf8(back, utf8);
            EXPECT_EQ(back, one) << p.name << " " << byte;
        }
    }
}

TEST(SingleByteCodePage, Windows1252IsTheLinuxStandIn) {
    const SingleByteCodePage page = SingleByteCodePage::windows1252();
    std::string all;
    for (unsigned byte = 0; byte <= 0xFF; ++byte) {
        all.push_back(static_cast<char>(byte));
    }
    std::string utf8;
    page.appendAsUtf8(utf8, all);
    EXPECT_EQ(utf8, cp1252ToUtf8(all));
    for (const char* text : {"PESO MÉDIO", "Łódź Ω", "\xF0\x9F\x90\x84 vaca"}) {
        std::string bytes;
        page.appendFromUtf8(bytes, text);
        EXPECT_EQ(bytes, utf8ToCp1252(text)) << text;
    }
}

} // namespace
} // namespace vezu
