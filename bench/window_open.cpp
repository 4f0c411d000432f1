// Opening listings in the window ("Abrir pen drive"), beside vezu-convert on
// the same file: the time until the pages are shown and the loop is idle
// again, the longest time the event loop went without running meanwhile, and
// for the largest listing the resident memory the open added. Then the same
// listing opened over itself, which first discards every page. For the
// listings of many lots, the time the list of lots takes to open (Ctrl+G)
// and to follow a key typed into its search.
//
// Targets: 100,000 animals in 200 lots in 0.5 s with no stall over 50 ms;
// 1,000,000 animals in 2,000 lots in 0.5 s with no stall over 100 ms and at
// most 2 x the listing in memory; an indicator's full memory (21,000
// animals, KR-20 in lots and KR-10) in under 100 ms; the list of lots opens
// and follows a key in under 50 ms.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>

#include "app/app_windows.hpp"
#include "app/fonts.hpp"
#include "bench_listing.hpp"
#include "listing_generator.hpp"
#include "locale/locale_settings.hpp"
#include "open_listing_answers.hpp"
#include "peer_run.hpp"

namespace {

using namespace vezu;

struct Case {
    std::string name;
    std::uint64_t animals;
    std::uint64_t lotSize; // 0: a KR-10 listing
    double limitSeconds;
    double stallLimitMs;
    bool checkMemory;
};

struct WindowRun {
    double seconds = 0;
    // With the herd on: from the command until the add is in the herd.
    double herdSeconds = 0;
    double cpuSeconds = 0;
    double longestStallMs = 0;
    double addedMegabytes = 0;
    // Still resident once the open (and the add) are over.
    double keptMegabytes = 0;
    int pages = 0;
    double reopenSeconds = 0;
    double reopenStallMs = 0;
    double lotListOpenMs = 0;
    double lotSearchKeyMs = 0;
};

// Opens the list of lots and types a lot's name into its search, a key at a
// time, as a user would.
void timeLotList(FrmPrinc& window, WindowRun& run) {
    QElapsedTimer clock;
    clock.start();
    window.PageControl1->goToLotAction()->trigger();
    QApplication::processEvents();
    run.lotListOpenMs = clock.nsecsElapsed() / 1e6;

    LotSearchPopup& popup = *window.PageControl1->lotPicker()->popup();
    const QString typed = QStringLiteral("LOTE001999");
    clock.restart();
    for (qsizetype keys = 1; keys <= typed.size(); ++keys) {
        popup.searchField().setText(typed.left(keys));
        QApplication::processEvents();
    }
    run.lotSearchKeyMs = clock.nsecsElapsed() / 1e6 / static_cast<double>(typed.size());
    popup.hide();
}

double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Runs the event loop until the window's add to the herd has landed.
void waitForHerd(FrmPrinc& window) {
    while (window.addingToHerd()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

WindowRun openInWindow(const std::string& listing, int model, bool herd) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    QDir().mkpath(home.path() + "/Documents/Korbane");
    std::ofstream((home.path() + "/Documents/Korbane/Config.ini").toStdString())
        << "[CONF]\r\nPorta=ttyS0\r\nEsper=10\r\nIndic=" << model
        << "\r\nRebanho=" << (herd ? 1 : 0) << "\r\n";

    OpenListingAnswers ui(listing);
    AppWindows windows(ui, formatSettingsForLocale("pt_BR"));
    windows.FrmPrinc.show();
    QApplication::processEvents();

    // A tick every 10 ms; a late tick is time the loop could not run.
    QElapsedTimer sinceTick;
    double longestGapMs = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGapMs = std::max(longestGapMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });

    startNewPeak();
    const double residentBefore = statusMegabytes("VmRSS:");
    // The command runs from the event loop, as a click would run it; the
    // open ends when what it posted (row batches, layouts, paints) is done.
    WindowRun run{};
    QTimer::singleShot(0, [&] {
        QElapsedTimer clock;
        sinceTick.start();
        ticker.start();
        clock.start();
        const double cpu = cpuNow();
        windows.FrmPrinc.Pendrive->trigger();
        QApplication::processEvents();
        run.seconds = clock.nsecsElapsed() / 1e9;
        run.cpuSeconds = cpuNow() - cpu;
        // The ticker runs on: the loop must stay free while the add runs.
        waitForHerd(windows.FrmPrinc);
        run.herdSeconds = clock.nsecsElapsed() / 1e9;
        longestGapMs = std::max(longestGapMs, sinceTick.nsecsElapsed() / 1e6);
        run.addedMegabytes = statusMegabytes("VmHWM:") - residentBefore;
        run.keptMegabytes = statusMegabytes("VmRSS:") - residentBefore;
        run.longestStallMs = std::max(0.0, longestGapMs - ticker.interval());
        ticker.stop();
        timeLotList(windows.FrmPrinc, run);
        ticker.start();

        longestGapMs = 0;
        sinceTick.restart();
        clock.restart();
        windows.FrmPrinc.Pendrive->trigger();
        QApplication::processEvents();
        run.reopenSeconds = clock.nsecsElapsed() / 1e9;
        waitForHerd(windows.FrmPrinc);
        longestGapMs = std::max(longestGapMs, sinceTick.nsecsElapsed() / 1e6);
        run.reopenStallMs = std::max(0.0, longestGapMs - ticker.interval());
        ticker.stop();
        QApplication::exit(0);
    });
    QApplication::exec();
    run.pages = windows.FrmPrinc.PageControl1->count();
    return run;
}

bool runCase(const Case& c, const std::string& listing, const ChildRun& convert, bool herd) {
    const int model = c.lotSize == 0 ? 0 : 1;
    // The best of three, as for the converter; memory from the first.
    WindowRun best = openInWindow(listing, model, herd);
    for (int run = 1; run < 3; ++run) {
        const WindowRun next = openInWindow(listing, model, herd);
        if (next.seconds < best.seconds) {
            const double added = best.addedMegabytes;
            const double kept = best.keptMegabytes;
            best = next;
            best.addedMegabytes = added;
            best.keptMegabytes = kept;
        }
    }

    std::printf("%s (%d pages), \"Guardar pesagens no rebanho\" %s\n", c.name.c_str(), best.pages,
                herd ? "on" : "off");
    std::printf("  vezu-convert, same file: %.3f s (CPU %.3f s, peak %.0f MB)\n", convert.seconds,
                convert.cpuSeconds, convert.peakMegabytes);
    std::printf("  window CPU: %.3f s\n", best.cpuSeconds);
    bool met = printAgainstLimit("  window open", best.seconds, "s", c.limitSeconds);
    met = printAgainstLimit("  longest event-loop stall", best.longestStallMs, "ms",
                            c.stallLimitMs) &&
          met;
    if (herd) {
        std::printf("  in the herd after: %.3f s (stall and memory below include it)\n",
                    best.herdSeconds);
    }
    std::printf("  discard and open again: %.3f s, longest stall %.1f ms\n", best.reopenSeconds,
                best.reopenStallMs);
    if (best.pages > 1) {
        met = printAgainstLimit("  list of lots opened", best.lotListOpenMs, "ms", 50) && met;
        met =
            printAgainstLimit("  list of lots, a key typed", best.lotSearchKeyMs, "ms", 50) && met;
    }
    if (c.checkMemory) {
        const double listingMegabytes = static_cast<double>(fileSize(listing)) / (1024 * 1024);
        met = printAgainstLimit("  resident memory added", best.addedMegabytes, "MB",
                                2 * listingMegabytes) &&
              met;
        std::printf("  resident afterwards: %.0f MB more than before\n", best.keptMegabytes);
    }
    return met;
}

bool runCase(const Case& c, const QTemporaryDir& folder) {
    std::string listing;
    if (c.lotSize == 0) {
        listing = (folder.path() + "/kr10.txt").toStdString();
        writeKr10Listing(listing, c.animals);
    } else {
        listing = kr20BenchListing(c.animals, c.lotSize);
    }
    const ChildRun convert =
        fastestOf(3, {VEZU_CONVERT, "--model", c.lotSize == 0 ? "kr10" : "kr20", listing});
    const bool off = runCase(c, listing, convert, false);
    const bool on = runCase(c, listing, convert, true);
    return off && on;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    installFontSubstitutes();

    QTemporaryDir folder;
    const Case cases[] = {
        {"KR-10, 21,000 animals", 21000, 0, 0.1, 100, false},
        {"KR-20, 21,000 animals in 100 lots", 21000, 210, 0.1, 100, false},
        {"KR-20, 100,000 animals in 200 lots", 100000, 500, 0.5, 50, false},
        {"KR-20, 1,000,000 animals in 2,000 lots", 1000000, 500, 0.5, 100, true},
    };
    // An argument keeps only the cases whose name holds it, for a profile.
    const std::string only = argc > 1 ? argv[1] : "";
    bool met = true;
    for (const Case& c : cases) {
        if (c.name.find(only) != std::string::npos) {
            met = runCase(c, folder) && met;
        }
    }
    std::printf("%s\n", met ? "every target met" : "TARGET MISSED");
    return met ? 0 : 1;
}
