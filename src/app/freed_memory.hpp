#pragma once

namespace vezu {

// Hands memory freed by a large piece of work back to the system. The C
// library keeps what a thread freed for that thread to use again: after a
// listing of a million animals went into the herd, the program held some
// 190 MB it no longer used, for as long as it ran.
void returnFreedMemory();

} // namespace vezu
