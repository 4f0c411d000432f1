/*
 * Checks that everything the converter prints or writes is byte for byte the same whether the
 * process runs under the C locale or under the pt_BR, de_DE and fr_FR UTF-8 locales. That covers
 * stdout, stderr, CSV and PDF files, and the xl parts of an XLSX. runIn runs a case's commands in
 * a fresh folder holding two herd listings, with `{dir}` replaced by that folder, LC_ALL set and
 * SOURCE_DATE_EPOCH fixed, and collects the outputs into Outputs. The parameterised test then
 * compares each locale's Outputs with the C run, command by command and file by file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <fstream>
#include <locale.h>
#include <map>
#include <vector>

#include "convert_run.hpp"

namespace {

using cli_test::convert;
using cli_test::ConvertRun;
using cli_test::kr20Line;
namespace fs = std::filesystem;

// Reads the whole file as raw bytes.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A workbook's sheets, styles and strings; its zip dates and the document's
// creation time differ from run to run anyway.
std::string workbookParts(const fs::path& path) {
    // unzip -p writes every entry under xl/ to stdout, one after another; the zip's own dates are
    // left out that way.
    const std::string command = "unzip -p '" + path.string() + "' 'xl/*'";
    std::string text;
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        text.append(buffer.data(), got);
    }
    ::pclose(pipe);
    return text;
}

// One lot weighed twice, 30 days apart, with values in reais.
void writeHerdListings(const fs::path& folder) {
    // The last column's values 1234.50, 0.75 and 0.00 bring decimal separators into the outputs.
    const auto lot = [](const char* date, int a1, int a2, int a3) {
        return kr20Line({{1, "|LOTE:"}, {8, "ENGORDA"}, {30, date}, {55, "08:00"}}) +
               kr20Line({{4, "A1"}, {30, std::to_string(a1)}, {60, "    0"}, {68, "   1234.50"}}) +
               kr20Line({{4, "A2"}, {30, std::to_string(a2)}, {60, "    0"}, {68, "      0.75"}}) +
               kr20Line({{4, "A3"}, {30, std::to_string(a3)}, {60, "    0"}, {68, "      0.00"}}) +
               kr20Line({{1, "|QTD.:"}, {7, "   3"}});
    };
    // Two weighings 30 days apart, so the herd report has a gain to print.
    std::ofstream(folder / "junho.txt", std::ios::binary) << lot("01/06/26", 311, 298, 402);
    std::ofstream(folder / "julho.txt", std::ios::binary) << lot("01/07/26", 337, 301, 399);
}

// runs are kept in command order; files map an output file's name to its bytes.
struct Outputs {
    std::vector<ConvertRun> runs;
    std::map<std::string, std::string> files;
};

// What each command prints and writes, with the process in `locale`.
Outputs runIn(const std::string& locale, const std::vector<std::string>& commands) {
    // One folder for every locale, so the paths printed are the same.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parameterised test names contain '/', which would otherwise make a subfolder.
    std::replace(test.begin(), test.end(), '/', '-');
    const fs::path folder = fs::temp_directory_path() /
                            ("vezu-convert-locales-" + std::to_string(::getpid()) + "-" + test);
    fs::remove_all(folder);
    fs::create_directories(folder);
    writeHerdListings(folder);
    Outputs outputs;
    for (std::string command : commands) {
        // Replaces every occurrence of "{dir}"; 5 is that token's length.
        for (std::size_t at; (at = command.find("{dir}")) != std::string::npos;) {
            command.replace(at, 5, folder.string());
        }
        // The fixed SOURCE_DATE_EPOCH makes the two runs print and write the same dates.
        outputs.runs.push_back(
            convert(command, "LC_ALL=" + locale + " SOURCE_DATE_EPOCH=1781000000 "));
    }
    // Only .xlsx, .csv and .pdf are collected, so the herd's database file is not compared.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const fs::path& path = entry.path();
        const std::string name = path.filename().string();
        if (path.extension() == ".xlsx") {
            outputs.files[name] = workbookParts(path);
        } else if (path.extension() == ".csv" || path.extension() == ".pdf") {
            outputs.files[name] = bytesOf(path);
        }
    }
    // Each locale's run then starts again from the same empty path.
    fs::remove_all(folder);
    return outputs;
}

// Asks for the locale with newlocale, so the test process's own locale is left as it is.
bool localeInstalled(const char* name) {
    const locale_t l = ::newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (l == static_cast<locale_t>(nullptr)) {
        return false;
    }
    ::freelocale(l);
    return true;
}

struct Case {
    const char* name;
    std::vector<std::string> commands;
};

// Lets GoogleTest print a case by its name in failure messages.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Every output of the converter is the same bytes whatever the process
// locale: the separators are the ones --locale names, never the C library's.
class ConverterUnderLocales : public ::testing::TestWithParam<Case> {};

// The C run is the reference. Every one of its commands must succeed, and the first must print
// something, so that an empty comparison cannot pass.
TEST_P(ConverterUnderLocales, WriteTheSameBytesAsInTheCLocale) {
    const Case& c = GetParam();
    const Outputs reference = runIn("C", c.commands);
    for (const auto& run : reference.runs) {
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    ASSERT_FALSE(reference.runs.front().out.empty());
    for (const char* locale : {"pt_BR.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        // A missing locale fails the test instead of skipping it.
        ASSERT_TRUE(localeInstalled(locale))
            << locale << " is not generated; bash scripts/install-deps --test generates it";
        const Outputs under = runIn(locale, c.commands);
        ASSERT_EQ(under.runs.size(), reference.runs.size());
        for (std::size_t i = 0; i < under.runs.size(); ++i) {
            EXPECT_EQ(under.runs[i].exitCode, reference.runs[i].exitCode) << locale << " #" << i;
            EXPECT_EQ(under.runs[i].out, reference.runs[i].out) << locale << " #" << i;
            EXPECT_EQ(under.runs[i].err, reference.runs[i].err) << locale << " #" << i;
        }
        // Both runs must write the same set of files, and every reference file must be non-empty
        // and equal to its counterpart.
        ASSERT_EQ(under.files.size(), reference.files.size()) << locale;
        for (const auto& [name, bytes] : reference.files) {
            EXPECT_FALSE(bytes.empty()) << name;
            EXPECT_TRUE(under.files.at(name) == bytes) << locale << ": " << name << " differs";
        }
    }
}

const std::string kr10 = cli_test::examples + "/kr10-listing.txt";
const std::string kr20 = cli_test::examples + "/kr20-listing.txt";

// KR-10 and KR-20 produce every output kind with pt_BR separators; en_US checks other separators;
// Herd runs its add, animal and report commands in that order on one database.
INSTANTIATE_TEST_SUITE_P(
    Outputs, ConverterUnderLocales,
    ::testing::Values(
        Case{"Kr10",
             {"--model kr10 --locale pt_BR " + kr10 + " --summary --stats --classes=20 --compare " +
              kr10 + " --csv {dir}/kr10.csv --xlsx {dir}/kr10.xlsx --pdf {dir}/kr10.pdf"}},
        Case{"Kr20",
             {"--model kr20 --locale pt_BR " + kr20 + " --summary --stats --classes=25 --compare " +
              kr20 + " --csv {dir}/kr20.csv --xlsx {dir}/kr20.xlsx --pdf {dir}/kr20.pdf --lot 2"}},
        Case{"EnglishSeparators",
             {"--model kr20 --locale en_US " + kr20 + " --summary --stats --csv {dir}/en.csv"}},
        Case{"Herd",
             {"--herd {dir}/Rebanho.sqlite --herd-add {dir}/junho.txt {dir}/julho.txt",
              "--herd {dir}/Rebanho.sqlite --herd-animal A1",
              "--herd {dir}/Rebanho.sqlite --herd-report --from 2026-06-01 --to 2026-07-31",
              "--herd {dir}/Rebanho.sqlite --herd-report --from 2026-06-01 --to 2026-07-31 "
              "--lot ENGORDA"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
