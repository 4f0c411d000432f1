#include "cli/console.hpp"

namespace vezu {

// POSIX streams never translate line ends.
void makeStdoutBinary() {}

} // namespace vezu
