/*
 * Draws one animal's growth chart with QPainter and wraps it in a widget. paintGrowthChart lays
 * out a title line, then a plot with weight labels on its left and the first and last dates
 * beneath it. It draws the fitted and target lines, a dot per weighing and a legend at the bottom,
 * all sized from the font's line height. The values come from growthFigures. GrowthChartView keeps
 * the weighings, title, target and separator, and paints its whole rect from them on each paint
 * event.
 */
#include "herd_windows/herd_growth_chart.hpp"

#include "herd/growth_figures.hpp"
#include "herd_windows/herd_format.hpp"
#include "herd_windows/herd_window_texts.hpp"

namespace vezu {
namespace {

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

void paintGrowthChart(QPainter& painter, const QRectF& area,
                      const std::vector<AnimalWeighing>& weighings, std::optional<double> targetGmd,
                      const QString& title, const QString& decimalSeparator) {
    // Every change to pen, brush and hints is undone by restore(), the early return included.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    const QFontMetricsF metrics(painter.font());
    const double line = metrics.height();
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), line * 1.4), Qt::AlignCenter,
                     title);
    const std::optional<GrowthFigures> figures = growthFigures(weighings, targetGmd);
    // Without figures, only the title and a prompt are drawn.
    if (!figures) {
        painter.drawText(area, Qt::AlignCenter, utf8(kGrowthChooseAnimal));
        painter.restore();
        return;
    }
    const std::int64_t firstDay = figures->firstDay;
    const double span = figures->span;
    const double low = figures->low;
    const double high = figures->high;

    QStringList legend;
    if (figures->fitted) {
        legend << utf8(kGrowthFitted).arg(gmdText(figures->fitted->gmd, decimalSeparator));
    }
    if (figures->target) {
        legend << utf8(kGrowthTarget).arg(gmdText(figures->target->gmd, decimalSeparator));
    }
    if (legend.isEmpty()) {
        legend << utf8(kGrowthOneDay);
    }
    // One line when it fits the chart's width, else one line each: never cut.
    QString legendText = legend.join(QStringLiteral("   "));
    // Example: the fitted and target texts sit on one line spaced by three blanks, or on two lines
    // when that one is wider than the area.
    if (metrics.horizontalAdvance(legendText) > area.width()) {
        legendText = legend.join(QLatin1Char('\n'));
    }
    // One line per line of legend, plus 0.4 of a line: a two-line legend takes 2.4 lines.
    const double legendHeight = line * (0.4 + static_cast<double>(legendText.count('\n') + 1));

    // Wide enough for a five-digit weight, plus half a line of gap.
    const double labelWidth =
        metrics.horizontalAdvance(utf8(kGrowthWeightLabel).arg(QStringLiteral("00000"))) +
        line * 0.5;
    // The plot starts 1.6 lines down, below the 1.4-line title, and leaves a line free on the
    // right. Its height gives up 3.2 lines for title and dates, and the legend's height.
    const QRectF plot(area.left() + labelWidth, area.top() + line * 1.6,
                      area.width() - labelWidth - line, area.height() - line * 3.2 - legendHeight);
    // Day offsets 0 to span map left to right, and weights low to high map bottom to top. The
    // midpoint weight lands on the plot's vertical centre.
    const auto at = [&](double day, double weight) {
        return QPointF(plot.left() + plot.width() * day / span,
                       plot.bottom() - plot.height() * (weight - low) / (high - low));
    };

    painter.setPen(QPen(Qt::gray, 0));
    painter.drawRect(plot);
    // Three labels: the lowest weight, the middle and the highest.
    for (const double weight : {low, (low + high) / 2, high}) {
        const QPointF y = at(0, weight);
        painter.drawText(QRectF(area.left(), y.y() - line / 2, labelWidth - line * 0.3, line),
                         Qt::AlignRight | Qt::AlignVCenter,
                         utf8(kGrowthWeightLabel).arg(QString::number(weight, 'f', 0)));
    }
    // Under the plot's own corners, clear of the weight labels on its left.
    const QRectF dates(plot.left(), plot.bottom() + line * 0.2, plot.width(), line);
    painter.drawText(dates, Qt::AlignLeft, dayText(firstDay));
    // A chart of one day shows a single date.
    if (weighings.back().day != firstDay) {
        painter.drawText(dates, Qt::AlignRight, dayText(weighings.back().day));
    }

    if (const auto& fitted = figures->fitted) {
        // Both lines are a sixth of a line thick; the target line is dashed.
        painter.setPen(QPen(QColor(0x1f, 0x4e, 0x9a), line / 6));
        painter.drawLine(at(0, fitted->at(0)), at(span, fitted->at(span)));
    }
    if (const auto& target = figures->target) {
        painter.setPen(QPen(QColor(0x2e, 0x8b, 0x57), line / 6, Qt::DashLine));
        painter.drawLine(at(0, target->at(0)), at(span, target->at(span)));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xc0, 0x39, 0x2b));
    const double dot = line / 3;
    for (const AnimalWeighing& w : weighings) {
        // x is the number of days since the first weighing, as the lines use.
        painter.drawEllipse(at(static_cast<double>(w.day - firstDay), w.weight), dot, dot);
    }
    painter.setPen(Qt::black);
    // Placed 1.4 lines below the plot, under the dates.
    painter.drawText(QRectF(area.left(), plot.bottom() + line * 1.4, area.width(), legendHeight),
                     Qt::AlignCenter, legendText);
    painter.restore();
}

GrowthChartView::GrowthChartView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GraficoCrescimento"));
    setMinimumSize(260, 160);
}

void GrowthChartView::setChart(std::vector<AnimalWeighing> weighings, QString title) {
    weighings_ = std::move(weighings);
    title_ = std::move(title);
    // Only schedules a repaint; the drawing happens in paintEvent.
    update();
}

void GrowthChartView::setTargetGmd(std::optional<double> target) {
    target_ = target;
    update();
}

void GrowthChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Draws into the whole widget with the separator last set, "," by default.
    paintGrowthChart(painter, rect(), weighings_, target_, title_, separator_);
}

} // namespace vezu
