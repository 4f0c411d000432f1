#include "report/table_pages.hpp"

#include <algorithm>

namespace vezu {
namespace {

// Widths as measured are not quite those drawn at every resolution.
constexpr double kWidthSlack = 2;
// The most a column as wide as its texts gets of the room left, so that
// a row still reads across without a wide gap.
constexpr double kMostExtra = 2 * kRowHeight;
// Rows of columns as wide as their texts stand a little further apart:
// a row is read across the gaps, by eye and by text extraction alike.
constexpr double kFittedRowHeight = 20;

// The heading and cell styles of plain or padded columns.
struct ColumnStyles {
    PaperStyle headingLeft;
    PaperStyle headingRight;
    PaperStyle cellLeft;
    PaperStyle cellRight;
};
constexpr ColumnStyles kPlain{HeadingLeft, HeadingRight, CellLeft, CellRight};
constexpr ColumnStyles kPadded{PaddedHeadingLeft, PaddedHeadingRight, PaddedCellLeft,
                               PaddedCellRight};

// Each column's weight its widest text with the room either side.
void fitColumnWidths(TextTable& table, const TextWidth& width) {
    const Layout& styles = *paperStyles();
    const MemoView& heading = paperStyle(styles, kPadded.headingLeft);
    const MemoView& cell = paperStyle(styles, kPadded.cellLeft);
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        TextTable::Column& column = table.columns[c];
        double widest = width(*heading.font, column.heading);
        for (const std::vector<std::string>& row : table.rows) {
            if (c < row.size()) {
                widest = std::max(widest, width(*cell.font, row[c]));
            }
        }
        column.width = widest + 2 * static_cast<double>(cell.gapX) + kWidthSlack;
    }
}

// Puts tables on pages from top to bottom, a new page where the room ends.
class TableFlow {
public:
    // Fitted: the columns' widths are their texts' in layout units.
    TableFlow(PreparedPages& pages, bool fitted)
        : pages_(pages), styles_(*paperStyles()), fitted_(fitted),
          rowHeight_(fitted ? kFittedRowHeight : kRowHeight), columns_(fitted ? kPadded : kPlain),
          width_(static_cast<double>(styles_.page->paper.areaWidth())),
          bottom_(static_cast<double>(styles_.page->paper.areaHeight()) - kFooterHeight) {
        pages_.keep(paperStyles());
    }

    void add(const TextTable& table) {
        placeColumns(table);
        const double opening = kTitleHeight + (table.note.empty() ? 0 : kNoteHeight) +
                               rowHeight_ / 2 + rowHeight_ + (table.rows.empty() ? 0 : rowHeight_);
        if (page_ == nullptr || top_ + rowHeight_ + opening > bottom_) {
            newPage();
        } else {
            top_ += rowHeight_; // apart from the table before
        }
        put(Title, {0, top_, width_, kTitleHeight}, table.title);
        top_ += kTitleHeight;
        if (!table.note.empty()) {
            put(Note, {0, top_, width_, kNoteHeight}, table.note);
            top_ += kNoteHeight;
        }
        top_ += rowHeight_ / 2;
        headings(table);
        for (const std::vector<std::string>& cells : table.rows) {
            if (top_ + rowHeight_ > bottom_) {
                newPage();
                headings(table);
            }
            for (std::size_t c = 0; c < std::min(cells.size(), table.columns.size()); ++c) {
                put(table.columns[c].alignRight ? columns_.cellRight : columns_.cellLeft,
                    {lefts_[c], top_, widths_[c], rowHeight_}, cells[c]);
            }
            top_ += rowHeight_;
        }
    }

    // Numbers the last page.
    void finish() {
        if (page_ != nullptr) {
            putPageNumber(*page_, styles_, number_);
        }
    }

private:
    // Columns as wide as their texts keep that width and a little of the
    // room left; others share the whole width by their weights, as do
    // fitted ones too wide for the page together.
    void placeColumns(const TextTable& table) {
        double total = 0;
        for (const TextTable::Column& c : table.columns) {
            total += c.width;
        }
        const bool asWide = fitted_ && total <= width_;
        const double extra =
            asWide && !table.columns.empty()
                ? std::min(kMostExtra, (width_ - total) / static_cast<double>(table.columns.size()))
                : 0;
        lefts_.clear();
        widths_.clear();
        double x = 0;
        for (const TextTable::Column& c : table.columns) {
            lefts_.push_back(x);
            if (asWide) {
                widths_.push_back(c.width + extra);
            } else {
                widths_.push_back(total > 0 ? width_ * c.width / total : 0);
            }
            x += widths_.back();
        }
    }

    // The page before is numbered before the next is added: adding may move it.
    void newPage() {
        finish();
        page_ = &pages_.addPage(styles_.page->paper);
        number_ = pages_.count();
        top_ = 0;
    }

    void headings(const TextTable& table) {
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const TextTable::Column& column = table.columns[c];
            put(column.alignRight ? columns_.headingRight : columns_.headingLeft,
                {lefts_[c], top_, widths_[c], rowHeight_}, column.heading);
        }
        top_ += rowHeight_;
    }

    void put(PaperStyle style, Rect box, const std::string& text) {
        putText(*page_, styles_, style, box, text);
    }

    PreparedPages& pages_;
    const Layout& styles_;
    bool fitted_;
    double rowHeight_;
    ColumnStyles columns_;
    double width_;
    double bottom_;
    PreparedPage* page_ = nullptr;
    std::size_t number_ = 0;
    double top_ = 0;
    std::vector<double> lefts_;
    std::vector<double> widths_;
};

} // namespace

void addTablePages(const TextTable& table, PreparedPages& pages) {
    TableFlow flow(pages, false);
    flow.add(table);
    flow.finish();
}

void addTablesPages(std::span<const TextTable> tables, PreparedPages& pages,
                    const TextWidth& width) {
    TableFlow flow(pages, true);
    for (TextTable table : tables) {
        fitColumnWidths(table, width);
        flow.add(table);
    }
    flow.finish();
}

} // namespace vezu
