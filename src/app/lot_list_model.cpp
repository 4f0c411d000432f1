#include "app/lot_list_model.hpp"

#include "app/page_control.hpp"

namespace vezu {
namespace {

// Every page's caption is "Arquivo: " and the name, its "&" doubled.
constexpr QLatin1StringView kCaptionPrefix("Arquivo: ");

} // namespace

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
    QString caption = pages_.tabText(row);
    if (caption.startsWith(kCaptionPrefix)) {
        caption.remove(0, kCaptionPrefix.size());
    }
    return caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

} // namespace vezu
