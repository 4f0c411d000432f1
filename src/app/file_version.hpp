#pragma once

#include <cstdint>

namespace vezu {

struct FileVersion {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t release = 0;
    std::uint16_t build = 0;
};

// The file version of the running program: on Windows from the version
// resource of its executable, elsewhere the version the build embeds.
FileVersion runningFileVersion();

} // namespace vezu
