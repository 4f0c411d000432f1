#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/listing_model.hpp"

namespace vezu {

// vezu-convert's herd runs: adding listings, one animal, the period report,
// today's listing against the herd,
// sending the local herd to the farm's server, and managing the herd as the
// Rebanho window does (a retag, the possible duplicates, the sessions and
// removing one).
struct HerdOptions {
    enum class Action {
        Add,
        Animal,
        Report,
        Send,
        Link,
        Duplicates,
        Sessions,
        RemoveSession,
        Restore,
        Check
    };
    Action action = Action::Add;
    std::optional<std::string> herdFile;   // else the data folder's Rebanho.sqlite
    std::optional<std::string> herdServer; // a libpq connection string or URI
    std::optional<ListingModel> model;     // else read from each listing
    std::string locale;
    std::vector<std::string> listings;
    std::string animal;
    std::string oldId, newId; // --herd-link OLD NEW
    std::int64_t sessionId = 0;
    std::string copyFile; // --herd-restore FILE
    std::int64_t fromDay = 0;
    std::int64_t toDay = 0;
    std::optional<std::string> lot;
    // Days a GMD needs; else the setting in the data folder's Config.ini.
    std::optional<std::int32_t> minimumInterval;
    // --target: the exit weight in kg for --herd-check's readiness.
    std::optional<double> targetKg;
};

// Whether the arguments ask for a herd run (any --herd-ACTION option).
bool isHerdRun(const std::vector<std::string>& arguments);

// Throws Error, the program's name first, with the usage text.
HerdOptions parseHerdOptions(const std::vector<std::string>& arguments);

// A date as YYYY-MM-DD or DD/MM/YYYY, in days since 1970-01-01.
std::optional<std::int64_t> readCommandLineDate(const std::string& text);

inline constexpr const char* kHerdUsage =
    "       vezu-convert [HERD] [--model kr10|kr20] [--locale NAME] --herd-add LISTING...\n"
    "       vezu-convert [HERD] [--min-interval DAYS] --herd-animal ID\n"
    "       vezu-convert [HERD] [--min-interval DAYS] --herd-report --from DATE --to DATE\n"
    "                    [--lot NAME]\n"
    "       vezu-convert [HERD] [--model kr10|kr20] [--locale NAME] [--min-interval DAYS]\n"
    "                    [--target KG] --herd-check LISTING\n"
    "       vezu-convert [HERD] --herd-link OLD NEW\n"
    "       vezu-convert [HERD] --herd-duplicates\n"
    "       vezu-convert [HERD] --herd-sessions\n"
    "       vezu-convert [HERD] --herd-remove-session N --yes\n"
    "       vezu-convert [--herd FILE] --herd-restore COPY\n"
    "       vezu-convert [--herd FILE] --herd-server CONN --herd-send\n"
    "HERD is --herd FILE or --herd-server CONN. The herd is the data folder's\n"
    "Rebanho.sqlite unless --herd names another file or --herd-server a PostgreSQL\n"
    "server (a libpq connection string or URI; the password from ~/.pgpass).\n"
    "--herd-send copies the local herd's sessions the server lacks, and its links.\n"
    "--herd-add reads each listing with the parser of --model, else of the model its\n"
    "lines show, and adds it once: a listing already in the herd is counted apart.\n"
    "--herd-animal: the animal's weighings with the daily gain (GMD, kg/dia) since the\n"
    "previous weighing and since the first, then its whole-period figures.\n"
    "--herd-report: each animal's GMD between the dates (the least-squares slope of its\n"
    "weighings), atypical ones marked (far from the median, or losing more than\n"
    "0.5 kg/dia), then the group's mean of those GMDs; the animals without a GMD\n"
    "follow with the reason. With --lot, the weighings in a lot of that name only.\n"
    "--herd-check: each lot of LISTING against the herd: per animal its previous\n"
    "weight (the last of an earlier day), the gain and GMD since, its recent GMD (the\n"
    "slope of its weighings in the last 90 days, today's included) and the marks; the\n"
    "lot's figures (its mean GMD over the animals' own since the last weighing, made\n"
    "in the lot and not short); the animals of the lot's previous weighing missing\n"
    "from LISTING, with their last weight; with --target, the animals ready now and\n"
    "within 30, 60 and 90 days from their recent GMD, and those without a usable one.\n"
    "Exit 3 when no animal of LISTING has an earlier weighing in the herd.\n"
    "DATE is YYYY-MM-DD or DD/MM/YYYY; --from no later than --to.\n"
    "--min-interval: the days a GMD needs (1 to 365); shorter intervals are marked\n"
    "and enter no mean. Default: RebanhoIntervaloMinimo in the data folder's\n"
    "Config.ini, else 14.\n"
    "--herd-link: a retag; OLD's weighings become NEW's animal's, for good. Both must\n"
    "have weighings in the herd.\n"
    "--herd-duplicates: the pairs of identifications that may be one animal read two\n"
    "ways. --herd-sessions: the weighing sessions, numbered.\n"
    "--herd-remove-session N removes session N and its weighings for good: only with\n"
    "--yes.\n"
    "--herd-restore: puts COPY (one of the daily copies in the folder \"Cópias do\n"
    "rebanho\" beside the herd, or another herd file) in the herd's place once it\n"
    "reads whole; the herd it replaces is kept beside it, renamed with the date.\n"
    "Identifications are matched without spaces, dashes, dots and control characters,\n"
    "in capitals. Output is tab-separated UTF-8 with a header line; a control character\n"
    "is printed as its symbol (a TAB as U+2409, a NUL as U+2400, DEL as U+2421, others\n"
    "of U+0080..U+009F as U+FFFD), which an ID argument may hold as printed.";

} // namespace vezu
