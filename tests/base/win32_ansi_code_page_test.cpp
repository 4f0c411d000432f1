/*
 * Checks on Windows that the system ANSI conversions agree with the built-in Windows-1252 tables,
 * and that characters the code page lacks, and invalid UTF-8, become '?'. The checks only run when
 * the system code page is 1252.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "base/ansi_code_page.hpp"
#include "base/cp1252.hpp"

namespace vezu {
namespace {

// Wine's code page, and that of Brazilian and Portuguese Windows.
class WindowsAnsiCodePage : public ::testing::Test {
protected:
    void SetUp() override {
        // Any other code page would give different bytes, so the test is skipped.
        if (::GetACP() != 1252) {
            GTEST_SKIP() << "the system's ANSI code page is " << ::GetACP() << ", not 1252";
        }
    }
};

TEST_F(WindowsAnsiCodePage, EveryByteReadsAsWindows1252AndComesBack) {
    for (unsigned byte = 0; byte <= 0xFF; ++byte) {
        SCOPED_TRACE(byte);
        const std::string one(1, static_cast<char>(byte));
        EXPECT_EQ(ansiToUtf8(one), cp1252ToUtf8(one));
        EXPECT_EQ(listingTextToUtf8(one), cp1252ToUtf8(one));
        // Each byte must survive the trip through UTF-8 and back.
        EXPECT_EQ(utf8ToAnsi(ansiToUtf8(one)), one);
    }
}

TEST_F(WindowsAnsiCodePage, TextIsWrittenAsTheSystemHoldsIt) {
    const struct {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"PESO MÉDIO", "PESO M\xC9"
                       "DIO"},
        {"Ração € 1,5", "Ra\xE7\xE3o \x80 1,5"},
        // Letters the code page lacks are "?", never a look-alike.
        {"Łódź", "?\xF3"
                 "d?"},
        {"Ω ∞", "? ?"},
        {"\xFF\xFE", "??"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(utf8ToAnsi(c.utf8), c.bytes);
        // Appending must keep the text already in the string.
        std::string appended = "x;";
        appendUtf8AsAnsi(appended, c.utf8);
        EXPECT_EQ(appended, std::string("x;") + c.bytes);
    }
}

} // namespace
} // namespace vezu
