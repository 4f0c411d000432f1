/*
 * Holds a report's layout, its data sets and the pages prepared from it. Preparing copies the
 * layout, resolves the copy's fonts and widths, keeps the copy with the prepared pages and builds
 * pages from it, so a run never changes the stored layout. Data sets are found by name among those
 * added, then in the application's list if the layout allows it. The errors gathered during a run
 * decide what prepare returns.
 */
#include "report/report.hpp"

#include <filesystem>
#include <memory>

#include "base/error.hpp"
#include "base/native_path.hpp"
#include "report/alignment.hpp"
#include "report/ascii_case.hpp"
#include "report/layout_file.hpp"
#include "report/page_builder.hpp"
#include "report/report_error.hpp"
#include "report/report_texts.hpp"

namespace vezu {
namespace {

// The run's copy of the layout: fonts inherited from band and page made
// explicit, width-aligned objects stretched.
void resolveForRun(ReportPage& page) {
    // A memo with no font takes its band's font, or the page's font when the band has none.
    const Unit width = page.paper.areaWidth();
    for (Band& band : page.bands) {
        band.width = width;
        const Font& bandFont = band.font ? *band.font : page.font;
        for (ReportObject& object : band.objects) {
            if (auto* memo = std::get_if<MemoView>(&object); memo && !memo->font) {
                memo->font = bandFont;
            }
        }
        alignToWidth(band.objects, width);
    }
    for (ReportObject& object : page.objects) {
        if (auto* memo = std::get_if<MemoView>(&object); memo && !memo->font) {
            memo->font = page.font;
        }
    }
    alignToWidth(page.objects, width);
}

} // namespace

void Report::setLayout(Layout layout) {
    layout_ = std::move(layout);
}

void Report::setVariable(std::string_view name, std::string value) {
    layout_.variables.set(name, std::move(value));
}

void Report::clear() {
    layout_ = Layout{};
    adapters_.clear();
    prepared_.clear();
    errors_.clear();
}

bool Report::loadFromFile(const std::string& path) {
    clear();
    std::error_code ignored;
    // A missing path, a directory or a failed check all return false, with the report already
    // cleared.
    if (!std::filesystem::is_regular_file(nativePath(path), ignored)) {
        return false;
    }
    layout_ = readLayoutFile(path);
    return true;
}

void Report::saveToFile(const std::string& path) const {
    writeLayoutFile(layout_, path);
}

void Report::addDataSet(DBDataset& adapter) {
    adapters_.push_back(&adapter);
}

DBDataset* Report::findDataSet(std::string_view name) const {
    // Names match without regard to case, and the first data set added wins over later ones with
    // the same name.
    for (DBDataset* adapter : adapters_) {
        if (equalsIgnoringCase(adapter->userName(), name)) {
            return adapter;
        }
    }
    if (application_ != nullptr && layout_.options.useGlobalDataSetList) {
        return application_->find(name);
    }
    return nullptr;
}

bool Report::prepare(bool clearLast) {
    errors_.clear();
    if (clearLast) {
        prepared_.clear();
    }
    if (!layout_.page) {
        return true; // an empty report gives no page
    }
    // The run works on a copy, so nothing it writes stays in the layout; the
    // prepared pages keep the copy because they point into it.
    auto run = std::make_shared<Layout>(layout_);
    resolveForRun(*run->page);
    prepared_.keep(run);
    prepareWith(*run);
    // Any recorded error makes this false, but the pages already built are kept.
    return errors_.empty();
}

void Report::prepareWith(const Layout& run) {
    const ReportPage& page = *run.page;
    DBDataset* master = nullptr;
    // Only a master band naming a data set is bound. An unknown name leaves the band unbound, so
    // it repeats rowCount times. A data set that is found but has no table stops the run with an
    // error before any page is built.
    if (const Band* data = page.findBand(BandKind::MasterData); data && !data->dataSet.empty()) {
        master = findDataSet(data->dataSet);
        if (master != nullptr && master->table() == nullptr) {
            errors_.add(formatMessage(kNotConnected, master->userName()));
            return;
        }
        if (master != nullptr) {
            master->first();
        }
    }
    // Field references in memo expressions use the same name lookup as the master band.
    ExpressionContext context{run.variables,
                              [this](std::string_view name) { return findDataSet(name); },
                              formatSettings_, errors_};
    PageBuilder(page, prepared_, context, pageListener_).run(master);
}

std::string Report::errorReport() const {
    return errorReportText(errors_.lines());
}

} // namespace vezu
