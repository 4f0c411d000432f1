#include <gtest/gtest.h>

#include <QFont>

#include "widget_app.hpp"
#include "widgets/class_chart.hpp"

namespace vezu {
namespace {

// Limits from first × width in `classes` classes, as the period's charts
// write them; two series of counts.
ClassChart limitsChart(std::int64_t first, int classes, int width, bool stacked) {
    ClassChart chart;
    chart.firstLimit = first;
    chart.stacked = stacked;
    chart.series = {{"Animais", Qt::blue, {}}, {"Fora do padrão", Qt::red, {}}};
    for (int c = 0; c <= classes; ++c) {
        chart.limits.push_back(QString::number((first + c) * width));
        if (c < classes) {
            chart.series[0].counts.push_back(static_cast<std::size_t>(c % 4));
            chart.series[1].counts.push_back(static_cast<std::size_t>(c % 3));
        }
    }
    return chart;
}

TEST(ClassChart, LimitsStandAtTheClassEdgesAndThinnedStayRound) {
    widgetApp();
    struct Case {
        const char* name;
        ClassChart chart;
        QRectF area;
        bool thinned;
    };
    const std::vector<Case> cases{
        {"room for all", limitsChart(-3, 9, 20, true), QRectF(0, 0, 900, 300), false},
        {"narrow", limitsChart(-3, 9, 20, true), QRectF(0, 0, 160, 300), true},
        {"many classes", limitsChart(28, 30, 10, false), QRectF(0, 0, 420, 260), true},
    };
    const QFontMetricsF metrics(QFont(QStringLiteral("Tahoma"), 8));
    for (const Case& c : cases) {
        const ClassChartLayout layout = classChartLayout(metrics, c.area, c.chart);
        ASSERT_EQ(layout.bars.size(), c.chart.classCount()) << c.name;
        ASSERT_GE(layout.labels.size(), 2U) << c.name;
        EXPECT_EQ(layout.labels.size() < c.chart.limits.size(), c.thinned) << c.name;
        const std::size_t step = layout.labels[1].index - layout.labels[0].index;
        for (std::size_t k = 0; k < layout.labels.size(); ++k) {
            const ClassChartLayout::Label& label = layout.labels[k];
            EXPECT_EQ(label.text, c.chart.limits[label.index]) << c.name;
            const qreal edge = layout.plot.left() + layout.slot * static_cast<qreal>(label.index);
            EXPECT_NEAR(label.at, edge, 0.01) << c.name << " " << k;
            EXPECT_NEAR(label.box.center().x(), edge, 0.01) << c.name << " " << k;
            EXPECT_GE(label.box.width(), metrics.horizontalAdvance(label.text)) << c.name;
            EXPECT_TRUE(c.area.contains(label.box)) << c.name << " " << k;
            // Every step-th limit counted from zero: 0, 40, 80… never 20, 60.
            EXPECT_EQ((c.chart.firstLimit + static_cast<std::int64_t>(label.index)) %
                          static_cast<std::int64_t>(step),
                      0)
                << c.name << " " << label.text.toStdString();
            if (k + 1 < layout.labels.size()) {
                EXPECT_EQ(layout.labels[k + 1].index - label.index, step) << c.name;
                EXPECT_LE(label.box.right(), layout.labels[k + 1].box.left()) << c.name;
            }
        }
    }
}

// Stacked, a class's bar is as high as its total; side by side, as its
// highest series; the tallest leaves a line above it for its count.
TEST(ClassChart, BarsAreAsHighAsTheirCounts) {
    widgetApp();
    const QFontMetricsF metrics(QFont(QStringLiteral("Tahoma"), 8));
    for (const bool stacked : {true, false}) {
        const ClassChart chart = limitsChart(0, 7, 10, stacked);
        const ClassChartLayout layout = classChartLayout(metrics, QRectF(0, 0, 600, 300), chart);
        std::vector<double> sizes;
        for (std::size_t c = 0; c < chart.classCount(); ++c) {
            const std::size_t first = chart.series[0].counts[c];
            const std::size_t second = chart.series[1].counts[c];
            sizes.push_back(
                static_cast<double>(stacked ? first + second : std::max(first, second)));
        }
        const double highest = *std::max_element(sizes.begin(), sizes.end());
        for (std::size_t c = 0; c < sizes.size(); ++c) {
            EXPECT_NEAR(layout.bars[c].height(),
                        (layout.plot.height() - metrics.height()) * sizes[c] / highest, 0.01)
                << stacked << " " << c;
            EXPECT_NEAR(layout.bars[c].bottom(), layout.plot.bottom(), 0.01);
        }
    }
}

} // namespace
} // namespace vezu
