#include "cli/console.hpp"

namespace vezu {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

// POSIX streams never translate line ends.
void makeStdoutBinary() {}

} // namespace vezu
