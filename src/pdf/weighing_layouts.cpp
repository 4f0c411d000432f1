/*
 * Builds the built-in weighing layouts from embedded XML and places the embedded logo in them.
 * writeKr20LayoutFileIfMissing installs the KR-20 layout file in the data folder when that file is
 * absent or is one of the earlier built-in files. holdsEarlierLayout compares the existing file
 * byte for byte with each earlier file, so a layout the user edited stays in place.
 */
#include "pdf/weighing_layouts.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/native_path.hpp"
#include "pdf/report_resources.hpp"
#include "report/layout_file.hpp"

namespace vezu {
namespace {

Layout withLogo(std::string_view xml) {
    Layout layout = readLayout(xml);
    for (ReportObject& object : layout.page->objects) {
        // Only a picture named Picture1 receives the logo; every other object keeps what the XML
        // gave it.
        if (auto* picture = std::get_if<PictureView>(&object);
            picture && picture->name == "Picture1") {
            picture->picture = pictureFromJpeg(std::string(resources::logoJpeg));
        }
    }
    return layout;
}

bool holdsEarlierLayout(const std::string& path) {
    const std::string_view earlier[] = {resources::earlierKr20LayoutFile,
                                        resources::firstLogoKr20LayoutFile};
    std::size_t longest = 0;
    for (std::string_view file : earlier) {
        longest = std::max(longest, file.size());
    }
    std::ifstream file(nativePath(path), std::ios::binary);
    // The read asks for one byte more than the longest earlier file, so a file that starts like
    // one of them but is longer reads as longer and matches none.
    std::string content(longest + 1, '\0');
    file.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(file.gcount()));
    return std::find(std::begin(earlier), std::end(earlier), content) != std::end(earlier);
}

} // namespace

Layout kr10Layout() {
    return withLogo(resources::kr10Layout);
}

Layout kr20Layout() {
    return withLogo(resources::kr20Layout);
}

bool writeKr20LayoutFileIfMissing(const std::string& dataFolder) {
    const std::string path = dataFolder + std::string(kKr20LayoutFile);
    std::error_code ignored;
    if (std::filesystem::exists(nativePath(path), ignored) && !holdsEarlierLayout(path)) {
        return false;
    }
    writeLayoutFile(kr20Layout(), path);
    return true;
}

} // namespace vezu
