/*
 * Lays out a PeriodReport on a paged device, using the painter's font at 10 points as the base.
 * Page 1 holds the bold title, the word-wrapped lines and the two class charts stacked in the
 * height that is left. The animals' table follows on its own pages, each with the table title, the
 * column headings, a rule and as many rows as fit. Column widths are worked out once, so every
 * table page lines up, and every page gets "Página n de total" in its bottom-right corner.
 */
#include "app/herd_period_report.hpp"

#include <algorithm>

#include <QPainter>

namespace vezu {
namespace {

// The font is taken by value, so the caller's font stays unchanged.
QFont sized(QFont font, int points, bool bold = false) {
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

QString utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Each column as wide as its widest text, the room left shared among them.
std::vector<qreal> columnWidths(const TextTable& table, const QFontMetricsF& metrics,
                                qreal pageWidth) {
    // Each column is given its widest heading or cell plus one line height. Any width left on the
    // page is shared equally, but each column gains at most six line heights. Example: on a
    // 1000-wide page with four columns totalling 600 and a line height of 15, the share is 100,
    // which is capped to 90, leaving the table 960 wide.
    std::vector<qreal> widths;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        qreal width = metrics.horizontalAdvance(utf8(table.columns[c].heading));
        for (const std::vector<std::string>& row : table.rows) {
            width = std::max(width, metrics.horizontalAdvance(utf8(row[c])));
        }
        widths.push_back(width + metrics.height());
    }
    qreal total = 0;
    for (const qreal w : widths) {
        total += w;
    }
    if (total < pageWidth && !widths.empty()) {
        const qreal extra = (pageWidth - total) / static_cast<qreal>(widths.size());
        for (qreal& w : widths) {
            w += std::min(extra, metrics.height() * 6);
        }
    }
    return widths;
}

void drawRow(QPainter& painter, const TextTable& table, const std::vector<qreal>& widths,
             const std::vector<QString>& cells, qreal top, qreal height) {
    qreal x = 0;
    // Each cell keeps a quarter of the row height clear on either side, inside its column.
    const qreal pad = height * 0.25;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const Qt::Alignment align =
            (table.columns[c].alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        painter.drawText(QRectF(x + pad, top, widths[c] - 2 * pad, height), align, cells[c]);
        x += widths[c];
    }
}

} // namespace

void paintPeriodReport(QPagedPaintDevice& device, const PeriodReport& report) {
    QPainter painter(&device);
    const QFont body = sized(painter.font(), 10);
    const QRectF page(0, 0, device.width(), device.height());
    painter.setFont(body);
    // The metrics are measured on the device, so heights and widths are in the device's own units.
    const QFontMetricsF metrics(body, &device);
    const qreal line = metrics.height();
    const qreal rowHeight = line * 1.3;

    // The first page: what the report is about and the two charts.
    painter.setFont(sized(body, 14, true));
    const qreal titleHeight = QFontMetricsF(painter.font(), &device).height() * 1.5;
    painter.drawText(QRectF(0, 0, page.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     report.title);
    painter.setFont(body);
    qreal top = titleHeight;
    for (const QString& text : report.lines) {
        const QRectF box = painter.boundingRect(QRectF(0, top, page.width(), page.height()),
                                                Qt::TextWordWrap, text);
        painter.drawText(QRectF(0, top, page.width(), box.height()), Qt::TextWordWrap, text);
        top += box.height() + line * 0.3;
    }
    const qreal footer = line * 2;
    // The two charts share equally what remains below the text, after a two-line footer for the
    // page number and one line of gaps.
    const qreal chartHeight = (page.height() - top - footer - line) / 2;
    paintClassChart(painter, QRectF(0, top + line * 0.5, page.width(), chartHeight),
                    report.histogram);
    paintClassChart(painter, QRectF(0, top + line * 0.5 + chartHeight, page.width(), chartHeight),
                    report.weights);

    // The table from the second page; the first page's number is 1.
    const TextTable& table = report.animals;
    // Rows per page are the height left below the title, the headings and the footer, divided by
    // the row height, with a minimum of 1. Example: 45 rows at 20 per page take 3 table pages, so
    // the report has 4 pages in all. With no rows there are no table pages.
    const std::size_t perPage = static_cast<std::size_t>(
        std::max<qreal>(1, (page.height() - footer - rowHeight * 2.5) / rowHeight));
    const std::size_t tablePages =
        table.rows.empty() ? 0 : (table.rows.size() + perPage - 1) / perPage;
    const std::size_t pages = 1 + tablePages;
    const auto pageNumber = [&](std::size_t number) {
        painter.drawText(QRectF(0, page.height() - line * 1.2, page.width(), line * 1.2),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Página %1 de %2").arg(number).arg(pages));
    };
    pageNumber(1);
    // The widths are computed over all rows, not page by page, so the columns stay in the same
    // place on every page.
    const std::vector<qreal> widths = columnWidths(table, metrics, page.width());
    std::vector<QString> headings;
    for (const TextTable::Column& column : table.columns) {
        headings.push_back(utf8(column.heading));
    }
    for (std::size_t p = 0; p < tablePages; ++p) {
        device.newPage();
        painter.setFont(sized(body, 10, true));
        painter.drawText(QRectF(0, 0, page.width(), rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         utf8(table.title));
        drawRow(painter, table, widths, headings, rowHeight * 1.2, rowHeight);
        painter.setFont(body);
        // The rule sits just under the headings, and the first data row starts at the rule's
        // height.
        qreal y = rowHeight * 2.2;
        painter.drawLine(QPointF(0, y), QPointF(page.width(), y));
        const std::size_t end = std::min(table.rows.size(), (p + 1) * perPage);
        for (std::size_t r = p * perPage; r < end; ++r) {
            std::vector<QString> cells;
            for (const std::string& text : table.rows[r]) {
                cells.push_back(utf8(text));
            }
            drawRow(painter, table, widths, cells, y, rowHeight);
            y += rowHeight;
        }
        pageNumber(p + 2);
    }
}

} // namespace vezu
