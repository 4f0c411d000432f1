#pragma once

#include <cstdint>

#include <QAction>
#include <QLabel>
#include <QList>
#include <QWidget>

#include "app/table_model.hpp"
#include "app/weighing_grid.hpp"

namespace vezu {

class DeletedRecords;
class UserInteraction;

// The page of one KR-20 lot: its grid and, once the summary line is read,
// the summary label above it.
//
// The grid is built when the page is first shown: a listing of 2,000 lots
// would otherwise build 2,000 views that lay themselves out after every
// batch of rows while nobody looks at them. For the same reason the summary
// is fitted to the page's width only when the page shows.
class LotPage : public QWidget {
public:
    // The grid's context menu offers `gridActions`.
    LotPage(std::int32_t lot, Table& table, const FormatSettings& fs, UserInteraction& ui,
            DeletedRecords& deleted, QList<QAction*> gridActions, QWidget* parent);

    // A second summary line of the lot replaces the text.
    void setSummary(const QString& text);

    std::int32_t lot() const { return lot_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildGrid();
    void fitGrid();
    void fitSummary();

    std::int32_t lot_;
    TableModel model_;
    UserInteraction& ui_;
    DeletedRecords& deleted_;
    QList<QAction*> gridActions_;
    WeighingGrid* grid_ = nullptr;
    QLabel* label_ = nullptr;
};

} // namespace vezu
