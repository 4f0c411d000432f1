#pragma once

#include <QPagedPaintDevice>
#include <QString>
#include <QStringList>

#include <vector>

#include "base/text_table.hpp"
#include "widgets/class_chart.hpp"

namespace vezu {

// The period report on paper: a first page with the title, the lines saying
// the period, the lot and the summary, and the two charts; then the tables
// one after another as every table goes on paper, headings on every page.
// A table without rows is left out.
struct PeriodReport {
    QString title;
    QStringList lines;
    ClassChart histogram;
    ClassChart weights;
    std::vector<TextTable> tables;
};

// Paints on the device's pages from its first, paper edge to paper edge;
// the device is a printer or a PDF writer, begun here.
void paintPeriodReport(QPagedPaintDevice& device, const PeriodReport& report);

} // namespace vezu
