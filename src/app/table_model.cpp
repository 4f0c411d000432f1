/*
 * Adapts a Table to Qt's item model without copying records: each read goes to the table on
 * demand, and rows_ is the row count the views have been told of, which may trail the table's
 * record count while records are being appended. The table's listener callbacks keep rows_ in
 * step. Appends are gathered into one queued insert. A single insert or removal first flushes that
 * pending batch and then brackets its own change with the begin/end calls. The cursor is mirrored
 * in the vertical header by showCursor, which keeps the last marked row in marked_ so that only
 * the two sections concerned are repainted. Once tableDestroyed has run, table_ is null and every
 * read answers empty.
 */
#include "app/table_model.hpp"

#include <utility>

namespace vezu {

TableModel::TableModel(Table& table, std::vector<GridColumn> columns, const FormatSettings& fs,
                       QObject* parent)
    : QAbstractTableModel(parent), table_(&table), columns_(std::move(columns)), fs_(fs),
      rows_(static_cast<int>(table.recordCount())) {
    // Starting on the cursor means the first showCursor repaints nothing unless the cursor has
    // moved since.
    marked_ = currentRow();
    table_->addListener(*this);
}

TableModel::~TableModel() {
    if (table_ != nullptr) {
        table_->removeListener(*this);
    }
}

int TableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    // Records beyond rows_ exist in the table but have not been announced to the views yet, so
    // they answer empty like any index out of range.
    if (table_ == nullptr || !index.isValid() || index.row() >= rows_) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        const auto row = static_cast<std::size_t>(index.row());
        return QString::fromStdString(table_->displayText(
            row, columns_[static_cast<std::size_t>(index.column())].field, fs_));
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    }
    return {};
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Horizontal) {
        return QString::fromUtf8(columns_.at(static_cast<std::size_t>(section)).title);
    }
    // The row indicator marks the current record.
    return section == currentRow() ? QStringLiteral("▶") : QString();
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

int TableModel::longestTextRow(int column, int first, int last) const {
    if (table_ == nullptr) {
        return first;
    }
    const std::size_t field = columns_.at(static_cast<std::size_t>(column)).field;
    // Text fields are measured by their stored text, which skips formatting; other fields are
    // measured by the text as displayed.
    const bool stored = table_->field(field).type == FieldType::Text;
    int longest = first;
    std::size_t longestLength = 0;
    // The row < rows_ test caps last at the announced rows; if no row counts, first is returned
    // unchanged.
    for (int row = first; row <= last && row < rows_; ++row) {
        const auto r = static_cast<std::size_t>(row);
        const std::size_t length =
            stored ? table_->text(r, field).size() : table_->displayText(r, field, fs_).size();
        if (length > longestLength) {
            longest = row;
            longestLength = length;
        }
    }
    return longest;
}

int TableModel::currentRow() const {
    // A cursor on a record that has not been announced yet counts as no current row until the
    // batch reaches the views.
    if (table_ == nullptr || static_cast<int>(table_->recNo()) >= rows_) {
        return -1;
    }
    return static_cast<int>(table_->recNo());
}

void TableModel::setCurrentRow(int row) {
    // While a row comes or goes the views move their current row; the table decides.
    if (table_ != nullptr && !changingRows_ && row >= 0 && row < rows_) {
        table_->moveTo(static_cast<std::size_t>(row));
    }
}

void TableModel::recordAppended(std::size_t) {
    // One view update per stored record would cost more than the parse.
    if (!batchQueued_) {
        // The flag allows one queued showAppended per batch, however many records arrive: 500
        // appends before the loop turns give a single beginInsertRows for all 500.
        batchQueued_ = true;
        QMetaObject::invokeMethod(
            this, [this] { showAppended(); }, Qt::QueuedConnection);
    }
}

void TableModel::showAppended() {
    batchQueued_ = false;
    const int stored = table_ != nullptr ? static_cast<int>(table_->recordCount()) : 0;
    // A call that finds nothing new, for example because an insert already flushed the batch,
    // changes nothing.
    if (stored > rows_) {
        beginInsertRows({}, rows_, stored - 1);
        rows_ = stored;
        endInsertRows();
        showCursor();
    }
}

void TableModel::recordAboutToBeRemoved(std::size_t row) {
    // Flushing first makes rows_ equal to the table's count before the removal, so the row index
    // given matches the row the views hold.
    showAppended();
    // While this is set, setCurrentRow ignores the views moving their current row away from the
    // vanishing row; the flag is cleared in recordRemoved.
    changingRows_ = true;
    beginRemoveRows({}, static_cast<int>(row), static_cast<int>(row));
}

void TableModel::recordRemoved(std::size_t) {
    --rows_;
    endRemoveRows();
    changingRows_ = false;
}

// Records stored before come first, so that the row is where the table has it.
void TableModel::recordAboutToBeInserted(std::size_t row) {
    showAppended();
    changingRows_ = true;
    beginInsertRows({}, static_cast<int>(row), static_cast<int>(row));
}

void TableModel::recordInserted(std::size_t) {
    ++rows_;
    endInsertRows();
    changingRows_ = false;
}

void TableModel::aboutToBeEmptied() {
    beginResetModel();
}

void TableModel::emptied() {
    rows_ = 0;
    // With no marker drawn, the next showCursor marks whatever row the cursor lands on.
    marked_ = -1;
    endResetModel();
}

void TableModel::fieldChanged(std::size_t field) {
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        // More than one grid column may show the same field, so each one is refreshed over all its
        // rows.
        if (columns_[c].field == field && rows_ > 0) {
            const int column = static_cast<int>(c);
            emit dataChanged(index(0, column), index(rows_ - 1, column));
        }
    }
}

// A record the cursor was put on is shown at once, with those stored before it.
void TableModel::cursorMoved(std::size_t, std::size_t) {
    // Flushing first brings the cursor's record within rows_, so currentRow does not answer -1 for
    // a freshly parsed record.
    showAppended();
    showCursor();
}

void TableModel::showCursor() {
    const int row = currentRow();
    if (row != marked_) {
        // The old and the new marker rows are both repainted; a row that is -1 or no longer exists
        // is skipped.
        for (const int changed : {marked_, row}) {
            if (changed >= 0 && changed < rows_) {
                emit headerDataChanged(Qt::Vertical, changed, changed);
            }
        }
        marked_ = row;
    }
    // This is emitted even when the row is unchanged, so the views re-align their current cell
    // with the cursor.
    emit currentRowMoved(row);
}

void TableModel::tableDestroyed() {
    beginResetModel();
    table_ = nullptr;
    rows_ = 0;
    marked_ = -1;
    endResetModel();
}

} // namespace vezu
