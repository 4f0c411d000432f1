/*
 * Implements UUCP-style lock files, named LCK..name in a settable folder, which serial programs
 * check before using a port. holder() reads the pid in an existing file; it removes the file as
 * stale when that process is dead, or when the pid is ours but this process has no record of
 * taking it. take() writes the pid to a scratch file and hard-links it into place, so the lock
 * appears whole in one step. HeldLocks records each path with the pid that took it, so an atexit
 * hook removes leftover files without a forked child touching its parent's locks.
 */
#include "serial/platform/posix_uucp_lock.hpp"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <unistd.h>

#include "serial/platform/posix_port_holders.hpp"

namespace vezu::serial::platform {

namespace {

// The locks this program holds; those still held are removed at exit.
class HeldLocks {
public:
    // Only by the process that took them: a forked child exiting leaves them.
    void removeAll() {
        std::lock_guard lock(mutex_);
        for (const auto& [path, pid] : paths_) {
            if (pid == ::getpid()) {
                ::unlink(path.c_str());
            }
        }
    }
    void add(const std::string& path) {
        std::lock_guard lock(mutex_);
        paths_[path] = ::getpid();
    }
    void remove(const std::string& path) {
        std::lock_guard lock(mutex_);
        paths_.erase(path);
    }
    bool contains(const std::string& path) {
        std::lock_guard lock(mutex_);
        const auto held = paths_.find(path);
        return held != paths_.end() && held->second == ::getpid();
    }

private:
    std::mutex mutex_;
    std::map<std::string, pid_t> paths_;
};

// Never destroyed: a port that is itself a static may let go of its lock late.
HeldLocks& heldLocks() {
    // Created on first use and never deleted; the atexit hook registered then reaches the set
    // again through heldLocks(), since the lambda captures nothing.
    static HeldLocks* const locks = [] {
        auto* created = new HeldLocks;
        std::atexit([] { heldLocks().removeAll(); });
        return created;
    }();
    return *locks;
}

std::mutex folderMutex;
std::string lockFolder = "/run/lock";

std::string currentLockFolder() {
    std::lock_guard lock(folderMutex);
    return lockFolder;
}

std::string lockPath(const std::string& devicePath) {
    return currentLockFolder() + "/" + UucpLock::fileName(devicePath);
}

// Ten columns of ASCII as usual; a four-byte binary pid as very old programs wrote it.
int readPid(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return 0;
    }
    char text[64] = {};
    const ssize_t size = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    // Four bytes with a control character at either end are read as a binary pid; anything else is
    // parsed as decimal text such as "      1234\n".
    if (size == 4 && (text[0] < ' ' || text[3] < ' ')) {
        int pid = 0;
        std::memcpy(&pid, text, sizeof pid);
        return pid > 0 ? pid : 0;
    }
    int pid = 0;
    return size > 0 && std::sscanf(text, "%d", &pid) == 1 && pid > 0 ? pid : 0;
}

bool alive(int pid) {
    // EPERM means the process exists but can't be signalled by us, so it still counts as alive.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

std::string pidColumns(int pid) {
    char text[16];
    // Right-aligned in ten columns with a newline: pid 1234 becomes six spaces, 1234 and a
    // newline.
    std::snprintf(text, sizeof text, "%10d\n", pid);
    return text;
}

} // namespace

void setLockFolder(const std::string& folder) {
    std::lock_guard lock(folderMutex);
    lockFolder = folder;
}

std::string UucpLock::fileName(const std::string& devicePath) {
    // /dev/ttyUSB0 gives LCK..ttyUSB0 and /dev/serial/by-id/x gives LCK..serial_by-id_x; a path
    // outside /dev keeps only its last part.
    std::string name = devicePath.rfind("/dev/", 0) == 0
                           ? devicePath.substr(5)
                           : devicePath.substr(devicePath.find_last_of('/') + 1);
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    return "LCK.." + name;
}

std::optional<PortHolder> UucpLock::holder(const std::string& devicePath) {
    const std::string path = lockPath(devicePath);
    if (::access(path.c_str(), F_OK) != 0) {
        return std::nullopt;
    }
    const int pid = readPid(path);
    const bool ours = pid == static_cast<int>(::getpid());
    // Our own pid counts only when this process recorded the path itself; otherwise the file is
    // treated as stale.
    if (pid != 0 && (ours ? heldLocks().contains(path) : alive(pid))) {
        return PortHolder{pid, programName(pid)};
    }
    ::unlink(path.c_str());
    return std::nullopt;
}

int UucpLock::take(const std::string& devicePath, std::unique_ptr<UucpLock>& lock,
                   PortHolder& holder) {
    if (const auto other = UucpLock::holder(devicePath)) {
        holder = *other;
        return EBUSY;
    }
    static std::atomic<unsigned> serial{0};
    const std::string folder = currentLockFolder();
    const std::string path = lockPath(devicePath);
    // Written beside it and linked in whole, so no reader sees a half-written pid.
    const std::string scratch =
        folder + "/LTMP." + std::to_string(::getpid()) + "." + std::to_string(++serial);
    // O_EXCL, together with the pid and counter in the name, keeps two threads or processes from
    // sharing a scratch file.
    const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Failing to create or write the scratch file is not reported as busy: take returns 0 with
        // no lock.
        return 0;
    }
    const std::string text = pidColumns(static_cast<int>(::getpid()));
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    const int linked = written && ::link(scratch.c_str(), path.c_str()) == 0 ? 0 : errno;
    ::unlink(scratch.c_str());
    if (!written) {
        return 0;
    }
    // EEXIST means another process made the lock file after the holder check above, and that
    // process is then reported as the holder.
    if (linked == EEXIST) {
        holder = UucpLock::holder(devicePath).value_or(PortHolder{});
        return EBUSY;
    }
    if (linked != 0) {
        return 0;
    }
    heldLocks().add(path);
    lock.reset(new UucpLock(path));
    return 0;
}

UucpLock::UucpLock(std::string path) : path_(std::move(path)) {}

UucpLock::~UucpLock() {
    ::unlink(path_.c_str());
    heldLocks().remove(path_);
}

} // namespace vezu::serial::platform
