/*
 * Lays out a report's cover page on the shared paper styles. It places a title, then each text
 * line in as many wrapped-note rows as breakLines gives it. The height left above the footer is
 * then split evenly into one box per drawing.
 */
#include "report/cover_page.hpp"

#include <algorithm>

#include "report/text_layout.hpp"

namespace vezu {

std::vector<Rect> addCoverPage(const std::string& title, const std::vector<std::string>& lines,
                               std::size_t drawings, PreparedPages& pages, const TextWidth& width) {
    pages.keep(paperStyles());
    const Layout& styles = *paperStyles();
    const Paper& paper = styles.page->paper;
    const double areaWidth = static_cast<double>(paper.areaWidth());
    PreparedPage& page = pages.addPage(paper);
    // Taken after addPage, so it is this page's own number, counted from 1.
    const std::size_t number = pages.count();

    putText(page, styles, Title, {0, 0, areaWidth, kTitleHeight}, title);
    double top = kTitleHeight;
    // Broken as the output will break them, so each gets the lines it needs.
    const MemoView& note = paperStyle(styles, WrappedNote);
    const auto measure = [&](std::string_view text) { return width(*note.font, text); };
    const double textWidth = areaWidth - 2 * static_cast<double>(note.gapX);
    for (const std::string& line : lines) {
        const std::size_t count =
            std::max<std::size_t>(1, breakLines(line, textWidth, true, measure).size());
        const double height = static_cast<double>(count) * kNoteHeight;
        putText(page, styles, WrappedNote, {0, top, areaWidth, height}, line);
        top += height;
    }
    top += kRowHeight / 2;

    std::vector<Rect> boxes;
    const double bottom = static_cast<double>(paper.areaHeight()) - kFooterHeight;
    // With no drawings, no boxes are made; otherwise, with 600 units left and 3 drawings, the
    // boxes start at top, top+200 and top+400, each 200 high.
    const double each = drawings > 0 ? (bottom - top) / static_cast<double>(drawings) : 0;
    for (std::size_t i = 0; i < drawings; ++i) {
        boxes.push_back({0, top + each * static_cast<double>(i), areaWidth, each});
    }
    putPageNumber(page, styles, number);
    return boxes;
}

} // namespace vezu
