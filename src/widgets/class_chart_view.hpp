#pragma once

#include <QSize>
#include <QWidget>

#include "widgets/class_chart.hpp"

namespace vezu {

// A class chart on screen, painted as on paper.
class ClassChartView : public QWidget {
public:
    ClassChartView(const QString& name, QSize preferred, QSize smallest, QWidget* parent = nullptr);

    void setChart(ClassChart chart);
    const ClassChart& chart() const { return chart_; }

    QSize sizeHint() const override { return preferred_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ClassChart chart_;
    QSize preferred_;
};

} // namespace vezu
