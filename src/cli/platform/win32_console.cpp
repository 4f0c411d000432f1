/*
 * Puts stdout in binary mode so written bytes pass untranslated.
 */
#include "cli/console.hpp"

#include <cstdio>

#include <fcntl.h>
#include <io.h>

namespace vezu {

void makeStdoutBinary() {
    // Flushed first, so text already buffered goes out before the mode changes.
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
}

} // namespace vezu
