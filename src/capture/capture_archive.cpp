/*
 * Names, places and writes dated copies of captures. localNow turns the current time into calendar
 * fields, captureArchiveName formats them, freeCaptureArchivePath finds a path no entry holds yet,
 * and archiveCapture writes the bytes there through AtomicFileWriter. archiveCaptureFile feeds it
 * the whole contents of a file, and makeFolders creates a folder path one component at a time.
 */
#include "capture/capture_archive.hpp"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "base/atomic_file.hpp"
#include "base/file_system.hpp"
#include "base/io_error.hpp"
#include "base/local_time.hpp"
#include "base/native_path.hpp"

namespace vezu {
namespace {

std::string joined(const std::string& folder, const std::string& name) {
    // An empty folder yields the bare name, a relative path; a folder already ending in a slash
    // gets no second one.
    if (folder.empty() || folder.back() == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

} // namespace

LocalDateTime localNow() {
    const std::tm local = localTime(std::time(nullptr));
    // tm counts years from 1900 and months from 0, so both are shifted to calendar numbers.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string captureArchiveName(const LocalDateTime& when) {
    char name[64];
    std::snprintf(name, sizeof name, "Captura %04d-%02d-%02d %02d-%02d-%02d", when.year, when.month,
                  when.day, when.hour, when.minute, when.second);
    return name;
}

std::string freeCaptureArchivePath(const std::string& folder, const LocalDateTime& when) {
    const std::string stem = captureArchiveName(when);
    std::string path = joined(folder, stem + ".txt");
    // An entry of any kind counts as taken; copy numbers start at 2, so the second name is "stem
    // (2).txt", then "stem (3).txt".
    for (int copy = 2; entryExists(path); ++copy) {
        path = joined(folder, stem + " (" + std::to_string(copy) + ").txt");
    }
    return path;
}

std::string archiveCapture(const std::string& folder, const LocalDateTime& when,
                           std::string_view bytes) {
    const std::string path = freeCaptureArchivePath(folder, when);
    AtomicFileWriter file(path);
    file.write(bytes);
    file.commit();
    return path;
}

std::string archiveCaptureFile(const std::string& captureFile, const std::string& folder,
                               const LocalDateTime& when) {
    return archiveCapture(folder, when, readWholeFile(captureFile));
}

void makeFolders(const std::string& folder) {
    // Part by part, as the system splits the name; the root is there.
    std::filesystem::path part;
    for (const auto& name : nativePath(folder)) {
        part /= name;
        // The root name and root directory alone have no relative path, so a drive or "/" is never
        // passed to makeFolder.
        if (part.has_relative_path()) {
            makeFolder(utf8Path(part));
        }
    }
    std::error_code ignored;
    // A path that does not end in a folder is reported as ENOTDIR; an error of the check itself is
    // ignored and counts as not a folder.
    if (!std::filesystem::is_directory(nativePath(folder), ignored)) {
        throw inOutError(ENOTDIR);
    }
}

} // namespace vezu
