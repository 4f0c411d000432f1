#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vezu {

// Files and folders by their UTF-8 names; errors are InOutError with the
// run-time's texts. One implementation per operating system.

// A file opened for reading, closed by the destructor; a folder is refused.
class InputFile {
public:
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Up to `size` bytes into `into`; 0 at the end of the file.
    std::size_t read(char* into, std::size_t size);
    void rewind();

private:
    std::intptr_t handle_;
};

std::string readWholeFile(const std::string& path);

// Whether any entry has the name: a file, a folder, a dangling link.
bool entryExists(const std::string& path);

// Makes one folder; one that is there already is fine.
void makeFolder(const std::string& path);

} // namespace vezu
