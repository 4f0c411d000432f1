/*
 * Checks how the event thread of TCustomComPort turns device events into handler calls, using
 * FakeComPort and the hand-over queue that the tests pump with drainUntil and drainFor. Each batch
 * of events is delivered in a fixed order. The tests also cover the event mask chosen at open.
 * They show what ends or survives deliveries when a handler throws, closes its port or destroys
 * it. They run each sync method, which decides whether handlers run on the event thread or through
 * the queue.
 */
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

#include "draining.hpp"
#include "fake_com_port.hpp"

namespace vezu::serial::test {
namespace {

using namespace platform;
using namespace std::chrono_literals;

// A port on the in-memory device whose handlers log their calls.
class EventPort : public ::testing::Test {
protected:
    void SetUp() override {
        // Handlers may run on the event thread while the test reads the log, so every write and
        // read of log goes through mutex.
        auto note = [this](const std::string& entry) {
            std::lock_guard lock(mutex);
            log.push_back(entry);
        };
        port.OnError = [note](TCustomComPort&, TComErrors) { note("Error"); };
        port.OnRxChar = [note](TCustomComPort&, std::int32_t count) {
            note("RxChar " + std::to_string(count));
        };
        port.OnTxEmpty = [note](TCustomComPort&) { note("TxEmpty"); };
        port.OnBreak = [note](TCustomComPort&) { note("Break"); };
        port.OnRing = [note](TCustomComPort&) { note("Ring"); };
        port.OnCTSChange = [note](TCustomComPort&, bool) { note("CTS"); };
        port.OnDSRChange = [note](TCustomComPort&, bool) { note("DSR"); };
        port.OnRxFlag = [note](TCustomComPort&) { note("RxFlag"); };
        port.OnRLSDChange = [note](TCustomComPort&, bool) { note("RLSD"); };
        port.OnRx80Full = [note](TCustomComPort&) { note("Rx80Full"); };
    }

    void openAndForgetTheSignalReport() {
        // Open reports each signal to the handlers, which logs CTS, DSR and RLSD before the test
        // proper starts.
        port.Open();
        std::lock_guard lock(mutex);
        log.clear();
    }

    std::vector<std::string> entries() {
        std::lock_guard lock(mutex);
        // Returns a copy taken under the lock, so the caller can read it without holding mutex.
        return log;
    }

