#include "report/table_pages.hpp"

#include <algorithm>
#include <memory>

namespace vezu {
namespace {

constexpr double kRowHeight = 18;
constexpr double kTitleHeight = 28;
constexpr double kNoteHeight = 20;
constexpr double kFooterHeight = 18;

MemoView style(int height, bool bold, HAlign align) {
    MemoView memo;
    memo.font = Font{"Arial", height, 0x000000, bold, false};
    memo.hAlign = align;
    memo.vAlign = VAlign::Center;
    memo.wordWrap = false;
    return memo;
}

// The memos whose looks the page objects borrow.
enum Style { Title, Note, HeadingLeft, HeadingRight, CellLeft, CellRight, Footer };

std::shared_ptr<Layout> tableLayout() {
    auto layout = std::make_shared<Layout>();
    ReportPage page;
    MemoView headingLeft = style(12, true, HAlign::Left);
    headingLeft.frame.bottom = true;
    MemoView headingRight = headingLeft;
    headingRight.hAlign = HAlign::Right;
    page.objects = {style(16, true, HAlign::Left),
                    style(12, false, HAlign::Left),
                    headingLeft,
                    headingRight,
                    style(12, false, HAlign::Left),
                    style(12, false, HAlign::Right),
                    style(11, false, HAlign::Center)};
    layout->page = std::move(page);
    return layout;
}

} // namespace

void addTablePages(const TextTable& table, PreparedPages& pages) {
    const std::shared_ptr<Layout> layout = tableLayout();
    pages.keep(layout);
    const Paper& paper = layout->page->paper;
    const std::vector<ReportObject>& styles = layout->page->objects;
    const double width = static_cast<double>(paper.areaWidth());
    const double height = static_cast<double>(paper.areaHeight());

    double totalWeight = 0;
    for (const TextTable::Column& c : table.columns) {
        totalWeight += c.width;
    }
    std::vector<double> lefts;
    std::vector<double> widths;
    double x = 0;
    for (const TextTable::Column& c : table.columns) {
        lefts.push_back(x);
        widths.push_back(totalWeight > 0 ? width * c.width / totalWeight : 0);
        x += widths.back();
    }

    const auto put = [&](PreparedPage& page, Style s, Rect box, std::string text) {
        page.objects.push_back({&styles[s], box, std::move(text)});
    };
    const auto headings = [&](PreparedPage& page, double top) {
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const TextTable::Column& column = table.columns[c];
            put(page, column.alignRight ? HeadingRight : HeadingLeft,
                {lefts[c], top, widths[c], kRowHeight}, column.heading);
        }
        return top + kRowHeight;
    };

    std::size_t row = 0;
    std::size_t number = 0;
    do {
        PreparedPage& page = pages.addPage(paper);
        ++number;
        double top = 0;
        if (number == 1) {
            put(page, Title, {0, top, width, kTitleHeight}, table.title);
            top += kTitleHeight;
            if (!table.note.empty()) {
                put(page, Note, {0, top, width, kNoteHeight}, table.note);
                top += kNoteHeight;
            }
            top += kRowHeight / 2;
        }
        top = headings(page, top);
        const double bottom = height - kFooterHeight;
        for (; row < table.rows.size() && top + kRowHeight <= bottom; ++row) {
            const std::vector<std::string>& cells = table.rows[row];
            for (std::size_t c = 0; c < std::min(cells.size(), table.columns.size()); ++c) {
                put(page, table.columns[c].alignRight ? CellRight : CellLeft,
                    {lefts[c], top, widths[c], kRowHeight}, cells[c]);
            }
            top += kRowHeight;
        }
        put(page, Footer, {0, height - kFooterHeight, width, kFooterHeight},
            "Página " + std::to_string(number) + " de [TotalPages#]");
    } while (row < table.rows.size());
}

} // namespace vezu
