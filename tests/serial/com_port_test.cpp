/*
 * Checks TCustomComPort's open and close sequence, its I/O argument checks and its error
 * reporting, mostly on FakeComPort. Its in-memory device can be loaded with bytes, modem status
 * and line errors, or made to fail a named call with a given errno. It also reports which calls,
 * escape codes and purges it saw. Each error is checked through expectComError with its number,
 * system error and message text. Tests that need no event thread clear the events before Open.
 */
#include <cerrno>
#include <gtest/gtest.h>
#include <thread>

#include "expect_com_error.hpp"
#include "fake_com_port.hpp"
#include "waiting.hpp"

namespace vezu::serial::test {
namespace {

// Records the open and close handlers in order; log must outlive the port.
void logOpenAndClose(TCustomComPort& port, std::vector<std::string>& log) {
    port.OnBeforeOpen = [&](TCustomComPort&) { log.push_back("BeforeOpen"); };
    port.OnAfterOpen = [&](TCustomComPort&) { log.push_back("AfterOpen"); };
    port.OnBeforeClose = [&](TCustomComPort&) { log.push_back("BeforeClose"); };
    port.OnAfterClose = [&](TCustomComPort&) { log.push_back("AfterClose"); };
    port.OnCTSChange = [&](TCustomComPort&, bool on) { log.push_back(on ? "CTS+" : "CTS-"); };
    port.OnDSRChange = [&](TCustomComPort&, bool on) { log.push_back(on ? "DSR+" : "DSR-"); };
    port.OnRLSDChange = [&](TCustomComPort&, bool on) { log.push_back(on ? "RLSD+" : "RLSD-"); };
}

TEST(PortOpen, AMissingDeviceLeavesThePortClosed) {
    std::vector<std::string> log;
    TComPort port;
    port.SetPort("vezu-no-such-port");
    logOpenAndClose(port, log);
    // The open fails with error 1 and system error 2 (ENOENT); BeforeOpen has run but AfterOpen
    // has not, and the port stays closed.
    expectComError([&] { port.SetConnected(true); }, 1, 2, "Unable to open com port (Error: 2)");
    EXPECT_FALSE(port.Connected());
    EXPECT_EQ(port.Handle(), nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"BeforeOpen"});
}

TEST(PortOpen, HandlersRunInOrderAroundOpenAndClose) {
    std::vector<std::string> log;
    FakeComPort port;
    logOpenAndClose(port, log);
    // On open the port reports each signal in the order CTS, DSR, RLSD; with this status the test
    // expects CTS and RLSD on and DSR off.
    port.device->setModemStatus(0x10 | 0x80);
    port.Open();
    EXPECT_EQ(log, (std::vector<std::string>{"BeforeOpen", "AfterOpen", "CTS+", "DSR-", "RLSD+"}));
    log.clear();
    port.Close();
    // On close all three signals are reported off before BeforeClose runs.
    EXPECT_EQ(log,
              (std::vector<std::string>{"CTS-", "DSR-", "RLSD-", "BeforeClose", "AfterClose"}));
    EXPECT_EQ(port.device->purges().front(), 3u);
}

TEST(PortOpen, SettingTheSameStateTwiceDoesNothing) {
    std::vector<std::string> log;
    FakeComPort port;
    logOpenAndClose(port, log);
    // Closing a port that is already closed calls no handler.
    port.SetConnected(false);
    EXPECT_TRUE(log.empty());
    port.SetConnected(true);
    port.device->clearCalls();
    log.clear();
    // Opening an open port reaches neither the handlers nor the device, and the device was opened
    // only once.
    port.SetConnected(true);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(port.device->calls().empty());
    EXPECT_EQ(port.opens, 1);
}

TEST(PortOpen, AFailingSetupClosesTheDeviceAgain) {
    FakeComPort port;
    port.device->failOn("setState", EINVAL);
    // A failing state setup raises error 7; the port closes the device once and sets no event
    // mask.
    expectComError([&] { port.Open(); }, 7, EINVAL, "SetCommState function failed (Error: 22)");
    EXPECT_FALSE(port.Connected());
    EXPECT_EQ(port.Handle(), nullptr);
    EXPECT_EQ(port.device->count("close"), 1u);
    EXPECT_EQ(port.device->count("setEventMask"), 0u);
}

TEST(PortOpen, AFailingSignalReportLeavesThePortOpen) {
    FakeComPort port;
    port.device->failOn("modemStatus", EIO);
    // The signal report comes after the event mask: its failure raises error 11, but the port
    // stays open with the mask of its default events.
    expectComError([&] { port.Open(); }, 11, EIO, "GetCommModemStatus function failed (Error: 5)");
    EXPECT_TRUE(port.Connected());
    EXPECT_EQ(port.device->eventMask(), 0x05FFu);
}

TEST(PortClose, AFailingPurgeKeepsThePortOpen) {
    FakeComPort port;
    port.Open();
    port.device->failOn("purge", EIO);
    // A failing purge on close raises error 5 and leaves the port open with its handle.
    expectComError([&] { port.Close(); }, 5, EIO, "PurgeComm function failed (Error: 5)");
    EXPECT_TRUE(port.Connected());
    EXPECT_NE(port.Handle(), nullptr);
}

TEST(PortClose, AFailingCloseStillLetsGoOfTheDevice) {
    FakeComPort port;
    port.SetEvents({});
    port.Open();
    port.device->failOn("close", EIO);
    // A failing device close raises nothing here and still drops the handle, so the port can open
    // again.
    port.Close();
    EXPECT_FALSE(port.Connected());
    EXPECT_EQ(port.Handle(), nullptr);
    port.Open();
    EXPECT_TRUE(port.Connected());
}

TEST(PortIo, ReadingAndWritingAClosedPort) {
    TComPort port;
    char byte = 0;
    std::string text;
    PAsync async;
    InitAsync(async);
    const char* const text24 = "Port Not Open (Error: -24)";
    // Every read and write on a closed port raises error 24 with the port's own code -24 rather
    // than a system error.
    expectComError([&] { port.Read(&byte, 1); }, 24, -24, text24);
    expectComError([&] { port.ReadStr(text, 1); }, 24, -24, text24);
    expectComError([&] { port.Write(&byte, 1); }, 24, -24, text24);
    expectComError([&] { port.WriteStr("x"); }, 24, -24, text24);
    expectComError([&] { port.ReadAsync(&byte, 1, async.get()); }, 24, -24, text24);
    expectComError([&] { port.WriteAsync(&byte, 1, async.get()); }, 24, -24, text24);
    DoneAsync(async);
}

TEST(PortIo, StatusAndLineControlOnAClosedPortRaiseTheirCodes) {
    // Status and line-control calls on a closed port raise their own error numbers, with EBADF as
    // the system error.
    TComPort port;
    expectComError([&] { port.InputCount(); }, 10, EBADF,
                   "ClearCommError function failed (Error: 9)");
    expectComError([&] { port.Signals(); }, 11, EBADF,
                   "GetCommModemStatus function failed (Error: 9)");
    expectComError([&] { port.SetDTR(true); }, 12, EBADF,
                   "EscapeCommFunction function failed (Error: 9)");
    expectComError([&] { port.TransmitChar('x'); }, 13, EBADF,
                   "TransmitCommChar function failed (Error: 9)");
    expectComError([&] { port.ClearBuffer(true, true); }, 5, EBADF,
                   "PurgeComm function failed (Error: 9)");
}

TEST(PortIo, EmptyRequestsTouchNothing) {
    FakeComPort port;
    port.SetEvents({});
    port.Open();
    port.device->receive("abc");
    port.device->clearCalls();
    std::string text = "old";
    // A zero or negative count returns 0 without any device call, and ReadStr still empties the
    // string it is given.
    EXPECT_EQ(port.ReadStr(text, 0), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(port.ReadStr(text, -5), 0);
    EXPECT_EQ(port.WriteStr(""), 0);
    EXPECT_TRUE(port.device->calls().empty());
}

TEST(PortIo, BadArgumentsAreRefused) {
    FakeComPort port;
    port.SetEvents({});
    port.Open();
    char byte = 0;
    // Unlike ReadStr, Read refuses a negative count with EINVAL, and Write refuses a null buffer.
    expectComError([&] { port.Read(&byte, -1); }, 3, EINVAL,
                   "ReadFile function failed (Error: 22)");
    expectComError([&] { port.Write(nullptr, 4); }, 2, EINVAL,
                   "WriteFile function failed (Error: 22)");
    const char* const text4 = "Invalid Async parameter";
    // Each of the four async calls refuses a null record with error 4.
    expectComError([&] { port.ReadAsync(&byte, 1, nullptr); }, 4, -1, text4);
    expectComError([&] { port.WriteAsync(&byte, 1, nullptr); }, 4, -1, text4);
    expectComError([&] { port.WaitForAsync(nullptr); }, 4, -1, text4);
    expectComError([&] { port.IsAsyncCompleted(nullptr); }, 4, -1, text4);
}

TEST(PortIo, DriverFailuresOfReadsAndWrites) {
    FakeComPort port;
    port.SetEvents({});
    port.Open();
    port.device->failOn("read", EIO);
    port.device->failOn("write", EPIPE);
    char byte = 0;
    expectComError([&] { port.Read(&byte, 1); }, 3, EIO, "ReadFile function failed (Error: 5)");
    expectComError([&] { port.WriteStr("x"); }, 2, EPIPE, "WriteFile function failed (Error: 32)");
}

// Notes which thread each read runs on.
class ThreadNotingDevice : public FakeSerialDevice {
public:
    platform::IoResult read(std::uint8_t* buffer, std::uint32_t count,
                            const platform::StopSignal* cancel) override {
        // readOn keeps only the thread of the latest read.
        readOn = std::this_thread::get_id();
        return FakeSerialDevice::read(buffer, count, cancel);
    }
    std::thread::id readOn;
};

TEST(PortIo, WaitingBytesAreReadOnTheCallingThreadAndWaitingReadsOnTheirOwn) {
    FakeComPort port;
    auto device = std::make_shared<ThreadNotingDevice>();
    port.device = device;
    port.SetEvents({});
    port.Open();
    device->receive("abcdef");
    std::string text;
    // The default time-outs never wait.
    EXPECT_EQ(port.ReadStr(text, 4), 4);
    EXPECT_EQ(text, "abcd");
    EXPECT_EQ(device->readOn, std::this_thread::get_id());

    // Time-outs that may wait keep the overlapped operation.
    port.Timeouts().SetReadTotalConstant(50);
    // Only "ef" is left, so the read returns 2 of the 4 bytes asked for.
    EXPECT_EQ(port.ReadStr(text, 4), 2);
    EXPECT_EQ(text, "ef");
    EXPECT_NE(device->readOn, std::this_thread::get_id());
}

TEST(PortLineControl, EachCallReachesTheDriver) {
    FakeComPort port;
    port.SetEvents({});
    port.Open();
    port.SetDTR(true);
    port.SetDTR(false);
    port.SetRTS(true);
    port.SetRTS(false);
    port.SetXonXoff(true);
    port.SetXonXoff(false);
    port.SetBreak(true);
    port.SetBreak(false);
    // Each call sends one escape code in call order, a separate code for every on and off state.
    EXPECT_EQ(port.device->escapes(), (std::vector<std::uint32_t>{5, 6, 3, 4, 2, 1, 8, 9}));

    port.ClearBuffer(true, false);
    port.ClearBuffer(false, true);
    port.ClearBuffer(true, true);
    const auto purges = port.device->purges();
    // The last three purges are input only (8), output only (4) and both (12 = 8 | 4).
    EXPECT_EQ(std::vector<std::uint32_t>(purges.end() - 3, purges.end()),
              (std::vector<std::uint32_t>{8, 4, 12}));

    port.TransmitChar('!');
    // TransmitChar puts its byte among the device's written data.
    EXPECT_EQ(port.device->written(), "!");
    port.device->failOn("escape", EIO);
    expectComError([&] { port.SetBreak(true); }, 12, EIO,
                   "EscapeCommFunction function failed (Error: 5)");
}

TEST(PortStatus, LineErrorsSignalsAndCounts) {
    FakeComPort port;
    port.SetEvents({});
    port.Open();
    port.device->setLineErrors(0x0004 | 0x0008);
    // With parity checking off, 0x0004 is left out and only ceFrame is reported; once checking is
    // on, 0x0004 alone reports ceRxParity.
    EXPECT_EQ(port.LastErrors(), TComErrors{TComError::ceFrame});
    port.Parity().SetCheck(true);
    port.device->setLineErrors(0x0004);
    EXPECT_EQ(port.LastErrors(), TComErrors{TComError::ceRxParity});
    // The query cleared them.
    EXPECT_TRUE(port.LastErrors().empty());

    port.device->setModemStatus(0x20 | 0x40);
    // These two modem-status bits come back as DSR and Ring.
    EXPECT_EQ(port.Signals(), (TComSignals{TComSignal::csDSR, TComSignal::csRing}));
    port.device->receive("12345");
    // The 5 bytes the device holds show as input; nothing is queued for output and no state flag
    // is set.
    EXPECT_EQ(port.InputCount(), 5);
    EXPECT_EQ(port.OutputCount(), 0);
    EXPECT_TRUE(port.StateFlags().empty());
}

TEST(PortWaitForEvent, RefusedWhileTheEventThreadRunsAndReportsFailures) {
    FakeComPort port;
    port.Open();
    TComEvents events{TComEvent::evRxChar};
    // While the event thread runs, WaitForEvent is refused with error 20.
    expectComError([&] { port.WaitForEvent(events, nullptr, 10); }, 20, -1,
                   "Cannot wait for event if event thread is created");
    port.Close();
    port.SetEvents({});
    port.Open();
    port.device->failOn("waitEvent", EIO);
    expectComError([&] { port.WaitForEvent(events, nullptr, 10); }, 21, EIO,
                   "WaitForEvent method failed (Error: 5)");
    // A failing wait raises error 21 and leaves the event mask at 0.
    EXPECT_EQ(port.device->eventMask(), 0u);
}

} // namespace
} // namespace vezu::serial::test
