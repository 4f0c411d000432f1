/*
 * Shows a class chart in a widget by painting it over the whole widget rectangle, the same way it
 * is painted for files.
 */
#include "widgets/class_chart_view.hpp"

namespace vezu {

ClassChartView::ClassChartView(const QString& name, QSize preferred, QSize smallest,
                               QWidget* parent)
    : QWidget(parent), preferred_(preferred) {
    setObjectName(name);
    setMinimumSize(smallest);
}

void ClassChartView::setChart(ClassChart chart) {
    chart_ = std::move(chart);
    // Only schedules a repaint.
    update();
}

void ClassChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintClassChart(painter, rect(), chart_);
}

} // namespace vezu
