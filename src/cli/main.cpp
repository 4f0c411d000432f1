// vezu-convert: reads a listing as the program does and writes its exports,
// without a window.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "analysis/script_tables.hpp"
#include "base/command_line.hpp"
#include "base/error.hpp"
#include "base/native_path.hpp"
#include "base/process_locale.hpp"
#include "capture/capture_archive.hpp"
#include "capture/capture_texts.hpp"
#include "capture/headless_capture.hpp"
#include "cli/console.hpp"
#include "cli/convert_options.hpp"
#include "cli/convert_texts.hpp"
#include "cli/exit_status.hpp"
#include "cli/herd_convert.hpp"
#include "cli/herd_options.hpp"
#include "commands/command_texts.hpp"
#include "commands/earlier_comparison.hpp"
#include "commands/non_interactive.hpp"
#include "commands/weighing_commands.hpp"
#include "locale/data_folder.hpp"
#include "locale/locale_settings.hpp"

namespace {

using namespace vezu;

// For KR-10 the count is CDS1's records and lots stays 0; for KR-20 it sums recordCount over lots
// 1 to C(), so three lots of 10, 12 and 8 records print lots=3 and records=30. Each figure goes
// out as one key=value line.
void printSummary(const WeighingStore& store, ListingModel model) {
    std::size_t records = 0;
    std::int32_t lots = 0;
    if (model == ListingModel::Kr10) {
        records = store.CDS1().recordCount();
    } else {
        lots = store.C();
        for (std::int32_t n = 1; n <= store.C(); ++n) {
            records += store.lot(n).recordCount();
        }
    }
    std::cout << "S1=" << store.S1() << "\nS2=" << store.S2() << "\nS3=" << store.S3()
              << "\nS4=" << store.S4() << "\nS5=" << store.S5() << "\nS6=" << store.S6()
              << "\nlots=" << lots << "\nrecords=" << records << "\n";
}

// An error of one of the run's files: the program's text after the file's name.
class FileError : public std::exception {
public:
    // The whole message is built once here, so what() returns a pointer that lives as long as the
    // exception: program name, then the file, then the wrapped error's text.
    FileError(const std::string& file, const std::exception& error)
        : text_(std::string(kProgramName) + ": " + file + ": " + error.what()) {}
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string text_;
};

// Runs one step of the conversion; what it throws names `file`.
template <typename Step> auto concerning(const std::string& file, const Step& step) {
    // A FileError is rethrown unchanged, so nested steps keep the innermost file's name; any other
    // std::exception is wrapped with `file`. The step's return value passes straight through.
    try {
        return step();
    } catch (const FileError&) {
        throw;
    } catch (const std::exception& error) {
        throw FileError(file, error);
    }
}

// "--csv -": the file is written beside the temporary folder, then copied out.
std::string stdoutStandIn() {
    // The process id keeps two runs at the same time from sharing one temporary file; run() copies
    // it to stdout and then removes it.
    return utf8Path(std::filesystem::temp_directory_path() /
                    ("vezu-convert-" + std::to_string(::getpid()) + ".csv"));
}

void copyToStdout(const std::string& file) {
    // Read in binary so the CSV bytes reach stdout unchanged; main made stdout binary before any
    // output.
    std::ifstream in(nativePath(file), std::ios::binary);
    std::cout << in.rdbuf();
    std::cout.flush();
}

// The data folder and its subfolders, made on a fresh account as the
// window's first start makes them.
void makeDataFolders(const std::string& camCon) {
    // A failure to make either folder is reported under the data folder's name.
    concerning(camCon, [&] {
        makeFolders(camCon + kPendriveFolder);
        makeFolders(camCon + kWorkbookFolder);
        return 0;
    });
}

enum class CaptureEnd { Whole, CutShort, CutShortUnread };

// "--capture". When the device went away during the reception, the capture
// file and what the parser made of it are kept, and that is said on stderr,
// with the parser's error when it failed on the cut-off listing.
CaptureEnd capture(WeighingCommands& commands, const ConvertOptions& options) {
    // Only called when capturePort is set, which run() checks first.
    const std::string& port = *options.capturePort;
    // The data folders are needed when the capture is archived into Pesagens, or when no capture
    // file is named.
    if (options.archive || !options.captureFile) {
        makeDataFolders(commands.CamCon);
    }
    RealTimeCapture capture(options.waitSeconds);
    Capture& machine = capture.machine();
    // With archiving, the errors reported through this callback are printed on stderr and the
    // capture goes on.
    if (options.archive) {
        machine.setArchiveFolder(commands.CamCon + kPendriveFolder);
        machine.setErrorReport([](const std::exception& error) {
            std::cerr << kProgramName << ": " << error.what() << "\n";
        });
    }
    // A failure with the device still present is rethrown; if the device was lost, the parser's
    // error is printed and the run ends as CutShortUnread, with nothing exported.
    try {
        concerning(port, [&] {
            return commands.ConectarExecute(machine, port, options.captureFile.value_or(""));
        });
    } catch (const FileError& error) {
        if (!machine.lastOutcome().deviceLost) {
            throw;
        }
        std::cerr << error.what() << "\n";
        return CaptureEnd::CutShortUnread;
    }
    // A normal return with deviceLost set means the cut-off listing was parsed: its data stay
    // loaded, the exports still run, and the exit status becomes kExitDeviceGone.
    if (!machine.lastOutcome().deviceLost) {
        return CaptureEnd::Whole;
    }
    std::cerr << kProgramName << ": " << port << ": " << kDeviceDisconnected << "\n";
    return CaptureEnd::CutShort;
}

// False when the --compare listing holds no weighing for the model it was
// read as: that is said on stderr instead of a table of empty columns.
bool printTables(const ConvertOptions& options, const WeighingStore& store,
                 const FormatSettings& fs) {
    const ListingModel model = options.model;
    if (options.stats) {
        std::cout << statsTable(store, model);
    }
    if (options.classWidth) {
        std::cout << classesTable(store, model, *options.classWidth);
    }
    bool compared = true;
    if (options.compare) {
        // The earlier listing is read with --compare-model when given, else with the loaded
        // listing's model.
        const ListingModel earlierModel = options.compareModel ? *options.compareModel : model;
        // NoEarlierWeighing is caught inside the step, printed under the compared file's name, and
        // turned into null, so the run goes on without a comparison table; any other error still
        // leaves through concerning as a FileError.
        const auto earlier = concerning(*options.compare, [&]() -> std::unique_ptr<WeighingStore> {
            try {
                return readComparedListing(*options.compare, earlierModel, fs);
            } catch (const NoEarlierWeighing& nothing) {
                std::cerr << FileError(*options.compare, nothing).what() << "\n";
                return nullptr;
            }
        });
        compared = earlier != nullptr;
        if (compared) {
            std::cout << compareTable(store, model, *earlier, earlierModel);
        }
    }
    // Flushed so the tables are written before the exports begin.
    std::cout.flush();
    return compared;
}

int run(const ConvertOptions& options) {
    WeighingStore store;
    NonInteractiveInteraction ui;
    NonInteractiveReportDialogs dialogs;
    ListingView quiet;
    // The commands run with non-interactive interaction and dialogs; the answers they give come
    // from the fields set on ui, such as listing and saveNames.
    WeighingCommands commands(store, ui, dialogs, quiet);
    commands.setFormatSettings(formatSettingsForLocale(options.locale));
    // Export paths are then used exactly as given, with no .csv or .xlsx extension forced on them.
    commands.setNamesAsGiven(true);
    commands.setLayoutFile(options.layout);
    // Modelo is 0 for KR-10 and 1 for KR-20, the values the export commands test.
    commands.Modelo = options.model == ListingModel::Kr10 ? 0 : 1;
    commands.CamCon = dataFolder();

    // PendriveExecute takes no path: the listing it reads is set on ui beforehand.
    ui.listing = options.listing;
    bool deviceGone = false;
    if (options.capturePort) {
        const CaptureEnd end = capture(commands, options);
        if (end == CaptureEnd::CutShortUnread) {
            return kExitDeviceGone;
        }
        deviceGone = end == CaptureEnd::CutShort;
    } else {
        concerning(options.listing, [&] { return commands.PendriveExecute(); });
    }
    if (options.summary) {
        printSummary(store, options.model);
    }
    const bool compared = printTables(options, store, commands.formatSettings());

    // Collects the options whose export found no loaded weighing, for the single message below.
    std::vector<std::string> nothing;
    const bool csvToStdout = options.csv == "-";
    const auto exportTo = [&](const std::optional<std::string>& file, const char* filter,
                              const char* option, const auto& command) {
        if (!file) {
            return;
        }
        // Each export answers only its own save dialog, which is told apart by its filter.
        ui.saveNames = {{filter, *file}};
        // With --csv -, an error names "-" rather than the temporary file's path.
        const bool standIn = csvToStdout && std::string_view(option) == "--csv";
        if (concerning(standIn ? "-" : *file, command) == CommandResult::NothingToExport) {
            nothing.push_back(option);
        }
    };
    const auto csvFile = csvToStdout ? std::optional(stdoutStandIn()) : options.csv;
    exportTo(csvFile, kCsvFilter, "--csv", [&] { return commands.ExportcvsExecute(); });
    // When nothing was exported no temporary file exists, so nothing is copied to stdout.
    if (csvToStdout && std::filesystem::exists(nativePath(*csvFile))) {
        copyToStdout(*csvFile);
        std::filesystem::remove(nativePath(*csvFile));
    }
    exportTo(options.xlsx, kWorkbookFilter, "--xlsx", [&] { return commands.ExpotExcelExecute(); });
    // Checked before the PDF export: with three lots, --lot 4 throws "There is no lot 4 (lots 1 to
    // 3)". PDFExecute takes the lot zero-based, hence options.lot - 1.
    if (options.pdf && options.model == ListingModel::Kr20 && store.hasKr20Data() &&
        options.lot > store.C()) {
        throw Error("There is no lot " + std::to_string(options.lot) + " (lots 1 to " +
                    std::to_string(store.C()) + ")");
    }
    exportTo(options.pdf, kPdfFilter, "--pdf",
             [&] { return commands.PDFExecute(options.lot - 1); });
    if (!nothing.empty()) {
        std::string line = std::string(kProgramName) + ": nothing to export for";
        for (const std::string& option : nothing) {
            line += " " + option;
        }
        std::cerr << line << ": no weighing is loaded\n";
        // A lost device outranks nothing-to-export in the exit status.
        return deviceGone ? kExitDeviceGone : kExitNothingToExport;
    }
    if (deviceGone) {
        return kExitDeviceGone;
    }
    // A --compare listing without weighings also ends as kExitNothingToExport, though its tables
    // and exports were written.
    return compared ? kExitDone : kExitNothingToExport;
}

} // namespace

