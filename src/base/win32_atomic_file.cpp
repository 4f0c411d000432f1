#include "base/atomic_file.hpp"

#include <windows.h>

#include <atomic>

#include "base/native_path.hpp"
#include "base/win32_io_error.hpp"

namespace vezu {
namespace {

std::wstring folderOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring temporaryNameFor(const std::wstring& target, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    const std::wstring folder = folderOf(target);
    const std::wstring name = target.substr(folder.size());
    return folder + L"." + name + L".tmp" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
           std::to_wstring(counter++) + L"-" + std::to_wstring(attempt);
}

// The file a symbolic link or junction ends at; the name itself otherwise,
// and for a link whose file does not exist yet.
std::wstring followLinks(std::wstring path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return path;
    }
    const HANDLE file =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return path;
    }
    std::wstring final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(
            file, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
        if (length == 0) {
            final = path;
            break;
        }
        if (length < final.size()) {
            final.resize(length);
            break;
        }
        final.resize(length);
    }
    ::CloseHandle(file);
    return final;
}

constexpr DWORD kKeptMarks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                             FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

void writeAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) {
            throw lastWin32InOutError();
        }
        bytes.remove_prefix(written);
    }
}

void closeFile(HANDLE& file) {
    if (file != INVALID_HANDLE_VALUE) {
        ::CloseHandle(file);
        file = INVALID_HANDLE_VALUE;
    }
}

} // namespace

struct AtomicFileWriter::Files {
    explicit Files(const std::string& target);
    ~Files() { discard(); }
    void discard();
    void write(std::string_view bytes);
    void commit();
    void replaceByRename();
    void rewriteTarget();

    std::wstring target; // with links followed
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;       // the temporary file
    HANDLE targetFile = INVALID_HANDLE_VALUE; // open when the target is rewritten in place
    std::string pending;                      // the content, when it is held until commit
    bool open = false;
};

AtomicFileWriter::AtomicFileWriter(std::string target) : files_(std::make_unique<Files>(target)) {}

AtomicFileWriter::~AtomicFileWriter() = default;

void AtomicFileWriter::write(std::string_view bytes) {
    files_->write(bytes);
}

void AtomicFileWriter::commit() {
    files_->commit();
}

AtomicFileWriter::Files::Files(const std::string& utf8Target)
    : target(followLinks(nativePath(utf8Target).wstring())) {
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool replacing =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    if (replacing && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        // Refused by its mark, which an administrator's open would ignore.
        throw win32InOutError(ERROR_ACCESS_DENIED);
    }
    if (replacing) {
        // Opened for writing first, so a read-only file, or one another
        // program holds without sharing, is refused before anything is made.
        targetFile = ::CreateFileW(target.c_str(), GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (targetFile == INVALID_HANDLE_VALUE) {
            throw lastWin32InOutError();
        }
        BY_HANDLE_FILE_INFORMATION information{};
        if (::GetFileInformationByHandle(targetFile, &information) &&
            information.nNumberOfLinks > 1) {
            // A rename would cut the file from its other names: the content
            // waits in memory and goes into the target itself at commit.
            open = true;
            return;
        }
    }
    for (unsigned attempt = 0; file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = temporaryNameFor(target, attempt);
        file = ::CreateFileW(temporary.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                             CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            break;
        }
        const DWORD code = ::GetLastError();
        if ((code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) && attempt < 100) {
            continue;
        }
        if (replacing && code == ERROR_ACCESS_DENIED) {
            // No new file may be created in the folder: the content waits in
            // memory and goes into the target itself at commit.
            open = true;
            return;
        }
        closeFile(targetFile);
        throw win32InOutError(code);
    }
    closeFile(targetFile);
    open = true;
}

void AtomicFileWriter::Files::discard() {
    if (file != INVALID_HANDLE_VALUE) {
        closeFile(file);
        ::DeleteFileW(temporary.c_str());
    }
    closeFile(targetFile);
    pending.clear();
    open = false;
}

void AtomicFileWriter::Files::write(std::string_view bytes) {
    if (!open) {
        throw InOutError("File not open");
    }
    if (targetFile != INVALID_HANDLE_VALUE) {
        pending.append(bytes);
        return;
    }
    try {
        writeAll(file, bytes);
    } catch (...) {
        discard();
        throw;
    }
}

void AtomicFileWriter::Files::commit() {
    if (!open) {
        throw InOutError("File not open");
    }
    try {
        if (targetFile != INVALID_HANDLE_VALUE) {
            rewriteTarget();
        } else {
            replaceByRename();
        }
    } catch (...) {
        discard();
        throw;
    }
    discard();
}

void AtomicFileWriter::Files::replaceByRename() {
    // The new file wears the old one's marks (hidden, archive...).
    const DWORD previous = ::GetFileAttributesW(target.c_str());
    if (previous != INVALID_FILE_ATTRIBUTES && (previous & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        FILE_BASIC_INFO basic{};
        basic.FileAttributes = previous & kKeptMarks;
        if (basic.FileAttributes != 0) {
            ::SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
        }
    }
    // On the disk before the new name points at it.
    const bool flushed = ::FlushFileBuffers(file) != 0;
    const DWORD flushError = ::GetLastError();
    const HANDLE written = file;
    file = INVALID_HANDLE_VALUE;
    const bool closed = ::CloseHandle(written) != 0;
    const DWORD closeError = ::GetLastError();
    // One rename, which either puts the new file in place or leaves the old
    // one whole. (ReplaceFileW would also carry the old file's permissions,
    // but Wine's leaves a file of its own behind when it fails.)
    DWORD error = !flushed ? flushError : !closed ? closeError : ERROR_SUCCESS;
    if (error == ERROR_SUCCESS &&
        !::MoveFileExW(temporary.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = ::GetLastError();
    }
    if (error != ERROR_SUCCESS) {
        ::DeleteFileW(temporary.c_str());
        throw win32InOutError(error);
    }
}

void AtomicFileWriter::Files::rewriteTarget() {
    // Room is reserved first, so a full disk is found while the old content
    // is still whole.
    FILE_ALLOCATION_INFO room{};
    room.AllocationSize.QuadPart = static_cast<LONGLONG>(pending.size());
    if (!::SetFileInformationByHandle(targetFile, FileAllocationInfo, &room, sizeof room) &&
        (::GetLastError() == ERROR_DISK_FULL || ::GetLastError() == ERROR_HANDLE_DISK_FULL)) {
        throw lastWin32InOutError();
    }
    writeAll(targetFile, pending);
    if (!::SetEndOfFile(targetFile) || !::FlushFileBuffers(targetFile)) {
        throw lastWin32InOutError();
    }
    const HANDLE written = targetFile;
    targetFile = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(written)) {
        throw lastWin32InOutError();
    }
}

} // namespace vezu
