/*
 * Turns a lot's weight classes into a ClassChart with one series of counts. Each class's lower
 * limit becomes a label, and the last class's upper limit closes the scale.
 */
#include "analysis_windows/weight_class_chart.hpp"

#include "analysis_windows/analysis_window_texts.hpp"

namespace vezu {

ClassChart weightClassChart(const std::vector<WeightClass>& classes, const QString& title,
                            const QString& message) {
    ClassChart chart;
    chart.title = title;
    chart.axisTitle = QString::fromUtf8(kWeightInKg);
    chart.labels = ClassChart::Labels::Ranges;
    chart.empty = message;
    chart.series = {{QString(), QColor(70, 120, 180), {}}};
    for (const WeightClass& c : classes) {
        chart.limits.push_back(QString::number(c.from));
        chart.series[0].counts.push_back(c.count);
    }
    // Classes from 100 to 110 and from 110 to 120 give the limits "100", "110" and "120", one more
    // than the bars; without classes there are none.
    if (!classes.empty()) {
        chart.limits.push_back(QString::number(classes.back().to));
    }
    return chart;
}

} // namespace vezu
