#include "serial/platform/serial_device.hpp"

#include <array>

#include "serial/platform/win32_api.hpp"

namespace vezu::serial::platform {

void setCurrentThreadPriority(ThreadPriority priority) {
    constexpr std::array<int, 7> kPriority = {THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,
                                              THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
                                              THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST,
                                              THREAD_PRIORITY_TIME_CRITICAL};
    // A refusal leaves the thread at the normal level, as on other systems.
    ::SetThreadPriority(::GetCurrentThread(), kPriority[static_cast<std::size_t>(priority)]);
}

} // namespace vezu::serial::platform
