/*
 * Implements the report Canvas on a libharu page. Most operators are written into content_, which
 * flush() hands to the page's stream at endPage() and before a picture, because the library also
 * writes to that stream. Layout units are 1/96 inch measured from the top; pdfX and pdfY turn them
 * into points measured from the bottom. state_ mirrors the graphics state so that font, colour and
 * line width are written only when they change, and pushClip/popClip save and restore it together
 * with q/Q. Fonts and pictures are loaded once per canvas and cached.
 */
#include "pdf/pdf_canvas.hpp"

#include "base/error.hpp"
#include "pdf/jpeg_quality.hpp"
#include "pdf/pdf_text.hpp"
#include "pdf/report_font_file.hpp"

namespace vezu {
namespace {

// One layout unit is 0.75 point.
constexpr double kPointsPerUnit = 72.0 / 96.0;
// Paper comes in millimetres: 210 mm is 595.28 points.
constexpr double kPointsPerMm = 72.0 / 25.4;
// Vertical metrics of Arial, which Helvetica and Liberation Sans share.
constexpr double kAscent = 0.905;
// Ascent and descent are fractions of the font height, which metrics() scales.
constexpr double kDescent = 0.212;

// Indexed by bold + 2 * italic: 0 regular, 1 bold, 2 oblique, 3 bold oblique.
constexpr const char* kBase14[] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique",
                                   "Helvetica-BoldOblique"};
// A colour as the three operands of "rg" or "RG".
void rgb(ContentStream& content, std::uint32_t color) {
    for (const int shift : {16, 8, 0}) {
        // Each channel of 0xRRGGBB is divided in float precision: 0x80 gives 128/255, written
        // "0.50196".
        content.number(static_cast<double>(static_cast<float>((color >> shift) & 0xFF) / 255));
    }
}

// Plain ASCII text is the same in CP1252, so cp1252() can skip conversion.
bool isAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

} // namespace

PdfCanvas::PdfCanvas(PdfDocument& document, bool embedFonts, int jpegQuality)
    : document_(document), embedFonts_(embedFonts), jpegQuality_(jpegQuality) {}

double PdfCanvas::pdfX(double x) const {
    return x * kPointsPerUnit;
}
double PdfCanvas::pdfY(double y) const {
    return pageHeight_ - y * kPointsPerUnit;
}

void PdfCanvas::beginPage(const Paper& paper) {
    page_ = HPDF_AddPage(document_.get());
    document_.check();
    // pageHeight_ is kept so that pdfY can flip the y axis for the whole page.
    pageHeight_ = static_cast<double>(paper.height) * kPointsPerMm;
    HPDF_Page_SetWidth(page_,
                       static_cast<HPDF_REAL>(static_cast<double>(paper.width) * kPointsPerMm));
    HPDF_Page_SetHeight(page_, static_cast<HPDF_REAL>(pageHeight_));
    // The cached state is reset because the new page starts with fresh graphics. A lineWidth of -1
    // forces the first line to write "w", while fill and stroke 0 stand for black, which a new
    // page already has.
    state_ = State{};
    saved_.clear();
    content_.clear();
}

void PdfCanvas::endPage() {
    // Any open text object is closed before the bytes go to the page.
    endText();
    flush();
    document_.check();
}

void PdfCanvas::flush() {
    if (!content_.empty()) {
        // The bytes are written straight into the page's stream object, in one write per flush.
        auto* attr = static_cast<HPDF_PageAttr>(page_->attr);
        document_.check(HPDF_Stream_Write(
            attr->stream, reinterpret_cast<const HPDF_BYTE*>(content_.bytes().data()),
            static_cast<HPDF_UINT>(content_.bytes().size())));
        content_.clear();
    }
}

PdfCanvas::FontEntry& PdfCanvas::fontEntry(const Font& font) {
    const int style = (font.bold ? 1 : 0) + (font.italic ? 2 : 0);
    FontEntry& entry = fonts_[style];
    if (entry.font == nullptr) {
        const char* name = kBase14[style];
        // When embedding, the TrueType file is loaded with embedding on, and the returned name
        // replaces the base-14 name.
        if (embedFonts_) {
            name =
                HPDF_LoadTTFontFromFile(document_.get(), reportFontFile(style).c_str(), HPDF_TRUE);
            document_.check();
        }
        entry.font = HPDF_GetFont(document_.get(), name, "WinAnsiEncoding");
        document_.check();
        // -1 marks each character as not yet measured.
        entry.widths.fill(-1);
    }
    return entry;
}

std::string_view PdfCanvas::cp1252(std::string_view utf8) {
    if (isAscii(utf8)) {
        return utf8;
    }
    // The conversion reuses one member buffer, so the returned view lasts only until the next
    // call.
    cp1252_.clear();
    appendPdfText(cp1252_, utf8);
    return cp1252_;
}

