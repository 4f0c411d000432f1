#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

#include "base/native_path.hpp"

namespace vezu::test {

// A farm's folder whose name has letters outside ASCII, removed afterwards.
// On Windows a narrow file name is read in the ANSI code page, so a file call
// that takes the name as it stands misses this folder.
class AccentedFolder {
public:
    explicit AccentedFolder(const std::string& tag)
        : root_(std::filesystem::temp_directory_path() /
                ("vezu-" + tag + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root_);
        path_ = utf8Path(root_) + "/Fazenda São João/";
        std::filesystem::create_directories(nativePath(path_));
    }
    ~AccentedFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    AccentedFolder(const AccentedFolder&) = delete;
    AccentedFolder& operator=(const AccentedFolder&) = delete;

    // UTF-8, with the trailing separator.
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }
    bool holds(const std::string& name) const {
        return std::filesystem::is_regular_file(nativePath(path_ + name));
    }

private:
    std::filesystem::path root_;
    std::string path_;
};

} // namespace vezu::test
