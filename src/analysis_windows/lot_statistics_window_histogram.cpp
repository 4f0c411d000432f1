/*
 * Lays out and draws a lot's weight histogram. histogramLayout works out the plot area, one bar
 * per class and which range labels fit, from the font metrics of the device. paintHistogram draws
 * the title, then either the message alone or the axes, bars, counts, ticks and labels, all from
 * that layout. HistogramView keeps the classes, title and message given to setHistogram and
 * redraws them through paintHistogram on every paint event.
 */
#include "analysis_windows/lot_statistics_window_histogram.hpp"

#include <algorithm>
#include <limits>

#include <QPaintEvent>

namespace vezu {
namespace {

QString rangeText(const WeightClass& c) {
    // The same text is measured for the layout and drawn as the label, e.g. "100–110".
    return QString::number(c.from) + QStringLiteral("–") + QString::number(c.to);
}

} // namespace

HistogramLayout histogramLayout(const QFontMetricsF& metrics, const QRectF& area,
                                const std::vector<WeightClass>& classes) {
    HistogramLayout layout;
    const qreal line = metrics.height();
    qreal labelWidth = 0;
    for (const WeightClass& c : classes) {
        // The widest label plus half a line of padding sets the width of every label box, so the
        // boxes are all the same size.
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(rangeText(c)) + line / 2);
    }
    // The first and last labels are centred under their bars too, so the plot
    // leaves room for half a label on either side.
    const qreal left = std::max(line * 3, labelWidth / 2);
    const qreal right = std::max(line, labelWidth / 2);
    // The plot keeps two lines at the top for the title and three and a half at the bottom for the
    // labels and the axis title.
    layout.plot = area.adjusted(left, line * 2, -right, -line * 3.5);
    if (classes.empty()) {
        return layout;
    }
    // Starting at 1 keeps the division below defined when every class is empty; the bars then
    // simply have no height.
    std::size_t highest = 1;
    for (const WeightClass& c : classes) {
        highest = std::max(highest, c.count);
    }
    const QRectF& plot = layout.plot;
    const qreal slot = plot.width() / static_cast<qreal>(classes.size());
    // Each class gets an equal slot. For example, a plot 400 wide with 8 classes gives slots of
    // 50; if the labels are 60 wide, they do not all fit, and only the filter below applies.
    const bool everyClass = slot >= labelWidth;
    qreal labelsEnd = -std::numeric_limits<qreal>::infinity();
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const qreal x = plot.left() + slot * static_cast<qreal>(i);
        // One line is kept above the tallest bar, which reaches plot.height() minus a line, so its
        // count has room.
        const qreal height = (plot.height() - line) * static_cast<qreal>(classes[i].count) /
                             static_cast<qreal>(highest);
        // A bar fills the middle 80% of its slot, leaving a gap of 10% of the slot on each side.
        layout.bars.emplace_back(x + slot * 0.1, plot.bottom() - height, slot * 0.8, height);
        const QRectF box(x + slot / 2 - labelWidth / 2, plot.bottom() + line * 0.4, labelWidth,
                         line);
        // labelsEnd is the right edge of the last label placed. It starts at minus infinity so the
        // first non-empty class always gets its label.
        if (everyClass || (classes[i].count > 0 && box.left() >= labelsEnd)) {
            layout.labels.push_back({i, box, rangeText(classes[i])});
            labelsEnd = box.right();
        }
    }
    return layout;
}

void paintHistogram(QPainter& painter, const QRectF& area, const std::vector<WeightClass>& classes,
                    const QString& title, const QString& message) {
    painter.save();
    painter.fillRect(area, Qt::white);
    // Measured on the device drawn on: a printer's pixels are not the screen's.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const qreal line = metrics.height();
    painter.setPen(Qt::black);
    // The title is centred in the top line and a half of the area, above the plot's margin.
    painter.drawText(QRectF(area.left(), area.top(), area.width(), line * 1.5), Qt::AlignCenter,
                     title);
    const HistogramLayout layout = histogramLayout(metrics, area, classes);
    const QRectF& plot = layout.plot;
    // Without classes only the title and the message are drawn, with no axes.
    if (classes.empty()) {
        painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, message);
        painter.restore();
        return;
    }
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawText(QRectF(area.left(), plot.top() - line * 1.2, line * 6, line), Qt::AlignLeft,
                     QStringLiteral("Animais"));
    painter.drawText(QRectF(area.left(), area.bottom() - line * 1.2, area.width(), line),
                     Qt::AlignCenter, QStringLiteral("Peso (kg)"));
    const qreal slot = plot.width() / static_cast<qreal>(classes.size());
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const QRectF& bar = layout.bars[i];
        painter.fillRect(bar, QColor(70, 120, 180));
        const QString count = QString::number(classes[i].count);
        // A count is written only when it is non-zero and its text is no wider than the slot.
        if (classes[i].count > 0 && slot >= metrics.horizontalAdvance(count)) {
            painter.drawText(QRectF(bar.center().x() - slot / 2, bar.top() - line, slot, line),
                             Qt::AlignCenter, count);
        }
    }
    // A tick from the axis to each label ties it to its bar.
    for (const HistogramLayout::Label& label : layout.labels) {
        // label.bar indexes the bars, so each tick starts at the centre of its own bar.
        const qreal centre = layout.bars[label.bar].center().x();
        painter.drawLine(QPointF(centre, plot.bottom()), QPointF(centre, label.box.top()));
        painter.drawText(label.box, Qt::AlignCenter, label.text);
    }
    painter.restore();
}

HistogramView::HistogramView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Histograma"));
    setMinimumSize(320, 200);
}

void HistogramView::setHistogram(std::vector<WeightClass> classes, QString title, QString message) {
    classes_ = std::move(classes);
    title_ = std::move(title);
    message_ = std::move(message);
    // update() only schedules a repaint; paintEvent then draws the new data.
    update();
}

void HistogramView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintHistogram(painter, rect(), classes_, title_, message_);
}

} // namespace vezu
