/*
 * Finds the Liberation Sans file for a report font style on POSIX systems by looking in two fixed
 * folders in order and returning the first regular file found there.
 */
#include "pdf/report_font_file.hpp"

#include <filesystem>

#include "base/error.hpp"

namespace vezu {
namespace {

// Liberation Sans stands in for Arial here.
constexpr const char* kLiberationFiles[] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                            "LiberationSans-Italic.ttf",
                                            "LiberationSans-BoldItalic.ttf"};
constexpr const char* kFontFolders[] = {"/usr/share/fonts/truetype/liberation2",
                                        "/usr/share/fonts/truetype/liberation"};

} // namespace

std::string reportFontFile(int style) {
    // style indexes the four names in regular, bold, italic, bold-italic order; the error_code
    // form of is_regular_file reports a missing or unreadable path as false instead of throwing.
    const char* name = kLiberationFiles[style];
    for (const char* folder : kFontFolders) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        std::error_code ignored;
        if (std::filesystem::is_regular_file(path, ignored)) {
            return path.string();
        }
    }
    throw Error(std::string("Font file not found: ") + name);
}

} // namespace vezu
