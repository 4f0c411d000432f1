// The herd window's files: the animals list as CSV, the growth chart
// printed or saved as PNG and PDF, as the statistics window does.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>

#include "app/drawing_files.hpp"
#include "app/herd_window.hpp"
#include "base/error.hpp"
#include "commands/error_report.hpp"
#include "commands/table_files.hpp"
#include "commands/user_interaction.hpp"

namespace vezu {
namespace {

// Copies the painter's current font and changes only its point size, so the family and weight
// already set are kept.
void useFontSize(QPainter& painter, int points) {
    QFont font = painter.font();
    font.setPointSize(points);
    painter.setFont(font);
}

} // namespace

// The default chooseSaveFile. The dialog starts at name inside saveFolder_ when a folder was set,
// otherwise at name alone.
void HerdWindow::installSaveDialog() {
    chooseSaveFile = [this](const QString& name, const QString& filter) -> std::optional<QString> {
        const QString start = saveFolder_.isEmpty() ? name : QDir(saveFolder_).filePath(name);
        QFileDialog dialog(this, QString(), start, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The suffix comes from the proposed name: for "rebanho.csv" it is "csv", so a typed
        // "lote" is saved as "lote.csv".
        dialog.setDefaultSuffix(QFileInfo(name).suffix());
        // Cancel, or no file selected, gives nullopt, which saveWith takes as nothing to write.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return dialog.selectedFiles().constFirst();
    };
}

// Builds the table from the grid as it stands: header texts become the columns, hidden rows are
// skipped so the file holds only the rows shown, and a cell without an item is written as an empty
// string.
TextTable HerdWindow::animalsTable() const {
    TextTable table;
    table.title = "Rebanho";
    for (int column = 0; column < animals_->columnCount(); ++column) {
        table.columns.push_back(
            {animals_->horizontalHeaderItem(column)->text().toStdString(), column > 0, 1});
    }
    for (int row = 0; row < animals_->rowCount(); ++row) {
        if (animals_->isRowHidden(row)) {
            continue;
        }
        std::vector<std::string> cells;
        for (int column = 0; column < animals_->columnCount(); ++column) {
            const QTableWidgetItem* item = animals_->item(row, column);
            cells.push_back(item != nullptr ? item->text().toStdString() : std::string());
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

void HerdWindow::saveAnimalsCsv(const QString& path) const {
    saveTableCsv(animalsTable(), path.toStdString());
}

void HerdWindow::saveChartPng(const QString& path) const {
    // PNG and PDF use the same paintGrowthChart call on the chart view's current weighings, target
    // and title, so each file matches the chart on screen.
    saveDrawingPng(path, [this](QPainter& painter, const QRectF& area) {
        paintGrowthChart(painter, area, chart_->weighings(), chart_->targetGmd(), chart_->title(),
                         separator());
    });
}

void HerdWindow::saveChartPdf(const QString& path) const {
    saveDrawingPdf(path, chart_->title(), [this](QPainter& painter, const QRectF& area) {
        paintGrowthChart(painter, area, chart_->weighings(), chart_->targetGmd(), chart_->title(),
                         separator());
    });
}

void HerdWindow::printChart(QPrinter& printer) const {
    QPainter painter(&printer);
    useFontSize(painter, 10);
    // The printable area in device pixels at the printer's resolution; the chart takes its full
    // width and 70% of its height, so an area 4800 pixels tall gives a chart 3360 pixels tall.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    paintGrowthChart(painter, QRectF(0, 0, page.width(), page.height() * 0.7), chart_->weighings(),
                     chart_->targetGmd(), chart_->title(), separator());
}

// Asks for a file first and writes only if one was chosen. Only a thrown Error is caught; it is
// shown in the window's own box with a full stop added, while any other exception passes on to the
// caller.
void HerdWindow::saveWith(const QString& name, const QString& filter,
                          const std::function<void(const QString&)>& write) {
    const auto chosen = chooseSaveFile(name, filter);
    if (!chosen) {
        return;
    }
    try {
        write(*chosen);
    } catch (const Error& e) {
        ui_.showError(withFullStop(e.what()));
    }
}

} // namespace vezu
