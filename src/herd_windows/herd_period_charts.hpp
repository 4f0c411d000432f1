#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QColor>
#include <QPainter>
#include <QString>
#include <QWidget>

namespace vezu {

// A chart of counts in consecutive classes: one bar per series in each
// class, side by side, or stacked into one bar; the class limits under the
// axis; an optional marked value (a mean) as a dashed line; a legend naming
// every series and the mark.
struct ClassChart {
    struct Series {
        QString name;
        QColor colour;
        std::vector<std::size_t> counts; // one per class
    };
    QString title;
    QString axisTitle;           // under the class limits
    std::vector<QString> limits; // one more than the classes
    // The first limit's number in steps of the class width from zero, so
    // that limits skipped for room leave round ones labelled.
    std::int64_t firstLimit = 0;
    std::vector<Series> series;
    bool stacked = false;
    // Where the mark falls, in classes from the first class's lower limit.
    std::optional<double> mark;
    QString markName;
    QString empty; // shown instead when there are no classes

    std::size_t classCount() const { return limits.empty() ? 0 : limits.size() - 1; }
};

// On any paint device, so the window, the printer, PNG and PDF agree.
void paintClassChart(QPainter& painter, const QRectF& area, const ClassChart& chart);

class ClassChartView : public QWidget {
public:
    explicit ClassChartView(const QString& name, QWidget* parent = nullptr);

    void setChart(ClassChart chart);
    const ClassChart& chart() const { return chart_; }

    QSize sizeHint() const override { return {420, 260}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ClassChart chart_;
};

} // namespace vezu
