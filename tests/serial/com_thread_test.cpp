/*
 * Drives a TComPort against a pseudo-terminal whose far end the tests write to, and checks how
 * received bytes reach OnRxChar. Deliveries are handed to a HandOverQueue and run only when the
 * test thread drains it with drainUntil or drainFor, so the handler's vectors are touched on the
 * test thread alone. The fixture's handler records each announced count and runs the optional
 * duringDelivery hook before reading. It then reads exactly that many bytes. Tests use the hook to
 * send more or to close the far end mid-delivery, and each test opens the port itself while
 * TearDown closes it.
 */
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

#include "draining.hpp"
#include "pty.hpp"
#include "serial/com_port.hpp"
#include "serial/platform/posix_serial_device.hpp"

namespace vezu::serial::test {
namespace {

using namespace platform;
using namespace std::chrono_literals;

// The capture over a pseudo-terminal: the far end plays the indicator.
class PtyCapture : public ::testing::Test {
protected:
    void SetUp() override {
        port.SetPort(pty.slavePath());
        port.setHandOverQueue(queue);
        port.OnRxChar = [this](TCustomComPort& p, std::int32_t count) {
            counts.push_back(count);
            // The hook runs before ReadStr, so whatever it sends or closes happens while the
            // announced bytes are still unread.
            if (duringDelivery) {
                duringDelivery();
            }
            std::string text;
            // Reads exactly the announced count, so the counts and the length of received add up
            // to the same total.
            p.ReadStr(text, count);
            received += text;
        };
    }

    void TearDown() override { port.Close(); }

