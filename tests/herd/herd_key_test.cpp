#include <gtest/gtest.h>

#include "herd/herd_key.hpp"

namespace vezu {
namespace {

struct KeyCase {
    std::string_view shown;
    std::string_view key;
};

TEST(HerdKey, NormalisesOnlyWhatIsSafe) {
    const KeyCase cases[] = {
        {"BR 55-00.876", "BR5500876"},
        {"br5500876", "BR5500876"},
        {"f\xC3\xAAmea\xC3\xA7\xC3\xB7", "F\xC3\x8A"
                                         "MEA\xC3\x87\xC3\xB7"},
        // A 16-digit tag with a zero in front is the 15-digit one.
        {"0076000012345678", "076000012345678"},
        {"0076 0000 1234 5678", "076000012345678"},
        {"00760000123456789", "760000123456789"},
        // Zeros go only down to 15 digits, and only from all-digit numbers.
        {"0000000000000000012", "000000000000012"},
        {"012345", "012345"},
        {"A0076000012345678", "A0076000012345678"},
        {" - . ", ""},
        {"", ""},
        // Every small letter of Windows-1252 with a capital there: ÿ š œ ž.
        {"\xC3\xBF"
         "12",
         "\xC5\xB8"
         "12"},
        {"\xC5\xA1\xC5\x93\xC5\xBE", "\xC5\xA0\xC5\x92\xC5\xBD"},
        // ß and µ have none there; other scripts are left alone.
        {"\xC3\x9F\xC2\xB5", "\xC3\x9F\xC2\xB5"},
        {"\xCE\xB1\xF0\x9F\x90\x84", "\xCE\xB1\xF0\x9F\x90\x84"},
        // Control characters leave the key wherever they stand, so a listing
        // (whose fields lose them at the ends) and a typed identification agree.
        {"\x02"
         "BR55",
         "BR55"},
        {"BR\t55\r", "BR55"},
        {std::string_view("BR\0"
                          "55",
                          5),
         "BR55"},
        {"BR\x7F"
         "55\xC2\x81",
         "BR55"},
        {"\x01\x02\x03", ""},
        {"\x01"
         "0076000012345678",
         "076000012345678"},
        // ... and so do the symbols visibleText() shows them as.
        {"BR\xE2\x90\x89"
         "55\xE2\x90\x80\xE2\x90\xA1\xEF\xBF\xBD",
         "BR55"},
        // Bytes that are no UTF-8 stay as they are.
        {"\xFF"
         "a\xC3",
         "\xFF"
         "A\xC3"},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(herdKey(c.shown), c.key) << c.shown;
        // A key is its own key: a stored key made again does not move.
        EXPECT_EQ(herdKey(c.key), c.key) << c.shown;
    }
}

// Printed with visibleText(), an identification finds its animal again and
// never breaks a tab-separated line.
TEST(HerdKey, ControlCharactersArePrintedVisibly) {
    const KeyCase cases[] = {
        {"BR\t55", "BR\xE2\x90\x89"
                   "55"},
        {std::string_view("A\0"
                          "B\r\n",
                          5),
         "A\xE2\x90\x80"
         "B\xE2\x90\x8D\xE2\x90\x8A"},
        {"\x7F\xC2\x9D", "\xE2\x90\xA1\xEF\xBF\xBD"},
        {"f\xC3\xAAmea \xC3\xBF-1", "f\xC3\xAAmea \xC3\xBF-1"},
        {"\xFF\t", "\xFF\xE2\x90\x89"},
    };
    for (const KeyCase& c : cases) {
        const std::string shown = visibleText(c.shown);
        EXPECT_EQ(shown, c.key);
        EXPECT_EQ(shown.find_first_of(std::string_view("\t\r\n\0", 4)), std::string::npos);
        EXPECT_EQ(herdKey(shown), herdKey(c.shown)) << shown;
    }
}

} // namespace
} // namespace vezu
