#pragma once

#include <QTableView>

#include "app/table_model.hpp"

namespace vezu {

class DeletedRecords;
class UserInteraction;

// The grid of a listing page: titles, a row indicator, widenable columns,
// no editing; Ctrl+Delete deletes the current record after "Delete record?",
// kept among the deleted records to be put back. Tab goes from cell to cell
// along the row and, past its last cell, on out of the grid.
// Its current cell and its one highlighted cell stand on the table's current
// record, both ways, whoever moves it. Columns marked to fit their values
// widen to the widest one. Its context menu lists the actions added to it.
class WeighingGrid : public QTableView {
public:
    WeighingGrid(TableModel& model, UserInteraction& ui, DeletedRecords& deleted, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    void showRow(int row);
    void deleteRecord();
    void fitColumnsToRows(int first, int last);

    TableModel& model_;
    UserInteraction& ui_;
    DeletedRecords& deleted_;
};

} // namespace vezu
