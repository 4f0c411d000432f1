#include "herd_windows/herd_period_report.hpp"

#include <algorithm>

#include <QPainter>

namespace vezu {
namespace {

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
    const qreal pad = height * 0.25;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const Qt::Alignment align =
            (table.columns[c].alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        painter.drawText(QRectF(x + pad, top, widths[c] - 2 * pad, height), align, cells[c]);
        x += widths[c];
    }
}

// A run of one table's rows on one page, under the table's title and
// headings.
struct Piece {
    std::size_t table = 0;
    std::size_t first = 0;
    std::size_t end = 0;
};

// The tables' rows page by page in `room` of height, one after another.
std::vector<std::vector<Piece>> layTables(const std::vector<TextTable>& tables, qreal room,
                                          qreal rowHeight) {
    const qreal head = rowHeight * 2.2; // title, headings, rule
    std::vector<std::vector<Piece>> pages;
    qreal used = 0;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const std::size_t rows = tables[t].rows.size();
        for (std::size_t row = 0; row < rows;) {
            if (pages.empty() || (used > 0 && used + head + rowHeight > room)) {
                pages.emplace_back();
                used = 0;
            }
            const auto fit = std::max<std::size_t>(
                1, static_cast<std::size_t>((room - used - head) / rowHeight));
            const std::size_t end = std::min(rows, row + fit);
            pages.back().push_back({t, row, end});
            used += head + static_cast<qreal>(end - row) * rowHeight + rowHeight;
            row = end;
        }
    }
    return pages;
}

} // namespace

void paintPeriodReport(QPagedPaintDevice& device, const PeriodReport& report) {
    QPainter painter(&device);
    const QFont body = sized(painter.font(), 10);
    const QRectF page(0, 0, device.width(), device.height());
    painter.setFont(body);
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
    const qreal chartHeight = (page.height() - top - footer - line) / 2;
    paintClassChart(painter, QRectF(0, top + line * 0.5, page.width(), chartHeight),
                    report.histogram);
    paintClassChart(painter, QRectF(0, top + line * 0.5 + chartHeight, page.width(), chartHeight),
                    report.weights);

    // The tables from the second page; the first page's number is 1.
    const std::vector<std::vector<Piece>> tablePages =
        layTables(report.tables, page.height() - footer, rowHeight);
    const std::size_t pages = 1 + tablePages.size();
    const auto pageNumber = [&](std::size_t number) {
        painter.drawText(QRectF(0, page.height() - line * 1.2, page.width(), line * 1.2),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Página %1 de %2").arg(number).arg(pages));
    };
    pageNumber(1);
    std::vector<std::vector<qreal>> widths;
    for (const TextTable& table : report.tables) {
        widths.push_back(columnWidths(table, metrics, page.width()));
    }
    for (std::size_t p = 0; p < tablePages.size(); ++p) {
        device.newPage();
        qreal y = 0;
        for (const Piece& piece : tablePages[p]) {
            const TextTable& table = report.tables[piece.table];
            std::vector<QString> headings;
            for (const TextTable::Column& column : table.columns) {
                headings.push_back(utf8(column.heading));
            }
            painter.setFont(sized(body, 10, true));
            painter.drawText(QRectF(0, y, page.width(), rowHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, utf8(table.title));
            drawRow(painter, table, widths[piece.table], headings, y + rowHeight * 1.2, rowHeight);
            painter.setFont(body);
            y += rowHeight * 2.2;
            painter.drawLine(QPointF(0, y), QPointF(page.width(), y));
            for (std::size_t r = piece.first; r < piece.end; ++r) {
                std::vector<QString> cells;
                for (const std::string& text : table.rows[r]) {
                    cells.push_back(utf8(text));
                }
                drawRow(painter, table, widths[piece.table], cells, y, rowHeight);
                y += rowHeight;
            }
            y += rowHeight;
        }
        pageNumber(p + 2);
    }
}

} // namespace vezu
