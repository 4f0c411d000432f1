/*
 * Lays out and paints a bar chart of counts per class with any QPainter. classChartLayout works
 * out the plot rectangle, the width per class, each class's bar group and which axis labels fit,
 * using font metrics alone. paintClassChart draws the title, then either the empty text or the
 * legend, bars, axes, labels and dashed mark over that layout. Counts are read by class index, so
 * each series must hold at least classCount() of them.
 */
#include "widgets/class_chart.hpp"

#include <algorithm>
#include <limits>

namespace vezu {
namespace {

// Stacked, the counts add up; side by side, the tallest sets the height. Counts 3 and 5 give 8
// stacked and 5 side by side.
std::size_t barHeight(const ClassChart& chart, std::size_t c) {
    std::size_t height = 0;
    for (const ClassChart::Series& s : chart.series) {
        height = chart.stacked ? height + s.counts[c] : std::max(height, s.counts[c]);
    }
    return height;
}

bool hasLegend(const ClassChart& chart) {
    return chart.mark || std::any_of(chart.series.begin(), chart.series.end(),
                                     [](const ClassChart::Series& s) { return !s.name.isEmpty(); });
}

QString labelText(const ClassChart& chart, std::size_t index) {
    if (chart.labels == ClassChart::Labels::Limits) {
        return chart.limits[index];
    }
    // A range joins a class's lower and upper limit, as in "10–20". The index stays below
    // classCount(), so index + 1 is still a limit.
    return chart.limits[index] + QStringLiteral("–") + chart.limits[index + 1];
}

std::size_t labelCount(const ClassChart& chart) {
    return chart.labels == ClassChart::Labels::Limits ? chart.limits.size() : chart.classCount();
}

// Limits at the class edges, every `every`th counted from zero.
void placeLimits(ClassChartLayout& layout, const ClassChart& chart, qreal labelWidth, qreal line) {
    const qreal slot = layout.slot;
    std::int64_t every = 1;
    // Takes the smallest step whose labels, a step apart, are at least a label wide; when none is,
    // 100 stays. With a 12-unit slot and 50-unit labels, 1 and 2 give 12 and 24 and 5 gives 60, so
    // every 5th limit is shown.
    for (const std::int64_t step : {1, 2, 5, 10, 20, 50, 100}) {
        every = step;
        if (slot * static_cast<qreal>(step) >= labelWidth) {
            break;
        }
    }
    const QRectF& plot = layout.plot;
    for (std::size_t i = 0; i < chart.limits.size(); ++i) {
        // Counting from firstLimit keeps the shown limits on multiples of the step: with
        // firstLimit 3 and a step of 5, limits 2 and 7 (5 and 10) are labelled.
        if ((chart.firstLimit + static_cast<std::int64_t>(i)) % every != 0) {
            continue;
        }
        const qreal edge = plot.left() + slot * static_cast<qreal>(i);
        layout.labels.push_back(
            {i, edge, QRectF(edge - labelWidth / 2, plot.bottom() + line * 0.4, labelWidth, line),
             labelText(chart, i)});
    }
}

// Ranges under their bars: all of them, or those with animals that clear
// the one before.
void placeRanges(ClassChartLayout& layout, const ClassChart& chart, qreal labelWidth, qreal line) {
    const bool everyClass = layout.slot >= labelWidth;
    // Minus infinity lets the first class with animals always be labelled.
    qreal labelsEnd = -std::numeric_limits<qreal>::infinity();
    for (std::size_t c = 0; c < chart.classCount(); ++c) {
        const qreal centre = layout.bars[c].center().x();
        const QRectF box(centre - labelWidth / 2, layout.plot.bottom() + line * 0.4, labelWidth,
                         line);
        // Labels narrower than a slot cannot overlap, so all go in, empty classes too. Otherwise a
        // label needs a non-empty bar and must start at or after the right end of the last label
        // placed.
        if (everyClass || (barHeight(chart, c) > 0 && box.left() >= labelsEnd)) {
            layout.labels.push_back({c, centre, box, labelText(chart, c)});
            labelsEnd = box.right();
        }
    }
}

// A coloured square (or a dashed line for the mark) and its name, from x;
// returns where the next entry starts.
qreal legendEntry(QPainter& painter, const QFontMetricsF& metrics, qreal x, qreal y,
                  const QString& name, const QColor& colour, bool dashed) {
    const qreal line = metrics.height();
    // The square is 0.6 line high and 0.2 line down, so it sits centred in the line of text.
    const QRectF swatch(x, y + line * 0.2, line * 0.6, line * 0.6);
    if (dashed) {
        painter.setPen(QPen(colour, line / 8, Qt::DashLine));
        painter.drawLine(QPointF(swatch.left(), swatch.center().y()),
                         QPointF(swatch.right() + line * 0.6, swatch.center().y()));
    } else {
        painter.fillRect(swatch, colour);
    }
    painter.setPen(Qt::black);
    // The dashed line runs 0.6 line past the swatch, so its text starts further out.
    const qreal textLeft = swatch.right() + line * (dashed ? 0.9 : 0.3);
    const qreal width = metrics.horizontalAdvance(name);
    painter.drawText(QRectF(textLeft, y, width + line, line), Qt::AlignLeft | Qt::AlignVCenter,
                     name);
    return textLeft + width + line;
}

void paintLegend(QPainter& painter, const QFontMetricsF& metrics, const QRectF& area,
                 const ClassChart& chart) {
    const qreal line = metrics.height();
    qreal x = area.left() + line;
    const qreal top = area.top() + line * 1.5;
    for (const ClassChart::Series& s : chart.series) {
        if (!s.name.isEmpty()) {
            x = legendEntry(painter, metrics, x, top, s.name, s.colour, false);
        }
    }
    if (chart.mark) {
        legendEntry(painter, metrics, x, top, chart.markName, Qt::black, true);
    }
}

// Each class's bars with their counts above them where the counts fit
// between the bars' centres.
void paintBars(QPainter& painter, const QFontMetricsF& metrics, const ClassChartLayout& layout,
               const ClassChart& chart) {
    const qreal line = metrics.height();
    // How many bars share a group's width; at least one, so a chart without series still divides
    // by one.
    const std::size_t side = chart.stacked ? 1 : std::max<std::size_t>(1, chart.series.size());
    for (std::size_t c = 0; c < chart.classCount(); ++c) {
        const QRectF& group = layout.bars[c];
        const std::size_t total = barHeight(chart, c);
        // The group is as high as its total, so one count's height is the group's height over that
        // total; an empty group draws nothing.
        const qreal perCount = total > 0 ? group.height() / static_cast<qreal>(total) : 0;
        const qreal barWidth = group.width() / static_cast<qreal>(side);
        // A lone bar may write its count across its whole slot; side by side, each count has only
        // its own bar's width.
        const qreal spacing = side == 1 ? layout.slot : barWidth;
        qreal stackTop = group.bottom();
        for (std::size_t i = 0; i < chart.series.size(); ++i) {
            const ClassChart::Series& s = chart.series[i];
            const qreal height = perCount * static_cast<qreal>(s.counts[c]);
            const qreal left =
                chart.stacked ? group.left() : group.left() + barWidth * static_cast<qreal>(i);
            const qreal bottom = chart.stacked ? stackTop : group.bottom();
            const QRectF bar(left, bottom - height, barWidth, height);
            painter.fillRect(bar, s.colour);
            stackTop -= chart.stacked ? height : 0;
            const QString count = QString::number(s.counts[c]);
            if (!chart.stacked && s.counts[c] > 0 && spacing >= metrics.horizontalAdvance(count)) {
                painter.drawText(
                    QRectF(bar.center().x() - spacing / 2, bar.top() - line, spacing, line),
                    Qt::AlignCenter, count);
            }
        }
        const QString count = QString::number(total);
        // Stacked, one total goes above the whole stack instead of a count per series.
        if (chart.stacked && total > 0 && spacing >= metrics.horizontalAdvance(count)) {
            painter.drawText(QRectF(group.left(), stackTop - line, group.width(), line),
                             Qt::AlignCenter, count);
        }
    }
}

} // namespace

ClassChartLayout classChartLayout(const QFontMetricsF& metrics, const QRectF& area,
                                  const ClassChart& chart) {
    ClassChartLayout layout;
    const qreal line = metrics.height();
    qreal labelWidth = 0;
    for (std::size_t i = 0; i < labelCount(chart); ++i) {
        // Every label gets the width of the widest, plus half a line of space.
        labelWidth =
            std::max(labelWidth, metrics.horizontalAdvance(labelText(chart, i)) + line / 2);
    }
    const std::size_t classes = chart.classCount();
    // The labels at either end are centred too, so the plot leaves room for
    // half a label on either side; above it the title, the legend when
    // there is one and the count axis's name.
    const qreal top = classes > 0 && hasLegend(chart) ? line * 4.2 : line * 2;
    // The left keeps at least three lines for the count axis; the bottom 3.5 lines hold the labels
    // and the axis title.
    layout.plot = area.adjusted(std::max(line * 3, labelWidth / 2), top,
                                -std::max(line, labelWidth / 2), -line * 3.5);
    if (classes == 0) {
        return layout;
    }
    const QRectF& plot = layout.plot;
    // Starting at 1 keeps the division below finite when every class is empty.
    std::size_t highest = 1;
    for (std::size_t c = 0; c < classes; ++c) {
        highest = std::max(highest, barHeight(chart, c));
    }
    layout.slot = plot.width() / static_cast<qreal>(classes);
    const qreal slot = layout.slot;
    // One line is left above the tallest bar for its count.
    const qreal perCount = (plot.height() - line) / static_cast<qreal>(highest);
    for (std::size_t c = 0; c < classes; ++c) {
        const qreal height = perCount * static_cast<qreal>(barHeight(chart, c));
        // Each group takes the middle 80% of its slot. With a 400-wide plot and 10 classes the
        // slot is 40, and the group is 32 wide, starting 4 in from the slot's edge.
        layout.bars.emplace_back(plot.left() + slot * static_cast<qreal>(c) + slot * 0.1,
                                 plot.bottom() - height, slot * 0.8, height);
    }
    if (chart.labels == ClassChart::Labels::Limits) {
        placeLimits(layout, chart, labelWidth, line);
    } else {
        placeRanges(layout, chart, labelWidth, line);
    }
    return layout;
}

void paintClassChart(QPainter& painter, const QRectF& area, const ClassChart& chart) {
    // Restored on both ways out, so the caller's pen and other painter state come back.
    painter.save();
    painter.fillRect(area, Qt::white);
    // Measured on the device drawn on: a printer's pixels are not the screen's.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const qreal line = metrics.height();
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), line * 1.5), Qt::AlignCenter,
                     chart.title);
    const ClassChartLayout layout = classChartLayout(metrics, area, chart);
    const QRectF& plot = layout.plot;
    // With no classes, only the title and the empty text are drawn, the text taking the plot's
    // place.
    if (chart.classCount() == 0) {
        painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, chart.empty);
        painter.restore();
        return;
    }
    if (hasLegend(chart)) {
        paintLegend(painter, metrics, area, chart);
    }
    paintBars(painter, metrics, layout, chart);

    painter.setPen(Qt::black);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawText(QRectF(area.left(), plot.top() - line * 1.2, line * 6, line), Qt::AlignLeft,
                     QStringLiteral("Animais"));
    // A tick from the axis to each label ties it to its edge or bar.
    for (const ClassChartLayout::Label& label : layout.labels) {
        painter.drawLine(QPointF(label.at, plot.bottom()), QPointF(label.at, label.box.top()));
        painter.drawText(label.box, Qt::AlignCenter, label.text);
    }
    painter.drawText(QRectF(area.left(), area.bottom() - line * 1.2, area.width(), line),
                     Qt::AlignCenter, chart.axisTitle);
    if (chart.mark) {
        // The mark counts in slots from the plot's left edge: 2.5 falls halfway through the third
        // class.
        const qreal at = plot.left() + layout.slot * *chart.mark;
        painter.setPen(QPen(Qt::black, std::max<qreal>(1, line / 8), Qt::DashLine));
        painter.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
    }
    painter.restore();
}

} // namespace vezu
