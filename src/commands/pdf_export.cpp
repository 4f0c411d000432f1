/*
 * Exports prepared pages to PDF. run first lets the user edit the shared settings in place, which
 * keeps the edits for later exports. run and runQuick then share saveAndWrite, which checks the
 * pages, asks for a file name, writes the file, notifies the listener and may open the file.
 */
#include "commands/pdf_export.hpp"

#include "base/error.hpp"
#include "commands/command_texts.hpp"
#include "commands/file_names.hpp"
#include "commands/report_dialogs.hpp"
#include "commands/user_interaction.hpp"
#include "pdf/pdf_writer.hpp"

namespace vezu {

bool PdfExport::run(const PreparedPages& pages, std::size_t currentPage) {
    if (!dialogs_.editPdfOptions(settings_)) {
        return false;
    }
    return saveAndWrite(pages, currentPage);
}

bool PdfExport::runQuick(const PreparedPages& pages, std::size_t currentPage) {
    return saveAndWrite(pages, currentPage);
}

bool PdfExport::saveAndWrite(const PreparedPages& pages, std::size_t currentPage) {
    // Nothing to write is said before the user picks a name for it.
    try {
        // Only the check matters here; the pages it returns are discarded.
        pagesToWrite(pages, settings_, currentPage);
    } catch (const Error& error) {
        dialogs_.showReportError(error.what());
        return false;
    }
    const auto chosen = ui_.saveFile(settings_.fileName, kPdfFilter);
    if (!chosen) {
        return false;
    }
    // Unless names are used as given, ".pdf" is added to the chosen name.
    const std::string path = namesAsGiven_ ? *chosen : withExtension(*chosen, ".pdf");
    try {
        writePdf(pages, settings_, currentPage, path);
    } catch (const Error& error) {
        dialogs_.showReportError(error.what());
        return false;
    }
    // Reached only after the file was written without error.
    if (onWritten_) {
        onWritten_(path);
    }
    if (settings_.openAfterExport) {
        ui_.shellOpen(path);
    }
    return true;
}

} // namespace vezu
