#pragma once

#include <vector>

#include <QString>

#include "analysis/weight_classes.hpp"
#include "widgets/class_chart.hpp"

namespace vezu {

// A lot's weight classes as its histogram: one bar per class with its count
// and its range under it. Without classes the message is shown instead.
ClassChart weightClassChart(const std::vector<WeightClass>& classes, const QString& title,
                            const QString& message);

} // namespace vezu
