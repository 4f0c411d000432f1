#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "pdf/pdf_export_settings.hpp"
#include "report/prepared_pages.hpp"

namespace vezu {

class ReportDialogs;
class UserInteraction;

// The PDF filter: options dialog, save dialog, writing, opening the file.
class PdfExport {
public:
    PdfExport(PdfExportSettings& settings, UserInteraction& ui, ReportDialogs& dialogs)
        : settings_(settings), ui_(ui), dialogs_(dialogs) {}

    // The save dialog's name gets ".pdf" unless it is used as given.
    void setNamesAsGiven(bool asGiven) { namesAsGiven_ = asGiven; }
    // Told the name of each file written whole.
    void setOnWritten(std::function<void(const std::string&)> onWritten) {
        onWritten_ = std::move(onWritten);
    }

    // The whole flow; false when a dialog was cancelled or writing failed.
    // currentPage (from 0) is the page a preview shows.
    bool run(const PreparedPages& pages, std::size_t currentPage = 0);
    // The same without the options dialog, with the settings as they stand.
    bool runQuick(const PreparedPages& pages, std::size_t currentPage = 0);

private:
    bool saveAndWrite(const PreparedPages& pages, std::size_t currentPage);

    PdfExportSettings& settings_;
    UserInteraction& ui_;
    ReportDialogs& dialogs_;
    bool namesAsGiven_ = false;
    std::function<void(const std::string&)> onWritten_;
};

} // namespace vezu
