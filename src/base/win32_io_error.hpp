#pragma once

#include "base/error.hpp"

namespace vezu {

// The run-time's input/output error for a Win32 error code, with the same
// texts as for the POSIX codes: "File not found", "File access denied", ...
// or "I/O error <code>".
InOutError win32InOutError(unsigned long code);

// The same for the calling thread's last error.
InOutError lastWin32InOutError();

} // namespace vezu
