#pragma once

#include <functional>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include "herd/herd_store.hpp"

namespace vezu {

// The period report: each animal's GMD between two dates, optionally of one
// lot, and the group's mean of those GMDs with their count and standard
// deviation; outliers marked, animals without a GMD counted apart.
class HerdPeriodTab : public QWidget {
public:
    HerdPeriodTab(HerdStore& herd, QString decimalSeparator,
                  std::function<bool(const std::function<void()>&)> guarded,
                  QWidget* parent = nullptr);

    void calculate();
    // The dates the report starts with: the herd's first and last days,
    // until the user chooses others.
    void proposeDays(std::int64_t first, std::int64_t last);

    QDateEdit* from() const { return from_; }
    QDateEdit* to() const { return to_; }
    QLineEdit* lot() const { return lot_; }
    QPushButton* calculateButton() const { return calculate_; }
    QLabel* summary() const { return summary_; }
    QTableWidget* animals() const { return animals_; }

private:
    HerdStore& herd_;
    QString separator_;
    std::function<bool(const std::function<void()>&)> guarded_;
    QDateEdit* from_;
    QDateEdit* to_;
    QLineEdit* lot_;
    QPushButton* calculate_;
    QLabel* summary_;
    QTableWidget* animals_;
    bool datesChosen_ = false;
};

} // namespace vezu
