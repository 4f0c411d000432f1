/*
 * Checks how a capture is archived: the dated name a capture gets, copying bytes or a capture file
 * into a folder under the first free name, making folders, and the error texts of failures. The
 * ArchiveFolder fixture gives each test its own empty temporary folder, and folderText yields it
 * with a trailing slash, the form most calls here pass. Names clash on purpose: repeated archives
 * at the same moment get " (2)", " (3)" and so on before the extension. Whatever already sits at a
 * name, be it a file, a folder or a dangling link, is left alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "base/error.hpp"
#include "capture/capture_archive.hpp"
#include "support/accented_folder.hpp"

namespace vezu {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
    // Binary mode, so the CR LF pairs and high bytes of a capture come back exactly as written on
    // every platform.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class ArchiveFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs and separate tests out of each other's
        // folder.
        folder = fs::temp_directory_path() /
                 ("vezu-archive-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever an earlier run that did not reach TearDown left under the same name.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string folderText() const { return folder.string() + "/"; }

    fs::path folder;
    // One fixed moment, so every expected name can be written out: 2026-03-05 09:07:04 gives
    // "Captura 2026-03-05 09-07-04".
    const LocalDateTime when{2026, 3, 5, 9, 7, 4};
};

TEST(CaptureArchiveName, LocalDateAndTimeWithoutCharactersWindowsRefuses) {
    const std::vector<std::pair<LocalDateTime, std::string>> cases{
        {{2026, 3, 5, 9, 7, 4}, "Captura 2026-03-05 09-07-04"},
        {{2026, 12, 31, 23, 59, 59}, "Captura 2026-12-31 23-59-59"},
        {{987, 1, 1, 0, 0, 0}, "Captura 0987-01-01 00-00-00"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string name = captureArchiveName(cases[i].first);
        EXPECT_EQ(name, cases[i].second);
        // None of these characters may appear, which is why the colons of the time become hyphens
        // and the year 987 is padded to four digits rather than separated otherwise.
        EXPECT_EQ(name.find_first_of("<>:\"/\\|?*"), std::string::npos);
    }
}

TEST_F(ArchiveFolder, ByteForByteUnderAFreeName) {
    // The explicit length keeps the zero byte inside the text, where a plain C string would end.
    const std::string bytes("KORBANE\r\n\xC9\x00\xFF\r\n", 13);
    const std::string first = archiveCapture(folderText(), when, bytes);
    EXPECT_EQ(first, folderText() + "Captura 2026-03-05 09-07-04.txt");
    EXPECT_EQ(contentOf(first), bytes);

    // A folder given without its slash; the names already taken stay as they were.
    const std::string second = archiveCapture(folder.string(), when, "dois");
    const std::string third = archiveCapture(folder.string(), when, "três");
    // The slash is supplied in the returned path, and each further archive at the same moment
    // takes the next free number.
    EXPECT_EQ(second, folderText() + "Captura 2026-03-05 09-07-04 (2).txt");
    EXPECT_EQ(third, folderText() + "Captura 2026-03-05 09-07-04 (3).txt");
    EXPECT_EQ(contentOf(first), bytes);
    EXPECT_EQ(contentOf(second), "dois");
    EXPECT_EQ(contentOf(third), "três");
}

TEST_F(ArchiveFolder, ADanglingLinkOrAFolderTakesTheName) {
    std::error_code noLinks;
    // The link points at nothing, so std::filesystem::exists would call the name free; the archive
    // must still count it as taken.
    fs::create_symlink(folder / "nowhere", folder / "Captura 2026-03-05 09-07-04.txt", noLinks);
    if (noLinks) {
        GTEST_SKIP() << "symbolic links cannot be made here: " << noLinks.message();
    }
    // A folder bearing the .txt name blocks it too, which leaves (3) as the first free name.
    fs::create_directory(folder / "Captura 2026-03-05 09-07-04 (2).txt");
    EXPECT_EQ(freeCaptureArchivePath(folderText(), when),
              folderText() + "Captura 2026-03-05 09-07-04 (3).txt");
}

TEST_F(ArchiveFolder, CopiesTheCaptureFile) {
    const std::string capture = folderText() + "Vezu.txt";
    // The capture is copied as it lies on disk, CR LF pairs included.
    std::ofstream(capture, std::ios::binary) << "| A LOTE01\r\n\r\n";
    fs::create_directory(folder / "Pesagens");
    const std::string copy = archiveCaptureFile(capture, folderText() + "Pesagens/", when);
    EXPECT_EQ(contentOf(copy), "| A LOTE01\r\n\r\n");
}

TEST_F(ArchiveFolder, FailuresCarryTheRunTimeText) {
    // Yields the text of the InOutError the call throws, or "no error" if it returns, so each
    // expectation is one string comparison.
    const auto message = [](const auto& call) {
        try {
            call();
        } catch (const InOutError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { archiveCapture(folderText() + "missing/", when, "x"); }),
              "Path not found");
    EXPECT_EQ(message([&] { archiveCaptureFile(folderText() + "none.txt", folderText(), when); }),
              "File not found");
    // The copy from a missing source created no empty archive file in the target folder.
    EXPECT_FALSE(fs::exists(folder / "Captura 2026-03-05 09-07-04.txt"));
    // Only where the folder then refuses new files (not to root, nor on
    // Windows, where a folder's read-only mark does not).
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // Writing a probe tells whether the folder really refuses new files here; if the probe gets
    // through, the denial case is not checked.
    if (!std::ofstream(folder / "probe")) {
        EXPECT_EQ(message([&] { archiveCapture(folderText(), when, "x"); }), "File access denied");
    }
    // Write access comes back so the probe can be removed and TearDown can delete the folder.
    fs::permissions(folder, fs::perms::owner_all);
    fs::remove(folder / "probe");
}

TEST_F(ArchiveFolder, MakesMissingFolders) {
    const std::string deep = folderText() + "Korbane/Pesagens";
    makeFolders(deep);
    // Making a folder that already exists, trailing slash and all, is no error.
    makeFolders(deep + "/"); // already there
    EXPECT_TRUE(fs::is_directory(deep));
    std::ofstream(folder / "file") << "x";
    // A regular file standing where a folder is needed, as a parent or as the target itself, makes
    // makeFolders throw.
    EXPECT_THROW(makeFolders(folderText() + "file/Pesagens"), InOutError);
    EXPECT_THROW(makeFolders(folderText() + "file"), InOutError);
}

TEST(CaptureArchiveNames, ArchivesIntoFoldersWithAccents) {
    const test::AccentedFolder farm("archive-names");
    const std::string folder = farm / "Pesagens/Março";
    makeFolders(folder);
    // The folder is given without a trailing slash, so the returned path comes back joined with
    // one.
    const std::string copy = archiveCapture(folder, {2026, 3, 5, 9, 7, 4}, "| A LOTE01\r\n");
    EXPECT_EQ(copy, folder + "/Captura 2026-03-05 09-07-04.txt");
    // holds checks the accented path reached the disk under that very name.
    EXPECT_TRUE(farm.holds("Pesagens/Março/Captura 2026-03-05 09-07-04.txt"));
    EXPECT_EQ(archiveCapture(folder, {2026, 3, 5, 9, 7, 4}, "x"),
              folder + "/Captura 2026-03-05 09-07-04 (2).txt");
}

} // namespace
} // namespace vezu
