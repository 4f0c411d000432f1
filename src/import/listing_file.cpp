/*
 * Throws kFileDoesNotExist for an empty path or a path naming nothing on disk; a failed status
 * query counts as absent.
 */
#include "import/listing_file.hpp"

#include <filesystem>

#include "base/error.hpp"
#include "base/native_path.hpp"

namespace vezu {

void ensureListingExists(const std::string& path) {
    std::error_code ignored;
    if (path.empty() ||
        !std::filesystem::exists(std::filesystem::status(nativePath(path), ignored))) {
        throw Error(std::string(kFileDoesNotExist));
    }
}

} // namespace vezu
