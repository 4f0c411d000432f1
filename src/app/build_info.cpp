/*
 * Formats a file version as the about box's text, keeping one digit of each of the first three
 * parts and two of the build.
 */
#include "app/build_info.hpp"

#include "app/file_version.hpp"

namespace vezu {
namespace {

std::string piece(std::uint16_t part, std::size_t from) {
    // Adding 100 gives three digits for a part below 900: 12 becomes "112", substr(2, 2) gives
    // "2", and build 6 becomes "106", substr(1, 2) giving "06".
    return std::to_string(part + 100).substr(from, 2);
}

} // namespace

std::string formatBuildInfo(std::uint16_t major, std::uint16_t minor, std::uint16_t release,
                            std::uint16_t build) {
    return piece(major, 2) + "." + piece(minor, 2) + "." + piece(release, 2) + "." +
           piece(build, 1);
}

std::string GetBuildInfo() {
    const FileVersion version = runningFileVersion();
    return formatBuildInfo(version.major, version.minor, version.release, version.build);
}

} // namespace vezu
