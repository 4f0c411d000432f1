/*
 * Builds port exceptions whose message is the table text for an error code, optionally followed by
 * the system error number.
 */
#include "serial/com_error.hpp"

#include <string>

namespace vezu::serial {

namespace {

std::string messageOf(std::int32_t code) {
    // Codes below 1 or past the end of the table give an empty message.
    if (code < 1 || code >= static_cast<std::int32_t>(ComErrorMessages.size())) {
        return {};
    }
    return std::string(ComErrorMessages[static_cast<std::size_t>(code)]);
}

} // namespace

// For example, code 3 with system code 13 gives table entry 3 followed by " (Error: 13)".
EComPort::EComPort(std::int32_t code, std::int32_t winCode)
    : EComPort(code, winCode, messageOf(code) + " (Error: " + std::to_string(winCode) + ")") {}

EComPort::EComPort(std::int32_t code, std::int32_t winCode, std::string message)
    : Error(message), code_(code), winCode_(winCode) {}

EComPort EComPort::CreateNoWinCode(std::int32_t code) {
    return EComPort(code, -1, messageOf(code));
}

} // namespace vezu::serial
