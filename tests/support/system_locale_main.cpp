// The test programs' start: the system's locale taken as the programs take
// it, so a figure that followed the C library's locale shows under a comma
// locale.
#include <gtest/gtest.h>

#include "base/process_locale.hpp"

int main(int argc, char** argv) {
    vezu::takeSystemLocale();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
