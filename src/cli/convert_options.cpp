/*
 * Parses vezu-convert's command line into ConvertOptions with getopt_long. parseConvertOptions
 * builds a null-terminated argv with the program name first and hands each option to setOption,
 * which checks its value and stores it. It then takes the positional listing and checks the
 * combinations of options. Every problem ends in usageError, which throws Error with the program
 * name, the problem and the usage text.
 */
#include "cli/convert_options.hpp"

#include <algorithm>
#include <getopt.h>
#include <iterator>

#include "base/conversions.hpp"
#include "base/error.hpp"
#include "cli/known_locale.hpp"

namespace vezu {
namespace {

[[noreturn]] void usageError(const std::string& problem) {
    throw Error(std::string(kProgramName) + ": " + problem + "\n" + kConvertUsage);
}

enum OptionId : int {
    // Starting at 256 keeps the long options' ids clear of any character getopt_long can return,
    // such as 'h' or '?'.
    kModel = 256,
    kLocale,
    kSummary,
    kCsv,
    kXlsx,
    kPdf,
    kLot,
    kLayout,
    kCapture,
    kWait,
    kCaptureFile,
    kNoArchive,
    kVersion,
    kStats,
    kClasses,
    kCompare,
    kCompareModel,
};

// The all-null entry ends the table; val is what getopt_long returns when it meets each name.
const option kOptions[] = {
    {"model", required_argument, nullptr, kModel},
    {"locale", required_argument, nullptr, kLocale},
    {"summary", no_argument, nullptr, kSummary},
    {"csv", required_argument, nullptr, kCsv},
    {"xlsx", required_argument, nullptr, kXlsx},
    {"pdf", required_argument, nullptr, kPdf},
    {"lot", required_argument, nullptr, kLot},
    {"layout", required_argument, nullptr, kLayout},
    {"capture", required_argument, nullptr, kCapture},
    {"wait", required_argument, nullptr, kWait},
    {"capture-file", required_argument, nullptr, kCaptureFile},
    {"no-archive", no_argument, nullptr, kNoArchive},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {"stats", no_argument, nullptr, kStats},
    {"classes", required_argument, nullptr, kClasses},
    {"compare", required_argument, nullptr, kCompare},
    {"compare-model", required_argument, nullptr, kCompareModel},
    {nullptr, 0, nullptr, 0},
};

// What getopt_long refused: a value option without its value, or a word it
// does not know.
[[noreturn]] void refused(const std::string& given) {
    // "--lot=x" keeps just "--lot"; a word without "=" is kept whole.
    const std::string name = given.substr(0, given.find('='));
    const bool needsValue =
        std::any_of(std::begin(kOptions), std::end(kOptions), [](const option& o) {
            // A value option whose val matches optopt was refused for its missing value; the
            // terminator is skipped by the name check.
            return o.name != nullptr && o.has_arg == required_argument && o.val == optopt;
        });
    usageError(needsValue ? name + " needs a value" : "unknown option " + name);
}

// --model and --compare-model both go through modelNamed, so they accept the same words.
ListingModel knownModel(const std::string& value) {
    const auto model = modelNamed(value);
    if (!model) {
        usageError("unknown model '" + value + "'");
    }
    return *model;
}

// Options are applied in command-line order, so a repeated option keeps its last value.
void setOption(ConvertOptions& options, int id, const std::string& value) {
    switch (id) {
    case kModel:
        options.model = knownModel(value);
        break;
    case kLocale:
        if (!isKnownLocale(value)) {
            usageError("unknown locale '" + value + "'");
        }
        options.locale = value;
        break;
    case kSummary:
        options.summary = true;
        break;
    case kCsv:
        options.csv = value;
        break;
    case kXlsx:
        options.xlsx = value;
        break;
    case kPdf:
        options.pdf = value;
        break;
    case kLot: {
        const auto lot = tryStrToInt(value);
        // tryStrToInt gives none for a word that is not a number; 0 and negative numbers are
        // refused as well.
        if (!lot || *lot < 1) {
            usageError("--lot needs a lot number from 1");
        }
        options.lot = *lot;
        break;
    }
    case kLayout:
        options.layout = value;
        break;
    case kCapture:
        // "--capture=" with nothing after it arrives here as an empty value.
        if (value.empty()) {
            usageError("--capture needs a port name");
        }
        options.capturePort = value;
        break;
    case kWait: {
        // A waiting time of 0 or less would never end a capture.
        const auto seconds = tryStrToInt(value);
        if (!seconds || *seconds <= 0) {
            usageError("--wait needs a number of seconds above 0");
        }
        options.waitSeconds = *seconds;
        break;
    }
    case kCaptureFile:
        options.captureFile = value;
        break;
    case kNoArchive:
        options.archive = false;
        break;
    case kStats:
        options.stats = true;
        break;
    case kClasses: {
        const auto width = tryStrToInt(value);
        if (!width || *width < 1) {
            usageError("--classes needs a class width in kg from 1");
        }
        options.classWidth = *width;
        break;
    }
    case kCompare:
        options.compare = value;
        break;
    case kCompareModel:
        options.compareModel = knownModel(value);
        break;
    case 'h':
        options.help = true;
        break;
    case kVersion:
        options.version = true;
        break;
    default:
        break;
    }
}

} // namespace

// Names are matched exactly: "KR10" gives none.
std::optional<ListingModel> modelNamed(std::string_view value) {
    if (value == "kr10") {
        return ListingModel::Kr10;
    }
    if (value == "kr20") {
        return ListingModel::Kr20;
    }
    return std::nullopt;
}

ConvertOptions parseConvertOptions(const std::vector<std::string>& arguments) {
    // getopt_long takes argv[0] as the program name, so the user's arguments start at index 1.
    std::vector<std::string> words{std::string(kProgramName)};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        // getopt_long may reorder these pointers to move non-options to the end; the strings
        // themselves stay in words.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    ConvertOptions options;
    bool modelGiven = false;
    // Zero keeps getopt_long from printing its own message; refused builds the program's own one
    // instead.
    opterr = 0;
    optind = 0; // also resets getopt's own state between calls
    // argc leaves out the trailing null pointer.
    const int argc = static_cast<int>(argv.size() - 1);
    for (int id; (id = getopt_long(argc, argv.data(), "h", kOptions, nullptr)) != -1;) {
        if (id == '?') {
            // For a long option, optind has already moved past the refused word, which is
            // therefore at optind - 1.
            refused(argv[static_cast<std::size_t>(optind - 1)]);
        }
        // Options without a value leave optarg null, which is passed on as an empty string.
        setOption(options, id, optarg != nullptr ? optarg : "");
        // The model's default of Kr10 does not count: --model has to appear on the line.
        modelGiven = modelGiven || id == kModel;
    }
    // With help or version every later check is skipped, so "--help" alone needs no model or
    // listing.
    if (options.help || options.version) {
        return options;
    }
    // After parsing, the non-option words sit from optind onward; a second one is refused.
    for (int i = optind; i < argc; ++i) {
        if (!options.listing.empty()) {
            usageError("more than one listing given");
        }
        options.listing = argv[static_cast<std::size_t>(i)];
    }
    if (!modelGiven) {
        usageError("--model is required");
    }
    // A capture replaces the listing as the input, so the two cannot be given together.
    if (options.capturePort && !options.listing.empty()) {
        usageError("a listing and --capture exclude each other");
    }
    if (options.compareModel && !options.compare) {
        usageError("--compare-model needs --compare");
    }
    // With neither a capture port nor a listing there is nothing to read.
    if (!options.capturePort && options.listing.empty()) {
        usageError("no listing given");
    }
    // The CSV is Windows-1252, the tables UTF-8: one stream cannot hold both.
    if (options.csv == "-") {
        // Each pair holds whether an output that also prints on stdout was asked for, and its
        // option name; the first one given is reported.
        for (const auto& [given, name] :
             {std::pair{options.summary, "--summary"}, std::pair{options.stats, "--stats"},
              std::pair{options.classWidth.has_value(), "--classes"},
              std::pair{options.compare.has_value(), "--compare"}}) {
            if (given) {
                // For example, "--csv - --stats" gives "--csv - and --stats both print on stdout".
                usageError(std::string("--csv - and ") + name + " both print on stdout");
            }
        }
    }
    return options;
}

} // namespace vezu
