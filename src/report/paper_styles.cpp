/*
 * Builds, once, a layout whose page holds one memo per PaperStyle in the enum's order, so a style
 * value indexes straight into the page's objects. Pages the program composes itself point their
 * objects at these memos for font, alignment and frame, and carry their own box and text.
 */
#include "report/paper_styles.hpp"

namespace vezu {
namespace {

// Either side of a padded heading or cell.
constexpr Unit kPadding = 5;

// A padded style differs from its plain one only by gapX, which drawing keeps for left- and
// right-aligned text.
MemoView padded(MemoView memo) {
    memo.gapX = kPadding;
    return memo;
}

MemoView style(int height, bool bold, HAlign align) {
    MemoView memo;
    // Every style is black Arial, vertically centred and unwrapped unless changed afterwards.
    memo.font = Font{"Arial", height, 0x000000, bold, false};
    memo.hAlign = align;
    memo.vAlign = VAlign::Center;
    memo.wordWrap = false;
    return memo;
}

std::shared_ptr<const Layout> makePaperStyles() {
    auto layout = std::make_shared<Layout>();
    ReportPage page;
    MemoView headingLeft = style(12, true, HAlign::Left);
    headingLeft.frame.bottom = true;
    MemoView headingRight = headingLeft;
    headingRight.hAlign = HAlign::Right;
    MemoView wrappedNote = style(12, false, HAlign::Left);
    wrappedNote.wordWrap = true;
    const MemoView cellLeft = style(12, false, HAlign::Left);
    const MemoView cellRight = style(12, false, HAlign::Right);
    // The order must match PaperStyle, because paperStyle and putText index by the enum value; a
    // memo out of place would give another style's look.
    page.objects = {style(16, true, HAlign::Left),
                    style(12, false, HAlign::Left),
                    wrappedNote,
                    headingLeft,
                    headingRight,
                    cellLeft,
                    cellRight,
                    style(11, false, HAlign::Center),
                    padded(headingLeft),
                    padded(headingRight),
                    padded(cellLeft),
                    padded(cellRight)};
    layout->page = std::move(page);
    return layout;
}

} // namespace

const std::shared_ptr<const Layout>& paperStyles() {
    // The function-local static is made on the first call, and pages that keep this pointer keep
    // it alive.
    static const std::shared_ptr<const Layout> styles = makePaperStyles();
    return styles;
}

const MemoView& paperStyle(const Layout& styles, PaperStyle style) {
    // std::get throws std::bad_variant_access if the object is not a memo, but every object made
    // above is one.
    return std::get<MemoView>(styles.page->objects[style]);
}

void putText(PreparedPage& page, const Layout& styles, PaperStyle style, Rect box,
             std::string text) {
    // The object points at the style memo inside styles, so styles must outlive the page.
    page.objects.push_back({&styles.page->objects[style], box, std::move(text)});
}

void putPageNumber(PreparedPage& page, const Layout& styles, std::size_t number) {
    const Paper& paper = styles.page->paper;
    // The footer spans the full width in the last kFooterHeight of the area, and its placeholder
    // gets the page count when drawn.
    putText(page, styles, Footer,
            {0, static_cast<double>(paper.areaHeight()) - kFooterHeight,
             static_cast<double>(paper.areaWidth()), kFooterHeight},
            "Página " + std::to_string(number) + " de [TotalPages#]");
}

} // namespace vezu