    Pty pty;
    HandOverQueue queue;
    TComPort port;
    std::vector<std::int32_t> counts;
    std::string received;
    std::function<void()> duringDelivery;
};

TEST_F(PtyCapture, BurstsArriveWholeOnTheDrainingThread) {
    port.Open();
    const std::string listing = "KR-20 LOTE 001\r\n0001  452,5\r\n0002  (\xE9) 398,0\r\n";
    // Seven-byte pieces split lines across sends; the listing must still arrive whole and in
    // order, with no empty announcement.
    for (std::size_t at = 0; at < listing.size(); at += 7) {
        pty.send(listing.substr(at, 7));
    }
    ASSERT_TRUE(drainUntil(queue, [&] { return received.size() == listing.size(); }));
    EXPECT_EQ(received, listing);
    for (const std::int32_t count : counts) {
        EXPECT_GT(count, 0);
    }
}

TEST_F(PtyCapture, BytesArrivingDuringADeliveryAreAnnouncedOnceAfterIt) {
    port.Open();
    duringDelivery = [this] {
        // Only the first delivery acts; later ones, including the announcement of the new bytes,
        // pass straight through.
        if (counts.size() != 1) {
            return;
        }
        pty.send("bcdef");
        // Waits until the port holds 6 bytes: the unread "a" plus "bcdef". The read that follows
        // takes one, leaving five for a single later announcement.
        eventually([&] { return port.InputCount() == 6; });
    };
    pty.send("a");
    ASSERT_TRUE(drainUntil(queue, [&] { return received.size() == 6; }));
    // Keeps draining so that a third, duplicate announcement would show up in counts.
    drainFor(queue, 150ms);
    EXPECT_EQ(counts, (std::vector<std::int32_t>{1, 5}));
    EXPECT_EQ(received, "abcdef");
}

TEST_F(PtyCapture, ClosingWhileBytesKeepComingEndsTheThreadAndDropsTheRest) {
    port.Open();
    pty.send("first");
    ASSERT_TRUE(drainUntil(queue, [&] { return !received.empty(); }));
    std::atomic<bool> sending = true;
    std::thread indicator([&] {
        while (sending) {
            pty.send("0123456789");
            waitBriefly();
        }
    });
    // Closes while the thread is still writing; the port must stop without waiting for the input
    // to end.
    port.Close();
    sending = false;
    indicator.join();
    EXPECT_FALSE(port.Connected());
    // Anything delivered after the close would grow received beyond this snapshot.
    const std::size_t kept = received.size();
    drainFor(queue, 100ms);
    EXPECT_EQ(received.size(), kept);
}

TEST_F(PtyCapture, WhatCameBeforeTheDeviceWentIsDeliveredAndThePortCloses) {
    port.Open();
    pty.send("tail");
    ASSERT_TRUE(drainUntil(queue, [&] { return received == "tail"; }));
    // The far end goes after everything was delivered; the lost device must add no bytes and still
    // let Close finish.
    pty.closeMaster();
    drainFor(queue, 100ms);
    port.Close();
    EXPECT_FALSE(port.Connected());
    EXPECT_EQ(received, "tail");
}

std::uint64_t bytesTaken(const TCustomComPort& port) {
    // Gives 0 when the handle is not a PosixSerialDevice, which the EXPECT_GT checks then catch.
    const auto* device = dynamic_cast<const PosixSerialDevice*>(port.Handle());
    return device ? device->bytesTaken() : 0;
}

TEST_F(PtyCapture, AHangUpDuringADeliveryLosesNoByteTheDeviceReturned) {
    bool lost = false;
    port.OnDeviceLost = [&](TCustomComPort&) { lost = true; };
    std::string listing;
    // Each line is 14 bytes, so the loop stops at 215 lines, 3010 bytes.
    for (int i = 0; listing.size() < 3000; ++i) {
        listing += "0" + std::to_string(1000 + i) + "  452,5\r\n";
    }
    port.Open();
    // The indicator is switched off while the first delivery is running,
    // with the event thread's queue already holding bytes.
    duringDelivery = [&] {
        if (counts.size() == 1) {
            // Closes the far end during the first delivery, while bytes may still wait unread in
            // the port.
            pty.closeMaster();
        }
    };
    pty.send(listing);
    ASSERT_TRUE(drainUntil(queue, [&] { return lost; }));
    const std::uint64_t taken = bytesTaken(port);
    EXPECT_GT(taken, 0u);
    // Every byte the device returned reaches the handler, and only those: received is exactly the
    // first taken bytes of the listing.
    EXPECT_EQ(received, listing.substr(0, taken));
    EXPECT_TRUE(port.DeviceLost());
    port.Close();
    EXPECT_FALSE(port.Connected());
}

TEST_F(PtyCapture, TheSendingSideClosedMidStream) {
    bool lost = false;
    port.OnDeviceLost = [&](TCustomComPort&) { lost = true; };
    std::string listing;
    // Each line is 15 bytes, so this makes 4000 lines, exactly 60000 bytes; the thread sends only
    // the first 30000, in 469 pieces of up to 64 bytes.
    for (int i = 0; listing.size() < 60000; ++i) {
        listing += "0" + std::to_string(10000 + i) + "  398,0\r\n";
    }
    port.Open();
    std::thread indicator([&] {
        for (std::size_t at = 0; at < listing.size() / 2; at += 64) {
            pty.send(listing.substr(at, 64));
            std::this_thread::sleep_for(200us);
        }
        pty.closeMaster();
    });
    const bool ended = drainUntil(queue, [&] { return lost; });
    // Joined before the assertion, because ASSERT_TRUE returns from the test and destroying a
    // joinable std::thread calls std::terminate.
    indicator.join();
    ASSERT_TRUE(ended);
    const std::uint64_t taken = bytesTaken(port);
    EXPECT_GT(taken, 0u);
    EXPECT_EQ(received.size(), taken);
    // Only half was sent, so the check is that received is an unbroken prefix of the listing.
    EXPECT_EQ(received, listing.substr(0, received.size()));
}

TEST_F(PtyCapture, ASecondCaptureOnTheSamePortStartsClean) {
    port.Open();
    pty.send("one");
    ASSERT_TRUE(drainUntil(queue, [&] { return received == "one"; }));
    port.Close();
    // Cleared so the second check sees only the new session's bytes, nothing carried over from the
    // first.
    received.clear();
    port.Open();
    pty.send("two");
    ASSERT_TRUE(drainUntil(queue, [&] { return received == "two"; }));
}

} // namespace
} // namespace vezu::serial::test
