#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace vezu {

// The program keeps file names as UTF-8 text. A narrow name given to the C
// and C++ libraries is read in the ANSI code page on Windows, so a folder such
// as "Fazenda São João" would be lost there: every name goes to the system
// through these.
std::filesystem::path nativePath(std::string_view utf8);
std::string utf8Path(const std::filesystem::path& path);

// Where the last part of a path starts, by the system's separators: "/", and
// "\\" too on Windows.
std::size_t fileNameStart(std::string_view utf8);

// std::fopen for a UTF-8 name; null with errno set when it fails.
std::FILE* openFile(const std::string& utf8, const char* mode);

} // namespace vezu
