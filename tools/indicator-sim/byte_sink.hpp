#pragma once

#include <chrono>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace vezu::sim {

// Where the indicator's bytes go.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Returns once every byte has been handed to the line.
    virtual void send(std::string_view bytes) = 0;
    // Keeps the line quiet for `span`; false when the receiver closed it
    // before the span was over.
    virtual bool idle(std::chrono::milliseconds span) {
        std::this_thread::sleep_for(span);
        return true;
    }
};

// The receiver closed the line before the listing was sent.
class ReceiverClosed : public std::runtime_error {
public:
    ReceiverClosed() : std::runtime_error("the receiver closed the line; stopping") {}
};

} // namespace vezu::sim
