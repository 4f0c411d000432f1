#include <malloc.h>

#include "app/freed_memory.hpp"

namespace vezu {

// glibc trims every thread's arena, not only the calling thread's.
void returnFreedMemory() {
    malloc_trim(0);
}

} // namespace vezu
