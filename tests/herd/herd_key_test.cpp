#include <gtest/gtest.h>

#include "herd/herd_key.hpp"

namespace vezu {
namespace {

struct KeyCase {
    const char* shown;
    const char* key;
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
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(herdKey(c.shown), c.key) << c.shown;
    }
}

} // namespace
} // namespace vezu
