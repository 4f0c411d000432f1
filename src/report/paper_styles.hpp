#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "report/layout.hpp"
#include "report/prepared_pages.hpp"

namespace vezu {

// The looks of the pages the program composes itself (tables, a report's
// opening page): A4 portrait, Arial, a centred page number at the foot.

inline constexpr double kRowHeight = 18;
inline constexpr double kTitleHeight = 28;
inline constexpr double kNoteHeight = 20;
inline constexpr double kFooterHeight = 18;

// How wide a text is in a font, in layout units, as the output draws it.
using TextWidth = std::function<double(const Font& font, std::string_view text)>;

// The memos whose looks the page objects borrow, by their place in the
// styles' page objects.
enum PaperStyle {
    Title,
    Note,
    WrappedNote,
    HeadingLeft,
    HeadingRight,
    CellLeft,
    CellRight,
    Footer,
    // Headings and cells with more room either side, for columns as wide
    // as their texts: a right-aligned figure then stays clear of the text
    // of the column after it.
    PaddedHeadingLeft,
    PaddedHeadingRight,
    PaddedCellLeft,
    PaddedCellRight,
};

// A layout holding one memo per style, shared by every run; the pages that
// point into it keep it.
const std::shared_ptr<const Layout>& paperStyles();

const MemoView& paperStyle(const Layout& styles, PaperStyle style);

void putText(PreparedPage& page, const Layout& styles, PaperStyle style, Rect box,
             std::string text);

// The page's number at its foot, once the page is filled.
void putPageNumber(PreparedPage& page, const Layout& styles, std::size_t number);

} // namespace vezu
