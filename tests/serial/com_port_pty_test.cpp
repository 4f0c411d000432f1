/*
 * Runs TComPort against the slave side of a pseudo-terminal, while Pty holds the master side for
 * the test. Through it the test feeds bytes in, reads bytes out, inspects the terminal's speed or
 * hangs up. Each test opens the port with no events, so no event thread runs. Reads, asynchronous
 * operations and WaitForEvent are all driven from the test thread.
 */
#include <cerrno>
#include <gtest/gtest.h>

#include "expect_com_error.hpp"
#include "pty.hpp"
#include "serial/async.hpp"
#include "serial/com_port.hpp"
#include "termios2_probe.hpp"

namespace vezu::serial::test {
namespace {

// A port open on the slave of a pseudo-terminal, without an event thread.
class PtyPort : public ::testing::Test {
protected:
    void SetUp() override {
        port.SetPort(pty.slavePath());
        // With no events the port starts no event thread, which WaitForEvent requires.
        port.SetEvents({});
        port.Open();
    }

    // Declared before the port, so the port is destroyed, and closed, first.
    Pty pty;
    TComPort port;
};

TEST_F(PtyPort, ReadStrReturnsWhatIsWaitingAtOnce) {
    pty.send("AB\xE7\x01");
    ASSERT_TRUE(eventually([&] { return port.InputCount() == 4; }));
    std::string text;
    // ReadStr returns the 4 waiting bytes instead of waiting for 10; a second call finds none and
    // empties text.
    EXPECT_EQ(port.ReadStr(text, 10), 4);
    EXPECT_EQ(text, "AB\xE7\x01");
    EXPECT_EQ(port.ReadStr(text, 10), 0);
    EXPECT_EQ(text, "");
}

TEST_F(PtyPort, WritesReachTheFarEnd) {
    EXPECT_EQ(port.WriteStr("P\xE9SO\r\n"), 6);
    EXPECT_EQ(pty.receive(6), "P\xE9SO\r\n");
    const std::uint8_t bytes[] = {0, 255, 13};
    EXPECT_EQ(port.Write(bytes, 3), 3);
    EXPECT_EQ(pty.receive(3), std::string("\0\xFF\r", 3));
}

TEST_F(PtyPort, AsyncTrio) {
    PAsync async;
    InitAsync(async);
    // A freshly initialised record already counts as complete, with a result of 0.
    EXPECT_TRUE(port.IsAsyncCompleted(async.get()));
    EXPECT_EQ(port.WaitForAsync(async.get()), 0);

    port.WriteAsync("hello", 5, async.get());
    EXPECT_EQ(async->Kind, TOperationKind::okWrite);
    EXPECT_EQ(async->Size, 5);
    EXPECT_EQ(port.WaitForAsync(async.get()), 5);
    EXPECT_TRUE(port.IsAsyncCompleted(async.get()));
    EXPECT_EQ(pty.receive(5), "hello");

    pty.send("xyz");
    ASSERT_TRUE(eventually([&] { return port.InputCount() == 3; }));
    char buffer[8] = {};
    // Only 3 bytes wait, so the 8-byte read completes with 3.
    port.ReadAsync(buffer, 8, async.get());
    EXPECT_EQ(async->Kind, TOperationKind::okRead);
    EXPECT_EQ(port.WaitForAsync(async.get()), 3);
    EXPECT_EQ(std::string(buffer, 3), "xyz");
    DoneAsync(async);
    EXPECT_EQ(async, nullptr);
}

TEST_F(PtyPort, AbortAllAsyncEndsAPendingRead) {
    // The test relies on this setting to leave a read with nothing to take pending.
    port.Timeouts().SetReadInterval(0);
    PAsync async;
    InitAsync(async);
    char buffer[8];
    port.ReadAsync(buffer, 8, async.get());
    EXPECT_FALSE(port.IsAsyncCompleted(async.get()));
    port.AbortAllAsync();
    // After the abort both waiting and polling raise the cancellation, with error numbers 3 and 6.
    expectComError([&] { port.WaitForAsync(async.get()); }, 3, ECANCELED,
                   "ReadFile function failed (Error: 125)");
    expectComError([&] { port.IsAsyncCompleted(async.get()); }, 6, ECANCELED,
                   "Unable to get async status (Error: 125)");
    DoneAsync(async);
}

TEST_F(PtyPort, DoneAsyncAbortsWhatIsStillRunning) {
    port.Timeouts().SetReadInterval(0);
    PAsync async;
    InitAsync(async);
    char buffer[8];
    port.ReadAsync(buffer, 8, async.get());
    // The read is still pending here; DoneAsync ends it, frees the record and nulls the pointer.
    DoneAsync(async);
    EXPECT_EQ(async, nullptr);
}

TEST_F(PtyPort, ChangesOnTheOpenPortReachTheTerminal) {
    port.SetBaudRate(TBaudRate::br19200);
    EXPECT_EQ(outputRateOf(pty.masterFd()), 19200u);
    port.SetBaudRate(TBaudRate::brCustom);
    // brCustom takes its speed from SetCustomBaudRate, and the master side reports 31250 back.
    port.SetCustomBaudRate(31250);
    EXPECT_EQ(outputRateOf(pty.masterFd()), 31250u);
}

TEST_F(PtyPort, APortWhoseDeviceHasGoneStillCloses) {
    // Closing the master takes the device away: reads fail, yet Close still releases the handle.
    pty.closeMaster();
    std::string text;
    EXPECT_THROW(port.ReadStr(text, 1), EComPort);
    port.Close();
    EXPECT_FALSE(port.Connected());
    EXPECT_EQ(port.Handle(), nullptr);
}

TEST_F(PtyPort, WaitForEventWithoutTheThread) {
    TComEvents events{TComEvent::evRxChar};
    // Nothing arrives within 100 ms, so the set comes back empty.
    port.WaitForEvent(events, nullptr, 100);
    EXPECT_TRUE(events.empty());

    pty.send("k");
    events = {TComEvent::evRxChar, TComEvent::evCTS};
    port.WaitForEvent(events, nullptr, 10000);
    // The result keeps only events that happened: CTS was asked for but did not change.
    EXPECT_EQ(events, TComEvents{TComEvent::evRxChar});

    platform::StopSignal stop;
    stop.set();
    events = {TComEvent::evRxChar};
    // A stop signal already set returns at once with no events, even with -1 as the wait.
    port.WaitForEvent(events, &stop, -1);
    EXPECT_TRUE(events.empty());
}

} // namespace
} // namespace vezu::serial::test
