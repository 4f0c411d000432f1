/*
 * Runs a worker thread that waits on the port's shared device and hands each batch of events to
 * the port's Call handlers in the fixed order of kDeliveryOrder. The sync method, copied at
 * construction, decides where the handlers run. With smThreadSync they run on the thread that
 * processes the hand-over queue while the worker waits for them. With smWindowSync each event is
 * sent as a WindowMethod bit. With smNone they run on the worker itself. The destructor stops the
 * worker and keeps serving the queue until it finishes; an abandoned thread instead deletes itself
 * when its loop ends.
 */
#include "serial/com_thread.hpp"

#include <array>
#include <utility>

#include "serial/custom_com_port.hpp"
#include "serial/driver_values.hpp"

namespace vezu::serial {

using namespace platform;

namespace {

using Routine = void (TCustomComPort::*)();

// Line errors are collected (clearing the driver's error state) before the
// received bytes are announced.
constexpr std::array<std::pair<TComEvent, Routine>, 10> kDeliveryOrder = {{
    {TComEvent::evError, &TCustomComPort::CallError},
    {TComEvent::evRxChar, &TCustomComPort::CallRxChar},
    {TComEvent::evTxEmpty, &TCustomComPort::CallTxEmpty},
    {TComEvent::evBreak, &TCustomComPort::CallBreak},
    {TComEvent::evRing, &TCustomComPort::CallRing},
    {TComEvent::evCTS, &TCustomComPort::CallCTSChange},
    {TComEvent::evDSR, &TCustomComPort::CallDSRChange},
    {TComEvent::evRxFlag, &TCustomComPort::CallRxFlag},
    {TComEvent::evRLSD, &TCustomComPort::CallRLSDChange},
    {TComEvent::evRx80Full, &TCustomComPort::CallRx80Full},
}};

// Marks delivering_ as true for the lifetime of one delivery and false again on exit, including
// exit by exception.
class DeliveryFlag {
public:
    explicit DeliveryFlag(std::atomic<bool>& flag) : flag_(flag) { flag_ = true; }
    ~DeliveryFlag() { flag_ = false; }
    DeliveryFlag(const DeliveryFlag&) = delete;
    DeliveryFlag& operator=(const DeliveryFlag&) = delete;

private:
    std::atomic<bool>& flag_;
};

} // namespace

TComThread::TComThread(TCustomComPort& AComPort)
    : FComPort(AComPort), device_(AComPort.sharedHandle()), queue_(AComPort.handOverQueue()),
      syncMethod_(AComPort.SyncMethod()), priority_(AComPort.EventThreadPriority()) {
    // Set before the thread starts, so its first wait already uses the port's events.
    device_->setEventMask(EventsToInt(AComPort.Events()));
    thread_ = std::thread(&TComThread::Execute, this);
}

TComThread::~TComThread() {
    // Reached from the worker's own delete this: an abandoned thread was already stopped and
    // detached, and joining here would be joining itself.
    if (abandoned_) {
        return;
    }
    Stop();
    // The worker may be blocked in runAndWait or send on this queue; running its items here lets
    // it reach the end of Execute, and joining first could wait forever.
    queue_.processUntil([this] { return finished_.load(); });
    thread_.join();
}

// Ownership moves to the running thread, which deletes itself once its loop ends.
void TComThread::abandon(std::unique_ptr<TComThread> thread) {
    TComThread* const running = thread.release();
    running->Stop();
    running->thread_.detach();
    running->abandoned_ = true;
}

void TComThread::Stop() {
    FStopEvent.set();
    std::this_thread::yield();
}

void TComThread::Execute() {
    setCurrentThreadPriority(priority_);
    bool stopped = false;
    try {
        for (;;) {
            const WaitResult result = device_->waitEvent(&FStopEvent, kWaitForever);
            // A hang-up is delivered once, and then the status check below ends the loop.
            if (result.status == WaitStatus::hungUp && !abandoned_) {
                dispatchLoss();
            }
            if (result.status != WaitStatus::events || abandoned_) {
                // Only an explicit stop purges both queues; a hang-up or failure leaves their
                // contents alone.
                stopped = result.status == WaitStatus::stopped;
                break;
            }
            FEvents = IntToEvents(result.events);
            DispatchComMsg();
        }
    } catch (...) {
        // A handler's error ends the deliveries of this open port; nobody is
        // told, and what is still queued stays there for the program to read.
    }
    device_->setEventMask(0);
    if (stopped) {
        device_->purge(PURGE_TXCLEAR | PURGE_RXCLEAR);
    }
    if (abandoned_) {
        // Nobody waits for us and the queue may be gone with the port.
        delete this;
        return;
    }
    // Set before wakeWaiters so that the destructor's processUntil sees true when it checks again.
    finished_ = true;
    queue_.wakeWaiters();
}

bool TComThread::portPresent() const {
    // The abandoned check comes first because an abandoned thread may outlive the port it refers
    // to.
    return !abandoned_ && FComPort.Connected();
}

void TComThread::dispatchLoss() {
    switch (syncMethod_) {
    case TSyncMethod::smThreadSync:
        queue_.runAndWait([this] { deliverLoss(); });
        break;
    case TSyncMethod::smWindowSync: {
        TCustomComPort& port = FComPort;
        // Captures the port rather than this; send returns once the task has been taken, so the
        // worker does not wait for the handler, and the connection is checked again on the queue
        // thread.
        queue_.send([&port] {
            if (port.Connected()) {
                port.CallDeviceLost();
            }
        });
        break;
    }
    case TSyncMethod::smNone:
        deliverLoss();
        break;
    }
}

void TComThread::deliverLoss() {
    DeliveryFlag flag(delivering_);
    if (portPresent()) {
        FComPort.CallDeviceLost();
    }
}

void TComThread::DispatchComMsg() {
    switch (syncMethod_) {
    case TSyncMethod::smThreadSync:
        queue_.runAndWait([this] { deliver(); });
        break;
    case TSyncMethod::smWindowSync:
        SendEvents();
        break;
    case TSyncMethod::smNone:
        deliver();
        break;
    }
}

void TComThread::deliver() {
    DeliveryFlag flag(delivering_);
    DoEvents();
}

void TComThread::DoEvents() {
    // Error comes first so that line errors are collected before received data is announced; each
    // handler runs only if its event is in FEvents.
    for (const auto& [event, routine] : kDeliveryOrder) {
        // A handler may have closed the port, or destroyed it.
        if (!portPresent()) {
            return;
        }
        if (FEvents.contains(event)) {
            (FComPort.*routine)();
        }
    }
}

void TComThread::SendEvents() {
    TCustomComPort& port = FComPort;
    // One send per event, in delivery order, each blocking until the queue thread has taken it;
    // the port's connection is not checked here.
    for (const auto& [event, routine] : kDeliveryOrder) {
        if (FEvents.contains(event)) {
            // The driver's mask bit, not the enum ordinal, is what WindowMethod receives.
            const std::uint32_t bit = eventMaskBit(event);
            queue_.send([&port, bit] { port.WindowMethod(bit); });
        }
    }
}

} // namespace vezu::serial
