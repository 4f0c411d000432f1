/*
 * Helpers for the atomic-file tests. read and put move whole files byte for byte. AtomicFileTest
 * gives each process its own temporary folder, emptied after every test, and entries() counts what
 * is left in that folder, so a test can see stray temporary files.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace vezu::test {

namespace fs = std::filesystem;

inline std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void put(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("vezu-atomic-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        // Permissions are restored before the folder is removed, so that remove_all can delete it.
        fs::permissions(folder, fs::perms(0755));
        fs::remove_all(folder);
    }

    std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path folder;
};

} // namespace vezu::test
