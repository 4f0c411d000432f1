/*
 * Implements reads and writes on the serial device. Each asynchronous call starts one device
 * operation on its own thread and registers its cancel signal, and WaitForAsync or
 * IsAsyncCompleted then collects the outcome. AbortAllAsync purges the driver and cancels
 * everything still pending. Read and Write run an operation to the end on a temporary record, and
 * reads that cannot wait skip the thread entirely.
 */
#include <cerrno>
#include <cstring>
#include <future>

#include "serial/com_error.hpp"
#include "serial/custom_com_port.hpp"

namespace vezu::serial {

using namespace platform;

namespace {

void checkAsync(const TAsync* AsyncPtr) {
    if (!AsyncPtr) {
        throw EComPort::CreateNoWinCode(kInvalidAsync);
    }
}

// A negative count would reach the driver as a huge one.
void checkCount(const void* buffer, std::int32_t count, std::int32_t code) {
    // A zero count with a null buffer is accepted.
    if (count < 0 || (count > 0 && !buffer)) {
        throw EComPort(code, EINVAL);
    }
}

} // namespace

std::int32_t TCustomComPort::ReadAsync(void* Buffer, std::int32_t Count, TAsync* AsyncPtr) {
    checkAsync(AsyncPtr);
    AsyncPtr->Kind = TOperationKind::okRead;
    if (!handle_) {
        throw EComPort(kPortNotOpen, kPortNotOpenWinCode);
    }
    checkCount(Buffer, Count, kReadFailed);
    auto device = handle_;
    // The operation's thread writes into the caller's buffer, so the buffer must stay valid until
    // WaitForAsync or DoneAsync has ended the operation.
    auto* bytes = static_cast<std::uint8_t*>(Buffer);
    const auto count = static_cast<std::uint32_t>(Count);
    start(*AsyncPtr, [device, bytes, count](const StopSignal* cancel) {
        return device->read(bytes, count, cancel);
    });
    return 0;
}

std::int32_t TCustomComPort::WriteAsync(const void* Buffer, std::int32_t Count, TAsync* AsyncPtr) {
    checkAsync(AsyncPtr);
    if (!handle_) {
        throw EComPort(kPortNotOpen, kPortNotOpenWinCode);
    }
    checkCount(Buffer, Count, kWriteFailed);
    AsyncPtr->Kind = TOperationKind::okWrite;
    const auto* bytes = static_cast<const std::uint8_t*>(Buffer);
    // The bytes are copied into the record, so the caller may reuse its buffer at once, but the
    // record's Data must not change while the write runs.
    AsyncPtr->Data.assign(bytes, bytes + Count);
    AsyncPtr->Size = Count;
    auto device = handle_;
    const std::uint8_t* data = AsyncPtr->Data.data();
    const auto count = static_cast<std::uint32_t>(Count);
    start(*AsyncPtr, [device, data, count](const StopSignal* cancel) {
        return device->write(data, count, cancel);
    });
    return 0;
}

std::int32_t TCustomComPort::WaitForAsync(TAsync* AsyncPtr) {
    checkAsync(AsyncPtr);
    const IoResult& result = AsyncPtr->finish();
    // A failed operation throws with the read or write code, chosen by the recorded Kind, together
    // with the system error.
    if (result.error != 0) {
        throw EComPort(AsyncPtr->Kind == TOperationKind::okWrite ? kWriteFailed : kReadFailed,
                       result.error);
    }
    if (AsyncPtr->Kind == TOperationKind::okRead) {
        InputCount();
    }
    return static_cast<std::int32_t>(result.count);
}

bool TCustomComPort::IsAsyncCompleted(TAsync* AsyncPtr) {
    checkAsync(AsyncPtr);
    // This polls without blocking, and a failed operation surfaces as kAsyncCheck rather than as
    // the read or write code.
    if (!AsyncPtr->finished()) {
        return false;
    }
    const IoResult& result = AsyncPtr->finish();
    if (result.error != 0) {
        throw EComPort(kAsyncCheck, result.error);
    }
    return true;
}

void TCustomComPort::start(TAsync& async, std::function<IoResult(const StopSignal*)> operation) {
    // Only weak references are kept, so entries for records already freed are dropped here, while
    // each thread holds its own share of its signal.
    std::erase_if(pendingCancels_, [](const auto& cancel) { return cancel.expired(); });
    async.result.reset();
    async.cancel->reset();
    pendingCancels_.push_back(async.cancel);
    async.operation = std::async(
        std::launch::async, [cancel = async.cancel, operation] { return operation(cancel.get()); });
}

void TCustomComPort::AbortAllAsync() {
    check(handle_ ? handle_->purge(PURGE_TXABORT | PURGE_RXABORT) : EBADF, kPurgeFailed);
    // Also the operations asked for whose thread has not reached the driver yet.
    for (const auto& pending : pendingCancels_) {
        // Signals belonging to records that are already gone are skipped.
        if (const auto cancel = pending.lock()) {
            cancel->set();
        }
    }
    pendingCancels_.clear();
}

// Starts an operation and waits for it; the record goes whatever happens.
std::int32_t TCustomComPort::runToEnd(const std::function<void(PAsync&)>& start) {
    PAsync async;
    InitAsync(async);
    try {
        start(async);
        const std::int32_t count = WaitForAsync(async.get());
        DoneAsync(async);
        return count;
    } catch (...) {
        DoneAsync(async);
        throw;
    }
}

bool TCustomComPort::readsReturnAtOnce() const {
    // With these timeouts a read returns whatever is already buffered without waiting, but this
    // path applies only while updateCount_ is zero.
    return updateCount_ == 0 && timeouts_.ReadInterval() == -1 &&
           timeouts_.ReadTotalMultiplier() == 0 && timeouts_.ReadTotalConstant() == 0;
}

// Such a read never waits, so a thread of its own would only cost: the
// receive handler reads every delivery this way.
std::int32_t TCustomComPort::readWaiting(void* Buffer, std::int32_t Count) {
    if (!handle_) {
        throw EComPort(kPortNotOpen, kPortNotOpenWinCode);
    }
    checkCount(Buffer, Count, kReadFailed);
    const IoResult result = handle_->read(static_cast<std::uint8_t*>(Buffer),
                                          static_cast<std::uint32_t>(Count), nullptr);
    // A partial read that also reports an error returns the partial count; only an error with
    // nothing read throws.
    if (result.error != 0 && result.count == 0) {
        throw EComPort(kReadFailed, result.error);
    }
    return static_cast<std::int32_t>(result.count);
}

std::int32_t TCustomComPort::Read(void* Buffer, std::int32_t Count) {
    if (readsReturnAtOnce()) {
        return readWaiting(Buffer, Count);
    }
    return runToEnd([&](PAsync& async) { ReadAsync(Buffer, Count, async.get()); });
}

std::int32_t TCustomComPort::ReadStr(std::string& Str, std::int32_t Count) {
    Str.clear();
    // Counts below 1 return an empty string without touching the port.
    if (Count < 1) {
        return 0;
    }
    // The string is sized to Count and then cut to the bytes actually read, so a request of 10
    // that reads 4 leaves 4 characters.
    std::string bytes(static_cast<std::size_t>(Count), '\0');
    const std::int32_t count = Read(bytes.data(), Count);
    bytes.resize(static_cast<std::size_t>(count));
    Str = std::move(bytes);
    return count;
}

std::int32_t TCustomComPort::Write(const void* Buffer, std::int32_t Count) {
    return runToEnd([&](PAsync& async) { WriteAsync(Buffer, Count, async.get()); });
}

std::int32_t TCustomComPort::WriteStr(const std::string& Str) {
    // An empty string returns 0 without starting an operation.
    if (Str.empty()) {
        return 0;
    }
    return Write(Str.data(), static_cast<std::int32_t>(Str.size()));
}

} // namespace vezu::serial
