/*
 * Draws prepared pages on a canvas, with each object's box shifted by the paper margins. A memo's
 * text is measured, broken into lines, aligned and framed. A picture is drawn at its natural size,
 * stretched, or fitted with its proportions kept. The total page count is known only after all
 * pages are prepared, so withTotalPages puts it into a memo's text each time the memo is drawn,
 * and the prepared text stays untouched.
 */
#include "report/page_renderer.hpp"

#include <algorithm>
#include <span>

#include "report/ascii_case.hpp"
#include "report/memo_filler.hpp"
#include "report/text_layout.hpp"

namespace vezu {
namespace {

// Each side is drawn only when its flag is set, along the box edge, with the frame's width and
// colour.
void drawFrame(const Frame& frame, const Rect& r, Canvas& canvas) {
    if (frame.top) {
        canvas.drawLine(r.left, r.top, r.right(), r.top, frame.width, frame.color);
    }
    if (frame.bottom) {
        canvas.drawLine(r.left, r.bottom(), r.right(), r.bottom(), frame.width, frame.color);
    }
    if (frame.left) {
        canvas.drawLine(r.left, r.top, r.left, r.bottom(), frame.width, frame.color);
    }
    if (frame.right) {
        canvas.drawLine(r.right(), r.top, r.right(), r.bottom(), frame.width, frame.color);
    }
}

struct MemoLine {
    std::string_view text;
    double width;
};

bool hasLineBreak(std::string_view text) {
    for (const char c : text) {
        if (c == '\r' || c == '\n') {
            return true;
        }
    }
    return false;
}

// The text block is placed at the top, middle or bottom of the box. Each line is placed left,
// centre or right. Centring ignores the gaps: gapX is kept only by left and right alignment, and
// gapY only by top and bottom.
void drawMemo(const MemoView& memo, const Rect& r, std::string_view text, Canvas& canvas) {
    if (!text.empty()) {
        const Font& font = *memo.font;
        const FontMetrics metrics = canvas.metrics(font);
        const double gapX = static_cast<double>(memo.gapX);
        const double gapY = static_cast<double>(memo.gapY);
        const double lineHeight =
            metrics.ascent + metrics.descent + static_cast<double>(memo.lineSpacing);
        const double innerWidth = r.width - 2 * gapX;
        auto width = [&](std::string_view s) { return canvas.textWidth(font, s); };
        // Most memos hold one line that fits: measured once, nothing copied.
        MemoLine single{text, 0};
        std::span<const MemoLine> lines;
        // Text with no line break is drawn as one line when wrapping is off or it fits; otherwise
        // breakLines splits it by width.
        if (!hasLineBreak(text)) {
            single.width = width(text);
            if (!memo.wordWrap || single.width <= innerWidth) {
                lines = {&single, 1};
            }
        }
        // brokenLines holds views into broken, so broken must outlive the drawing and must not
        // grow once the views are taken.
        std::vector<std::string> broken;
        std::vector<MemoLine> brokenLines;
        if (lines.empty()) {
            broken = breakLines(text, innerWidth, memo.wordWrap, width);
            for (const std::string& line : broken) {
                brokenLines.push_back({line, width(line)});
            }
            lines = brokenLines;
        }

        // With ascent plus descent 14 and spacing 2, lineHeight is 16, and three lines make a
        // block 3×16−2 = 46 tall, since no spacing follows the last line.
        const double textHeight =
            static_cast<double>(lines.size()) * lineHeight - static_cast<double>(memo.lineSpacing);
        double top = r.top + gapY;
        if (memo.vAlign == VAlign::Center) {
            top = r.top + (r.height - textHeight) / 2;
        } else if (memo.vAlign == VAlign::Bottom) {
            top = r.bottom() - gapY - textHeight;
        }
        // Text overflows when the block leaves the box vertically or when any line is wider than
        // the box less both horizontal gaps.
        bool overflows = top < r.top || top + textHeight > r.bottom();
        for (const MemoLine& line : lines) {
            overflows = overflows || line.width > innerWidth;
        }
        // Clipping only where text would leave the box keeps the output small.
        const bool clip = memo.clipped && overflows;
        if (clip) {
            canvas.pushClip(r);
        }
        // The first baseline lies ascent below the block's top, and each later one is one
        // lineHeight further down; an empty line keeps its place but makes no draw call.
        double baseline = top + metrics.ascent;
        for (std::size_t i = 0; i < lines.size(); ++i, baseline += lineHeight) {
            double x = r.left + gapX;
            if (memo.hAlign == HAlign::Center) {
                x = r.left + (r.width - lines[i].width) / 2;
            } else if (memo.hAlign == HAlign::Right) {
                x = r.right() - gapX - lines[i].width;
            }
            if (!lines[i].text.empty()) {
                canvas.drawText(font, x, baseline, lines[i].text);
            }
        }
        if (clip) {
            canvas.popClip();
        }
    }
    drawFrame(memo.frame, r, canvas);
}

void drawPicture(const PictureView& view, const Rect& r, Canvas& canvas) {
    const Picture& picture = view.picture;
    // A picture with no data or a zero side draws nothing but its frame.
    if (!picture.empty() && picture.width > 0 && picture.height > 0) {
        Rect target = r;
        // Unstretched, the picture keeps its pixel size in units but never takes more than the
        // box, anchored at its top left.
        if (!view.stretched) {
            // Pixels at 96 dpi are layout units.
            target.width = std::min<double>(picture.width, r.width);
            target.height = std::min<double>(picture.height, r.height);
        } else if (view.keepAspectRatio) {
            // The smaller scale fits both sides: 200×100 in a 100×100 box scales by 0.5 to 100×50,
            // centred 25 below the top. When stretched without keeping the aspect ratio, the
            // picture fills the whole box.
            const double scale = std::min(r.width / picture.width, r.height / picture.height);
            target.width = picture.width * scale;
            target.height = picture.height * scale;
            target.left = r.left + (r.width - target.width) / 2;
            target.top = r.top + (r.height - target.height) / 2;
        }
        canvas.drawPicture(picture, target);
    }
    drawFrame(view.frame, r, canvas);
}

} // namespace

// Each match, found without regard to case, is replaced by the count in decimal, and the text
// between matches is copied as it is. Text with no match comes back unchanged.
std::string withTotalPages(std::string_view text, std::size_t totalPages) {
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = findIgnoringCase(text, kTotalPagesMacro); at != std::string_view::npos;
         at = findIgnoringCase(text, kTotalPagesMacro, from)) {
        result.append(text.substr(from, at - from));
        result += std::to_string(totalPages);
        from = at + kTotalPagesMacro.size();
    }
    result.append(text.substr(from));
    return result;
}

void renderPage(const PreparedPage& page, std::size_t totalPages, Canvas& canvas) {
    const Paper& paper = *page.paper;
    // The paper's margins are in millimetres; converted to layout units, they are added to each
    // box, which is relative to the printable area.
    const double marginLeft = static_cast<double>(mmToUnits(paper.leftMargin));
    const double marginTop = static_cast<double>(mmToUnits(paper.topMargin));
    canvas.beginPage(paper);
    for (const PreparedObject& object : page.objects) {
        Rect r = object.box;
        r.left += marginLeft;
        r.top += marginTop;
        if (const MemoView* memo = object.memo()) {
            // Text without '[' skips the placeholder search and the copy that withTotalPages
            // makes.
            if (object.text.find('[') == std::string::npos) {
                drawMemo(*memo, r, object.text, canvas);
            } else {
                drawMemo(*memo, r, withTotalPages(object.text, totalPages), canvas);
            }
        } else if (const PictureView* picture = object.picture()) {
            drawPicture(*picture, r, canvas);
        }
    }
    canvas.endPage();
}

} // namespace vezu
