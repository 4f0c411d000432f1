/*
 * Turns the command line into SimOptions with getopt_long, reporting every problem as
 * std::invalid_argument, which main prints along with the usage. A program name is put in front of
 * the words, and getopt works on a null-terminated char* array that points into those strings.
 * --help and --version return as soon as they are seen, skipping the listing checks. Numeric
 * values pass through number, and the one word left after the options is the listing.
 */
#include "sim_options.hpp"

#include <algorithm>
#include <charconv>
#include <getopt.h>
#include <iterator>
#include <stdexcept>

namespace vezu::sim {

// Printed by main for --help and after any parsing error.
const char* const kUsage =
    "usage: indicator-sim [--device PATH] [--baud N] [--burst-lines N] [--pause MS]\n"
    "                     [--linger MS] LISTING\n"
    "       indicator-sim --help | --version\n"
    "Plays LISTING to a serial line as a weighing indicator does. Without --device\n"
    "it creates a pseudo-terminal, prints its path and starts once the receiver\n"
    "has put the line in raw mode.\n"
    "  --device PATH      send on this serial device instead\n"
    "  --baud N           pace of the line in bits per second, 0 for no pacing\n"
    "                     (default 9600)\n"
    "  --burst-lines N    send N lines at a time, 0 for the whole listing at once\n"
    "                     (default 0)\n"
    "  --pause MS         silence between bursts in milliseconds (default 500)\n"
    "  --linger MS        how long the line stays open after the last byte\n"
    "                     (default 2000)\n"
    "It ends with status 1 when the receiver takes no byte for 5 seconds. When the\n"
    "receiver closes the line it ends at once: with status 1 before the last byte,\n"
    "with 0 after it.\n";

// VEZU_VERSION must be defined at build time as a string literal, since it is joined to the text
// at compile time.
const char* const kVersion = "indicator-sim (Korbane Vezu) " VEZU_VERSION "\n";

namespace {

// Ids start at 256, so long-only options cannot collide with a short option character such as 'h'.
enum OptionId : int { kDevice = 256, kBaud, kBurstLines, kPause, kLinger, kVersionOption };

// The all-null entry ends the table, as getopt_long requires.
const option kOptions[] = {
    {"device", required_argument, nullptr, kDevice},
    {"baud", required_argument, nullptr, kBaud},
    {"burst-lines", required_argument, nullptr, kBurstLines},
    {"pause", required_argument, nullptr, kPause},
    {"linger", required_argument, nullptr, kLinger},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersionOption},
    {nullptr, 0, nullptr, 0},
};

std::uint32_t number(const std::string& option, const std::string& text) {
    std::uint32_t value = 0;
    // from_chars takes only digits for an unsigned type: no sign, no spaces. A value above the
    // uint32 range gives an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "9600" passes while "12ms", "-1" and "" are refused.
    if (error != std::errc{} || end != text.data() + text.size()) {
        throw std::invalid_argument(option + " needs a whole number, not \"" + text + "\"");
    }
    return value;
}

// What getopt_long refused: a value option at the end, or a word it does not know.
[[noreturn]] void refuse(const std::string& given) {
    // The name is cut at '=', so an unknown "--speed=5" is reported as "--speed".
    const std::string name = given.substr(0, given.find('='));
    // optopt holding the val of a value-taking option is how a value option missing its value
    // shows.
    const bool needsValue =
        std::any_of(std::begin(kOptions), std::end(kOptions), [](const option& o) {
            return o.name != nullptr && o.has_arg == required_argument && o.val == optopt;
        });
    throw std::invalid_argument(needsValue ? name + " needs a value" : "unknown option " + name);
}

} // namespace

SimOptions parseSimOptions(const std::vector<std::string>& arguments) {
    // getopt_long expects argv[0] to be the program's name, and starts scanning after it.
    std::vector<std::string> words{"indicator-sim"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        // argv points into words, which outlive the parse; optarg and the listing are copied into
        // std::string before words goes away.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    SimOptions options;
    // Silences getopt's own messages, so errors surface only through refuse.
    opterr = 0;
    optind = 0; // also resets getopt's own state between calls
    // GNU getopt_long moves the other words to the end, so the listing may come before the
    // options; afterwards optind points at the first of them.
    for (int id; (id = getopt_long(argc, argv.data(), "h", kOptions, nullptr)) != -1;) {
        switch (id) {
        case 'h':
            options.action = SimOptions::Action::help;
            return options;
        case kVersionOption:
            options.action = SimOptions::Action::version;
            return options;
        case kDevice:
            options.device = optarg;
            break;
        case kBaud:
            options.baud = number("--baud", optarg);
            break;
        case kBurstLines:
            options.burstLines = number("--burst-lines", optarg);
            break;
        case kPause:
            options.pause = std::chrono::milliseconds(number("--pause", optarg));
            break;
        case kLinger:
            options.linger = std::chrono::milliseconds(number("--linger", optarg));
            break;
        default:
            // optind has already moved past the offending word, so that word sits one place back.
            // refuse never returns.
            refuse(argv[static_cast<std::size_t>(optind - 1)]);
        }
    }
    // Exactly one word must remain: more than one is refused here, and none at the next check.
    if (optind < argc - 1) {
        throw std::invalid_argument("only one listing can be played");
    }
    if (optind == argc) {
        throw std::invalid_argument("no listing given");
    }
    options.listing = argv[static_cast<std::size_t>(optind)];
    return options;
}

} // namespace vezu::sim
