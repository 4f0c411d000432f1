#pragma once

namespace vezu {

// Before the application object exists, for a start that only prints the
// help or the version: no window system is needed then (on Linux none may be
// reachable; Windows always has its own, and Qt answers in a message box).
void prepareHeadlessStart();

} // namespace vezu
