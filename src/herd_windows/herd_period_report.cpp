/*
 * Lays out the period report on a paged device. The first page carries the title, the report lines
 * and two chart boxes, and the following pages carry the tables that have rows, all rendered
 * through a PainterCanvas. The two class charts are painted straight with the QPainter on the
 * first page after that page is rendered, in boxes converted from page units to device pixels. The
 * device is switched to full-page mode before painting, which is what lets the box offsets add the
 * paper's margins themselves.
 */
#include "herd_windows/herd_period_report.hpp"

#include <QPainter>

#include "report/cover_page.hpp"
#include "report/page_renderer.hpp"
#include "report/table_pages.hpp"
#include "report_windows/painter_canvas.hpp"

namespace vezu {

void paintPeriodReport(QPagedPaintDevice& device, const PeriodReport& report) {
    // The pages place themselves inside the paper's margins.
    QPageLayout edgeToEdge = device.pageLayout();
    // In full-page mode device coordinates start at the paper's edge, so onDevice below adds the
    // margins itself.
    edgeToEdge.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(edgeToEdge);
    QPainter painter(&device);
    // Page units are taken as 96 per inch: a 1200 dpi device gives 12.5 pixels per unit.
    const double pixelsPerUnit = device.logicalDpiX() / 96.0;
    PainterCanvas canvas(painter, pixelsPerUnit);
    const TextWidth width = [&canvas](const Font& font, std::string_view text) {
        return canvas.textWidth(font, text);
    };

    std::vector<std::string> lines;
    for (const QString& line : report.lines) {
        lines.push_back(line.toStdString());
    }
    PreparedPages pages;
    // The cover page reserves two chart boxes; charts[0] and charts[1] are both used on the first
    // page.
    const std::vector<Rect> charts =
        addCoverPage(report.title.toStdString(), lines, 2, pages, width);
    std::vector<TextTable> tables;
    for (const TextTable& table : report.tables) {
        if (!table.rows.empty()) {
            tables.push_back(table);
        }
    }
    addTablesPages(tables, pages, width);

    QFont chartFont = painter.font();
    chartFont.setPointSize(10);
    // The margins are the first page's, the only page that gets charts.
    const Paper& paper = *pages.page(0).paper;
    const auto onDevice = [&](const Rect& box) {
        return QRectF((box.left + static_cast<double>(mmToUnits(paper.leftMargin))) * pixelsPerUnit,
                      (box.top + static_cast<double>(mmToUnits(paper.topMargin))) * pixelsPerUnit,
                      box.width * pixelsPerUnit, box.height * pixelsPerUnit);
    };
    for (std::size_t p = 0; p < pages.count(); ++p) {
        if (p > 0) {
            device.newPage();
        }
        renderPage(pages.page(p), pages.count(), canvas);
        // The charts are drawn after renderPage, so they lie over whatever the page itself drew.
        if (p == 0) {
            painter.setFont(chartFont);
            paintClassChart(painter, onDevice(charts[0]), report.histogram);
            paintClassChart(painter, onDevice(charts[1]), report.weights);
        }
    }
}

} // namespace vezu
