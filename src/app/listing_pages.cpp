/*
 * Keeps the tabs of the page control in step with the weighing store: a KR-10 page, or one lot
 * page per lot, is added as the data is read, each grid getting the grid actions of that moment.
 * It listens to the store and drops all lot pages when the store says their first lot goes. Pages
 * can be taken off and kept aside, then put back or deleted. lotPages_ holds lot n at index n - 1,
 * and pages are deleted here explicitly, never by the tabs.
 */
#include "app/listing_pages.hpp"

#include <QApplication>
#include <utility>

#include "app/lot_caption.hpp"

namespace vezu {
namespace {

// First to last, each page leaves the front of its parent's children, which
// costs the same for every page.
template <typename Page> void deletePages(const std::vector<Page*>& pages) {
    for (Page* page : pages) {
        delete page;
    }
}

} // namespace

ListingPages::ListingPages(PageControl& pageControl, WeighingStore& store, UserInteraction& ui,
                           DeletedRecords& deleted, const FormatSettings& fs)
    : pageControl_(pageControl), store_(store), ui_(ui), deleted_(deleted), fs_(fs) {
    // The listener stays registered until the destructor, which also deletes any pages still set
    // aside, since no tab holds them.
    store_.addListener(*this);
}

ListingPages::~ListingPages() {
    store_.removeListener(*this);
    dropSetAside();
}

void ListingPages::addKr10Page(WeighingStore& store) {
    auto* page = new Kr10Page(store, fs_, ui_, deleted_, &pageControl_);
    page->grid().addActions(gridActions_);
    pageControl_.addTab(page, lotTabCaption(store.S1()));
}

void ListingPages::addLotPage(WeighingStore& store, std::int32_t lot) {
    auto* page = new LotPage(lot, store.lot(lot), fs_, ui_, deleted_, gridActions_, &pageControl_);
    lotPages_.push_back(page);
    pageControl_.addTab(page, lotTabCaption(store.S1()));
}

LotPage* ListingPages::lotPage(std::int32_t lot) const {
    // Lot 0, a negative lot or one past the pages added gives null: with three lot pages, lot 3 is
    // index 2 and lot 4 has no page.
    if (lot < 1 || static_cast<std::size_t>(lot) > lotPages_.size()) {
        return nullptr;
    }
    return lotPages_[static_cast<std::size_t>(lot - 1)];
}

void ListingPages::setLotSummary(std::int32_t lot, const QString& text) {
    // A summary for a lot without a page is dropped.
    if (LotPage* page = lotPage(lot)) {
        page->setSummary(text);
    }
}

// The store lets all its lots go together, first to last: the lot pages go
// at the first, all at once, so no page in between is ever shown.
void ListingPages::lotAboutToGo(std::int32_t n) {
    if (lotPage(n) != nullptr) {
        removeLotPages();
    }
}

void ListingPages::removeLotPages() {
    // When every tab is a lot page, one clear replaces removing the tabs one by one; otherwise
    // each lot page is removed at its own index.
    if (static_cast<std::size_t>(pageControl_.count()) == lotPages_.size()) {
        pageControl_.clear();
    } else {
        for (LotPage* page : lotPages_) {
            pageControl_.removeTab(pageControl_.indexOf(page));
        }
    }
    // Deleted only after they are off the tabs.
    deletePages(lotPages_);
    lotPages_.clear();
}

void ListingPages::setAside() {
    // Pages set aside earlier are deleted first, so a second setAside loses none of them.
    dropSetAside();
    QWidget* focus = QApplication::focusWidget();
    setAside_.current = pageControl_.currentIndex();
    for (int index = 0; index < pageControl_.count(); ++index) {
        QWidget* page = pageControl_.widget(index);
        setAside_.pages.push_back(page);
        setAside_.captions.push_back(pageControl_.tabText(index));
        // The focus is kept only when it lies inside one of the pages; QPointer turns it null if
        // that widget is deleted meanwhile.
        if (focus != nullptr && page->isAncestorOf(focus)) {
            setAside_.focus = focus;
        }
    }
    // lotPages_ is emptied, so while the pages are aside lotAboutToGo finds no page and touches
    // none.
    setAside_.lotPages = std::exchange(lotPages_, {});
    pageControl_.clear();
}

void ListingPages::dropSetAside() {
    deletePages(setAside_.pages);
    setAside_ = {};
}

void ListingPages::restoreSetAside() {
    // setAside_ is emptied first, so a later dropSetAside never deletes pages that are back on the
    // tabs.
    SetAside kept = std::exchange(setAside_, {});
    for (std::size_t i = 0; i < kept.pages.size(); ++i) {
        pageControl_.addTab(kept.pages[i], kept.captions[static_cast<qsizetype>(i)]);
    }
    lotPages_ = std::move(kept.lotPages);
    // current is -1 when no page was shown.
    pageControl_.setCurrentIndex(kept.current);
    if (kept.focus != nullptr) {
        kept.focus->setFocus();
    }
}

void ListingPages::removeAll() {
    // The pages are collected before clear, since the tabs no longer reach them afterwards.
    std::vector<QWidget*> pages;
    pages.reserve(static_cast<std::size_t>(pageControl_.count()));
    for (int index = 0; index < pageControl_.count(); ++index) {
        pages.push_back(pageControl_.widget(index));
    }
    pageControl_.clear();
    deletePages(pages);
    lotPages_.clear();
}

} // namespace vezu
