/*
 * Draws a bar chart of per-class counts onto any QPainter, and wraps it in a widget for the
 * window. paintClassChart first sizes everything from the line height of the font on the painted
 * device. It then draws the title, a one-row legend, the bars with their count labels, the axes,
 * thinned limit labels and an optional dashed mark. barHeight gives each class's bar height in
 * counts, which sets the vertical scale and the stacked totals. ClassChartView keeps its own
 * ClassChart, repaints when given a new one, and paints it over its whole rectangle.
 */
#include "herd_windows/herd_period_charts.hpp"

#include <algorithm>

namespace vezu {
namespace {

// A class's bar height in counts is the sum of the series' counts when stacked and their largest
// otherwise: counts 3 and 5 give 8 stacked but 5 side by side. Every series needs a count at index
// c.
std::size_t barHeight(const ClassChart& chart, std::size_t c) {
    std::size_t height = 0;
    for (const ClassChart::Series& s : chart.series) {
        height = chart.stacked ? height + s.counts[c] : std::max(height, s.counts[c]);
    }
    return height;
}

// A coloured square (or a dashed line for the mark) and its name, from x;
// returns where the next entry starts.
qreal legendEntry(QPainter& painter, const QFontMetricsF& metrics, qreal x, qreal y,
                  const QString& name, const QColor& colour, bool dashed) {
    const qreal line = metrics.height();
    // The swatch is 0.6 of a line square and starts 0.2 of a line down, so it sits centred on the
    // text line.
    const QRectF swatch(x, y + line * 0.2, line * 0.6, line * 0.6);
    if (dashed) {
        painter.setPen(QPen(colour, line / 8, Qt::DashLine));
        // The dashed sample runs a further 0.6 line past the swatch, so it reads as a line rather
        // than a dot.
        painter.drawLine(QPointF(swatch.left(), swatch.center().y()),
                         QPointF(swatch.right() + line * 0.6, swatch.center().y()));
    } else {
        painter.fillRect(swatch, colour);
    }
    painter.setPen(Qt::black);
    // After a dash the text starts 0.9 line past the swatch: 0.6 clears the dash's extension and
    // 0.3 is the gap a plain swatch also gets.
    const qreal textLeft = swatch.right() + line * (dashed ? 0.9 : 0.3);
    const qreal width = metrics.horizontalAdvance(name);
    painter.drawText(QRectF(textLeft, y, width + line, line), Qt::AlignLeft | Qt::AlignVCenter,
                     name);
    // One line of space after the text separates this entry from the next.
    return textLeft + width + line;
}

} // namespace

void paintClassChart(QPainter& painter, const QRectF& area, const ClassChart& chart) {
    // save and restore keep the pens and fonts set here from reaching the caller's painter, on the
    // early return as well.
    painter.save();
    painter.fillRect(area, Qt::white);
    // Measured on the device drawn on: a printer's pixels are not the screen's.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const qreal line = metrics.height();
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), line * 1.5), Qt::AlignCenter,
                     chart.title);
    const std::size_t classes = chart.classCount();
    qreal labelWidth = 0;
    for (const QString& limit : chart.limits) {
        // Each limit label is centred on its class edge, so half the widest label pads the plot's
        // sides and keeps the first and last labels inside the area. The full width decides how
        // many labels are skipped.
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(limit) + line / 2);
    }
    // Room above the plot for the title, the legend and the count axis's name.
    const QRectF plot = area.adjusted(std::max(line * 3, labelWidth / 2), line * 4.2,
                                      -std::max(line, labelWidth / 2), -line * 3);
    // With no classes there is nothing to scale, so only the chart's empty text is drawn in the
    // plot's place.
    if (classes == 0) {
        painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, chart.empty);
        painter.restore();
        return;
    }

    // The legend under the title, in one row.
    qreal x = area.left() + line;
    const qreal legendTop = area.top() + line * 1.5;
    for (const ClassChart::Series& s : chart.series) {
        x = legendEntry(painter, metrics, x, legendTop, s.name, s.colour, false);
    }
    if (chart.mark) {
        legendEntry(painter, metrics, x, legendTop, chart.markName, Qt::black, true);
    }

    // Starting at 1 keeps the division below finite when every count is zero.
    std::size_t highest = 1;
    for (std::size_t c = 0; c < classes; ++c) {
        highest = std::max(highest, barHeight(chart, c));
    }
    const qreal slot = plot.width() / static_cast<qreal>(classes);
    // One line is kept free above the tallest bar for its count label: a plot 200 high with a line
    // of 20 and a highest bar of 9 gives 20 per count.
    const qreal perCount = (plot.height() - line) / static_cast<qreal>(highest);
    const std::size_t side = chart.stacked ? 1 : std::max<std::size_t>(1, chart.series.size());
    // Bars fill 80% of the slot, shared among the series when side by side. The other 20% is split
    // as 10% margins on each side: a slot of 50 with two series gives bars 20 wide.
    const qreal barWidth = slot * 0.8 / static_cast<qreal>(side);
    for (std::size_t c = 0; c < classes; ++c) {
        const qreal left = plot.left() + slot * static_cast<qreal>(c) + slot * 0.1;
        qreal stackTop = plot.bottom();
        for (std::size_t i = 0; i < chart.series.size(); ++i) {
            const ClassChart::Series& s = chart.series[i];
            const qreal height = perCount * static_cast<qreal>(s.counts[c]);
            const qreal barLeft = chart.stacked ? left : left + barWidth * static_cast<qreal>(i);
            const qreal bottom = chart.stacked ? stackTop : plot.bottom();
            const QRectF bar(barLeft, bottom - height, barWidth, height);
            painter.fillRect(bar, s.colour);
            // Only stacked bars raise stackTop, so the next series starts on top of this one, and
            // after the loop it marks the top of the whole stack.
            stackTop -= chart.stacked ? height : 0;
            const QString count = QString::number(s.counts[c]);
            // A side-by-side count is written above its own bar only when it is above zero and
            // fits within the bar's width.
            if (!chart.stacked && s.counts[c] > 0 && barWidth >= metrics.horizontalAdvance(count)) {
                painter.drawText(QRectF(bar.left(), bar.top() - line, bar.width(), line),
                                 Qt::AlignCenter, count);
            }
        }
        const std::size_t total = barHeight(chart, c);
        const QString count = QString::number(total);
        // A stacked class shows one total above the stack instead, when it fits in the slot.
        if (chart.stacked && total > 0 && slot >= metrics.horizontalAdvance(count)) {
            painter.drawText(QRectF(left, stackTop - line, slot * 0.8, line), Qt::AlignCenter,
                             count);
        }
    }

    painter.setPen(Qt::black);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawText(QRectF(area.left(), plot.top() - line * 1.2, line * 6, line), Qt::AlignLeft,
                     QStringLiteral("Animais"));
    // The limits at the class edges; where they do not all fit, every 2nd,
    // 5th, 10th… limit, counted from zero so the ones shown are round.
    std::int64_t every = 1;
    // The smallest step whose label spacing, slot × step, reaches labelWidth is used. Past the
    // list it stays at 100. With a slot of 12 and labels 50 wide, step 5 gives 60 and is chosen.
    for (const std::int64_t step : {1, 2, 5, 10, 20, 50, 100}) {
        every = step;
        if (slot * static_cast<qreal>(step) >= labelWidth) {
            break;
        }
    }
    for (std::size_t i = 0; i < chart.limits.size(); ++i) {
        const std::int64_t number = chart.firstLimit + static_cast<std::int64_t>(i);
        // A limit is numbered from zero, not from the chart's edge: with firstLimit 3 and every 5,
        // the limits at i = 2 and i = 7 (numbers 5 and 10) are labelled.
        if (number % every != 0) {
            continue;
        }
        const qreal edge = plot.left() + slot * static_cast<qreal>(i);
        const QRectF box(edge - labelWidth / 2, plot.bottom() + line * 0.4, labelWidth, line);
        painter.drawLine(QPointF(edge, plot.bottom()), QPointF(edge, plot.bottom() + line * 0.3));
        painter.drawText(box, Qt::AlignCenter, chart.limits[i]);
    }
    painter.drawText(QRectF(area.left(), plot.bottom() + line * 1.6, area.width(), line),
                     Qt::AlignCenter, chart.axisTitle);
    if (chart.mark) {
        // The mark counts in classes from the plot's left edge, so 2.5 falls in the middle of the
        // third class.
        const qreal at = plot.left() + slot * *chart.mark;
        // The dash is at least one device pixel wide even when the line height is small.
        painter.setPen(QPen(Qt::black, std::max<qreal>(1, line / 8), Qt::DashLine));
        painter.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
    }
    painter.restore();
}

ClassChartView::ClassChartView(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setMinimumSize(240, 140);
}

void ClassChartView::setChart(ClassChart chart) {
    chart_ = std::move(chart);
    // update only schedules the repaint; paintEvent draws the stored chart later.
    update();
}

void ClassChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintClassChart(painter, rect(), chart_);
}

} // namespace vezu
