/*
 * Shows the page control's tabs as a flat list: the row count is the tab count, and a row's text
 * is its one-based number, a dash and the tab caption without its prefix, with doubled ampersands
 * made single.
 */
#include "app/lot_list_model.hpp"

#include "app/lot_caption.hpp"
#include "app/page_control.hpp"

namespace vezu {
LotListModel::LotListModel(const PageControl& pages) : pages_(pages) {}

int LotListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : pages_.count();
}

QVariant LotListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= pages_.count()) {
        return {};
    }
    return lotText(index.row());
}

QString LotListModel::lotText(int row) const {
    return QString::number(row + 1) + QStringLiteral(" — ") + lotName(row);
}

QString LotListModel::lotName(int row) const {
    return lotNameOfCaption(pages_.tabText(row));
}

} // namespace vezu
