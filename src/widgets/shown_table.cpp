/*
 * Copies a QTableWidget into a TextTable. The header texts become the columns, with the caller's
 * alignRight choosing right alignment per column index. Each visible row becomes a row of texts.
 */
#include "widgets/shown_table.hpp"

namespace vezu {

TextTable shownTable(const QTableWidget& grid, std::string title,
                     const std::function<bool(int column)>& alignRight) {
    TextTable table;
    table.title = std::move(title);
    for (int column = 0; column < grid.columnCount(); ++column) {
        // Every column must have a horizontal header item; its text is read with no null check.
        table.columns.push_back(
            {grid.horizontalHeaderItem(column)->text().toStdString(), alignRight(column), 1});
    }
    for (int row = 0; row < grid.rowCount(); ++row) {
        // Rows hidden by the grid, for example filtered out, stay out of the copy.
        if (grid.isRowHidden(row)) {
            continue;
        }
        std::vector<std::string> cells;
        for (int column = 0; column < grid.columnCount(); ++column) {
            const QTableWidgetItem* item = grid.item(row, column);
            // A cell with no item gives an empty text, so every row keeps one text per column.
            cells.push_back(item != nullptr ? item->text().toStdString() : std::string());
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

} // namespace vezu
