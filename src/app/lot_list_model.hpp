#pragma once

#include <QAbstractListModel>

namespace vezu {

class PageControl;

// The pages of the page control as a list to pick from, one row a page:
// "12 — LOTE B" for the page with index 11. It reads the captions from the
// page control when a row is drawn, so a listing of 2,000 lots costs no
// copies while it opens; the page control tells it of every change.
class LotListModel : public QAbstractListModel {
public:
    explicit LotListModel(const PageControl& pages);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The text of the row: the lot's number, a dash and its name.
    QString lotText(int row) const;
    // The listing or lot name alone, as the tab shows it without its prefix.
    QString lotName(int row) const;

    // Called by the page control around each change of its pages.
    void beginAdd(int row) { beginInsertRows({}, row, row); }
    void endAdd() { endInsertRows(); }
    void beginRemove(int row) { beginRemoveRows({}, row, row); }
    void endRemove() { endRemoveRows(); }
    void beginClear() { beginResetModel(); }
    void endClear() { endResetModel(); }

private:
    const PageControl& pages_;
};

} // namespace vezu
