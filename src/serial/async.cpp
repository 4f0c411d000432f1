/*
 * Wraps one background I/O operation: finish blocks once and keeps the result, and DoneAsync
 * cancels and waits for an unfinished operation before freeing the record.
 */
#include "serial/async.hpp"

#include <chrono>

namespace vezu::serial {

const platform::IoResult& TAsync::finish() {
    if (!result) {
        // A future yields its value only once, so the result is stored for later calls.
        result = operation.get();
    }
    return *result;
}

bool TAsync::finished() const {
    return result || operation.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void InitAsync(PAsync& AsyncPtr) {
    AsyncPtr = std::make_unique<TAsync>();
}

void DoneAsync(PAsync& AsyncPtr) {
    if (!AsyncPtr) {
        return;
    }
    if (!AsyncPtr->finished()) {
        AsyncPtr->cancel->set();
        AsyncPtr->finish();
    }
    AsyncPtr.reset();
}

} // namespace vezu::serial
