#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "serial/platform/natural_port_order.hpp"

namespace vezu::serial::test {
namespace {

using platform::naturalPortLess;

// One order for the ports of every system.
TEST(NaturalPortOrder, NamesSortByTheirNumber) {
    const std::vector<std::vector<std::string>> lists = {
        {"CNCA0", "COM1", "COM2", "COM9", "COM10", "COM100"},
        {"ttyACM0", "ttyS0", "ttyS2", "ttyS10", "ttyUSB1", "ttyUSB10"},
    };
    for (const auto& sorted : lists) {
        std::vector<std::string> names(sorted.rbegin(), sorted.rend());
        std::sort(names.begin(), names.end(),
                  [](const std::string& a, const std::string& b) { return naturalPortLess(a, b); });
        EXPECT_EQ(names, sorted);
    }
    // A number too long for any integer still sorts, by its text.
    EXPECT_TRUE(naturalPortLess("COM99999999999999999998", "COM99999999999999999999"));
    EXPECT_FALSE(naturalPortLess("COM2", "COM2"));
}

} // namespace
} // namespace vezu::serial::test
