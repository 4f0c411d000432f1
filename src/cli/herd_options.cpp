/*
 * Turns vezu-convert's herd arguments into HerdOptions. splitArguments first normalises the
 * arguments, which are then walked once. An action flag sets the action, and for actions that take
 * a value, that value is read the same way as any other option's; positional arguments are
 * listings for --herd-add. After the walk the combinations of action and options are checked, and
 * each problem throws through usageError. isHerdRun uses the same splitting to tell whether any
 * herd action is present.
 */
#include "cli/herd_options.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <utility>

#include "base/error.hpp"
#include "cli/convert_options.hpp"
#include "settings/gmd_interval_setting.hpp"

namespace vezu {
namespace {

// Never returns: the thrown Error's text starts with the program name and ends with kHerdUsage.
[[noreturn]] void usageError(const std::string& problem) {
    throw Error(std::string(kProgramName) + ": " + problem + "\nusage:\n" + kHerdUsage);
}

using Action = HerdOptions::Action;

// No animal weighed on a farm scale comes near it: a typing slip.
constexpr double kHeaviestTarget = 10000;

std::optional<Action> actionOf(const std::string& argument) {
    // Matching is exact, so "--herd-add=x" matches only after splitArguments has split it.
    static const std::pair<const char*, Action> kActions[] = {
        {"--herd-add", Action::Add},           {"--herd-animal", Action::Animal},
        {"--herd-report", Action::Report},     {"--herd-send", Action::Send},
        {"--herd-link", Action::Link},         {"--herd-duplicates", Action::Duplicates},
        {"--herd-sessions", Action::Sessions}, {"--herd-remove-session", Action::RemoveSession},
        {"--herd-restore", Action::Restore},   {"--herd-check", Action::Check},
    };
    for (const auto& [name, action] : kActions) {
        if (argument == name) {
            return action;
        }
    }
    return std::nullopt;
}

// "12" gives 12; an empty value, "0", "-3", "12a" and a number beyond the int64 range are usage
// errors.
std::int64_t sessionOption(const std::string& value) {
    std::int64_t id = 0;
    const char* end = value.data() + value.size();
    const auto [at, error] = std::from_chars(value.data(), end, id);
    if (value.empty() || error != std::errc() || at != end || id <= 0) {
        usageError("--herd-remove-session wants a session's number as --herd-sessions lists it, "
                   "not '" +
                   value + "'");
    }
    return id;
}

std::int64_t dayOption(const std::string& option, const std::string& value) {
    // The option name is used only in the error text.
    const auto day = readCommandLineDate(value);
    if (!day) {
        usageError(option + " wants a date as YYYY-MM-DD or DD/MM/YYYY, not '" + value + "'");
    }
    return *day;
}

std::int32_t intervalOption(const std::string& value) {
    std::int32_t days = 0;
    const char* end = value.data() + value.size();
    const auto [at, error] = std::from_chars(value.data(), end, days);
    // Whole days only: "7x", "7.5" or an empty value is refused, as is any count outside
    // isGmdInterval's range.
    if (value.empty() || error != std::errc() || at != end || !isGmdInterval(days)) {
        usageError("--min-interval wants a number of days from " +
                   std::to_string(kShortestGmdInterval) + " to " +
                   std::to_string(kLongestGmdInterval) + ", not '" + value + "'");
    }
    return days;
}

// The exit weight: kg above 0, a decimal point or comma allowed.
double targetOption(const std::string& value) {
    std::string number = value;
    // A comma becomes a point, so "450,5" parses as 450.5; from_chars itself does not follow the
    // locale.
    std::replace(number.begin(), number.end(), ',', '.');
    double kg = 0;
    const char* end = number.data() + number.size();
    const auto [at, error] = std::from_chars(number.data(), end, kg);
    // The range check also refuses NaN, since every comparison with it is false.
    if (number.empty() || error != std::errc() || at != end || !(kg > 0 && kg < kHeaviestTarget)) {
        usageError("--target wants the exit weight in kg, above 0 and below " +
                   std::to_string(static_cast<int>(kHeaviestTarget)) + ", not '" + value + "'");
    }
    return kg;
}

// "--option=value" as two arguments; after "--" every argument is a file.
std::vector<std::string> splitArguments(const std::vector<std::string>& arguments) {
    std::vector<std::string> split;
    bool files = false;
    for (const std::string& argument : arguments) {
        const std::size_t equals = argument.find('=');
        // The "--" marker itself is dropped from the result.
        if (!files && argument == "--") {
            files = true;
        } else if (!files && argument.starts_with("--") && equals != std::string::npos) {
            split.push_back(argument.substr(0, equals));
            split.push_back(argument.substr(equals + 1));
        } else if (files && argument.starts_with("--")) {
            // After "--", a file named "--x" becomes "./--x", so it no longer looks like an
            // option.
            split.push_back("./" + argument);
        } else {
            split.push_back(argument);
        }
    }
    return split;
}

} // namespace

// True when any argument, after splitting, is a herd action flag; "--herd-add" after "--" is a
// file, not an action.
bool isHerdRun(const std::vector<std::string>& arguments) {
    for (const std::string& argument : splitArguments(arguments)) {
        if (actionOf(argument)) {
            return true;
        }
    }
    return false;
}

std::optional<std::int64_t> readCommandLineDate(const std::string& text) {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    char end = 0;
    // The trailing %c matches only when text follows the date, making sscanf return 4, so
    // "2024-03-05" is accepted and "2024-03-05x" refused.
    const bool iso = std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &year, &month, &day, &end) == 3;
    // Otherwise DD/MM/YYYY: "05/03/2024" reads day 5, month 3.
    if (!iso && std::sscanf(text.c_str(), "%2u/%2u/%4d%c", &day, &month, &year, &end) != 3) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    // ok() rejects impossible dates such as 2023-02-29; years below 1000 are refused too.
    if (!date.ok() || year < 1000) {
        return std::nullopt;
    }
    // Days since 1970-01-01: "1970-01-02" gives 1.
    return std::chrono::sys_days{date}.time_since_epoch().count();
}

