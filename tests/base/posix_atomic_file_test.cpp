/*
 * Checks on a POSIX system that AtomicFileWriter leaves the user's file system as it was around
 * the file it writes. Each case sets up a folder around out.csv, runs replace (or the
 * ordinary-user variant that forks and drops to "nobody" when run as root), and then checks the
 * returned error text, the content, the folder's entry count and any extra condition. The cases
 * cover symbolic links, read-only files and folders, mode and owner, and hard links. A separate
 * test checks that a named pipe is written into rather than replaced.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "atomic_file_fixture.hpp"
#include "base/atomic_file.hpp"
#include "base/error.hpp"

namespace vezu {
namespace {

using test::AtomicFileTest;
using test::put;
using test::read;
namespace fs = std::filesystem;

// lstat describes a symbolic link itself, not its target. On failure the zeroed struct is
// returned.
struct stat statOf(const fs::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

// The user's file system around a replaced file. Permission cases run as an
// ordinary user: as root in a child that drops to "nobody", otherwise as we are.
struct Ids {
    uid_t uid;
    gid_t gid;
};

Ids nobody() {
    const passwd* user = ::getpwnam("nobody");
    // Falls back to 65534 when the user database has no "nobody".
    return user != nullptr ? Ids{user->pw_uid, user->pw_gid} : Ids{65534, 65534};
}

bool root() {
    return ::geteuid() == 0;
}

// Gives the path to the ordinary user the case runs as (when we are root).
void own(const fs::path& path) {
    // Only root can change owners; otherwise the files already belong to the user running the
    // test.
    if (root()) {
        const Ids ids = nobody();
        EXPECT_EQ(::lchown(path.c_str(), ids.uid, ids.gid), 0) << path;
    }
}

// Writes "new" to target and commits (or abandons) it; the error text, or
// empty when it went through.
std::string replace(const fs::path& target, bool commit) {
    // Returns the error's text so a case can compare it as a string. Without commit, the writer is
    // destroyed and the old file must stay.
    try {
        AtomicFileWriter writer(target.string());
        writer.write("new");
        if (commit) {
            writer.commit();
        }
        return {};
    } catch (const Error& error) {
        return error.what();
    }
}

std::string replaceAsOrdinaryUser(const fs::path& target, bool commit) {
    if (!root()) {
        return replace(target, commit);
    }
    // The pipe carries the child's result text back to the parent.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return "pipe failed";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const Ids ids = nobody();
        std::string result = "could not become nobody";
        // setgroups drops root's supplementary groups first, and setgid must come before setuid
        // because after setuid to nobody the group can no longer be changed.
        if (::setgroups(0, nullptr) == 0 && ::setgid(ids.gid) == 0 && ::setuid(ids.uid) == 0) {
            result = replace(target, commit);
        }
        const ssize_t ignored = ::write(pipeEnds[1], result.data(), result.size());
        static_cast<void>(ignored);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    // Reading ends at end-of-file once the child exits. That only happens because the parent
    // closed its own write end first.
    std::string result;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        result.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    // Reaps the child; its status is not examined.
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
}

struct FileSystemCase {
    const char* name;
    // Self runs in this process, OrdinaryUser goes through replaceAsOrdinaryUser, and RootOnly is
    // skipped unless running as root.
    enum Runner { Self, OrdinaryUser, RootOnly } runner;
    std::function<void(const fs::path& folder)> setUp; // creates folder / "out.csv" and more
    bool commit;
    const char* error;   // empty: it goes through
    const char* content; // of the file out.csv names afterwards
    std::function<void(const fs::path& folder)> check;
};

// Makes gtest print a case by its name instead of its raw bytes.
void PrintTo(const FileSystemCase& c, std::ostream* out) {
    *out << c.name;
}

const FileSystemCase kFileSystemCases[] = {
    {"SymbolicLinkStaysAndItsFileIsReplaced", FileSystemCase::Self,
     [](const fs::path& f) {
         fs::create_directories(f / "real");
         put(f / "real" / "data.csv", "old");
         // A relative link; afterwards the link must still point at real/data.csv, and real must
         // hold a single entry.
         fs::create_symlink("real/data.csv", f / "out.csv");
     },
     true, "", "new",
     [](const fs::path& f) {
         EXPECT_TRUE(fs::is_symlink(f / "out.csv"));
         EXPECT_EQ(fs::read_symlink(f / "out.csv"), "real/data.csv");
         EXPECT_EQ(std::distance(fs::directory_iterator(f / "real"), fs::directory_iterator()), 1);
     }},
    {"DanglingSymbolicLinkCreatesItsFile", FileSystemCase::Self,
     [](const fs::path& f) {
         fs::create_directories(f / "real");
         // The link's target does not exist, so the write must create it through the link.
         fs::create_symlink(f / "real" / "made.csv", f / "out.csv");
     },
     true, "", "new",
     [](const fs::path& f) {
         EXPECT_TRUE(fs::is_symlink(f / "out.csv"));
         EXPECT_EQ(read(f / "real" / "made.csv"), "new");
     }},
    {"ReadOnlyFileIsRefusedAndKept", FileSystemCase::OrdinaryUser,
     [](const fs::path& f) {
         put(f / "out.csv", "old");
         own(f / "out.csv");
         // Permissions are checked as the ordinary user because root would bypass 0444. The file
         // must refuse the write and keep both its content and its mode.
         fs::permissions(f / "out.csv", fs::perms(0444));
     },
     true, "File access denied", "old",
     [](const fs::path& f) { EXPECT_EQ(statOf(f / "out.csv").st_mode & 07777, 0444u); }},
    {"WritableFileInReadOnlyFolderIsRewritten",
     FileSystemCase::OrdinaryUser,
     [](const fs::path& f) {
         // The old content is longer than "new", so reading exactly "new" shows no tail remains.
         // The 0555 folder leaves no room for a new file beside it.
         put(f / "out.csv", "previous content, longer than the new one");
         own(f / "out.csv");
         fs::permissions(f, fs::perms(0555));
     },
     true,
     "",
     "new",
     {}},
    {"ReadOnlyFolderKeepsTheOldFileUntilCommit",
     FileSystemCase::OrdinaryUser,
     [](const fs::path& f) {
         put(f / "out.csv", "old");
         own(f / "out.csv");
         // With commit false the old content must stay even though "new" was written.
         fs::permissions(f, fs::perms(0555));
     },
     false,
     "",
     "old",
     {}},
    {"NewFileInReadOnlyFolderIsRefused",
     FileSystemCase::OrdinaryUser,
     [](const fs::path& f) { fs::permissions(f, fs::perms(0555)); },
     true,
     "File access denied",
     "",
     {}},
    {"ModeStays", FileSystemCase::Self,
     [](const fs::path& f) {
         put(f / "out.csv", "old");
         // 0640 must survive the replace unchanged.
         fs::permissions(f / "out.csv", fs::perms(0640));
     },
     true, "", "new",
     [](const fs::path& f) { EXPECT_EQ(statOf(f / "out.csv").st_mode & 07777, 0640u); }},
    {"OwnerAndGroupStay", FileSystemCase::RootOnly,
     [](const fs::path& f) {
         put(f / "out.csv", "old");
         own(f / "out.csv");
         fs::permissions(f / "out.csv", fs::perms(0604));
     },
     true, "", "new",
     [](const fs::path& f) {
         const struct stat info = statOf(f / "out.csv");
         EXPECT_EQ(info.st_uid, nobody().uid);
         EXPECT_EQ(info.st_gid, nobody().gid);
         EXPECT_EQ(info.st_mode & 07777, 0604u);
     }},
    {"GroupWritableFileOfAnotherOwnerKeepsItsOwner", FileSystemCase::RootOnly,
     [](const fs::path& f) {
         put(f / "out.csv", "old");
         // Owned by root with nobody's group and group-writable; the replace runs as root and must
         // keep both owner and group.
         EXPECT_EQ(::chown((f / "out.csv").c_str(), 0, nobody().gid), 0);
         fs::permissions(f / "out.csv", fs::perms(0664));
         fs::permissions(f, fs::perms(0777));
     },
     true, "", "new",
     [](const fs::path& f) {
         const struct stat info = statOf(f / "out.csv");
         EXPECT_EQ(info.st_uid, 0u);
         EXPECT_EQ(info.st_gid, nobody().gid);
     }},
    {"HardLinkedFileStaysOneFile", FileSystemCase::Self,
     [](const fs::path& f) {
         put(f / "out.csv", "old");
         // The second name must read "new" too, which a new file renamed over out.csv would not
         // give.
         fs::create_hard_link(f / "out.csv", f / "other-name.csv");
     },
     true, "", "new", [](const fs::path& f) { EXPECT_EQ(read(f / "other-name.csv"), "new"); }},
};

// AtomicFileTest supplies the folder and entries(); the parameter supplies the case.
class AtomicFileSystemTest : public AtomicFileTest,
                             public ::testing::WithParamInterface<FileSystemCase> {};

TEST_P(AtomicFileSystemTest, KeepsTheUsersFileSystem) {
    const FileSystemCase& c = GetParam();
    if (c.runner == FileSystemCase::RootOnly && !root()) {
        GTEST_SKIP() << "files of another owner can only be set up as root";
    }
    if (c.runner == FileSystemCase::OrdinaryUser) {
        // Hands the folder to nobody, so only the permissions a case sets decide what the child
        // may do.
        own(folder);
    }
    c.setUp(folder);
    // Counted after setUp, so an equal count afterwards means no temporary file was left.
    const std::size_t before = entries();
    const fs::path target = folder / "out.csv";
    const std::string error = c.runner == FileSystemCase::OrdinaryUser
                                  ? replaceAsOrdinaryUser(target, c.commit)
                                  : replace(target, c.commit);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(read(target), c.content);
    EXPECT_EQ(entries(), before) << "no temporary file is left behind";
    if (c.check) {
        c.check(folder);
    }
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileSystemTest, ::testing::ValuesIn(kFileSystemCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A device or a pipe is written into, never replaced: "--csv /dev/null" run
// as root once left a plain file where /dev/null had been.
TEST_F(AtomicFileTest, APipeIsWrittenIntoAndStaysAPipe) {
    const fs::path pipe = folder / "out.csv";
    // The pipe stands where the output file goes.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Open for reading first, so the writer's open does not wait for a reader.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(replace(pipe, true), "");
    char received[16] = {};
    // The reader must get exactly the three bytes of "new".
    EXPECT_EQ(::read(reader, received, sizeof received), 3);
    ::close(reader);
    EXPECT_EQ(std::string(received), "new");
    EXPECT_TRUE(fs::is_fifo(pipe));
    // The folder still holds only the pipe.
    EXPECT_EQ(entries(), 1u) << "no temporary file is left behind";
}

} // namespace
} // namespace vezu
