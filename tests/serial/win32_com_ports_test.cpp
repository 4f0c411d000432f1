/*
 * Checks that the COM ports listed from the registry come in natural order and have non-empty
 * names, and that a port set in VEZU_TEST_COM_PORT is among them.
 */
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

#include "serial/platform/natural_port_order.hpp"
#include "serial/platform/win32_com_ports.hpp"

namespace vezu::serial::test {
namespace {

using namespace platform;

TEST(Win32ComPorts, TheRegistryListIsInNaturalOrder) {
    const std::vector<ComPortEntry> ports = listComPorts();
    EXPECT_TRUE(std::is_sorted(ports.begin(), ports.end(), [](const auto& a, const auto& b) {
        return naturalPortLess(a.name, b.name);
    }));
    for (const ComPortEntry& port : ports) {
        EXPECT_FALSE(port.name.empty());
    }
    // A port mapped for the live tests is one the system lists.
    if (const char* mapped = std::getenv("VEZU_TEST_COM_PORT")) {
        // Names are compared exactly, case included.
        EXPECT_TRUE(std::any_of(ports.begin(), ports.end(), [&](const auto& port) {
            return port.name == mapped;
        })) << mapped;
    }
}

} // namespace
} // namespace vezu::serial::test
