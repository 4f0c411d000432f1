/*
 * Runs vezu-convert's herd actions. It parses the arguments and warns about a password on the
 * command line. Restore and send then work without opening a store; every other action opens the
 * herd store for its purpose and dispatches to one printer or change. Results go to stdout as
 * tab-separated tables, with a header row and a blank line between tables, or as key=value counts.
 * Progress and reasons go to stderr prefixed with the program name. Each path returns an exit
 * status: done, nothing to export, usage or error.
 */
#include "cli/herd_convert.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <set>

#include "base/error.hpp"
#include "base/number_format.hpp"
#include "cli/convert_options.hpp"
#include "cli/convert_texts.hpp"
#include "cli/exit_status.hpp"
#include "cli/herd_options.hpp"
#include "commands/herd_check.hpp"
#include "commands/herd_commands.hpp"
#include "commands/herd_manage.hpp"
#include "commands/herd_open.hpp"
#include "commands/herd_restore.hpp"
#include "commands/herd_send.hpp"
#include "commands/non_interactive.hpp"
#include "herd/gain_engine.hpp"
#include "herd/herd_copy.hpp"
#include "herd/herd_key.hpp"
#include "herd/herd_texts.hpp"
#include "herd/sqlite_herd_store.hpp"
#include "locale/data_folder.hpp"
#include "locale/locale_settings.hpp"
#include "settings/gmd_interval_setting.hpp"
#include "settings/herd_server_password.hpp"

