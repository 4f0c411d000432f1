#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QColor>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace vezu {

// A chart of counts in consecutive classes: one bar per series in each
// class, side by side, or stacked into one bar; the classes named under the
// axis; an optional marked value (a mean) as a dashed line; a legend naming
// the series and the mark when any of them has a name.
struct ClassChart {
    struct Series {
        QString name; // none: left out of the legend
        QColor colour;
        std::vector<std::size_t> counts; // one per class
    };
    // How the classes are named under the axis.
    enum class Labels {
        // The limits at the class edges; where they do not all fit, every
        // 2nd, 5th, 10th… limit, counted from firstLimit so the ones shown
        // are round.
        Limits,
        // Each class's range centred under its own bar; where they do not
        // all fit, only bars with animals, from the left, each that clears
        // the one before: a label under an empty gap beside a narrow bar
        // would be read as that bar's.
        Ranges,
    };
    QString title;
    QString axisTitle;           // under the class names
    std::vector<QString> limits; // one more than the classes
    Labels labels = Labels::Limits;
    // The first limit's number in steps of the class width from zero.
    std::int64_t firstLimit = 0;
    std::vector<Series> series;
    bool stacked = false;
    // Where the mark falls, in classes from the first class's lower limit.
    std::optional<double> mark;
    QString markName;
    QString empty; // shown instead when there are no classes

    std::size_t classCount() const { return limits.empty() ? 0 : limits.size() - 1; }
};

// Where the chart's parts go in an area.
struct ClassChartLayout {
    QRectF plot;
    qreal slot = 0; // a class's width along the axis
    // One per class: its bars together, as high as the highest of them or,
    // stacked, as the whole stack; an empty class's has no height.
    std::vector<QRectF> bars;
    struct Label {
        std::size_t index; // the limit or, for ranges, the class it names
        qreal at;          // where its tick meets the axis
        QRectF box;
        QString text;
    };
    std::vector<Label> labels;
};

ClassChartLayout classChartLayout(const QFontMetricsF& metrics, const QRectF& area,
                                  const ClassChart& chart);

// On any paint device, so the window, the printer, PNG and PDF agree.
void paintClassChart(QPainter& painter, const QRectF& area, const ClassChart& chart);

} // namespace vezu
