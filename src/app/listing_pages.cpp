#include "app/listing_pages.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QTabBar>

namespace vezu {
namespace {

// A visible tab bar lays out every tab again after each tab added or
// removed, which makes 2,000 lots cost seconds; hidden, it lays them out once
// when shown again. The page area is put back under the tabs at once.
class TabBarBatch {
public:
    explicit TabBarBatch(QTabWidget& pageControl)
        : pageControl_(pageControl), bar_(*pageControl.tabBar()), wasShown_(bar_.isVisible()),
          hadFocus_(bar_.hasFocus()) {
        if (wasShown_) {
            bar_.hide();
        }
    }
    ~TabBarBatch() {
        if (!wasShown_) {
            return;
        }
        bar_.show();
        if (hadFocus_) {
            bar_.setFocus();
        }
        QEvent relayout(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(&pageControl_, &relayout);
    }
    TabBarBatch(const TabBarBatch&) = delete;
    TabBarBatch& operator=(const TabBarBatch&) = delete;

private:
    QTabWidget& pageControl_;
    QTabBar& bar_;
    bool wasShown_;
    bool hadFocus_;
};

// "&" in a listing name is a letter, not an accelerator.
QString tabCaption(const std::string& name) {
    return QStringLiteral("Arquivo: ") +
           QString::fromStdString(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

ListingPages::ListingPages(QTabWidget& pageControl, WeighingStore& store, UserInteraction& ui,
                           const FormatSettings& fs)
    : pageControl_(pageControl), store_(store), ui_(ui), fs_(fs) {
    store_.addListener(*this);
}

ListingPages::~ListingPages() {
    store_.removeListener(*this);
}

void ListingPages::addKr10Page(WeighingStore& store) {
    auto* page = new Kr10Page(store, fs_, ui_, &pageControl_);
    if (gridAction_ != nullptr) {
        page->grid().addAction(gridAction_);
    }
    pageControl_.addTab(page, tabCaption(store.S1()));
}

void ListingPages::addLotPage(WeighingStore& store, std::int32_t lot) {
    auto* page = new LotPage(lot, store.lot(lot), fs_, ui_, gridAction_, &pageControl_);
    page->hide();
    page->setProperty("caption", tabCaption(store.S1()));
    lotPages_.push_back(page);
}

void ListingPages::showNewPages() {
    if (lotsOnTabBar_ == lotPages_.size()) {
        return;
    }
    const TabBarBatch batch(pageControl_);
    for (; lotsOnTabBar_ < lotPages_.size(); ++lotsOnTabBar_) {
        LotPage* page = lotPages_[lotsOnTabBar_];
        pageControl_.addTab(page, page->property("caption").toString());
    }
}

LotPage* ListingPages::lotPage(std::int32_t lot) const {
    if (lot < 1 || static_cast<std::size_t>(lot) > lotPages_.size()) {
        return nullptr;
    }
    return lotPages_[static_cast<std::size_t>(lot - 1)];
}

void ListingPages::setLotSummary(std::int32_t lot, const QString& text) {
    if (LotPage* page = lotPage(lot)) {
        page->setSummary(text);
    }
}

// The store lets all its lots go together, first to last: the lot pages go
// at the first, from the last one, so no page in between is ever shown.
void ListingPages::lotAboutToGo(std::int32_t n) {
    if (lotPage(n) != nullptr) {
        removeLotPages();
    }
}

void ListingPages::removeLotPages() {
    const TabBarBatch batch(pageControl_);
    for (std::size_t n = lotPages_.size(); n > 0; --n) {
        LotPage* page = lotPages_[n - 1];
        const int index = pageControl_.indexOf(page);
        if (index >= 0) {
            pageControl_.removeTab(index);
        }
        delete page;
    }
    lotPages_.clear();
    lotsOnTabBar_ = 0;
}

void ListingPages::removeAll() {
    const TabBarBatch batch(pageControl_);
    while (pageControl_.count() > 0) {
        QWidget* page = pageControl_.widget(pageControl_.count() - 1);
        pageControl_.removeTab(pageControl_.count() - 1);
        delete page;
    }
    for (std::size_t n = lotsOnTabBar_; n < lotPages_.size(); ++n) {
        delete lotPages_[n];
    }
    lotPages_.clear();
    lotsOnTabBar_ = 0;
}

} // namespace vezu
