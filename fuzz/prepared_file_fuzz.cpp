#include <string>

#include "base/error.hpp"
#include "fuzz_file.hpp"
#include "report/canvas.hpp"
#include "report/page_renderer.hpp"
#include "report/prepared_file.hpp"

using namespace vezu;

namespace {

// Draws nothing; measures text as the printer would, roughly.
class NullCanvas : public Canvas {
public:
    void beginPage(const Paper&) override {}
    void endPage() override {}
    FontMetrics metrics(const Font& font) override {
        return {0.9 * font.height, 0.2 * font.height};
    }
    double textWidth(const Font& font, std::string_view text) override {
        return 0.5 * font.height * static_cast<double>(text.size());
    }
    void drawText(const Font&, double, double, std::string_view) override {}
    void drawLine(double, double, double, double, double, std::uint32_t) override {}
    void drawPicture(const Picture&, const Rect&) override {}
    void pushClip(const Rect&) override {}
    void popClip() override {}
};

std::size_t objectCount(const PreparedPages& pages) {
    std::size_t objects = 0;
    for (const PreparedPage& page : pages.pages()) {
        objects += page.objects.size();
    }
    return objects;
}

} // namespace

// A saved report the user opens from the preview: it is read, every page is
// drawn, and what the program saves of it must open again the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = writeFuzzFile(data, size);
    try {
        const PreparedPages pages = loadPreparedPages(path);
        NullCanvas canvas;
        for (const PreparedPage& page : pages.pages()) {
            renderPage(page, pages.count(), canvas);
        }
        const std::string again = path + ".vzr";
        savePreparedPages(pages, again);
        const PreparedPages back = loadPreparedPages(again);
        if (back.count() != pages.count() || objectCount(back) != objectCount(pages)) {
            __builtin_trap();
        }
    } catch (const Error&) {
        // A damaged report file is reported, not fatal.
    }
    return 0;
}
