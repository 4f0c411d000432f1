/*
 * Makes a uniquely named empty file in the temporary folder with mkstemp. The descriptor is closed
 * at once, so only the name is kept. The destructor unlinks that name.
 */
#include "base/scratch_file.hpp"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "base/io_error.hpp"

namespace vezu {

ScratchFile::ScratchFile(const std::string& prefix) {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) {
        throw inOutError(error.value());
    }
    // Appending an empty part adds the trailing separator.
    folder_ = (temporary / "").string();
    path_ = folder_ + prefix + "-XXXXXX";
    // mkstemp rewrites the six X characters in place, which is why it needs the writable buffer.
    const int fd = ::mkstemp(path_.data());
    if (fd < 0) {
        throw inOutError(errno);
    }
    ::close(fd);
}

ScratchFile::~ScratchFile() {
    ::unlink(path_.c_str());
}

} // namespace vezu
