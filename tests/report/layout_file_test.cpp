/*
 * Tests the layout file format. writeLayout turns a Layout into text, readLayout parses it back,
 * and Report::loadFromFile loads one from disk. The tests cover a full round trip, defaults for
 * missing attributes, rejection of what is not a layout, exact number parsing with unitFromText
 * and the Base64 helpers. Round trips are judged by serializing again, so a single text comparison
 * covers every property at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "base/error.hpp"
#include "report/base64.hpp"
#include "report/layout_file.hpp"
#include "report/report.hpp"
#include "report/unit_text.hpp"
#include "sample_layout.hpp"
#include "support/accented_folder.hpp"

namespace vezu {
namespace {

// The smallest JPEG header our reader accepts: SOI, then a frame of 828 x 450.
std::string tinyJpeg() {
    // The explicit length 17 is needed because the bytes contain 0x00, which would end the
    // C-string constructor early.
    return std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08\x01\xC2\x03\x3C\x01\x01\x11\x00\xFF\xD9", 17);
}

// Starts from the sample layout and moves properties of many kinds away from their defaults, so a
// round trip that drops one or resets it shows up.
Layout everyPropertySet() {
    Layout layout = test::sampleLayout();
    // Quotes, a newline and trailing blanks exercise escaping. The nullopt entry tests a variable
    // that has no value.
    layout.variables.set("New Variable1", "'a''b'\nsecond line  ");
    layout.variables.add({"New Variable3", std::nullopt});
    layout.options.doublePass = true;
    layout.script = "begin\n  x;\nend.";
    ReportPage& page = *layout.page;
    // The L suffix keeps long double precision.
    page.paper.leftMargin = 12.5L;
    page.paper.orientation = Orientation::Landscape;
    page.font.height = 11;
    page.titleBeforeHeader = false;
    page.bands[0].font = Font{"Tahoma", 16, 0x112233, true, true};
    MemoView& memo = std::get<MemoView>(page.bands[1].objects[0]);
    memo.align = Align::Width;
    memo.frame = Frame{true, false, true, true, 0xFF0000, 2.5};
    memo.hAlign = HAlign::Right;
    memo.vAlign = VAlign::Bottom;
    memo.gapX = 0;
    memo.wordWrap = false;
    memo.clipped = false;
    memo.allowExpressions = false;
    memo.text = "   leading blanks & <markup>\nÇÃO   ";
    PictureView picture;
    picture.name = "Picture1";
    picture.left = 2.55906L;
    picture.width = 166.29932L;
    picture.keepAspectRatio = false;
    // The picture takes its width and height from the JPEG frame header.
    picture.picture = pictureFromJpeg(tinyJpeg());
    page.objects.emplace_back(picture);
    page.bands[4].printOnFirstPage = false;
    return layout;
}

TEST(LayoutFileTest, WritesAndReadsBackEveryProperty) {
    const Layout original = everyPropertySet();
    // Write, read, then write again: identical text means nothing was lost or changed.
    const Layout back = readLayout(writeLayout(original));
    EXPECT_EQ(writeLayout(back), writeLayout(original));
    EXPECT_EQ(back.variables, original.variables);
    EXPECT_EQ(back.script, original.script);
    EXPECT_EQ(back.options, original.options);
    const MemoView& memo = std::get<MemoView>(back.page->bands[1].objects[0]);
    EXPECT_EQ(memo.text, "   leading blanks & <markup>\nÇÃO   ");
    EXPECT_EQ(memo.frame, (Frame{true, false, true, true, 0xFF0000, 2.5}));
    EXPECT_EQ(back.page->bands[0].font, (Font{"Tahoma", 16, 0x112233, true, true}));
    // Positions survive in full 80-bit precision.
    EXPECT_EQ(back.page->bands[0].height, 117.16543L);
    EXPECT_EQ(back.page->paper.leftMargin, 12.5L);
    const PictureView& picture = std::get<PictureView>(back.page->objects.back());
    EXPECT_EQ(picture.picture.width, 828);
    EXPECT_EQ(picture.picture.height, 450);
    EXPECT_EQ(picture.picture.jpeg, tinyJpeg());
    EXPECT_FALSE(back.page->bands[4].printOnFirstPage);
}

TEST(LayoutFileTest, MissingPropertiesTakeTheirDefaults) {
    // Only a page footer holding one memo is given, with no script, paper or flags. Everything
    // else must come from defaults.
    const Layout layout = readLayout(R"(<korbane-report><page><pageFooter height="22.67718">
        <memo name="Memo7" width="718.1107" height="18.89765"/></pageFooter></page></korbane-report>)");
    EXPECT_EQ(layout.script, "begin\n\nend.");
    const ReportPage& page = *layout.page;
    EXPECT_EQ(page.paper.width, 210);
    EXPECT_EQ(page.paper.sizeCode, 9);
    EXPECT_TRUE(page.titleBeforeHeader);
    // The footer becomes bands[0] because it is the only band.
    const MemoView& memo = std::get<MemoView>(page.bands[0].objects[0]);
    EXPECT_EQ(memo.gapX, 2);
    EXPECT_EQ(memo.gapY, 1);
    EXPECT_EQ(memo.lineSpacing, 2);
    EXPECT_TRUE(memo.wordWrap && memo.clipped && memo.allowExpressions);
    // Without a font attribute the memo has no font, and the page font equals a
    // default-constructed Font.
    EXPECT_FALSE(memo.font.has_value());
    EXPECT_EQ(page.font, Font{});
}

TEST(LayoutFileTest, RejectsWhatIsNotALayout) {
    for (std::string_view text :
         {"not xml", "<other/>", "<korbane-report><page paperWidth=\"2,5\"/></korbane-report>"}) {
        EXPECT_THROW(readLayout(text), Error) << text;
    }
    // '!' is outside the Base64 alphabet.
    EXPECT_THROW(decodeBase64("ab!c"), Error);
}

TEST(LayoutFileTest, ReportLoadsAFileAndForgetsItsDataSetsAndVariables) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("vezu-layout-" + std::to_string(::getpid()) + ".xml"))
                                 .string();
    writeLayoutFile(test::sampleLayout(), path);
    DBDataset adapter("frxDBDataset1");
    Report report;
    report.setVariable("New Variable9", "'x'");
    report.addDataSet(adapter);
    // Loading replaces the layout and drops the variable and the data set added before it.
    ASSERT_TRUE(report.loadFromFile(path));
    std::filesystem::remove(path);
    // The variable and the data set set before loading are gone afterwards.
    EXPECT_EQ(report.layout().variables.find("New Variable9"), nullptr);
    EXPECT_EQ(report.findDataSet("frxDBDataset1"), nullptr);
    EXPECT_EQ(report.layout().page->bands.size(), 5u);
}

TEST(Base64Test, RoundTripsEveryLength) {
    std::string bytes;
    // Lengths 0 to 7 cover every remainder modulo 3. The bytes from 0xF0 up have the high bit set.
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(decodeBase64(encodeBase64(bytes)), bytes);
        bytes += static_cast<char>(0xF0 + n);
    }
    // Three bytes make four characters with no padding. Two bytes end in one '='.
    EXPECT_EQ(encodeBase64("Man"), "TWFu");
    EXPECT_EQ(encodeBase64("Ma"), "TWE=");
}

// Positions read back to the last bit, or a layout drawn on Windows breaks
// its pages elsewhere than on Linux.
TEST(LayoutFileTest, NumbersReadToTheLastBitAndNothingElse) {
    const struct {
        const char* text;
        Unit value;
    } numbers[] = {
        {"0.1", 0.1L},     {"117.16543000000000063", 117.16543000000000063L},
        {"-12.5", -12.5L}, {"2.5e-3", 2.5e-3L},
        {"297", 297.0L},
    };
    for (const auto& n : numbers) {
        EXPECT_EQ(unitFromText(n.text), n.value) << n.text;
    }
    // An empty text, a leading or trailing blank, a plus sign, a comma, hex, an incomplete
    // exponent and a lone minus are all refused. Only the whole text in plain decimal form is
    // read.
    for (const char* text : {"", " 1", "+1", "1,5", "0x10", "1e", "-", "1.5 "}) {
        EXPECT_EQ(unitFromText(text), std::nullopt) << "'" << text << "'";
    }
}

TEST(LayoutFileTest, ALayoutInAFolderWithAccentsIsWrittenAndLoaded) {
    // A folder whose path contains accented letters checks that the path reaches the file system
    // intact for both writing and loading.
    const test::AccentedFolder folder("layout-names");
    writeLayoutFile(test::sampleLayout(), folder / "PDF1.fr3");
    Report report;
    ASSERT_TRUE(report.loadFromFile(folder / "PDF1.fr3"));
    EXPECT_EQ(report.layout().page->bands.size(), 5u);
}

} // namespace
} // namespace vezu
