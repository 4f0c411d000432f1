#pragma once

#include "serial/platform/win32_api.hpp"

namespace vezu::serial::platform {

// Every Win32 error of the serial layer becomes an errno value here, in this
// one place: the shared code and the user's texts (capture/port_open_reason)
// then read the same codes on every system. A port another program holds
// (ERROR_ACCESS_DENIED, which is what Windows answers for a comm port already
// open) is EBUSY, as on Linux; a port that does not exist is ENOENT.
int errnoFromWin32(DWORD code);

// What a call on an open port failing with code says about the device: EIO,
// ENXIO or ENODEV when it went away (unplugged adapter, driver gone), else 0.
// ERROR_OPERATION_ABORTED counts as gone: the caller knows whether it was its
// own purge, cancel or close.
int deviceGoneErrno(DWORD code);

} // namespace vezu::serial::platform
