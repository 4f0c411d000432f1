#include <gtest/gtest.h>

#include <vector>

#include "commands/herd_closing.hpp"

namespace vezu {
namespace {

// Closes asked for in turn, with adds going on or not: what each does.
TEST(HerdClosing, TheFirstCloseWaitsTheSecondGivesUp) {
    struct Close {
        bool adding;
        bool waits;
        int givenUp; // times the adds were given up so far
    };
    struct Case {
        const char* name;
        std::vector<Close> closes;
    };
    const Case cases[] = {
        {"nothing on its way", {{false, false, 0}}},
        {"waits, then the adds end", {{true, true, 0}, {false, false, 0}}},
        {"waits, then gives up once", {{true, true, 0}, {true, false, 1}, {true, false, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HerdClosing closing;
        int givenUp = 0;
        for (const Close& close : c.closes) {
            EXPECT_EQ(closing.waits(close.adding, [&givenUp] { ++givenUp; }), close.waits);
            EXPECT_EQ(givenUp, close.givenUp);
            EXPECT_EQ(closing.givenUp(), close.givenUp > 0);
        }
    }
}

} // namespace
} // namespace vezu
