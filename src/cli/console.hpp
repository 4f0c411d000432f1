#pragma once

#include <string>
#include <vector>

namespace vezu {

// The command line's arguments after the program's name, in UTF-8 (on
// Windows read from the wide command line, not the ANSI code page).
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Bytes written to stdout reach it unchanged: Windows would otherwise turn
// the CSV's "\r\n" into "\r\r\n".
void makeStdoutBinary();

} // namespace vezu
