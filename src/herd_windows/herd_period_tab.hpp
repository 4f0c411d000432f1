#pragma once

#include <functional>
#include <vector>

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QWidget>

#include "base/text_table.hpp"
#include "herd/gain_engine.hpp"
#include "herd/herd_store.hpp"
#include "herd/period_classes.hpp"
#include "herd_windows/herd_period_report.hpp"
#include "widgets/class_chart_view.hpp"

namespace vezu {

// The period report: each animal's GMD between two dates, optionally of the
// weighings in one lot, and the group's mean of those GMDs with their count
// and sample standard deviation; atypical animals marked, those without a
// GMD listed apart with the reason. Beside them the histogram of the GMDs
// and the weights of two of the period's weighing days, the first and the
// last unless the user picks others.
class HerdPeriodTab : public QWidget {
public:
    // Runs `read` on the herd, then `then` on the event loop once it has
    // read (a failure is told by it, and `then` does not follow).
    using ReadHerd =
        std::function<void(std::function<void(HerdStore& herd)> read, std::function<void()> then)>;

    HerdPeriodTab(ReadHerd readHerd, QString decimalSeparator, QWidget* parent = nullptr);

    // The days a GMD needs; from the next calculation on.
    void setMinimumInterval(std::int64_t days) { minimumInterval_ = days; }

    // The herd is read off the event loop: the report is there once
    // `then` is called.
    void calculate(std::function<void()> then = nullptr);
    // A report asked for before any calculation is of the dates shown;
    // `then` follows once there is one.
    void calculateOnce(std::function<void()> then);
    // The dates the report starts with: the herd's first and last days,
    // until the user chooses others.
    void proposeDays(std::int64_t first, std::int64_t last);

    // The report as printed and saved, of the last calculation.
    PeriodReport report() const;
    // Every animal of the period, those without a GMD last with the reason.
    TextTable animalsTable() const;
    void printReport(QPagedPaintDevice& device) const;
    void saveReportPdf(const QString& path) const;
    void saveChartsPng(const QString& path) const;
    void saveCsv(const QString& path) const;

    QDateEdit* from() const { return from_; }
    QDateEdit* to() const { return to_; }
    QLineEdit* lot() const { return lot_; }
    QPushButton* calculateButton() const { return calculate_; }
    QLabel* summary() const { return summary_; }
    QTableWidget* animals() const { return animals_; }
    QTableWidget* withoutGmd() const { return withoutGmd_; }
    QLabel* withoutGmdTitle() const { return withoutGmdTitle_; }
    QComboBox* firstDay() const { return firstDay_; }
    QComboBox* secondDay() const { return secondDay_; }
    ClassChartView* histogram() const { return histogram_; }
    ClassChartView* weights() const { return weights_; }
    const std::vector<GmdClass>& gmdClasses() const { return gmdClasses_; }
    const std::vector<WeightPairClass>& weightClasses() const { return weightClasses_; }
    // Where the window puts the report's print and file buttons.
    QHBoxLayout* fileRow() const { return fileRow_; }

private:
    void showPeriod(std::vector<AnimalRecord> records, std::int64_t fromDay, std::int64_t toDay,
                    const QString& lotName);
    QWidget* buildLists();
    TextTable gmdTable() const;
    void showAnimals(const GroupGain& group);
    void fitAnimalsPane();
    void showHistogram(const GroupGain& group);
    void fillDays();
    void showWeights();

    ReadHerd readHerd_;
    QString separator_;
    QDateEdit* from_;
    QDateEdit* to_;
    QLineEdit* lot_;
    QPushButton* calculate_;
    QLabel* summary_;
    QTableWidget* animals_;
    QLabel* withoutGmdTitle_;
    QTableWidget* withoutGmd_;
    QComboBox* firstDay_;
    QComboBox* secondDay_;
    ClassChartView* histogram_;
    ClassChartView* weights_;
    QSplitter* split_;
    QHBoxLayout* fileRow_;
    std::int64_t minimumInterval_ = kDefaultMinimumInterval;
    bool datesChosen_ = false;
    std::vector<AnimalRecord> records_;
    std::vector<GmdClass> gmdClasses_;
    std::vector<WeightPairClass> weightClasses_;
    QStringList reportLines_;
};

} // namespace vezu
