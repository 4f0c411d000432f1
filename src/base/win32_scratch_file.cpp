#include "base/scratch_file.hpp"

#include <windows.h>

#include "base/native_path.hpp"
#include "base/win32_io_error.hpp"

namespace vezu {
namespace {

// The 8.3 name, all ASCII, where the volume keeps one; the name as it is
// otherwise.
std::wstring shortName(const std::wstring& path) {
    std::wstring shorter(path.size() + 1, L'\0');
    const DWORD length =
        ::GetShortPathNameW(path.c_str(), shorter.data(), static_cast<DWORD>(shorter.size()));
    if (length == 0 || length >= shorter.size()) {
        return path;
    }
    shorter.resize(length);
    return shorter;
}

} // namespace

ScratchFile::ScratchFile(const std::string& prefix) {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) {
        throw lastWin32InOutError();
    }
    wchar_t name[MAX_PATH];
    const std::wstring widePrefix = nativePath(prefix).wstring();
    // Makes the file under a name of its own choosing.
    if (::GetTempFileNameW(folder, widePrefix.c_str(), 0, name) == 0) {
        throw lastWin32InOutError();
    }
    const std::filesystem::path made(shortName(name));
    path_ = utf8Path(made);
    folder_ = utf8Path(made.parent_path() / "");
}

ScratchFile::~ScratchFile() {
    ::DeleteFileW(nativePath(path_).c_str());
}

} // namespace vezu
