/*
 * Qt versions of the report dialogs, each a modal window on parent_ that returns once the user
 * closes it.
 */
#include "report_windows/qt_report_dialogs.hpp"

#include "report_windows/message_box.hpp"
#include "report_windows/pdf_export_dialog.hpp"
#include "report_windows/report_preview.hpp"

namespace vezu {

bool QtReportDialogs::editPdfOptions(PdfExportSettings& settings) {
    PdfExportDialog dialog(settings, parent_);
    // On cancel the caller's settings stay untouched; only an accepted dialog writes them back.
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    settings = dialog.settings();
    return true;
}

void QtReportDialogs::showReportError(const std::string& text) {
    showMessageBox(parent_, QMessageBox::Critical, QStringLiteral("Error"),
                   QString::fromStdString(text), QMessageBox::Ok, QMessageBox::NoButton);
}

void QtReportDialogs::showPreview(Report& report, PdfExport& pdfExport) {
    ReportPreview preview(report, pdfExport, *this, parent_);
    preview.exec();
}

} // namespace vezu
