/*
 * Tests the Windows serial code. It checks how a failed open is reported by both openSerialDevice
 * and TCustomComPort, and how the StopSignal event behaves. When VEZU_TEST_COM_PORT names a port
 * with a simulated indicator behind it, it also checks live waits, reads, a second opener and a
 * full capture. The live tests share the LiveComPort fixture, which skips without that variable
 * and finds the expected listing through VEZU_TEST_COM_LISTING or the examples folder.
 */
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <iterator>

#include "capture/port_open_reason.hpp"
#include "serial/com_open_error.hpp"
#include "serial/custom_com_port.hpp"
#include "serial/platform/serial_device.hpp"
#include "serial/platform/win32_api.hpp"

namespace vezu::serial::test {
namespace {

using namespace platform;
using namespace std::chrono_literals;

// One failing open: the port name, the error code expected from both open paths, and the reason
// text shown to the user.
struct MissingCase {
    const char* port;
    int error;
    const char* reason;
};

class Win32Open : public ::testing::TestWithParam<MissingCase> {};

TEST_P(Win32Open, AFailureLeavesThePortClosedWithTheReason) {
    const MissingCase& c = GetParam();
    const OpenResult opened = openSerialDevice(c.port);
    EXPECT_EQ(opened.device, nullptr);
    EXPECT_EQ(opened.error, c.error);

    // The same failure through TCustomComPort must throw EComPortOpen and leave the port closed
    // with no handle.
    TCustomComPort port;
    port.SetPort(c.port);
    try {
        port.Open();
        ADD_FAILURE() << c.port << " opened";
    } catch (const EComPortOpen& error) {
        EXPECT_EQ(error.WinCode(), c.error);
        EXPECT_EQ(portOpenReason(c.port, error), c.reason);
    }
    EXPECT_FALSE(port.Connected());
    EXPECT_EQ(port.Handle(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, Win32Open,
    ::testing::Values(
        MissingCase{"COM199", ENOENT,
                    "A porta COM199 não existe: verifique se o indicador está conectado."},
        // Opens, but is no comm port.
        MissingCase{"NUL", ENOTTY, "NUL não é uma porta serial."}));

TEST(Win32Open, TheMessageCarriesTheCodeOfAPortThatDoesNotExist) {
    TCustomComPort port;
    port.SetPort("COM199");
    try {
        port.Open();
        FAIL() << "COM199 opened";
    } catch (const EComPort& error) {
        // The generic message carries a numeric code in parentheses.
        EXPECT_STREQ(error.what(), "Unable to open com port (Error: 2)");
    }
}

TEST(Win32StopSignal, IsAManualResetEvent) {
    StopSignal signal;
    const auto event = reinterpret_cast<HANDLE>(signal.nativeHandle());
    EXPECT_FALSE(signal.isSet());
    // A zero time-out checks the event's state without blocking.
    EXPECT_EQ(::WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    signal.set();
    // Stays set for every waiter until reset.
    EXPECT_EQ(::WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(signal.isSet());
    signal.reset();
    EXPECT_FALSE(signal.isSet());
}

// VEZU_TEST_COM_PORT names a COM port whose far end stays silent until the
// line is put in raw mode (SetCommState), then sends VEZU_TEST_COM_LISTING
// once and hangs up: scripts/windows/com-capture-check arranges it with
// indicator-sim on a pseudo-terminal that Wine maps to the port.
class LiveComPort : public ::testing::Test {
protected:
    void SetUp() override {
        const char* port = std::getenv("VEZU_TEST_COM_PORT");
        if (port == nullptr || *port == '\0') {
            GTEST_SKIP() << "VEZU_TEST_COM_PORT names no COM port with an indicator on it "
                            "(scripts/windows/com-capture-check sets one up under Wine)";
        }
        name = port;
        const char* listing = std::getenv("VEZU_TEST_COM_LISTING");
        // VEZU_EXAMPLES is a string literal, so the two literals join into the default path at
        // compile time.
        listingPath = listing ? listing : VEZU_EXAMPLES "/kr20-listing.txt";
    }

    std::string expectedBytes() const {
        std::ifstream file(listingPath, std::ios::binary);
        // A missing file fails the test but still yields an empty string, so the later comparison
        // fails as well.
        EXPECT_TRUE(file) << listingPath;
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::string name;
    std::string listingPath;
};

// The line is never set up here, so the far end stays silent.
TEST_F(LiveComPort, WaitsAndReadsEndByStopTimeOutPurgeAndClose) {
    OpenResult opened = openSerialDevice(name);
    ASSERT_NE(opened.device, nullptr) << opened.error;
    SerialDevice& device = *opened.device;
    ASSERT_EQ(device.setEventMask(EV_RXCHAR), 0);

    EXPECT_EQ(device.waitEvent(nullptr, 100).status, WaitStatus::timedOut);
    StopSignal stop;
    // A timeout of -1 waits without limit, until stop is set.
    auto waiting = std::async(std::launch::async, [&] { return device.waitEvent(&stop, -1); });
    EXPECT_EQ(waiting.wait_for(100ms), std::future_status::timeout);
    stop.set();
    EXPECT_EQ(waiting.get().status, WaitStatus::stopped);

    // Reads that wait for their bytes without limit.
    ASSERT_EQ(device.setTimeouts({0, 0, 0, 0, 0}), 0);
    std::uint8_t buffer[4];
    auto reading = std::async(std::launch::async, [&] { return device.read(buffer, 4, nullptr); });
    EXPECT_EQ(reading.wait_for(100ms), std::future_status::timeout);
    // Ends the blocked read from another thread with ECANCELED, as on POSIX.
    EXPECT_EQ(device.purge(PURGE_RXABORT), 0);
    EXPECT_EQ(reading.get().error, ECANCELED);

    StopSignal cancel;
    auto cancelled =
        std::async(std::launch::async, [&] { return device.read(buffer, 4, &cancel); });
    EXPECT_EQ(cancelled.wait_for(100ms), std::future_status::timeout);
    cancel.set();
    EXPECT_EQ(cancelled.get().error, ECANCELED);

    auto closing = std::async(std::launch::async, [&] { return device.read(buffer, 4, nullptr); });
    EXPECT_EQ(closing.wait_for(100ms), std::future_status::timeout);
    // close itself succeeds, while the read on the other thread ends with an error.
    EXPECT_EQ(device.close(), 0);
    EXPECT_NE(closing.get().error, 0);
}

bool underWine() {
    // Wine's ntdll exports wine_get_version; the Windows one does not.
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

TEST_F(LiveComPort, ASecondOpenerIsToldThePortIsInUse) {
    if (underWine()) {
        GTEST_SKIP() << "Wine lets a comm port be opened twice; Windows refuses the second "
                        "opener with ERROR_ACCESS_DENIED";
    }
    OpenResult first = openSerialDevice(name);
    ASSERT_NE(first.device, nullptr) << first.error;
    // As for a port another program holds.
    const OpenResult second = openSerialDevice(name);
    EXPECT_EQ(second.device, nullptr);
    EXPECT_EQ(second.error, EBUSY);
    // The three-argument reason also takes the holder; for the EBUSY from a second opener in this
    // same process, it reads as in use by another program.
    EXPECT_EQ(portOpenReason(name, second.error, second.holder),
              "A porta " + name + " está em uso por outro programa.");
}

// Runs last: it sets the line up, and the far end sends and hangs up.
TEST_F(LiveComPort, TheListingArrivesWholeAndTheHangUpIsReported) {
    HandOverQueue queue;
    TCustomComPort port;
    // The test drains this queue on its own thread, which is where received and lost are read.
    port.setHandOverQueue(queue);
    port.SetPort(name);
    std::string received;
    // Each callback reads exactly the count it was told about and appends it.
    port.OnRxChar = [&](TCustomComPort& sender, std::int32_t count) {
        std::string bytes;
        sender.ReadStr(bytes, count);
        received += bytes;
    };
    bool lost = false;
    port.OnDeviceLost = [&](TCustomComPort&) { lost = true; };
    port.Open();

    // The far end hangs up once it has sent everything and lingered.
    const auto patience = std::chrono::steady_clock::now() + 60s;
    // Drains the port's handed-over work on this thread until the device is lost or a minute
    // passes.
    queue.processUntil([&] { return lost || std::chrono::steady_clock::now() > patience; });
    EXPECT_TRUE(lost);
    EXPECT_TRUE(port.DeviceLost());
    const std::string expected = expectedBytes();
    // Comparing sizes first gives a readable failure, and the bytes are then compared without
    // printing them.
    EXPECT_EQ(received.size(), expected.size());
    EXPECT_TRUE(received == expected) << "the bytes differ from " << listingPath;
    // Closing after the device was lost must not throw.
    EXPECT_NO_THROW(port.Close());
    EXPECT_FALSE(port.Connected());
}

} // namespace
} // namespace vezu::serial::test