namespace vezu {
namespace {

// Turns a count of days since 1970-01-01 into YYYY-MM-DD: day 0 gives "1970-01-01" and day -1
// gives "1969-12-31".
std::string isoDate(std::int64_t day) {
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// A missing GMD prints as an empty field; a present one goes through fixedDecimals with 3
// decimals.
std::string gmdText(std::optional<double> gmd) {
    return gmd ? fixedDecimals(*gmd, 3) : std::string();
}

// Empty both when there is no interval and when the interval has no gmd.
std::string gmdText(const std::optional<IntervalGmd>& gmd) {
    return gmd ? gmdText(gmd->gmd) : std::string();
}

// "sim" for a GMD over fewer days than the minimum interval.
std::string shortMark(const std::optional<IntervalGmd>& gmd) {
    return gmd && gmd->shortInterval ? "sim" : "";
}

// A text as one field of a tab-separated line: its control characters as
// symbols that, given back as an identification, find the same animal.
std::string field(std::string_view text) {
    return visibleText(text);
}

// A tab goes before every field but the first, so {"a","b"} prints "a\tb" and a newline.
void printLine(std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& f : fields) {
        std::cout << (first ? "" : "\t") << f;
        first = false;
    }
    std::cout << '\n';
}

// Adds each listing to the herd and reports every outcome on stderr as "N/TOTAL" with a 1-based N.
// A failed outcome also names the listing before its message.
int addListings(HerdStore& herd, const HerdOptions& options) {
    const std::size_t total = options.listings.size();
    const HerdBatchSummary summary = addListingsToHerd(
        herd, options.listings, options.model, formatSettingsForLocale(options.locale),
        [&](std::size_t index, const HerdAddOutcome& outcome) {
            std::cerr << kProgramName << ": " << index + 1 << "/" << total << ": ";
            if (outcome.status == HerdAddOutcome::Status::Failed) {
                std::cerr << options.listings[index] << ": ";
            }
            std::cerr << outcome.message << "\n";
        });
    // Listings told saved are in the herd even when the last write to the
    // disk failed, so the summary still says what the herd holds.
    std::cout << "added=" << summary.added << "\nalready=" << summary.alreadyThere
              << "\nfailed=" << summary.failed << "\n";
    // A write that did not reach the disk fails the run even when every listing was added.
    if (summary.notDurable) {
        std::cerr << kProgramName << ": " << *summary.notDurable << "\n";
        return kExitError;
    }
    // Any failed listing also makes the exit status an error.
    return summary.failed > 0 ? kExitError : kExitDone;
}

// The minimum interval asked for, else the window's setting.
std::int32_t minimumInterval(const HerdOptions& options) {
    if (options.minimumInterval) {
        return *options.minimumInterval;
    }
    // Read from Config.ini in the data folder, with kDefaultMinimumInterval when the file gives
    // none.
    return readGmdInterval(IniFile(dataFolder() + "Config.ini"),
                           static_cast<std::int32_t>(kDefaultMinimumInterval));
}

// Prints the animal's weighings with the gains weighingGains computes under the minimum interval.
// A blank line and a summary row follow: period GMD, last-interval GMD and the last weight in
// arrobas with two decimals.
int printAnimal(HerdStore& herd, const HerdOptions& options) {
    const AnimalRecord record = herd.animal(options.animal);
    // An identification the herd does not know yields no weighings; it goes through field so a
    // stray control character shows in the message.
    if (record.weighings.empty()) {
        std::cerr << kProgramName << ": " << field(options.animal) << ": " << kHerdAnimalUnknown
                  << "\n";
        return kExitNothingToExport;
    }
    const std::int64_t interval = minimumInterval(options);
    printLine({"data", "peso", "dias", "gmd_anterior", "gmd_primeira", "lote", "id",
               "data_do_arquivo", "anterior_curto", "primeira_curto"});
    for (const WeighingGain& g : weighingGains(record.weighings, interval)) {
        const AnimalWeighing& w = g.weighing;
        // Columns follow the header above in order; a date taken from the file is marked "sim",
        // and each GMD gets its own short-interval mark.
        printLine({isoDate(w.day), std::to_string(w.weight), std::to_string(g.daysSinceFirst),
                   gmdText(g.sincePrevious), gmdText(g.sinceFirst), field(w.lot), field(w.shownId),
                   w.dayFromFile ? "sim" : "", shortMark(g.sincePrevious),
                   shortMark(g.sinceFirst)});
    }
    std::cout << '\n';
    const auto whole = wholeIntervalGmd(record.weighings, interval);
    const auto last = lastIntervalGmd(record.weighings, interval);
    printLine({"animal", "pesagens", "gmd_periodo", "gmd_ultimo_intervalo", "arrobas",
               "periodo_curto", "ultimo_intervalo_curto"});
    // record.weighings is non-empty here, so back() is always valid.
    printLine({field(record.key), std::to_string(record.weighings.size()), gmdText(whole),
               gmdText(last), fixedDecimals(arrobas(record.weighings.back().weight), 2),
               shortMark(whole), shortMark(last)});
    return kExitDone;
}

// Why the report is empty; a lot asked for by name is named, with the lots
// the period has, since a name typed a little differently finds nothing.
std::string emptyPeriod(HerdStore& herd, const HerdOptions& options) {
    // The two dates joined by " e ", e.g. "2024-01-01 e 2024-01-31".
    const std::string dates = isoDate(options.fromDay) + " e " + isoDate(options.toDay);
    if (!options.lot) {
        return kHerdPeriodEmpty + dates;
    }
    std::string told = formatMessage(kHerdLotEmpty, field(*options.lot)) + dates;
    // Asks for the period again without a lot filter. std::set keeps each lot name once and
    // sorted, so lots B, A, B print as "A, B".
    std::set<std::string> lots;
    for (const AnimalRecord& animal : herd.period(options.fromDay, options.toDay, std::nullopt)) {
        for (const AnimalWeighing& w : animal.weighings) {
            lots.insert(w.lot);
        }
    }
    for (auto lot = lots.begin(); lot != lots.end(); ++lot) {
        // The first lot follows kHerdLotsOfThePeriod and each later one a comma; a period with no
        // weighings at all appends nothing.
        told += (lot == lots.begin() ? kHerdLotsOfThePeriod : ", ") + field(*lot);
    }
    return told;
}

// Every animal of the period: those with a GMD, then those without it and
// why; then the group's figures and the minimum interval they follow.
int printReport(HerdStore& herd, const HerdOptions& options) {
    // An empty period, with or without --lot, is nothing to export rather than an error.
    const auto animals = herd.period(options.fromDay, options.toDay, options.lot);
    if (animals.empty()) {
        std::cerr << kProgramName << ": " << emptyPeriod(herd, options) << "\n";
        return kExitNothingToExport;
    }
    const std::int32_t interval = minimumInterval(options);
    // groupGain splits the animals into those with a GMD and an outlier flag and those without one
    // and why, and gives the group's mean and standard deviation.
    const GroupGain group = groupGain(animals, options.fromDay, options.toDay, interval);
    printLine({"animal", "pesagens", "gmd", "atipico", "motivo"});
    for (const AnimalGmd& a : group.animals) {
        printLine({field(a.key), std::to_string(a.weighings), gmdText(a.gmd),
                   a.outlier ? "sim" : "", ""});
    }
    for (const AnimalWithoutGmd& a : group.withoutGmd) {
        // gmd and atipico stay empty so each row keeps the header's five columns.
        printLine({field(a.key), std::to_string(a.weighings), "", "",
                   std::string(noGmdReasonText(a.reason))});
    }
    std::cout << '\n';
    // Counted from the flags, so only animals that have a GMD can be outliers.
    const auto outliers = std::count_if(group.animals.begin(), group.animals.end(),
                                        [](const AnimalGmd& a) { return a.outlier; });
    printLine(
        {"animais", "fora", "gmd_media", "desvio_padrao_amostral", "atipicos", "intervalo_minimo"});
    printLine({std::to_string(group.animals.size()), std::to_string(group.withoutGmd.size()),
               gmdText(group.mean), gmdText(group.standardDeviation), std::to_string(outliers),
               std::to_string(interval)});
    return kExitDone;
}

std::string mark(bool set) {
    return set ? "sim" : "";
}

// The recent GMD only where it spans the minimum interval, as readiness
// takes it.
std::string recentText(const std::optional<IntervalGmd>& recent) {
    // A recent GMD over a short interval prints empty here, where gmdText alone would print it.
    return recent && !recent->shortInterval ? gmdText(recent->gmd) : std::string();
}

// One row per animal of each lot in the listing; previous, sincePrevious and gain are optional and
// print empty for an animal with no earlier weighing.
void printCheckedAnimals(const HerdCheck& check) {
    printLine({"lote", "animal", "id", "peso", "peso_anterior", "data_anterior", "lote_anterior",
               "dias", "ganho", "gmd", "gmd_recente", "perdeu_peso", "atipico", "primeira_vez",
               "intervalo_curto"});
    for (const LotHerdCheck& lot : check.lots) {
        for (const AnimalCheck& a : lot.check.animals) {
            const auto& p = a.previous;
            printLine({field(lot.check.lot), field(a.key), field(a.shownId),
                       std::to_string(a.weight), p ? std::to_string(p->weight) : "",
                       p ? isoDate(p->day) : "", p ? field(p->lot) : "",
                       a.sincePrevious ? std::to_string(a.sincePrevious->days) : "",
                       a.gain ? std::to_string(*a.gain) : "", gmdText(a.sincePrevious),
                       recentText(a.recent), mark(a.lostWeight), mark(a.atypical),
                       mark(a.firstSeen), mark(a.shortInterval)});
        }
    }
}

void printLotFigures(const HerdCheck& check) {
    printLine({"lote", "data", "pesados", "conhecidos", "novos", "gmd_media", "animais_na_media",
               "perderam_peso", "pesagem_anterior", "nao_pesados_hoje"});
    for (const LotHerdCheck& lot : check.lots) {
        const WeighingCheck& c = lot.check;
        // pesados counts the lot's animals in this listing; nao_pesados_hoje is only a count here,
        // and the animals are listed in the next table.
        printLine({field(c.lot), isoDate(c.day), std::to_string(c.animals.size()),
                   std::to_string(c.known), std::to_string(c.fresh), gmdText(c.meanGmd),
                   std::to_string(c.meanGmdAnimals), std::to_string(c.lostWeight),
                   c.previousDay ? isoDate(*c.previousDay) : "",
                   std::to_string(c.notWeighedToday.size())});
    }
}

// "Não pesados hoje": each with the last weighing the herd has of it.
void printNotWeighedToday(const HerdCheck& check) {
    printLine({"lote", "nao_pesado_hoje", "id", "ultimo_peso", "data", "lote_da_pesagem"});
    for (const LotHerdCheck& lot : check.lots) {
        for (const AbsentAnimal& a : lot.check.notWeighedToday) {
            printLine({field(lot.check.lot), field(a.key), field(a.last.shownId),
                       std::to_string(a.last.weight), isoDate(a.last.day), field(a.last.lot)});
        }
    }
}

// The counts, then every animal with its expected date ("Prontos para
// saída" with 0 days), then those without one and why.
void printReadiness(const HerdCheck& check, double targetKg) {
    // Reached only with --target; readyWithin's three counts fill the 30, 60 and 90-day columns in
    // that order.
    printLine({"lote", "peso_saida", "prontos", "em_30_dias", "em_60_dias", "em_90_dias",
               "sem_previsao"});
    for (const LotHerdCheck& lot : check.lots) {
        const LotReadiness& r = *lot.readiness;
        printLine({field(lot.check.lot), fixedDecimals(targetKg, 1), std::to_string(r.readyNow),
                   std::to_string(r.readyWithin[0]), std::to_string(r.readyWithin[1]),
                   std::to_string(r.readyWithin[2]), std::to_string(r.withoutProjection.size())});
    }
    std::cout << '\n';
    printLine({"lote", "previsto", "id", "peso", "gmd_recente", "dias", "data_prevista"});
    for (const LotHerdCheck& lot : check.lots) {
        for (const ExpectedExit& e : lot.readiness->expected) {
            // e.animal and w.animal index the lot's checked animals, linking each projection back
            // to that animal's weight and identifications.
            const AnimalCheck& a = lot.check.animals[e.animal];
            printLine({field(lot.check.lot), field(a.key), field(a.shownId),
                       std::to_string(a.weight), recentText(a.recent), std::to_string(e.days),
                       isoDate(e.day)});
        }
    }
    std::cout << '\n';
    printLine({"lote", "sem_previsao", "id", "peso", "motivo"});
    for (const LotHerdCheck& lot : check.lots) {
        for (const WithoutProjection& w : lot.readiness->withoutProjection) {
            const AnimalCheck& a = lot.check.animals[w.animal];
            printLine({field(lot.check.lot), field(a.key), field(a.shownId),
                       std::to_string(a.weight), std::string(noProjectionReasonText(w.reason))});
        }
    }
}

int printCheck(HerdStore& herd, const HerdOptions& options) {
    // For --herd-check, listings holds the one listing parseHerdOptions stored.
    const std::string& listing = options.listings.front();
    const HerdCheck check = checkListingWithHerd(
        herd, listing, options.model, formatSettingsForLocale(options.locale),
        {.minimumInterval = minimumInterval(options), .targetKg = options.targetKg});
    // When no animal of the listing was weighed before, no table is printed and the run is nothing
    // to export.
    if (!check.knowsAny()) {
        std::cerr << kProgramName << ": " << listing << ": " << kHerdCheckUnknown << "\n";
        return kExitNothingToExport;
    }
    // The tables come in a fixed order with blank lines between them; the readiness tables appear
    // only with --target.
    printCheckedAnimals(check);
    std::cout << '\n';
    printLotFigures(check);
    std::cout << '\n';
    printNotWeighedToday(check);
    if (options.targetKg) {
        std::cout << '\n';
        printReadiness(check, *options.targetKg);
    }
    return kExitDone;
}

// How a change ended: nothing on stdout unless done; the reason on stderr
// after what it concerns.
int toldChange(const HerdChange& change, const std::string& subject) {
    // Serves removal and retag results alike; any status other than Done is an error.
    if (change.status == HerdChange::Status::Done) {
        return kExitDone;
    }
    std::cerr << kProgramName << ": " << subject << ": " << change.message << "\n";
    return kExitError;
}

void printSessionHeader() {
    printLine(
        {"pesagem", "arquivo", "origem", "modelo", "de", "ate", "lotes", "animais", "situacao"});
}

void printSession(const HerdSessionInfo& s) {
    // Origin, model and state are turned into texts by their helpers; the dates print as
    // YYYY-MM-DD.
    printLine({std::to_string(s.id), field(s.sourceName), std::string(sessionOriginText(s.source)),
               std::string(sessionModelText(s.model)), isoDate(s.firstDay), isoDate(s.lastDay),
               std::to_string(s.lots), std::to_string(s.animals),
               std::string(sessionStateText(s))});
}

int printSessions(HerdStore& herd) {
    const HerdList<HerdSessionInfo> list = listHerdSessions(herd);
    // A listing error prints no table, not even the header.
    if (list.error) {
        std::cerr << kProgramName << ": " << *list.error << "\n";
        return kExitError;
    }
    printSessionHeader();
    for (const HerdSessionInfo& s : list.items) {
        printSession(s);
    }
    return kExitDone;
}

int printDuplicates(HerdStore& herd) {
    const HerdList<DuplicatePair> list = listPossibleDuplicates(herd);
    if (list.error) {
        std::cerr << kProgramName << ": " << *list.error << "\n";
        return kExitError;
    }
    printLine({"primeira", "segunda", "diferenca"});
    for (const DuplicatePair& pair : list.items) {
        // Each pair names its two identifications and the kind of likeness duplicateKindText
        // gives.
        printLine(
            {field(pair.first), field(pair.second), std::string(duplicateKindText(pair.kind))});
    }
    return kExitDone;
}

// The question was asked on the command line: --yes is required to get here.
int removeSession(HerdStore& herd, const HerdOptions& options) {
    // No prompt is shown here: parseHerdOptions refuses --herd-remove-session without --yes.
    NonInteractiveInteraction yes;
    const HerdRemoval removal = removeHerdSession(herd, yes, options.sessionId);
    const int status = toldChange(removal, std::to_string(options.sessionId));
    if (status == kExitDone) {
        printSessionHeader();
        // On success the removed session prints as one row under the session header.
        printSession(removal.session);
    }
    return status;
}

int linkIdentifications(HerdStore& herd, const HerdOptions& options) {
    NonInteractiveInteraction yes;
    const HerdRetag retag = retagInHerd(herd, yes, options.oldId, options.newId);
    // The subject names both identifications; on success the row adds the animal key retagInHerd
    // returns and its weighing count.
    const int status = toldChange(retag, field(options.oldId) + " -> " + field(options.newId));
    if (status == kExitDone) {
        printLine({"antigo", "novo", "animal", "pesagens"});
        printLine({field(options.oldId), field(options.newId), field(retag.key),
                   std::to_string(retag.weighings)});
    }
    return status;
}

// The herd file named, else the data folder's. A run that only reads never
// makes a herd, nor its folder.
HerdPlace localHerd(const HerdOptions& options, HerdOpenFor purpose) {
    // Batch and changing runs create the data folder so a new herd file can be made there; a named
    // --herd file is used as given.
    if (!options.herdFile && purpose != HerdOpenFor::Reading) {
        std::error_code ignored; // a folder not made shows as a database not opened
        std::filesystem::create_directories(dataFolder(), ignored);
    }
    // Only the file member is set; serverHerd sets only the server member.
    return {options.herdFile.value_or(herdDatabasePath(dataFolder())), {}, {}};
}

HerdPlace serverHerd(const HerdOptions& options) {
    return {{}, *options.herdServer, {}};
}

void tellHerdWaiting() {
    // std::endl flushes, so the waiting message shows at once.
    std::cerr << kProgramName << ": " << kHerdWaiting << std::endl;
}

// No one to ask a password: the server's reason is the error.
std::unique_ptr<HerdStore> openHerdFor(const HerdOptions& options, HerdOpenFor purpose) {
    NonInteractiveInteraction nobody;
    // --herd-server selects the server; otherwise the local file is used, whose folder is made
    // only when the purpose is not Reading.
    return openHerd(options.herdServer ? serverHerd(options) : localHerd(options, purpose), purpose,
                    nobody, tellHerdWaiting);
}

// Copies the local herd, opened for reading so no folder is made, to the --herd-server that
// parseHerdOptions requires for this action.
int sendHerd(const HerdOptions& options) {
    NonInteractiveInteraction nobody;
    const HerdCopySummary summary = sendHerd(
        localHerd(options, HerdOpenFor::Reading), serverHerd(options), nobody,
        [](std::size_t done, std::size_t total) {
            std::cerr << kProgramName << ": " << done << "/" << total << "\n";
        },
        tellHerdWaiting);
    // Each session that could not be sent is named with its reason before the counts.
    for (const HerdCopyFailure& failure : summary.failures) {
        std::cerr << kProgramName << ": "
                  << formatMessage(kHerdSessionNotSent, field(failure.sourceName)) << ": "
                  << failure.reason << "\n";
    }
    std::cout << "sent=" << summary.sessionsCopied << "\nalready=" << summary.sessionsAlreadyThere
              << "\nlinks=" << summary.linksCopied << "\nfailed=" << summary.failures.size()
              << "\n";
    // A copy not made durable is reported, but the exit status rests on sentWhole alone.
    if (summary.notDurable) {
        std::cerr << kProgramName << ": " << *summary.notDurable << "\n";
    }
    return sentWhole(summary) ? kExitDone : kExitError;
}

// What a run opens the herd for: a batch to add, a change, or a look.
HerdOpenFor purposeOf(HerdOptions::Action action) {
    // Only Add and the two changing actions open for writing; every other action reads, so
    // localHerd makes no folder for it.
    switch (action) {
    case HerdOptions::Action::Add:
        return HerdOpenFor::Batch;
    case HerdOptions::Action::Link:
    case HerdOptions::Action::RemoveSession:
        return HerdOpenFor::Changing;
    default:
        return HerdOpenFor::Reading;
    }
}

int restoreCopy(const HerdOptions& options) {
    // Puts the copy file in the place of the local herd file, passing the current time to
    // restoreHerd.
    const HerdRestoreOutcome outcome = restoreHerd(localHerd(options, HerdOpenFor::Reading).file,
                                                   options.copyFile, std::time(nullptr));
    if (!outcome.restored) {
        std::cerr << kProgramName << ": " << outcome.message << "\n";
        return kExitError;
    }
    std::cout << outcome.message << "\n";
    return kExitDone;
}

} // namespace

int runHerdConvert(const std::vector<std::string>& arguments) {
    HerdOptions options;
    try {
        options = parseHerdOptions(arguments);
    } catch (const std::exception& error) {
        // usageError's text already starts with the program name and carries the usage, so it
        // prints as is with the usage status.
        std::cerr << error.what() << "\n";
        return kExitUsage;
    }
    // Every user of the computer sees a command line (ps): a password there
    // is everyone's.
    if (options.herdServer && splitServerPassword(*options.herdServer).entry) {
        std::cerr << kProgramName << ": " << kPasswordOnCommandLine << "\n";
    }
    try {
        // Restore and send handle their own files and server, so they run before any herd store is
        // opened.
        if (options.action == HerdOptions::Action::Restore) {
            return restoreCopy(options);
        }
        if (options.action == HerdOptions::Action::Send) {
            return sendHerd(options);
        }
        // The store stays open until the chosen action returns.
        const auto herd = openHerdFor(options, purposeOf(options.action));
        switch (options.action) {
        case HerdOptions::Action::Add:
            return addListings(*herd, options);
        case HerdOptions::Action::Animal:
            return printAnimal(*herd, options);
        case HerdOptions::Action::Report:
            return printReport(*herd, options);
        case HerdOptions::Action::Check:
            return printCheck(*herd, options);
        case HerdOptions::Action::Link:
            return linkIdentifications(*herd, options);
        case HerdOptions::Action::Duplicates:
            return printDuplicates(*herd);
        case HerdOptions::Action::Sessions:
            return printSessions(*herd);
        case HerdOptions::Action::RemoveSession:
            return removeSession(*herd, options);
        case HerdOptions::Action::Send:
        case HerdOptions::Action::Restore:
            break;
        }
    } catch (const std::exception& error) {
        // An exception from opening or from an action is reported and ends in the error status
        // below.
        std::cerr << kProgramName << ": " << error.what() << "\n";
    }
    return kExitError;
}

} // namespace vezu
