#pragma once

#include <QFrame>
#include <QLineEdit>
#include <QListView>

namespace vezu {

class LotFilter;
class LotListModel;

// The list of lots to jump to: a search field over the list, which keeps
// the lots whose number begins with what is typed or whose name holds it
// (case, accents, spaces and leading zeros aside). Enter or a click picks a
// lot; Escape closes.
class LotSearchPopup : public QFrame {
    Q_OBJECT
public:
    LotSearchPopup(LotListModel& lots, QWidget* parent);

    // Shows the list under the anchor's right end, the lot `current` marked,
    // with `typed` already in the search field.
    void open(const QWidget& anchor, int current, const QString& typed);

    QLineEdit& searchField() const { return *search_; }
    QListView& list() const { return *list_; }

signals:
    // The row of the lot picked, its page's index.
    void lotChosen(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void search(const QString& text);
    void mark(int row);
    void choose(const QModelIndex& index);
    void place(const QWidget& anchor);

    LotListModel& lots_;
    LotFilter* filter_;
    QLineEdit* search_;
    QListView* list_;
    int current_ = -1;
};

} // namespace vezu
