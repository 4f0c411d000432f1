/*
 * Finds the TrueType file for a report font style in the Windows fonts folder, trying Arial's file
 * first and Liberation Sans second, and returns the path as UTF-8.
 */
#include "pdf/report_font_file.hpp"

#include <windows.h>

#include <filesystem>

#include "base/error.hpp"
#include "base/native_path.hpp"

namespace vezu {
namespace {

// Arial itself, else Liberation Sans where someone installed it.
constexpr const wchar_t* kArialFiles[] = {L"arial.ttf", L"arialbd.ttf", L"ariali.ttf",
                                          L"arialbi.ttf"};
constexpr const wchar_t* kLiberationFiles[] = {
    L"LiberationSans-Regular.ttf", L"LiberationSans-Bold.ttf", L"LiberationSans-Italic.ttf",
    L"LiberationSans-BoldItalic.ttf"};

std::filesystem::path fontsFolder() {
    wchar_t windows[MAX_PATH];
    const UINT length = ::GetWindowsDirectoryW(windows, MAX_PATH);
    // A return of 0 means failure, and a return of MAX_PATH or more is the buffer size the path
    // would need, so both cases fall back to the usual folder.
    if (length == 0 || length >= MAX_PATH) {
        return std::filesystem::path(L"C:\\Windows\\Fonts");
    }
    return std::filesystem::path(windows) / L"Fonts";
}

} // namespace

std::string reportFontFile(int style) {
    const std::filesystem::path folder = fontsFolder();
    for (const wchar_t* name : {kArialFiles[style], kLiberationFiles[style]}) {
        const std::filesystem::path path = folder / name;
        std::error_code ignored;
        if (std::filesystem::is_regular_file(path, ignored)) {
            return utf8Path(path);
        }
    }
    // The error names only Arial's file, even though both files were tried.
    throw Error("Font file not found: " + utf8Path(std::filesystem::path(kArialFiles[style])));
}

} // namespace vezu