long PdfCanvas::widthOf(FontEntry& entry, std::string_view cp1252) {
    long width = 0;
    for (const char c : cp1252) {
        // Each byte's advance is asked of the library once per font and then read from widths. A
        // sum of 556 at height 12 gives a textWidth of 6.672.
        int& advance = entry.widths[static_cast<unsigned char>(c)];
        if (advance < 0) {
            const HPDF_TextWidth measured =
                HPDF_Font_TextWidth(entry.font, reinterpret_cast<const HPDF_BYTE*>(&c), 1);
            advance = static_cast<int>(measured.width);
        }
        width += advance;
    }
    return width;
}

FontMetrics PdfCanvas::metrics(const Font& font) {
    return FontMetrics{kAscent * font.height, kDescent * font.height};
}

double PdfCanvas::textWidth(const Font& font, std::string_view text) {
    FontEntry& entry = fontEntry(font);
    return static_cast<double>(widthOf(entry, cp1252(text))) * font.height / 1000.0;
}

void PdfCanvas::drawText(const Font& font, double x, double baseline, std::string_view text) {
    FontEntry& entry = fontEntry(font);
    std::string_view bytes = cp1252(text);
    // The library takes text up to a NUL, as a C string.
    bytes = bytes.substr(0, bytes.find('\0'));
    widthOf(entry, bytes); // an embedded font then carries every character drawn
    // BT starts the text matrix at the origin, so the first Td is absolute.
    if (!inText_) {
        content_.op("BT");
        inText_ = true;
        textX_ = 0;
        textY_ = 0;
    }
    // The font size is in points, converted from the layout height.
    const double size = font.height * kPointsPerUnit;
    if (entry.font != state_.font || size != state_.size) {
        content_.name(HPDF_Page_GetLocalFontName(page_, entry.font)).number(size).op("Tf");
        document_.check();
        state_.font = entry.font;
        state_.size = size;
    }
    if (font.color != state_.fill) {
        rgb(content_, font.color);
        content_.op("rg");
        state_.fill = font.color;
    }
    const double px = pdfX(x);
    const double py = pdfY(baseline);
    // Td moves relative to the previous line's start, so only the difference is written. A first
    // line at (72, 700) writes "72 700 Td"; a next line at (72, 686) writes "0 -14 Td".
    content_.number(px - textX_).number(py - textY_).op("Td");
    textX_ = px;
    textY_ = py;
    content_.text(bytes).op("Tj");
}

void PdfCanvas::endText() {
    if (inText_) {
        content_.op("ET");
        inText_ = false;
    }
}

void PdfCanvas::drawLine(double x1, double y1, double x2, double y2, double width,
                         std::uint32_t color) {
    // Path operators are not allowed inside a text object, so any BT is closed first.
    endText();
    if (width != state_.lineWidth) {
        content_.number(width * kPointsPerUnit).op("w");
        state_.lineWidth = width;
    }
    if (color != state_.stroke) {
        rgb(content_, color);
        content_.op("RG");
        state_.stroke = color;
    }
    content_.number(pdfX(x1)).number(pdfY(y1)).op("m");
    content_.number(pdfX(x2)).number(pdfY(y2)).op("l");
    content_.op("S");
}

void PdfCanvas::drawPicture(const Picture& picture, const Rect& target) {
    endText();
    // Images are cached by the address of the picture's JPEG bytes, so a picture drawn on many
    // pages is re-encoded and loaded only once.
    HPDF_Image& image = images_[&picture.jpeg];
    if (image == nullptr) {
        const std::string jpeg = reencodeJpeg(picture.jpeg, jpegQuality_);
        image = HPDF_LoadJpegImageFromMem(document_.get(),
                                          reinterpret_cast<const HPDF_BYTE*>(jpeg.data()),
                                          static_cast<HPDF_UINT>(jpeg.size()));
        document_.check();
    }
    // The bytes written so far go to the page before the library appends its own drawing, which
    // keeps the drawing order.
    flush();
    // PDF places an image by its lower-left corner, hence the target's bottom.
    HPDF_Page_DrawImage(page_, image, static_cast<HPDF_REAL>(pdfX(target.left)),
                        static_cast<HPDF_REAL>(pdfY(target.bottom())),
                        static_cast<HPDF_REAL>(target.width * kPointsPerUnit),
                        static_cast<HPDF_REAL>(target.height * kPointsPerUnit));
    document_.check();
}

void PdfCanvas::pushClip(const Rect& area) {
    endText();
    // q saves the PDF graphics state, and saved_ keeps the matching copy of state_ so that popClip
    // can restore both.
    content_.op("q");
    saved_.push_back(state_);
    content_.number(pdfX(area.left))
        .number(pdfY(area.bottom()))
        .number(area.width * kPointsPerUnit)
        .number(area.height * kPointsPerUnit)
        .op("re");
    // W n sets the rectangle as the clip without painting it.
    content_.op("W");
    content_.op("n");
}

void PdfCanvas::popClip() {
    endText();
    content_.op("Q");
    // This needs a matching pushClip; the mirrored state returns to what it was before that push,
    // just as Q does.
    state_ = saved_.back();
    saved_.pop_back();
}

} // namespace vezu
