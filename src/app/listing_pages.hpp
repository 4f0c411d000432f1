#pragma once

#include <cstdint>
#include <vector>

#include <QAction>
#include <QList>
#include <QPointer>
#include <QStringList>

#include "app/kr10_page.hpp"
#include "app/lot_page.hpp"
#include "app/page_control.hpp"
#include "data/weighing_store.hpp"

namespace vezu {

class DeletedRecords;
class UserInteraction;

// The pages of PageControl1: the page of a KR-10 listing or one page per
// KR-20 lot (lot n on the page with index n - 1), each added as its listing
// or lot is read.
class ListingPages : private StoreListener {
public:
    ListingPages(PageControl& pageControl, WeighingStore& store, UserInteraction& ui,
                 DeletedRecords& deleted, const FormatSettings& fs);
    ~ListingPages();
    ListingPages(const ListingPages&) = delete;
    ListingPages& operator=(const ListingPages&) = delete;

    // Every grid's context menu offers these actions, from the next page on.
    void setGridActions(QList<QAction*> actions) { gridActions_ = std::move(actions); }

    void addKr10Page(WeighingStore& store);
    void addLotPage(WeighingStore& store, std::int32_t lot);
    void setLotSummary(std::int32_t lot, const QString& text);

    // Removes every page with its grid and labels; do it before the tables go.
    void removeAll();

    // Takes every page off the page control, keeping it whole (its grid's
    // cursor, the page shown, where the focus was) for restoreSetAside.
    void setAside();
    // Deletes the pages set aside; do it before their tables go.
    void dropSetAside();
    // Puts the pages set aside back, in their order, with their captions,
    // the page that was shown and the focus it had; the page control holds
    // none of its own by then.
    void restoreSetAside();

private:
    struct SetAside {
        std::vector<QWidget*> pages;
        QStringList captions;
        std::vector<LotPage*> lotPages;
        int current = -1;
        QPointer<QWidget> focus;
    };

    LotPage* lotPage(std::int32_t lot) const;
    // A lot's page goes before its table.
    void lotAboutToGo(std::int32_t n) override;
    void removeLotPages();

    PageControl& pageControl_;
    WeighingStore& store_;
    UserInteraction& ui_;
    DeletedRecords& deleted_;
    const FormatSettings& fs_;
    std::vector<LotPage*> lotPages_;
    SetAside setAside_;
    QList<QAction*> gridActions_;
};

} // namespace vezu
