#pragma once

#include <functional>
#include <gtest/gtest.h>

#include "serial/com_error.hpp"

namespace vezu::serial::test {

// action raises EComPort with this code, platform code and message.
inline void expectComError(const std::function<void()>& action, std::int32_t code,
                           std::int32_t winCode, const char* text) {
    try {
        action();
        ADD_FAILURE() << "no error, expected " << text;
    } catch (const EComPort& error) {
        EXPECT_EQ(error.Code(), code);
        EXPECT_EQ(error.WinCode(), winCode);
        EXPECT_STREQ(error.what(), text);
    }
}

} // namespace vezu::serial::test
