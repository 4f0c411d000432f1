/*
 * Tests saveTableCsv and saveTablePdf: the path each returns, adding the extension only when the
 * chosen name lacks it, the CSV's exact bytes, and the error for a folder that is not there. Each
 * test works in a fresh temporary folder of its own, removed again afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/error.hpp"
#include "commands/table_files.hpp"

namespace vezu {
namespace {

namespace fs = std::filesystem;

class TableFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and test name keep the folders apart; removing first clears anything
        // left over from an earlier run.
        folder_ =
            fs::temp_directory_path() /
            ("table-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    static std::string bytesOf(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static TextTable table() {
        TextTable t;
        t.title = "Comparação – Lote 1";
        t.note = "not in the CSV";
        t.columns = {{"Identificação", false, 2}, {"GMD (kg/dia)", true, 1}};
        // The rows hold a semicolon, quotes, an empty cell and accented letters, to exercise the
        // CSV's quoting and encoding.
        t.rows = {{"BR;77", "1,250"}, {"a \"b\"", ""}, {"Ação", "-0,500"}};
        return t;
    }

    fs::path folder_;
};

TEST_F(TableFiles, CsvAsTheProgramWritesItUnderANameWithItsExtension) {
    struct Case {
        const char* chosen;
        const char* written;
    };
    // "upper.CSV" is kept because its extension matches in any letter case; "lote 2.5" gets .csv
    // since ".5" is not the extension.
    for (const Case& c : {Case{"bare", "bare.csv"}, Case{"upper.CSV", "upper.CSV"},
                          Case{"lote 2.5", "lote 2.5.csv"}}) {
        EXPECT_EQ(saveTableCsv(table(), path(c.chosen)), path(c.written)) << c.chosen;
        // The title and note are left out. Each accented letter is a single byte, lines end in
        // CRLF, fields holding ; or " are quoted with inner quotes doubled, and an empty cell is
        // left empty.
        EXPECT_EQ(bytesOf(path(c.written)), "Identifica\xe7\xe3o;GMD (kg/dia)\r\n"
                                            "\"BR;77\";1,250\r\n"
                                            "\"a \"\"b\"\"\";\r\n"
                                            "A\xe7\xe3o;-0,500\r\n")
            << c.chosen;
    }
}

TEST_F(TableFiles, PdfUnderANameWithItsExtension) {
    EXPECT_EQ(saveTablePdf(table(), path("gmd")), path("gmd.pdf"));
    // Only the header "%PDF-" is checked, not the content.
    EXPECT_EQ(bytesOf(path("gmd.pdf")).substr(0, 5), "%PDF-");
    EXPECT_EQ(saveTablePdf(table(), path("Gmd.PDF")), path("Gmd.PDF"));
}

TEST_F(TableFiles, AFolderThatIsNotThereIsAnError) {
    EXPECT_THROW(saveTableCsv(table(), path("missing/gmd.csv")), Error);
    EXPECT_THROW(saveTablePdf(table(), path("missing/gmd.pdf")), Error);
    // The failed saves also must not create the missing folder.
    EXPECT_FALSE(fs::exists(path("missing")));
}

} // namespace
} // namespace vezu
