#include "locale/data_folder.hpp"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "base/native_path.hpp"

namespace vezu {

std::string LocalAppDataPath() {
    PWSTR folder = nullptr;
    std::string path;
    // The user's Documents folder where it is now, even when moved or
    // redirected; empty when the system cannot say.
    if (::SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &folder) == S_OK) {
        path = utf8Path(std::filesystem::path(folder));
    }
    ::CoTaskMemFree(folder);
    return path;
}

std::string dataFolder() {
    return LocalAppDataPath() + "\\Korbane\\";
}

} // namespace vezu
