/*
 * Checks that ContentStream writes numbers and text the way the libHaru library writes them into a
 * page, and that PdfCanvas measures text as the library does. The library's own output is read
 * back from a page's content stream by libraryContent and compared with what ContentStream gives
 * for the same input. Numbers are compared within one unit of their fifth decimal, and escaped
 * text byte for byte. Widths come from HPDF_Font_TextWidth on the text converted to the code page.
 * The embedded-face test skips when reportFontFile cannot find the face.
 */
#include <gtest/gtest.h>

#include <hpdf.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp1252.hpp"
#include "base/error.hpp"
#include "pdf/content_stream.hpp"
#include "pdf/pdf_canvas.hpp"
#include "pdf/pdf_document.hpp"
#include "pdf/report_font_file.hpp"
#include "support/point_number.hpp"

namespace vezu {
namespace {

// What the library itself wrote into a page's content so far.
std::string libraryContent(HPDF_Page page) {
    // Reaches into the page's attributes for its content stream. The read updates size to the
    // bytes actually read, and the string is cut to that.
    const HPDF_Stream stream = static_cast<HPDF_PageAttr>(page->attr)->stream;
    HPDF_UINT32 size = HPDF_Stream_Size(stream);
    std::string bytes(size, '\0');
    HPDF_Stream_Seek(stream, 0, HPDF_SEEK_SET);
    HPDF_Stream_Read(stream, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    bytes.resize(size);
    return bytes;
}

// Numbers round, not truncate, to at most five decimals, drop trailing zeros, and are held within
// ±32767.
TEST(ContentStreamTest, WritesNumbersWithFiveDecimalsAtMost) {
    const struct {
        double value;
        const char* written;
    } cases[] = {
        {0, "0"},
        {57, "57"},
        {0.75, "0.75"},
        {-14.17322, "-14.17322"},
        {28.346475, "28.34648"}, // rounded, not cut
        {1.999999, "2"},         // the rounding reaches the whole number
        {0.000015, "0.00002"},
        {0.000001, "0"},
        {595.2755905, "595.27559"},
        {123456.789, "32767"}, // the largest number the library writes
        {-40000, "-32767"},
    };
    for (const auto& c : cases) {
        ContentStream content;
        content.number(c.value).op("w");
        EXPECT_EQ(content.bytes(), std::string(c.written) + " w\n") << c.value;
    }
}

// Each HPDF_Page_MoveTextPos call writes one line into the page content, read back in the same
// order as the values. The tolerance 1.01e-5 allows one unit of the fifth decimal, since both
// sides round the float separately.
TEST(ContentStreamTest, NumbersMatchTheLibrarysWithinTheirLastDecimal) {
    PdfDocument document;
    const HPDF_Page page = HPDF_AddPage(document.get());
    HPDF_Page_BeginText(page);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> onPage(-900, 900);
    std::vector<float> values = {0.5f, 9.75f, 803.96954f, -463.34662f, 140.52602f, 32767};
    for (int i = 0; i < 2000; ++i) {
        values.push_back(onPage(random));
    }
    for (const float value : values) {
        HPDF_Page_MoveTextPos(page, value, 0);
    }
    document.check();
    std::istringstream written(libraryContent(page));
    std::string line;
    std::getline(written, line); // BT
    for (const float value : values) {
        std::getline(written, line);
        ContentStream ours;
        ours.number(value);
        const double theirs = pointNumber(line);
        EXPECT_NEAR(pointNumber(ours.bytes()), theirs, 1.01e-5) << value;
    }
}

// Codes 1 to 255 only, since c_str would end the text at a zero byte.
TEST(ContentStreamTest, EscapesTextAsTheLibraryDoes) {
    std::string every;
    for (int c = 1; c < 256; ++c) {
        every += static_cast<char>(c);
    }
    PdfDocument document;
    const HPDF_Page page = HPDF_AddPage(document.get());
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, HPDF_GetFont(document.get(), "Helvetica", "WinAnsiEncoding"),
                             10);
    // Everything already written, text start and font setting, is recorded so that only the bytes
    // ShowText appends are compared.
    const std::string before = libraryContent(page);
    HPDF_Page_ShowText(page, every.c_str());
    document.check();

    ContentStream ours;
    ours.text(every).op("Tj");
    EXPECT_EQ(libraryContent(page).substr(before.size()), ours.bytes());
    // Parentheses and the backslash become three-digit octal escapes, and the text ends with one
    // space.
    EXPECT_EQ(ContentStream().text("a(b)\\c").bytes(), "(a\\050b\\051\\134c) ");
}

// Each character measured once and added up gives what the library gives
// for the whole text; an embedded font measures too.
constexpr const char* kMeasuredTexts[] = {"982000455411760", "R$ 5.129,48",
                                          "IDENTIFICAÇÃO:",  "Página: 1 de 1887",
                                          "ç€™ – ü",         "\xF0\x9F\x90\x84 boi"};

TEST(PdfCanvasTest, MeasuresTextAsTheLibraryDoes) {
    for (const bool bold : {false, true}) {
        PdfDocument document;
        PdfCanvas canvas(document, false, 95);
        Font font;
        font.bold = bold;
        font.height = 16;
        const HPDF_Font pdf =
            HPDF_GetFont(document.get(), bold ? "Helvetica-Bold" : "Helvetica", "WinAnsiEncoding");
        for (const char* text : kMeasuredTexts) {
            const std::string bytes = utf8ToCp1252(text);
            const HPDF_TextWidth whole =
                HPDF_Font_TextWidth(pdf, reinterpret_cast<const HPDF_BYTE*>(bytes.data()),
                                    static_cast<HPDF_UINT>(bytes.size()));
            // The library gives widths in thousandths of the font size, so multiplying by the
            // height of 16 and dividing by 1000 gives the canvas width.
            EXPECT_DOUBLE_EQ(canvas.textWidth(font, text), whole.width * 16 / 1000.0) << text;
        }
        EXPECT_EQ(canvas.textWidth(font, ""), 0);
    }
}

TEST(PdfCanvasTest, TheEmbeddedFaceMeasuresEveryText) {
    try {
        // Both faces are asked for first, so a missing face skips the test instead of failing
        // every measurement.
        reportFontFile(0);
        reportFontFile(1);
    } catch (const Error& error) {
        GTEST_SKIP() << "the face embedded reports use is not installed here: " << error.what();
    }
    for (const bool bold : {false, true}) {
        PdfDocument document;
        PdfCanvas embedded(document, true, 95);
        Font font;
        font.bold = bold;
        font.height = 16;
        for (const char* text : kMeasuredTexts) {
            EXPECT_GT(embedded.textWidth(font, text), 0) << text;
        }
    }
}

} // namespace
} // namespace vezu
