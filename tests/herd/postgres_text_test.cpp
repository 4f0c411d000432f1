#include <gtest/gtest.h>

#include <string>

#include "herd/postgres_text.hpp"

namespace vezu {
namespace {

using namespace std::string_literals;

// What the server keeps, and that it comes back byte for byte.
TEST(ServerText, KeepsEveryByteInAFormTheServerTakes) {
    const struct {
        std::string text;
        std::string stored;
    } cases[] = {
        {"BR 5500876", "BR 5500876"},
        {"ÁGUA\tFRIA", "ÁGUA\tFRIA"},
        {"C:\\Pesagens", "C:\\\\Pesagens"},
        {"BR\0 1"s, "BR\\x00 1"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xc3", "\\xc3"},                   // a character cut short
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"}, // a surrogate
        {"\\x41", "\\\\x41"},                // looks like an escape, is text
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(serverText(c.text), c.stored) << c.stored;
        EXPECT_EQ(fromServerText(c.stored), c.text) << c.stored;
    }
}

TEST(ServerText, APasswordIsHiddenWhereItStandsAlone) {
    const struct {
        const char* text;
        const char* secret;
        const char* shown;
    } cases[] = {
        {"postgresql://ana:segredo123@escritorio", "segredo123", "postgresql://ana:***@escritorio"},
        {"password=segredo123 host=x", "segredo123", "password=*** host=x"},
        {"connection to server failed", "s", "connection to server failed"},
        {"senha s recusada", "s", "senha *** recusada"},
        {"nada aqui", "", "nada aqui"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withoutSecret(c.text, c.secret), c.shown) << c.text;
    }
}

} // namespace
} // namespace vezu
