#include "app/lot_search_popup.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

#include <algorithm>

#include "app/lot_list_model.hpp"
#include "app/texts.hpp"

namespace vezu {
namespace {

constexpr int kRowsShown = 14;
constexpr int kLeastWidth = 280;

// What a name and a search are compared by: "Lote São João" is found by
// "sao joao", and "LOTE000012" by "lote 12", as case, accents, spaces and the
// leading zeros of a number are left out.
QString searchKey(const QString& text) {
    QString plain = text.normalized(QString::NormalizationForm_D);
    plain.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    plain = plain.toCaseFolded();
    QString key;
    key.reserve(plain.size());
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar c = plain[i];
        const bool leadingZero = c == u'0' && (key.isEmpty() || !key.back().isDigit()) &&
                                 i + 1 < plain.size() && plain[i + 1].isDigit();
        if (!c.isSpace() && !leadingZero) {
            key += c;
        }
    }
    return key;
}

} // namespace

// Reads the names only while a search is typed, one pass over the lots a
// key.
class LotFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setNeedle(const QString& text) {
        needle_ = searchKey(text);
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex&) const override {
        if (needle_.isEmpty()) {
            return true;
        }
        const auto& lots = static_cast<const LotListModel&>(*sourceModel());
        return QString::number(row + 1).startsWith(needle_) ||
               searchKey(lots.lotName(row)).contains(needle_);
    }

private:
    QString needle_;
};

LotSearchPopup::LotSearchPopup(LotListModel& lots, QWidget* parent)
    : QFrame(parent, Qt::Popup), lots_(lots), filter_(new LotFilter(this)),
      search_(new QLineEdit(this)), list_(new QListView(this)) {
    setObjectName(QStringLiteral("LotSearchPopup"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    search_->setObjectName(QStringLiteral("LotSearch"));
    search_->setPlaceholderText(QString::fromUtf8(kLotSearchPlaceholder));
    search_->setClearButtonEnabled(true);
    search_->installEventFilter(this);
    list_->setObjectName(QStringLiteral("LotList"));
    list_->setModel(filter_);
    // 2,000 rows of one height are laid out without measuring each.
    list_->setUniformItemSizes(true);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // As high as its rows in the style in use, with nothing cut.
    list_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(search_);
    layout->addWidget(list_);

    connect(search_, &QLineEdit::textChanged, this, &LotSearchPopup::search);
    connect(list_, &QListView::clicked, this, &LotSearchPopup::choose);
}

void LotSearchPopup::open(const QWidget& anchor, int current, const QString& typed) {
    current_ = current;
    // Joined to the lots only while shown: a listing read meanwhile does not
    // filter every lot it adds.
    filter_->setSourceModel(&lots_);
    search_->setText(typed);
    search(typed);
    place(anchor);
    show();
    list_->scrollTo(list_->currentIndex(), QAbstractItemView::PositionAtCenter);
    search_->setFocus(Qt::PopupFocusReason);
}

// The lot whose number was typed whole comes first; with nothing typed, the
// lot shown.
void LotSearchPopup::search(const QString& text) {
    filter_->setNeedle(text);
    bool isNumber = false;
    const int number = text.trimmed().toInt(&isNumber);
    if (text.trimmed().isEmpty()) {
        mark(current_);
    } else if (isNumber && number >= 1 && number <= lots_.rowCount()) {
        mark(number - 1);
    } else {
        mark(-1);
    }
}

// Marks the lot in the list, or the first one listed when it is not there.
void LotSearchPopup::mark(int row) {
    QModelIndex index = filter_->mapFromSource(lots_.index(row, 0));
    if (!index.isValid()) {
        index = filter_->index(0, 0);
    }
    list_->setCurrentIndex(index);
    list_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void LotSearchPopup::choose(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    const int row = filter_->mapToSource(index).row();
    hide();
    emit lotChosen(row);
}

bool LotSearchPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched != search_ || event->type() != QEvent::KeyPress) {
        return QFrame::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QCoreApplication::sendEvent(list_, event);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(list_->currentIndex());
        return true;
    case Qt::Key_Escape:
        hide();
        return true;
    default:
        return false;
    }
}

void LotSearchPopup::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    filter_->setSourceModel(nullptr);
}

// Under the anchor, right edges aligned, inside the screen.
void LotSearchPopup::place(const QWidget& anchor) {
    // The list as high as its rows, up to kRowsShown of them; the popup as
    // high as its layout then wants.
    const int rowHeight =
        filter_->rowCount() > 0 ? list_->sizeHintForRow(0) : list_->fontMetrics().height();
    list_->setMaximumHeight(kRowsShown * rowHeight + 2 * list_->frameWidth());
    list_->updateGeometry();
    layout()->activate();
    const QSize size(std::max(anchor.width(), kLeastWidth), sizeHint().height());
    QPoint topLeft = anchor.mapToGlobal(QPoint(anchor.width() - size.width(), anchor.height()));
    if (const QScreen* screen = anchor.screen()) {
        const QRect room = screen->availableGeometry();
        if (topLeft.y() + size.height() > room.bottom()) {
            topLeft.setY(anchor.mapToGlobal(QPoint(0, 0)).y() - size.height());
        }
        topLeft.setX(std::clamp(topLeft.x(), room.left(), room.right() - size.width()));
        topLeft.setY(std::clamp(topLeft.y(), room.top(), room.bottom() - size.height()));
    }
    setGeometry(QRect(topLeft, size));
}

} // namespace vezu