HerdOptions parseHerdOptions(const std::vector<std::string>& given) {
    const std::vector<std::string> arguments = splitArguments(given);
    HerdOptions options;
    std::optional<Action> action;
    std::optional<std::int64_t> from;
    // from and to stay apart from options until the action is known; their texts are kept for the
    // order error.
    std::optional<std::int64_t> to;
    std::string fromText;
    std::string toText;
    bool yes = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (const auto named = actionOf(argument)) {
            // A second action flag of any kind is a usage error.
            if (action) {
                usageError("one of --herd-add, --herd-animal, --herd-report, --herd-check, "
                           "--herd-link, --herd-duplicates, --herd-sessions, "
                           "--herd-remove-session, --herd-restore and --herd-send at a time");
            }
            action = named;
            if (*action == Action::Link) {
                // --herd-link takes the next two arguments as OLD and NEW, whatever they look
                // like.
                if (i + 2 >= arguments.size()) {
                    usageError("--herd-link wants the OLD and the NEW identification");
                }
                options.oldId = arguments[++i];
                options.newId = arguments[++i];
                continue;
            }
            // Animal, RemoveSession, Restore and Check take a value, so they fall through and the
            // branches below read it under the same flag name.
            if (*action != Action::Animal && *action != Action::RemoveSession &&
                *action != Action::Restore && *action != Action::Check) {
                continue;
            }
        }
        if (argument == "--yes") {
            yes = true;
            continue;
        }
        if (!argument.starts_with("--")) {
            // Positional arguments are listings only once --herd-add has been seen; one before it,
            // or with any other action, is refused.
            if (action != Action::Add) {
                usageError("unexpected argument '" + argument + "'");
            }
            options.listings.push_back(argument);
            continue;
        }
        // Every other option takes the following argument as its value, even one starting with
        // "--".
        if (i + 1 == arguments.size()) {
            usageError(argument + " wants a value");
        }
        const std::string& value = arguments[++i];
        if (argument == "--herd-animal") {
            options.animal = value;
        } else if (argument == "--herd-remove-session") {
            options.sessionId = sessionOption(value);
        } else if (argument == "--herd-restore") {
            options.copyFile = value;
        } else if (argument == "--herd-check") {
            // --herd-check keeps its one listing in listings, where printCheck reads it.
            options.listings = {value};
        } else if (argument == "--target") {
            options.targetKg = targetOption(value);
        } else if (argument == "--herd") {
            options.herdFile = value;
        } else if (argument == "--herd-server") {
            options.herdServer = value;
        } else if (argument == "--model" && modelNamed(value)) {
            options.model = modelNamed(value);
        } else if (argument == "--locale") {
            options.locale = value;
        } else if (argument == "--from") {
            from = dayOption(argument, value);
            fromText = value;
        } else if (argument == "--to") {
            to = dayOption(argument, value);
            toText = value;
        } else if (argument == "--lot") {
            options.lot = value;
        } else if (argument == "--min-interval") {
            options.minimumInterval = intervalOption(value);
        } else {
            usageError("unknown option or value: " + argument + " " + value);
        }
    }
    if (!action) {
        usageError("no herd action");
    }
    options.action = *action;
    // Send reads the local herd and writes to the server, so only it may take both --herd and
    // --herd-server.
    if (options.action == HerdOptions::Action::Send) {
        if (!options.herdServer) {
            usageError("--herd-send wants --herd-server");
        }
    } else if (options.herdFile && options.herdServer) {
        usageError("--herd and --herd-server: one herd at a time");
    }
    if (options.action == Action::Restore && options.herdServer) {
        usageError("--herd-restore puts a copy in the place of a herd file, not of a server");
    }
    if (options.action == HerdOptions::Action::Add && options.listings.empty()) {
        usageError("--herd-add wants at least one listing");
    }
    // Removing a session is refused without --yes, and --yes is refused with any other action.
    if (options.action == Action::RemoveSession && !yes) {
        usageError("--herd-remove-session removes the session's weighings from the herd for "
                   "good; add --yes to do it");
    }
    if (yes && options.action != Action::RemoveSession) {
        usageError("--yes goes with --herd-remove-session");
    }
    if (options.action == HerdOptions::Action::Report) {
        if (!from || !to) {
            usageError("--herd-report wants --from and --to");
        }
        // Dates compare as day counts, so equal --from and --to pass.
        if (*from > *to) {
            usageError("--from " + fromText + " comes after --to " + toText);
        }
        options.fromDay = *from;
        options.toDay = *to;
    } else if (from || to || options.lot) {
        usageError("--from, --to and --lot go with --herd-report");
    }
    // Only the three actions that call minimumInterval accept --min-interval.
    if (options.minimumInterval && options.action != HerdOptions::Action::Report &&
        options.action != HerdOptions::Action::Animal &&
        options.action != HerdOptions::Action::Check) {
        usageError("--min-interval goes with --herd-animal, --herd-report and --herd-check");
    }
    if (options.targetKg && options.action != HerdOptions::Action::Check) {
        usageError("--target goes with --herd-check");
    }
    return options;
}

} // namespace vezu
