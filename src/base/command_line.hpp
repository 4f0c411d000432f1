#pragma once

#include <string>
#include <vector>

namespace vezu {

// The program's arguments after its name, as UTF-8. On Windows they are read
// from the system's wide command line, since argv holds them in the ANSI
// code page and loses every other character.
std::vector<std::string> commandLineArguments(int argc, char** argv);

} // namespace vezu
