/*
 * Ignores main's arguments and re-parses the UTF-16 command line, so characters outside the ANSI
 * code page arrive intact as UTF-8.
 */
#include "base/command_line.hpp"

#include <windows.h>

#include <shellapi.h>

#include "base/native_path.hpp"

namespace vezu {

std::vector<std::string> commandLineArguments(int, char**) {
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> utf8;
    // Index 0 is the program itself; a failed parse gives an empty list.
    for (int i = 1; arguments != nullptr && i < count; ++i) {
        utf8.push_back(utf8Path(std::filesystem::path(arguments[i])));
    }
    ::LocalFree(arguments);
    return utf8;
}

} // namespace vezu
