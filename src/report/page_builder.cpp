/*
 * Lays out one report page's bands on prepared pages. Data bands flow down the printable area, and
 * a new page starts when a band no longer fits above the page footer. The builder keeps the
 * current output page and a running y offset: each placed band puts its objects at y, then moves y
 * down by the band's height. Memo text is filled as the memo is placed, so expressions see the
 * page number current at that moment. Each finished page is reported to the optional callback with
 * the count of pages so far.
 */
#include "report/page_builder.hpp"

#include "report/memo_filler.hpp"

namespace vezu {

PageBuilder::PageBuilder(const ReportPage& page, PreparedPages& out, ExpressionContext& context,
                         std::function<void(std::size_t)> pageDone)
    : page_(page), out_(out), context_(context), pageDone_(std::move(pageDone)),
      footer_(page.findBand(BandKind::PageFooter)), areaHeight_(page.paper.areaHeight()) {}

// Title and page header go first, in the order the page chooses, and a header not meant for the
// first page is skipped there. Data rows come from the master data set when there is one;
// otherwise the band repeats rowCount times.
void PageBuilder::run(DBDataset* master) {
    const Band* title = page_.findBand(BandKind::ReportTitle);
    const Band* header = page_.findBand(BandKind::PageHeader);
    const Band* data = page_.findBand(BandKind::MasterData);
    const Band* summary = page_.findBand(BandKind::ReportSummary);

    startPage();
    const Band* first = page_.titleBeforeHeader ? title : header;
    const Band* second = page_.titleBeforeHeader ? header : title;
    for (const Band* band : {first, second}) {
        if (band != nullptr && (band != header || header->printOnFirstPage)) {
            placeAt(*band);
        }
    }
    placeObjects(page_.objects, 0); // the page-level objects: page 1 only, y unchanged

    if (data != nullptr && master != nullptr) {
        // Moving the master's cursor for each row makes the fields read while the band is placed
        // show that row.
        for (master->first(); !master->eof(); master->next()) {
            placeFlowing(*data);
        }
    } else if (data != nullptr) {
        for (int row = 0; row < data->rowCount; ++row) {
            placeFlowing(*data);
        }
    }
    if (summary != nullptr) {
        placeFlowing(*summary);
    }
    endPage(true);
}

void PageBuilder::startPage() {
    // Pages of a run tend to hold as many objects as the one before.
    const std::size_t objects = current_ != nullptr ? current_->objects.size() : 0;
    current_ = &out_.addPage(page_.paper);
    current_->objects.reserve(objects);
    // The number counts every page in the output, including pages kept from earlier runs.
    context_.pageNumber = static_cast<int>(out_.count());
    y_ = 0;
}

void PageBuilder::endPage(bool last) {
    // The footer is pinned to the bottom of the area, and its flags can keep it off the first or
    // the last page.
    const bool wanted = footer_ != nullptr && (!firstPage_ || footer_->printOnFirstPage) &&
                        (!last || footer_->printOnLastPage);
    if (wanted) {
        y_ = areaHeight_ - footer_->height;
        placeAt(*footer_);
    }
    firstPage_ = false;
    if (pageDone_) {
        pageDone_(out_.count());
    }
}

void PageBuilder::placeAt(const Band& band) {
    placeObjects(band.objects, y_);
    y_ += band.height;
}

void PageBuilder::placeFlowing(const Band& band) {
    const Unit footerHeight = footer_ != nullptr ? footer_->height : 0;
    // Room is measured above the footer's height even when the footer will not print on this page.
    // A band taller than the whole area still goes on the fresh page and runs past its end.
    const Unit spaceLeft = areaHeight_ - footerHeight - y_;
    if (spaceLeft < band.height) {
        endPage(false);
        startPage();
        // Later pages get the header regardless of printOnFirstPage.
        const Band* header = page_.findBand(BandKind::PageHeader);
        if (header != nullptr) {
            placeAt(*header);
        }
    }
    placeAt(band);
}

void PageBuilder::placeObjects(const std::vector<ReportObject>& objects, Unit top) {
    for (const ReportObject& object : objects) {
        // Each object keeps its own left and is shifted down by the band's top, and the integer
        // layout units become doubles here.
        const ViewBox& view = box(object);
        PreparedObject placed{
            &object,
            Rect{static_cast<double>(view.left), static_cast<double>(top + view.top),
                 static_cast<double>(view.width), static_cast<double>(view.height)},
            {}};
        if (const MemoView* memo = std::get_if<MemoView>(&object)) {
            placed.text = fillMemoText(*memo, context_);
        }
        current_->objects.push_back(std::move(placed));
    }
}

} // namespace vezu
