#include "herd_windows/herd_growth_chart.hpp"

#include <algorithm>
#include <cmath>

#include "herd/gain_engine.hpp"
#include "herd_windows/herd_format.hpp"

namespace vezu {
namespace {

struct Fit {
    double slope = 0;
    double intercept = 0; // weight at day 0 of the chart
};

// The least-squares line of weight on days since the first weighing.
std::optional<Fit> fitLine(const std::vector<AnimalWeighing>& weighings) {
    const std::optional<double> slope = wholeGmd(weighings);
    if (!slope) {
        return std::nullopt;
    }
    double days = 0;
    double weights = 0;
    for (const AnimalWeighing& w : weighings) {
        days += static_cast<double>(w.day - weighings.front().day);
        weights += w.weight;
    }
    const double n = static_cast<double>(weighings.size());
    return Fit{*slope, weights / n - *slope * days / n};
}

} // namespace

void paintGrowthChart(QPainter& painter, const QRectF& area,
                      const std::vector<AnimalWeighing>& weighings, std::optional<double> targetGmd,
                      const QString& title, const QString& decimalSeparator) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    const QFontMetricsF metrics(painter.font());
    const double line = metrics.height();
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), line * 1.4), Qt::AlignCenter,
                     title);
    if (weighings.empty()) {
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("Escolha um animal na lista"));
        painter.restore();
        return;
    }

    const std::int64_t firstDay = weighings.front().day;
    const double span = std::max<double>(1, static_cast<double>(weighings.back().day - firstDay));
    const std::optional<Fit> fit = fitLine(weighings);
    double low = weighings.front().weight;
    double high = low;
    for (const AnimalWeighing& w : weighings) {
        low = std::min<double>(low, w.weight);
        high = std::max<double>(high, w.weight);
    }
    if (targetGmd) {
        const double end = weighings.front().weight + *targetGmd * span;
        low = std::min(low, end);
        high = std::max(high, end);
    }
    const double margin = std::max(5.0, (high - low) * 0.1);
    low = std::floor((low - margin) / 10) * 10;
    high = std::ceil((high + margin) / 10) * 10;

    QStringList legend;
    if (fit) {
        legend << QStringLiteral("Reta ajustada: GMD %1 kg/dia")
                      .arg(gmdText(fit->slope, decimalSeparator));
    }
    if (targetGmd) {
        legend << QStringLiteral("Meta (tracejada): %1 kg/dia")
                      .arg(gmdText(*targetGmd, decimalSeparator));
    }
    if (legend.isEmpty()) {
        legend << QStringLiteral("Sem GMD: pesagens de um só dia");
    }
    // One line when it fits the chart's width, else one line each: never cut.
    QString legendText = legend.join(QStringLiteral("   "));
    if (metrics.horizontalAdvance(legendText) > area.width()) {
        legendText = legend.join(QLatin1Char('\n'));
    }
    const double legendHeight = line * (0.4 + static_cast<double>(legendText.count('\n') + 1));

    const double labelWidth = metrics.horizontalAdvance(QStringLiteral("00000 kg")) + line * 0.5;
    const QRectF plot(area.left() + labelWidth, area.top() + line * 1.6,
                      area.width() - labelWidth - line, area.height() - line * 3.2 - legendHeight);
    const auto at = [&](double day, double weight) {
        return QPointF(plot.left() + plot.width() * day / span,
                       plot.bottom() - plot.height() * (weight - low) / (high - low));
    };

    painter.setPen(QPen(Qt::gray, 0));
    painter.drawRect(plot);
    for (const double weight : {low, (low + high) / 2, high}) {
        const QPointF y = at(0, weight);
        painter.drawText(QRectF(area.left(), y.y() - line / 2, labelWidth - line * 0.3, line),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(weight, 'f', 0) + QStringLiteral(" kg"));
    }
    // Under the plot's own corners, clear of the weight labels on its left.
    const QRectF dates(plot.left(), plot.bottom() + line * 0.2, plot.width(), line);
    painter.drawText(dates, Qt::AlignLeft, dayText(firstDay));
    if (weighings.back().day != firstDay) {
        painter.drawText(dates, Qt::AlignRight, dayText(weighings.back().day));
    }

    if (fit) {
        painter.setPen(QPen(QColor(0x1f, 0x4e, 0x9a), line / 6));
        painter.drawLine(at(0, fit->intercept), at(span, fit->intercept + fit->slope * span));
    }
    if (targetGmd) {
        painter.setPen(QPen(QColor(0x2e, 0x8b, 0x57), line / 6, Qt::DashLine));
        const double start = weighings.front().weight;
        painter.drawLine(at(0, start), at(span, start + *targetGmd * span));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xc0, 0x39, 0x2b));
    const double dot = line / 3;
    for (const AnimalWeighing& w : weighings) {
        painter.drawEllipse(at(static_cast<double>(w.day - firstDay), w.weight), dot, dot);
    }
    painter.setPen(Qt::black);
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
    update();
}

void GrowthChartView::setTargetGmd(std::optional<double> target) {
    target_ = target;
    update();
}

void GrowthChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintGrowthChart(painter, rect(), weighings_, target_, title_, separator_);
}

} // namespace vezu
