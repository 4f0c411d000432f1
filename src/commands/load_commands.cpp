// Loading: the discard question and step, the file checks, the parsers.
#include "capture/capture_texts.hpp"
#include "commands/command_texts.hpp"
#include "commands/report_dialogs.hpp"
#include "commands/user_interaction.hpp"
#include "commands/weighing_commands.hpp"
#include "export/short_date.hpp"
#include "import/kr10_parser.hpp"
#include "import/kr20_parser.hpp"
#include "import/listing_file.hpp"

namespace vezu {

WeighingCommands::WeighingCommands(WeighingStore& store, UserInteraction& ui,
                                   ReportDialogs& dialogs, ListingView& view)
    : store_(store), ui_(ui), dialogs_(dialogs), view_(view),
      pdfExport_(reports_.frxPDFExport1, ui, dialogs), today_(localToday) {
    pdfExport_.setOnWritten([this](const std::string& path) { view_.fileWritten(path); });
}

void WeighingCommands::setFormatSettings(const FormatSettings& fs) {
    fs_ = fs;
    reports_.setFormatSettings(fs);
}

void WeighingCommands::setNamesAsGiven(bool asGiven) {
    namesAsGiven_ = asGiven;
    pdfExport_.setNamesAsGiven(asGiven);
}

// One listing is shown at a time, whichever model it came from. Rows of
// either model are only given up after the user's OK; pages that hold no
// record (a listing without rows) go without a question.
bool WeighingCommands::mayReplaceShown() {
    return !(store_.hasKr10Data() || store_.hasKr20Data()) || ui_.ask(kDiscardQuestion);
}

bool WeighingCommands::discardAfter(const char* question) {
    if (store_.hasKr10Data() || store_.hasKr20Data()) {
        if (!ui_.ask(question)) {
            return false;
        }
    }
    view_.removePages();
    store_.discardKr10();
    store_.discardKr20();
    return true;
}

// The listing shown goes only once the new one has been read. A new one
// that fails gives back the rows the question was about, pages, cursors and
// Caminho as they were; pages without rows go as before, and then what the
// failed read built stays, as it always did.
void WeighingCommands::readInPlaceOfShown(const std::string& file,
                                          const std::function<void()>& parser) {
    const std::string shownFile = Caminho;
    view_.setPagesAside();
    // Declared after the pages were set aside: its tables outlive them.
    WeighingStore::SetAside shown = store_.setAside();
    Caminho = file;
    try {
        parser();
    } catch (...) {
        if (shown.holdsRows()) {
            view_.removePages();
            store_.putBack(std::move(shown));
            Caminho = shownFile;
            view_.restorePagesSetAside();
        } else {
            view_.dropPagesSetAside();
        }
        throw;
    }
    view_.dropPagesSetAside();
}

// The loaded data belong to the old model: left on screen, every export of
// the new one would find nothing and end silently.
bool WeighingCommands::prepareModelChange(std::int32_t model) {
    if ((model != 0 && model != 1) || model == Modelo) {
        return true;
    }
    return discardAfter(kModelChangeQuestion);
}

CommandResult WeighingCommands::PendriveExecute() {
    CommandResult result = CommandResult::Cancelled;
    if (Modelo == 0) {
        result = load([this] { Action1Execute(); });
    }
    if (Modelo == 1) {
        result = load([this] { Action2Execute(); });
    }
    return result;
}

// The question comes before the file is chosen, as always; a cancelled
// dialog or a file that is missing or no listing leaves the data shown.
CommandResult WeighingCommands::load(const std::function<void()>& parser) {
    if (!mayReplaceShown()) {
        return CommandResult::Cancelled;
    }
    const auto chosen = ui_.openFile(CamCon + kPendriveFolder, kListingFilter);
    if (!chosen) {
        return CommandResult::Cancelled;
    }
    ensureListingExists(*chosen);
    readInPlaceOfShown(*chosen, parser);
    return CommandResult::Done;
}

// The data shown stay while the port opens and the capture waits: a port
// that does not open, a capture of nothing or a capture that is no listing
// leaves them as they were.
CommandResult WeighingCommands::ConectarExecute(Capture& capture, const std::string& portName,
                                                const std::string& captureFile) {
    if (Modelo != 0 && Modelo != 1) {
        return CommandResult::Cancelled;
    }
    // Nothing to open: the data stay, the user is told where to choose one.
    if (portName.find_first_not_of(" \t") == std::string::npos) {
        ui_.showMessage(std::string(kNoPortConfigured));
        return CommandResult::Cancelled;
    }
    if (!mayReplaceShown()) {
        return CommandResult::Cancelled;
    }
    const bool opened = capture.run(
        portName, captureFile.empty() ? CamCon + std::string(kCaptureFileName) : captureFile,
        [this](const std::string& file) {
            readInPlaceOfShown(file, [this] {
                if (Modelo == 0) {
                    Action1Execute();
                }
                if (Modelo == 1) {
                    Action2Execute();
                }
            });
        });
    if (!opened) {
        ui_.showMessage(cannotOpenPortText(capture.openFailureReason()));
        return CommandResult::Cancelled;
    }
    // The wait dialog's two seconds are easily missed: a wait that ended
    // with nothing is said until the user has read it.
    if (!capture.lastOutcome().received) {
        ui_.showMessage(std::string(kNothingReceived));
        return CommandResult::Cancelled;
    }
    return CommandResult::Done;
}

void WeighingCommands::Action1Execute() {
    view_.parse(
        [this](ListingObserver& observer) { parseKr10Listing(Caminho, store_, fs_, observer); });
}

void WeighingCommands::Action2Execute() {
    view_.parse([this](ListingObserver& observer) {
        parseKr20Listing(Caminho, store_, observer, Kr20Lots::Required);
    });
}

std::string WeighingCommands::todayText() const {
    return shortDateText(today_(), fs_);
}

} // namespace vezu
