#pragma once

#include <string>

namespace vezu {

// An empty file of our own in the system's temporary folder, removed by the
// destructor; errors are InOutError. Its name is plain ASCII wherever the
// system can give one (on Windows its short name), so a library that takes a
// char* name opens it whatever the code page. One implementation per
// operating system.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& prefix);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // UTF-8, as the other file functions take it.
    const std::string& path() const { return path_; }
    // Its folder, with the trailing separator.
    const std::string& folder() const { return folder_; }

private:
    std::string path_;
    std::string folder_;
};

} // namespace vezu
