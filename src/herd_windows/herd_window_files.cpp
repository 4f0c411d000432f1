// The herd window's files: the animals list as CSV, the growth chart
// printed or saved as PNG and PDF, as the statistics window does.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "base/error.hpp"
#include "commands/error_report.hpp"
#include "commands/table_files.hpp"
#include "commands/user_interaction.hpp"
#include "herd_windows/herd_window.hpp"
#include "widgets/drawing_files.hpp"
#include "widgets/shown_table.hpp"

namespace vezu {
namespace {

// QPainter::font returns a copy, so the copy is changed and set back. Only the point size changes;
// the family and style stay.
void useFontSize(QPainter& painter, int points) {
    QFont font = painter.font();
    font.setPointSize(points);
    painter.setFont(font);
}

} // namespace

// This puts the real dialog into chooseSaveFile. A test can assign its own function to it
// afterwards.
void HerdWindow::installSaveDialog() {
    chooseSaveFile = [this](const QString& name, const QString& filter) -> std::optional<QString> {
        // With folder "/d" and name "Rebanho.csv", the dialog starts at "/d/Rebanho.csv". Without
        // a folder, it starts at the bare name.
        const QString start = saveFolder_.isEmpty() ? name : QDir(saveFolder_).filePath(name);
        QFileDialog dialog(this, QString(), start, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QFileInfo(name).suffix());
        // A cancelled dialog or an empty selection gives nullopt, and saveWith then writes
        // nothing.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return dialog.selectedFiles().constFirst();
    };
}

TextTable HerdWindow::animalsTable() const {
    // The predicate is true for every column except the first.
    return shownTable(*animals_, "Rebanho", [](int column) { return column > 0; });
}

void HerdWindow::saveAnimalsCsv(const QString& path) const {
    saveTableCsv(animalsTable(), path.toStdString());
}

void HerdWindow::saveChartPng(const QString& path) const {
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
    // The paint rectangle is measured in device pixels at the printer's resolution. The chart
    // takes the top 70 % of it: a page 3000 pixels tall gives a chart 2100 tall.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    paintGrowthChart(painter, QRectF(0, 0, page.width(), page.height() * 0.7), chart_->weighings(),
                     chart_->targetGmd(), chart_->title(), separator());
}

void HerdWindow::saveWith(const QString& name, const QString& filter,
                          const std::function<void(const QString&)>& write) {
    const auto chosen = chooseSaveFile(name, filter);
    if (!chosen) {
        return;
    }
    // Only Error is caught and shown in this window's own box with a full stop added. Any other
    // exception goes on to the caller.
    try {
        write(*chosen);
    } catch (const Error& e) {
        ui_.showError(withFullStop(e.what()));
    }
}

} // namespace vezu
