/*
 * Checks on Windows that AtomicFileWriter keeps the old file whenever the replace fails, and keeps
 * its attributes when it succeeds. The cases cover read-only and hidden attributes and handles
 * held open by another program. Further tests cover a hard link, the error texts for a missing
 * folder and a directory, and a ScratchFile name under a user's non-ASCII temp folder.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>

#include "atomic_file_fixture.hpp"
#include "base/atomic_file.hpp"
#include "base/error.hpp"
#include "base/native_path.hpp"
#include "base/scratch_file.hpp"

namespace vezu {
namespace {

using test::AtomicFileTest;
using test::put;
using test::read;
namespace fs = std::filesystem;

// Another program's hold on the file for the length of a case.
class OpenHandle {
public:
    // Opens for reading with the given share flags; with 0, no other open of the file is allowed
    // while it is held.
    OpenHandle(const fs::path& path, DWORD share)
        : handle_(::CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~OpenHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle_);
        }
    }
    OpenHandle(const OpenHandle&) = delete;
    OpenHandle& operator=(const OpenHandle&) = delete;
    bool open() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

std::string replace(const fs::path& target, bool commit) {
    try {
        // The path goes in as UTF-8 text, as callers pass it.
        AtomicFileWriter writer(utf8Path(target));
        writer.write("new");
        if (commit) {
            writer.commit();
        }
        return {};
    } catch (const Error& error) {
        return error.what();
    }
}

struct WindowsCase {
    const char* name;
    DWORD attributes; // of out.csv, which holds "old"
    DWORD heldWithSharing;
    bool held;
    const char* error; // empty: it goes through
    const char* content;
};

void PrintTo(const WindowsCase& c, std::ostream* out) {
    *out << c.name;
}

// A read-only file, or one held without sharing, or held without delete sharing, must be refused
// and keep "old". A hidden file is replaced and must stay hidden.
const WindowsCase kWindowsCases[] = {
    {"PlainFileIsReplaced", FILE_ATTRIBUTE_NORMAL, 0, false, "", "new"},
    {"ReadOnlyFileIsRefusedAndKept", FILE_ATTRIBUTE_READONLY, 0, false, "File access denied",
     "old"},
    {"HiddenFileIsReplacedAndStaysHidden", FILE_ATTRIBUTE_HIDDEN, 0, false, "", "new"},
    {"FileHeldWithoutSharingIsRefusedAndKept", FILE_ATTRIBUTE_NORMAL, 0, true, "File access denied",
     "old"},
    {"FileHeldWithoutDeleteSharingIsKept", FILE_ATTRIBUTE_NORMAL,
     FILE_SHARE_READ | FILE_SHARE_WRITE, true, "File access denied", "old"},
};

class WindowsFileTest : public AtomicFileTest, public ::testing::WithParamInterface<WindowsCase> {};

TEST_P(WindowsFileTest, KeepsTheOldFileOnAnyFailure) {
    const WindowsCase& c = GetParam();
    const fs::path target = folder / "out.csv";
    put(target, "old");
    ASSERT_TRUE(::SetFileAttributesW(target.c_str(), c.attributes));
    std::string error;
    {
        // The holder closes at the end of the block, before the checks read the file.
        std::optional<OpenHandle> holder;
        if (c.held) {
            holder.emplace(target, c.heldWithSharing);
            ASSERT_TRUE(holder->open());
        }
        error = replace(target, true);
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(read(target), c.content);
    EXPECT_EQ(entries(), 1u) << "no temporary file is left behind";
    // FILE_ATTRIBUTE_NORMAL is masked out so only the real marks, read-only or hidden, are
    // checked. The file is then reset to normal attributes so the fixture can remove it.
    const DWORD marks = c.attributes & ~FILE_ATTRIBUTE_NORMAL;
    EXPECT_EQ(::GetFileAttributesW(target.c_str()) & marks, marks) << "the file keeps its marks";
    ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsFileTest, ::testing::ValuesIn(kWindowsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicFileTest, HardLinkedFileStaysOneFile) {
    put(folder / "out.csv", "old");
    ASSERT_TRUE(::CreateHardLinkW((folder / "other-name.csv").c_str(), (folder / "out.csv").c_str(),
                                  nullptr));
    EXPECT_EQ(replace(folder / "out.csv", true), "");
    EXPECT_EQ(read(folder / "out.csv"), "new");
    EXPECT_EQ(read(folder / "other-name.csv"), "new");
    // Two entries are the two names, with no temporary file left.
    EXPECT_EQ(entries(), 2u);
}

TEST_F(AtomicFileTest, FailuresCarryTheRunTimeTexts) {
    // A missing folder and a directory as the target give the run-time texts "Path not found" and
    // "File access denied".
    EXPECT_EQ(replace(folder / "missing" / "out.csv", true), "Path not found");
    fs::create_directories(folder / "dir.csv");
    EXPECT_EQ(replace(folder / "dir.csv", true), "File access denied");
}

// Where the user's name reaches the temporary folder, the scratch file still
// has a name the C libraries (workbook, PDF) open: its short name.
TEST_F(AtomicFileTest, ScratchFileNameIsAsciiUnderAUsersFolder) {
    const fs::path temporary = folder / L"Temp de Jo\u00e3o";
    fs::create_directories(temporary);
    wchar_t previous[MAX_PATH + 1] = L"";
    // Saves TMP; the returned length is 0 when it was not set.
    const DWORD had = ::GetEnvironmentVariableW(L"TMP", previous, MAX_PATH + 1);
    // ScratchFile takes its folder from TMP, which now holds a non-ASCII name.
    ASSERT_TRUE(::SetEnvironmentVariableW(L"TMP", temporary.c_str()));
    std::string path;
    {
        const ScratchFile scratch("vezu-scratch");
        path = scratch.path();
        EXPECT_TRUE(fs::is_regular_file(nativePath(path)));
        // The file must lie in that folder, under the name the returned path ends in.
        EXPECT_TRUE(fs::exists(temporary / nativePath(path).filename()));
    }
    ::SetEnvironmentVariableW(L"TMP", had > 0 ? previous : nullptr);
    // Every byte of the path must be below 0x80.
    for (const char c : path) {
        EXPECT_LT(static_cast<unsigned char>(c), 0x80) << path;
    }
}

} // namespace
} // namespace vezu
