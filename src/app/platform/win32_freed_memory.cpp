/*
 * Hands freed heap memory back to the system through the C runtime's _heapmin.
 */
#include <malloc.h>

#include "app/freed_memory.hpp"

namespace vezu {

void returnFreedMemory() {
    _heapmin();
}

} // namespace vezu