    // Declared first: the port's handlers log until it is gone.
    std::mutex mutex;
    std::vector<std::string> log;
    FakeComPort port;
};

TEST_F(EventPort, ABatchIsDeliveredInTheFixedOrder) {
    openAndForgetTheSignalReport();
    port.device->receive("abc");
    port.device->setLineErrors(CE_FRAME);
    // This mask calls all ten handlers once each in the order expected below; the RxChar count is
    // the 3 waiting bytes, and Error runs because a line error is set.
    port.device->queueEvents(0x05FF);
    ASSERT_TRUE(drainUntil(port.queue, [&] { return entries().size() == 10; }));
    EXPECT_EQ(entries(), (std::vector<std::string>{"Error", "RxChar 3", "TxEmpty", "Break", "Ring",
                                                   "CTS", "DSR", "RxFlag", "RLSD", "Rx80Full"}));
}

TEST_F(EventPort, NothingWaitingAndNoLineErrorCallNoHandler) {
    openAndForgetTheSignalReport();
    // RxChar with no bytes waiting and Error with no line error are dropped; only the Ring of the
    // next batch is logged.
    port.device->queueEvents(EV_RXCHAR | EV_ERR);
    port.device->queueEvents(EV_RING);
    ASSERT_TRUE(drainUntil(port.queue, [&] { return !entries().empty(); }));
    EXPECT_EQ(entries(), std::vector<std::string>{"Ring"});
}

TEST_F(EventPort, AnEmptyEventSetStartsNoThread) {
    port.SetEvents({});
    openAndForgetTheSignalReport();
    // With no events the port sets no mask and starts no thread, so queued events are never
    // delivered.
    EXPECT_EQ(port.device->count("setEventMask"), 0u);
    port.device->receive("abc");
    port.device->queueEvents(EV_RXCHAR);
    drainFor(port.queue, 150ms);
    EXPECT_TRUE(entries().empty());
}

TEST_F(EventPort, TheMaskComesFromEventsAtOpen) {
    port.SetEvents({TComEvent::evRxChar, TComEvent::evError});
    openAndForgetTheSignalReport();
    // RxChar and Error give mask 0x0081; new events on an open port leave the mask alone until the
    // next open, and close clears it.
    EXPECT_EQ(port.device->eventMask(), 0x0081u);
    port.SetEvents({TComEvent::evRing});
    EXPECT_EQ(port.device->eventMask(), 0x0081u);
    port.Close();
    EXPECT_EQ(port.device->eventMask(), 0u);
    port.Open();
    EXPECT_EQ(port.device->eventMask(), 0x0100u);
}

TEST_F(EventPort, AHandlersErrorEndsDeliveriesUntilReopened) {
    int calls = 0;
    port.OnRxChar = [&](TCustomComPort&, std::int32_t) {
        ++calls;
        // The thrown error ends the thread's deliveries: the second queued RxChar is never
        // handled, yet the port stays connected.
        throw EComPort(kReadFailed, 5);
    };
    openAndForgetTheSignalReport();
    port.device->receive("a");
    port.device->queueEvents(EV_RXCHAR);
    port.device->queueEvents(EV_RXCHAR);
    ASSERT_TRUE(drainUntil(port.queue, [&] { return calls == 1; }));
    drainFor(port.queue, 150ms);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(port.Connected());

    port.Close();
    EXPECT_FALSE(port.Connected());
    // Reopening starts a new event thread, so deliveries resume.
    port.Open();
    port.device->receive("b");
    port.device->queueEvents(EV_RXCHAR);
    EXPECT_TRUE(drainUntil(port.queue, [&] { return calls == 2; }));
}

TEST_F(EventPort, CloseRunsADeliveryAlreadyOnItsWay) {
    std::atomic<bool> handedOver = false;
    // The hook fires when the event thread has handed a delivery to the queue, before the queue
    // runs it.
    port.queue.setWakeHook([&] { handedOver = true; });
    bool openDuringDelivery = false;
    port.OnRxChar = [&](TCustomComPort& p, std::int32_t) { openDuringDelivery = p.Connected(); };
    openAndForgetTheSignalReport();
    port.device->receive("last");
    port.device->queueEvents(EV_RXCHAR);
    ASSERT_TRUE(eventually([&] { return handedOver.load(); }));

    // Close runs the delivery still waiting in the queue while the port is still connected.
    port.Close();
    EXPECT_TRUE(openDuringDelivery);
    EXPECT_FALSE(port.Connected());
    // The thread emptied both driver queues on its way out.
    const auto purges = port.device->purges();
    EXPECT_NE(std::find(purges.begin(), purges.end(), 12u), purges.end());
}

TEST_F(EventPort, AHandlerMayCloseItsPort) {
    port.OnRxChar = [](TCustomComPort& p, std::int32_t) { p.Close(); };
    openAndForgetTheSignalReport();
    port.device->receive("x");
    port.device->queueEvents(EV_RXCHAR | EV_RING);
    ASSERT_TRUE(drainUntil(port.queue, [&] { return !port.Connected(); }));
    // Only the signals reported by the close: the rest of that batch (Ring)
    // is not delivered to a closed port.
    EXPECT_EQ(entries(), (std::vector<std::string>{"CTS", "DSR", "RLSD"}));

    int calls = 0;
    port.OnRxChar = [&](TCustomComPort&, std::int32_t) { ++calls; };
    port.Open();
    port.device->receive("y");
    port.device->queueEvents(EV_RXCHAR);
    EXPECT_TRUE(drainUntil(port.queue, [&] { return calls == 1; }));
}

TEST_F(EventPort, WithoutSyncTheHandlersRunOnTheEventThread) {
    // With smNone no delivery goes through the queue: the handler runs on the event thread and the
    // queue has nothing pending.
    port.SetSyncMethod(TSyncMethod::smNone);
    std::atomic<bool> called = false;
    std::thread::id ranOn;
    port.OnRxChar = [&](TCustomComPort&, std::int32_t) {
        ranOn = std::this_thread::get_id();
        called = true;
    };
    openAndForgetTheSignalReport();
    port.device->receive("x");
    port.device->queueEvents(EV_RXCHAR);
    ASSERT_TRUE(eventually([&] { return called.load(); }));
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(port.queue.processPending(), 0u);
}

TEST_F(EventPort, WindowSyncHandsEventsOverOneByOneAndReportsErrors) {
    port.SetSyncMethod(TSyncMethod::smWindowSync);
    std::vector<std::string> reported;
    // With window sync a handler's exception goes to the queue's error report instead of ending
    // deliveries.
    port.queue.setErrorReport([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            reported.push_back(e.what());
        }
    });
    port.OnRing = [](TCustomComPort&) { throw EComPort(kReadFailed, 5); };
    openAndForgetTheSignalReport();
    port.device->receive("ab");
    port.device->queueEvents(EV_RXCHAR | EV_RING | EV_CTS);
    port.device->queueEvents(EV_BREAK);
    // Ring throws, so only RxChar and CTS of the first batch are logged, and Break from the next
    // batch still arrives.
    ASSERT_TRUE(drainUntil(port.queue, [&] { return entries().size() == 3; }));
    EXPECT_EQ(entries(), (std::vector<std::string>{"RxChar 2", "CTS", "Break"}));
    EXPECT_EQ(reported, std::vector<std::string>{"ReadFile function failed (Error: 5)"});
}

TEST_F(EventPort, ReadingForTheHandlerWhenItDoesNotTrigger) {
    // With triggering off, the port reads the waiting bytes itself and hands them to OnRxBuf;
    // OnRxChar is never called.
    port.SetTriggersOnRxChar(false);
    std::string received;
    port.OnRxBuf = [&](TCustomComPort&, const std::uint8_t* bytes, std::int32_t count) {
        received.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
    };
    openAndForgetTheSignalReport();
    port.device->receive("weigh");
    port.device->queueEvents(EV_RXCHAR);
    ASSERT_TRUE(drainUntil(port.queue, [&] { return !received.empty(); }));
    EXPECT_EQ(received, "weigh");
    EXPECT_TRUE(entries().empty());
}

// A device that goes away with bytes still waiting, under each way of
// delivery: every byte comes first, then the loss, once.
class DeviceLoss : public EventPort, public ::testing::WithParamInterface<TSyncMethod> {};

TEST_P(DeviceLoss, WhatArrivedIsDeliveredBeforeTheLossIsTold) {
    port.SetSyncMethod(GetParam());
    std::string received;
    // Ten bytes arrive: the first call is told 10 and reads 6, the second is told the 4 left and
    // reads them, and only then is the loss reported.
    port.OnRxChar = [&](TCustomComPort& p, std::int32_t count) {
        std::string text;
        // Less than announced: the rest still has to come before the loss.
        p.ReadStr(text, std::min(count, 6));
        std::lock_guard lock(mutex);
        received += text;
        log.push_back("RxChar " + std::to_string(count));
    };
    port.OnDeviceLost = [&](TCustomComPort& p) {
        std::lock_guard lock(mutex);
        // DeviceLost is already true when this handler runs.
        log.push_back(p.DeviceLost() ? "Lost" : "Lost before DeviceLost was set");
    };
    openAndForgetTheSignalReport();
    port.device->receive("0123456789");
    port.device->queueEvents(EV_RXCHAR);
    port.device->hangUp(EIO);
    ASSERT_TRUE(drainUntil(port.queue, [&] { return entries().size() == 3; }));
    drainFor(port.queue, 100ms);
    EXPECT_EQ(entries(), (std::vector<std::string>{"RxChar 10", "RxChar 4", "Lost"}));
    EXPECT_EQ(received, "0123456789");
    EXPECT_TRUE(port.DeviceLost());
    // The loss does not close the port; it stays connected until Close.
    EXPECT_TRUE(port.Connected());

    port.Close();
    // After hangUp(0) the next open succeeds, and that open clears DeviceLost.
    port.device->hangUp(0);
    port.Open();
    EXPECT_FALSE(port.DeviceLost());
}

INSTANTIATE_TEST_SUITE_P(EachSyncMethod, DeviceLoss,
                         ::testing::Values(TSyncMethod::smThreadSync, TSyncMethod::smWindowSync,
                                           TSyncMethod::smNone));

// A handler that destroys its own port: the call returns, and the event
// thread ends by itself without touching the port again.
class DestroyedByItsHandler : public ::testing::TestWithParam<TSyncMethod> {};

TEST_P(DestroyedByItsHandler, ReturnsAndTheThreadEnds) {
    struct Owner {
        // The port lives in a shared Owner, so the handler can destroy it through a raw pointer
        // while the test still reads the flag.
        std::unique_ptr<FakeComPort> port = std::make_unique<FakeComPort>();
        std::atomic<bool> destroyed = false;
    };
    // The test's own queue, declared before owner, so it outlives the port and can still be
    // drained after the port is gone.
    HandOverQueue queue;
    auto owner = std::make_shared<Owner>();
    owner->port->setHandOverQueue(queue);
    owner->port->SetSyncMethod(GetParam());
    // Kept apart from the port, so the device can still be checked after the port is destroyed.
    const auto device = owner->port->device;
    owner->port->OnRxChar = [state = owner.get()](TCustomComPort&, std::int32_t) {
        // The handler goes with the port: nothing of it may be used afterwards.
        Owner* const kept = state;
        // Goes through the local copy, since this reset destroys the lambda and its captured
        // state.
        kept->port.reset();
        kept->destroyed = true;
    };
    owner->port->Open();
    device->receive("x");
    device->queueEvents(EV_RXCHAR | EV_RING);
    ASSERT_TRUE(drainUntil(queue, [&] { return owner->destroyed.load(); }));
    // The thread clears the event mask on its way out.
    EXPECT_TRUE(drainUntil(queue, [&] { return device->eventMask() == 0; }));
    // Draining a while longer would run any late delivery to the destroyed port.
    drainFor(queue, 100ms);
}

INSTANTIATE_TEST_SUITE_P(EachSyncMethod, DestroyedByItsHandler,
                         ::testing::Values(TSyncMethod::smThreadSync, TSyncMethod::smWindowSync,
                                           TSyncMethod::smNone));

} // namespace
} // namespace vezu::serial::test
