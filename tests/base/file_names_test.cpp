/*
 * Checks that each file call taking a UTF-8 path string finds a file under a folder and name with
 * non-ASCII letters. Paths pass through nativePath to reach the file system and through utf8Path
 * to come back. Each test builds its own folder under the system temporary directory and removes
 * it afterwards. The file also checks ScratchFile's lifetime and where fileNameStart puts the
 * start of a file name.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "base/atomic_file.hpp"
#include "base/file_system.hpp"
#include "base/native_path.hpp"
#include "base/scratch_file.hpp"

namespace vezu {
namespace {

namespace fs = std::filesystem;

// A farm's folder name with letters outside ASCII: on Windows a narrow name
// would be read in the ANSI code page and miss it.
class Utf8FileNames : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps concurrent runs from sharing a folder.
        root = fs::temp_directory_path() / ("vezu-names-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same id may have left.
        fs::remove_all(root);
        fs::create_directories(root);
        // The folder is kept as UTF-8 text ending in '/', so names are joined to it by plain
        // concatenation.
        folder = utf8Path(root) + "/Fazenda São João/";
        fs::create_directories(nativePath(folder));
    }
    void TearDown() override { fs::remove_all(root); }

    // Reads through nativePath in binary mode, so both the name lookup and the bytes are checked
    // exactly.
    std::string contentOf(const std::string& utf8) const {
        std::ifstream in(nativePath(utf8), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path root;
    std::string folder;
};

TEST_F(Utf8FileNames, EveryFileCallFindsTheName) {
    const std::string name = folder + "Pesagem ção €.txt";
    struct Case {
        const char* call;
        std::function<void()> run;
    };
    // The cases share one file and run in order. "replaces" expects the file "creates" made, and
    // the later cases expect the "de novo" text, so reordering them breaks the test.
    const Case cases[] = {
        {"AtomicFileWriter creates",
         [&] {
             AtomicFileWriter file(name);
             file.write("novo");
             file.commit();
             EXPECT_EQ(contentOf(name), "novo");
         }},
        {"AtomicFileWriter replaces",
         [&] {
             AtomicFileWriter file(name);
             file.write("de novo");
             file.commit();
             EXPECT_EQ(contentOf(name), "de novo");
             // A single entry means the replace left no temporary file and no second file under a
             // misread name.
             EXPECT_EQ(std::distance(fs::directory_iterator(nativePath(folder)), {}), 1);
         }},
        {"readWholeFile", [&] { EXPECT_EQ(readWholeFile(name), "de novo"); }},
        {"InputFile",
         [&] {
             InputFile file(name);
             char bytes[16];
             // "de novo" is seven bytes, so a read asking for sixteen stops short at 7.
             EXPECT_EQ(file.read(bytes, sizeof bytes), 7u);
             file.rewind();
             EXPECT_EQ(file.read(bytes, 2), 2u);
         }},
        {"openFile",
         [&] {
             std::FILE* file = openFile(name, "rb");
             ASSERT_NE(file, nullptr);
             EXPECT_EQ(std::fgetc(file), 'd');
             std::fclose(file);
         }},
        {"entryExists",
         [&] {
             EXPECT_TRUE(entryExists(name));
             // The same name without " €" must not be found, so the lookup compares whole names.
             EXPECT_FALSE(entryExists(folder + "Pesagem ção.txt"));
         }},
        {"makeFolder",
         [&] {
             makeFolder(folder + "Ração");
             // Calling it again on an existing folder must not throw, because an escaping
             // exception fails the test.
             makeFolder(folder + "Ração");
             EXPECT_TRUE(fs::is_directory(nativePath(folder + "Ração")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        c.run();
    }
}

TEST_F(Utf8FileNames, PathsComeBackAsTheSameText) {
    // Converting to a native path and back must give the identical UTF-8 text.
    EXPECT_EQ(utf8Path(nativePath(folder)), folder);
    EXPECT_TRUE(fs::is_directory(nativePath(folder)));
}

TEST(ScratchFile, IsAnEmptyFileOfOurOwnRemovedAfterwards) {
    std::string path;
    {
        const ScratchFile scratch("vezu-scratch");
        path = scratch.path();
        EXPECT_TRUE(fs::is_regular_file(nativePath(path)));
        EXPECT_EQ(fs::file_size(nativePath(path)), 0u);
        // rfind at position 0 tests for a prefix, so the file must lie inside scratch.folder().
        EXPECT_EQ(path.rfind(scratch.folder(), 0), 0u);
        const ScratchFile other("vezu-scratch");
        // Two scratch files with the same prefix alive at once get different paths.
        EXPECT_NE(other.path(), path);
    }
    // Leaving the scope removes the file.
    EXPECT_FALSE(fs::exists(nativePath(path)));
}

// Where a file name starts decides where an extension is added: never in a
// folder's name.
TEST(FileNameStart, IsAfterTheLastSeparator) {
    // Offsets are in bytes: 'ã' takes two, so the start after "/home/João/" is 12. A trailing
    // separator gives the full length, 29. The dot in "Korbane.v2" lies in a folder's name and is
    // not the file name's.
    const std::pair<const char*, std::size_t> cases[] = {
        {"export", 0},
        {"Korbane.v2/export", 11},
        {"/home/João/Korbane/Arquivos/", 29},
        {"/home/João/Pesagem.csv", 12},
    };
    for (const auto& [path, start] : cases) {
        EXPECT_EQ(fileNameStart(path), start) << path;
    }
}

} // namespace
} // namespace vezu
