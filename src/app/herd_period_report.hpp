#pragma once

#include <QPagedPaintDevice>
#include <QString>
#include <QStringList>

#include "app/herd_period_charts.hpp"
#include "base/text_table.hpp"

namespace vezu {

// The period report on paper: the title, the lines saying the period, the
// lot and the summary, the two charts, then the animals' table across as
// many pages as it takes, its headings on each, every page numbered.
struct PeriodReport {
    QString title;
    QStringList lines;
    ClassChart histogram;
    ClassChart weights;
    TextTable animals;
};

// Paints on the device's pages from its first; the device is a printer or
// a PDF writer, begun here.
void paintPeriodReport(QPagedPaintDevice& device, const PeriodReport& report);

} // namespace vezu
