#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QWidget>

#include "analysis/listing_model.hpp"
#include "analysis/weight_classes.hpp"
#include "base/format_settings.hpp"
#include "base/text_table.hpp"
#include "data/weighing_store.hpp"
#include "widgets/class_chart_view.hpp"

namespace vezu {

// A non-modal window with the figures of one lot, its weight distribution
// and, on request, the daily gain since an earlier weighing. It reads the
// store only in refresh(), which the owner calls whenever the lot's table
// changes; a lot that is gone is shown as such.
class LotStatisticsWindow : public QWidget {
public:
    LotStatisticsWindow(const WeighingStore& store, ListingModel model, std::int32_t lot,
                        FormatSettings fs, QWidget* parent = nullptr);
    ~LotStatisticsWindow() override;

    void refresh();

    // Reads the listing with the lot's model into a store of its own and
    // shows the comparison; a failure, or a listing without an animal read
    // so, goes to showError and leaves the last one.
    void compareWith(const QString& listing);
    // Asks for the earlier listing, as "Comparar com pesagem anterior…" does.
    void chooseAndCompare();
    // Where the dialog of "Comparar com pesagem anterior…" opens.
    void setEarlierFolder(const QString& folder);
    // Where the save dialogs open; files are kept with the workbooks.
    void setSaveFolder(const QString& folder);
    const QString& saveFolder() const;

    // The histogram as a file, through a temporary beside it; throw Error.
    void saveHistogramPng(const QString& path) const;
    void saveHistogramPdf(const QString& path) const;
    void printHistogram(QPrinter& printer) const;
    // The comparison as shown, with the lot and the summary as its title.
    TextTable comparisonTable() const;
    void printComparison(QPrinter& printer) const;

    // The dialogs, replaceable for tests and for the program's own ones.
    std::function<std::optional<QString>()> chooseEarlierListing;
    std::function<std::optional<QString>(const QString& name, const QString& filter)>
        chooseSaveFile;
    std::function<void(const QString& text)> showError;

    QTableWidget* figures() const { return figures_; }
    QTableWidget* comparison() const { return comparison_; }
    QLabel* comparisonSummary() const { return comparisonSummary_; }
    QWidget* comparisonButtons() const { return comparisonButtons_; }
    QSpinBox* classWidth() const { return classWidth_; }
    ClassChartView* histogram() const { return histogram_; }
    // The classes the histogram shows; none when it shows a message.
    const std::vector<WeightClass>& classes() const { return classes_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showFigures();
    void showClasses();
    void showComparison();
    void printClicked();
    void saveClicked(const QString& suffix);
    void printComparisonClicked();
    void saveComparisonClicked(const QString& suffix);
    // The save dialog, then `write` with the name chosen; a failure is shown.
    void saveWith(const QString& name, const QString& filter,
                  const std::function<void(const QString&)>& write);
    QString lotTitle() const;

    struct State;
    std::unique_ptr<State> state_;
    QTableWidget* figures_;
    QSpinBox* classWidth_;
    ClassChartView* histogram_;
    std::vector<WeightClass> classes_;
    QPushButton* compare_;
    QLabel* comparisonSummary_;
    QTableWidget* comparison_;
    QWidget* comparisonButtons_;
    bool placed_ = false;
};

} // namespace vezu
