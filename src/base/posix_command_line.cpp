/*
 * Turns the POSIX argument vector into strings, leaving out the program name.
 */
#include "base/command_line.hpp"

namespace vezu {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

} // namespace vezu
