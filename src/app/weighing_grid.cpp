#include "app/weighing_grid.hpp"

#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

#include "app/texts.hpp"
#include "commands/user_interaction.hpp"
#include "data/deleted_records.hpp"

namespace vezu {

WeighingGrid::WeighingGrid(TableModel& model, UserInteraction& ui, DeletedRecords& deleted,
                           QWidget* parent)
    : QTableView(parent), model_(model), ui_(ui), deleted_(deleted) {
    setModel(&model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    QHeaderView* titles = horizontalHeader();
    titles->setSectionsClickable(true);
    titles->setHighlightSections(true);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setDefaultAlignment(Qt::AlignCenter);
    for (int c = 0; c < model_.columnCount(); ++c) {
        // A title wider than its planned column in the installed font widens it.
        const int planned = model_.columns()[static_cast<std::size_t>(c)].width;
        titles->resizeSection(c, std::max(planned, titles->sectionSizeHint(c)));
    }
    fitColumnsToRows(0, model_.rowCount() - 1);

    QHeaderView* indicator = verticalHeader();
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    indicator->setDefaultSectionSize(fontMetrics().height() + 4);
    indicator->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("▶")) + 8);
    indicator->setDefaultAlignment(Qt::AlignCenter);

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) {
                    model_.setCurrentRow(current.row());
                }
            });
    connect(&model_, &TableModel::currentRowMoved, this, [this](int row) { showRow(row); });
    connect(&model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { fitColumnsToRows(first, last); });
    showRow(model_.currentRow());
}

// The current cell and the highlight move together onto the cursor's record,
// in the column the user was in.
void WeighingGrid::showRow(int row) {
    if (row < 0) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = model_.index(row, std::max(currentIndex().column(), 0));
    if (index != currentIndex() || !selectionModel()->isSelected(index)) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
}

// A click or key never takes the highlight off the current cell (Ctrl+click
// would), so what is highlighted is always what Ctrl+Delete deletes.
QItemSelectionModel::SelectionFlags WeighingGrid::selectionCommand(const QModelIndex& index,
                                                                   const QEvent*) const {
    return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}

// Only the rows just shown are read, so a long listing costs one pass in all.
void WeighingGrid::fitColumnsToRows(int first, int last) {
    const auto& columns = model_.columns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (!columns[c].fitsValues || first > last) {
            continue;
        }
        const int column = static_cast<int>(c);
        const int row = model_.longestTextRow(column, first, last);
        const int wanted =
            sizeHintForIndex(model_.index(row, column)).width() + (showGrid() ? 1 : 0);
        if (wanted > columnWidth(column)) {
            setColumnWidth(column, wanted);
        }
    }
}

void WeighingGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        deleteRecord();
        return;
    }
    QTableView::keyPressEvent(event);
}

// Within the row Tab moves a cell; from its last cell (Shift+Tab: its first)
// it leaves the grid, which a grid of thousands of rows would otherwise never do.
bool WeighingGrid::focusNextPrevChild(bool next) {
    const QModelIndex current = currentIndex();
    const int edge = next ? model_.columnCount() - 1 : 0;
    if (current.isValid() && current.column() != edge) {
        return QTableView::focusNextPrevChild(next);
    }
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void WeighingGrid::deleteRecord() {
    if (model_.currentRow() < 0 || !ui_.confirm(kDeleteRecordQuestion)) {
        return;
    }
    if (Table* table = model_.table()) {
        deleted_.deleteCurrent(*table);
    }
}

} // namespace vezu
