/*
 * Implements the file functions over POSIX descriptors. An InputFile opens its descriptor in the
 * constructor, keeps it in handle_ for read and rewind, and closes it in the destructor. Each
 * failure becomes an InOutError built from the errno code. entryExists and makeFolder work on
 * paths directly.
 */
#include "base/file_system.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/io_error.hpp"

namespace vezu {

InputFile::InputFile(const std::string& path)
    : handle_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (handle_ < 0) {
        throw inOutError(errno);
    }
    struct stat info {};
    // A folder opens read-only on POSIX, so fstat must catch it here. If fstat fails, info stays
    // zeroed, S_ISDIR is false, and errno is reported.
    if (::fstat(static_cast<int>(handle_), &info) != 0 || S_ISDIR(info.st_mode)) {
        const int code = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(static_cast<int>(handle_));
        throw inOutError(code);
    }
}

InputFile::~InputFile() {
    ::close(static_cast<int>(handle_));
}

std::size_t InputFile::read(char* into, std::size_t size) {
    // Retries a read that a signal interrupts; a result of 0 means end of file.
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(handle_), into, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            throw inOutError(errno);
        }
    }
}

void InputFile::rewind() {
    if (::lseek(static_cast<int>(handle_), 0, SEEK_SET) < 0) {
        throw inOutError(errno);
    }
}

bool entryExists(const std::string& path) {
    struct stat info {};
    // lstat does not follow a symbolic link, so a link whose target is missing still counts as
    // existing.
    return ::lstat(path.c_str(), &info) == 0;
}

void makeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
        // Making a folder fails with ENOENT only when its parent is missing.
        throw inOutError(errno == ENOENT ? ENOTDIR : errno);
    }
}

} // namespace vezu
