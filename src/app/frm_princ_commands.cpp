// The command handlers of the main window: thin adapters over the command layer.
#include <QCoreApplication>
#include <QDir>

#include "app/frm_config.hpp"
#include "app/frm_princ.hpp"
#include "app/frm_sobre.hpp"
#include "app/help_file.hpp"
#include "app/help_window.hpp"
#include "app/parse_observer.hpp"
#include "app/texts.hpp"
#include "commands/user_interaction.hpp"

namespace vezu {

void FrmPrinc::PendriveExecute() {
    commands_.PendriveExecute();
}

void FrmPrinc::removePages() {
    pages_.removeAll();
    finder_.forgetPlace();
}

void FrmPrinc::setPagesAside() {
    pages_.setAside();
    setAsideOrigin_ = shownOrigin_;
}

void FrmPrinc::dropPagesSetAside() {
    pages_.dropSetAside();
}

void FrmPrinc::restorePagesSetAside() {
    pages_.restoreSetAside();
    shownOrigin_ = setAsideOrigin_;
}

void FrmPrinc::parse(const std::function<void(ListingObserver&)>& run) {
    ParseObserver observer(*ProgressBar1, pages_, store_, ui_, [this] { return closeRequested_; });
    parsing_ = true;
    showStatus({});
    finder_.forgetPlace();
    // A capture goes into the herd under its archived copy's name; one the
    // indicator broke off is kept marked until the whole listing arrives.
    shownOrigin_ = {};
    if (capture_.session() != nullptr) {
        shownOrigin_ = {HerdSource::Capture, capture_.lastOutcome().archivedFile,
                        capture_.lastOutcome().deviceLost};
    }
    try {
        run(observer);
    } catch (...) {
        finishParse();
        if (closeRequested_) {
            close();
        }
        throw;
    }
    finishParse();
    rememberListing(shownOrigin_.source == HerdSource::Capture ? shownOrigin_.archivedCapture
                                                               : Caminho);
    addLoadedListingToHerd();
}

void FrmPrinc::finishParse() {
    parsing_ = false;
}

void FrmPrinc::fileWritten(const std::string& path) {
    showStatus(QString::fromUtf8(kFileWritten)
                   .arg(QDir::toNativeSeparators(QString::fromStdString(path))));
}

// A long name is cut in its middle; the whole text shows on hovering.
void FrmPrinc::showStatus(const QString& text) {
    StatusLine->setText(
        StatusLine->fontMetrics().elidedText(text, Qt::ElideMiddle, StatusLine->width()));
    StatusLine->setToolTip(text);
}

// Each export starts with a blank status line: what it says afterwards is
// about this one's file.
void FrmPrinc::ExportcvsExecute() {
    showStatus({});
    commands_.ExportcvsExecute();
}

void FrmPrinc::ExpotExcelExecute() {
    showStatus({});
    commands_.ExpotExcelExecute();
}

// The report of the KR-10 listing, or of the KR-20 lot whose page is shown.
void FrmPrinc::PDFExecute() {
    showStatus({});
    commands_.PDFExecute(PageControl1->currentIndex());
}

void FrmPrinc::ImprimirExecute() {
    showStatus({});
    commands_.ImprimirExecute(PageControl1->currentIndex());
}

// The help page ships with the program; a missing one is not reported.
void FrmPrinc::HelpExecute() {
    const QString help = findHelpFile(QCoreApplication::applicationDirPath());
    if (!help.isEmpty()) {
        openHelp(help, *this);
    }
}

// The page of the lot it went back to comes up, the animal current there.
void FrmPrinc::DesfazerExclusaoExecute() {
    const Table* table = deleted_.restoreLast();
    const std::vector<Table*> tables = store_.listingTables();
    const auto found = std::find(tables.begin(), tables.end(), table);
    if (table != nullptr && found != tables.end()) {
        PageControl1->setCurrentIndex(static_cast<int>(found - tables.begin()));
    }
}

void FrmPrinc::SobreExecute() {
    if (sobre_ != nullptr) {
        sobre_->exec();
    }
}

void FrmPrinc::ConfigExecute() {
    if (config_ != nullptr) {
        config_->exec();
    }
}

void FrmPrinc::FecharExecute() {
    close();
}

} // namespace vezu