int main(int argc, char** argv) {
    // As the window: whatever the system's locale, the figures are the same.
    vezu::takeSystemLocale();
    // Done before any output, so bytes copied to stdout on Windows keep their line ends.
    makeStdoutBinary();

    const std::vector<std::string> arguments = commandLineArguments(argc, argv);
    // Herd runs have their own parser and runner and never reach parseConvertOptions.
    if (isHerdRun(arguments)) {
        return runHerdConvert(arguments);
    }
    ConvertOptions options;
    try {
        options = parseConvertOptions(arguments);
    } catch (const std::exception& error) {
        // A parse error's text already holds what the user sees; it ends as a usage error.
        std::cerr << error.what() << "\n";
        return kExitUsage;
    }
    if (options.help) {
        // Help shows both usages, the converter's and the herd's, before the longer help text.
        std::cout << kConvertUsage << "\n" << kHerdUsage << "\n\n" << kConvertHelp << "\n";
        return kExitDone;
    }
    if (options.version) {
        std::cout << kConvertVersion << "\n";
        return kExitDone;
    }
    try {
        return run(options);
    } catch (const FileError& error) {
        std::cerr << error.what() << "\n";
    } catch (const std::exception& error) {
        std::cerr << kProgramName << ": " << error.what() << "\n";
    }
    return kExitError;
}
