/*
 * Drives the Capture state machine against a pseudo-terminal, with fake timers and a scripted view
 * standing in for the wait dialog and its modal loop. Bytes sent on the terminal's master side
 * reach the machine through serial::HandOverQueue, which the tests pump themselves, and the tests
 * call Timer1Timer and Timer2Timer by hand in place of timer ticks. A run goes from Idle to
 * Waiting while the dialog is up, to Receiving on the first bytes, to ShowingResult once
 * Timer1Timer ends the capture, and back to Idle on Timer2Timer. The checks cover the capture
 * file, the parser calls, dialog texts, warnings, the archive copy and lastOutcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <unistd.h>

#include "base/error.hpp"
#include "capture/capture.hpp"
#include "capture/capture_texts.hpp"
#include "pty.hpp"

namespace vezu {
namespace {

namespace fs = std::filesystem;
using serial::test::Pty;
using State = Capture::State;

// Never fires on its own; active records whether the machine left it running, starts how often it
// was started.
class FakeTimer : public CaptureTimer {
public:
    void start() override {
        active = true;
        ++starts;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    bool active = false;
    int starts = 0;
};

// The wait dialog: runs the test's script as its modal loop.
class ScriptedView : public CaptureView {
public:
    std::function<void()> whileShown;
    std::vector<std::string> texts;
    bool animating = false;
    bool shown = false;
    int monitorCleared = 0;

    void clearMonitor() override { ++monitorCleared; }
    void setWaitText(const std::string& text) override {
        // Only changes are recorded, so texts lists each distinct message in the order shown,
        // however often the machine sets the same one again.
        if (texts.empty() || texts.back() != text) {
            texts.push_back(text);
        }
    }
    void setAnimating(bool on) override { animating = on; }
    // The test's script runs in place of the modal loop, so the whole capture happens inside run;
    // by the script's end the machine must have called closeWaitDialog.
    void runWaitDialog() override {
        shown = true;
        whileShown();
        EXPECT_FALSE(shown) << "the dialog stayed up";
    }
    void closeWaitDialog() override { shown = false; }
    // What the user is warned of, with whether the dialog was still up.
    void showWarning(const std::string& text) override {
        // The suffix lets a test tell a warning given over the open dialog from one given after it
        // closed.
        warnings.push_back(text + (shown ? " (over the wait dialog)" : ""));
    }
    std::vector<std::string> warnings;
    void endCaptureSoon() override { ++endSoon; }
    int endSoon = 0;
};

class CaptureMachine : public ::testing::Test {
protected:
    void SetUp() override {
        // Named by process id only, so the tests of one process use the same folder in turn; each
        // TearDown removes it.
        folder = fs::temp_directory_path() / ("vezu-machine-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string captureFile() const { return (folder / "Vezu.txt").string(); }
    std::string read() const {
        std::ifstream in(captureFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Lets the port's deliveries run until the capture holds `text`.
    void receive(const std::string& text) {
        // A generous ceiling keeps a lost delivery from hanging the suite; the assertion below
        // then shows the text that did arrive.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        queue.processUntil([&] {
            return machine.session()->AuxText() == text ||
                   std::chrono::steady_clock::now() > giveUp;
        });
        ASSERT_EQ(machine.session()->AuxText(), text);
    }

    fs::path folder;
    Pty pty;
    FakeTimer timer1;
    FakeTimer timer2;
    ScriptedView view;
    serial::HandOverQueue queue;
    // Declared after the timers, view and queue it refers to, so those are built before it and
    // destroyed after it.
    Capture machine{timer1, timer2, view, &queue};
    std::vector<std::string> parsed;
};

// The far side hangs up mid-listing: what came is kept and parsed, the
// capture ends without waiting out the silence, the dialog goes at once and
// the user is warned once it has gone; the dialog's texts are its own.
TEST_F(CaptureMachine, AVanishedDeviceEndsTheCaptureAtOnceKeepingWhatCame) {
    view.whileShown = [&] {
        pty.send("|LOTE: A\r\n12");
        receive("|LOTE: A\r\n12");
        // Closing the master side stands in for the device vanishing in the middle of a listing.
        pty.closeMaster();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The machine does not finish here by itself; it asks the view once, through
        // endCaptureSoon, and leaves the finishing to the next Timer1Timer.
        queue.processUntil(
            [&] { return view.endSoon > 0 || std::chrono::steady_clock::now() > giveUp; });
        ASSERT_EQ(view.endSoon, 1);
        // The owner runs Timer1Timer next; a late timer tick then finds it over.
        machine.Timer1Timer();
        EXPECT_EQ(machine.state(), State::Idle);
        EXPECT_FALSE(view.shown);
        EXPECT_FALSE(timer2.active);
        // A late tick after the end must not parse again, so parsed still holds one call.
        machine.Timer1Timer();
        EXPECT_EQ(parsed.size(), 1u);
        EXPECT_FALSE(view.animating);
    };
    EXPECT_TRUE(machine.run(pty.slavePath(), captureFile(),
                            [&](const std::string& file) { parsed.push_back(file); }));
    // The capture file ends with an added CR LF after whatever bytes came, even when the listing
    // was cut off mid-line.
    EXPECT_EQ(read(), "|LOTE: A\r\n12\r\n");
    EXPECT_EQ(view.texts, (std::vector<std::string>{std::string(kWaitingForData),
                                                    std::string(kReceivingData)}));
    // No suffix: the warning came only after the dialog had closed.
    EXPECT_EQ(view.warnings, std::vector<std::string>{std::string(kDeviceDisconnected)});
    EXPECT_TRUE(machine.lastOutcome().deviceLost);
    EXPECT_TRUE(machine.lastOutcome().received);
}

TEST_F(CaptureMachine, AParserFailingOnACutOffListingTellsBoth) {
    view.whileShown = [&] {
        pty.send("|LOTE: A\r\n12");
        receive("|LOTE: A\r\n12");
        pty.closeMaster();
        queue.processUntil([&] { return view.endSoon > 0; });
        try {
            machine.Timer1Timer();
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            // The parser's ConvertError does not hide the disconnection: both texts reach the
            // caller in one Error, a newline apart.
            EXPECT_EQ(e.what(), std::string(kDeviceDisconnected) + "\nValor inválido");
        }
    };
    machine.run(pty.slavePath(), captureFile(),
                [](const std::string&) { throw ConvertError("Valor inválido"); });
    EXPECT_EQ(machine.state(), State::Idle);
    EXPECT_FALSE(view.shown);
    EXPECT_TRUE(machine.lastOutcome().deviceLost);
    EXPECT_EQ(read(), "|LOTE: A\r\n12\r\n");
}

// A delivery that finds nothing to read is no reception.
TEST_F(CaptureMachine, ADeliveryThatReadsNothingIsNotASuccess) {
    view.whileShown = [&] {
        // A delivery of zero bytes made by hand; the result must still be kNothingReceived.
        machine.ComPort1RxChar(machine.ComPort1(), 0);
        machine.Timer1Timer();
        machine.Timer2Timer();
    };
    machine.run(pty.slavePath(), captureFile(), [](const std::string&) {});
    EXPECT_EQ(view.texts.back(), std::string(kNothingReceived));
    EXPECT_FALSE(machine.lastOutcome().received);
}

class CaptureArchive : public CaptureMachine {
protected:
    // Lists the archive folder in whatever order the directory yields, and nothing when the folder
    // is absent.
    std::vector<fs::path> archived() const {
        std::vector<fs::path> files;
        if (fs::exists(folder / "Pesagens")) {
            for (const auto& entry : fs::directory_iterator(folder / "Pesagens")) {
                files.push_back(entry.path());
            }
        }
        return files;
    }
    // Runs one whole capture: the bytes, if any, are sent and awaited, then the two timer
    // callbacks end the capture and close the result.
    void capture(const std::string& bytes) {
        view.whileShown = [&] {
            if (!bytes.empty()) {
                pty.send(bytes);
                receive(bytes);
            }
            machine.Timer1Timer();
            machine.Timer2Timer();
        };
        machine.run(pty.slavePath(), captureFile(),
                    [&](const std::string& file) { parsed.push_back(file); });
    }
    std::vector<std::string> reported;
};

TEST_F(CaptureArchive, ACaptureThatReceivedBytesIsKeptUnderItsDate) {
    fs::create_directories(folder / "Pesagens");
    machine.setArchiveFolder((folder / "Pesagens").string());
    // A capture that received nothing leaves no archive copy.
    capture("");
    EXPECT_TRUE(archived().empty());
    capture("first\r\n");
    capture("second\r\n");
    const auto files = archived();
    ASSERT_EQ(files.size(), 2u);
    std::vector<std::string> contents;
    for (const auto& file : files) {
        EXPECT_EQ(file.filename().string().rfind("Captura ", 0), 0u) << file;
        std::ifstream in(file, std::ios::binary);
        contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Directory order is unspecified, so only the sorted contents are compared, each with the CR
    // LF the capture adds.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first\r\n\r\n", "second\r\n\r\n"}));
    const fs::path last = machine.lastOutcome().archivedFile;
    // lastOutcome names the copy made by the latest capture, which must be one of the files
    // listed.
    EXPECT_NE(std::find(files.begin(), files.end(), last), files.end()) << last;
}

TEST_F(CaptureArchive, AFailureToKeepTheCopyIsReportedAndTheCaptureGoesOn) {
    // A folder that does not exist makes the archive copy fail.
    machine.setArchiveFolder((folder / "no such folder").string());
    machine.setErrorReport([&](const std::exception& e) { reported.push_back(e.what()); });
    capture("listing\r\n");
    // The failure goes once to the error report, while parsing and the result text go on as for a
    // capture that was kept.
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_EQ(parsed.size(), 1u);
    EXPECT_EQ(view.texts.back(), std::string(kDataReceived));
    EXPECT_EQ(read(), "listing\r\n\r\n");
    EXPECT_EQ(machine.lastOutcome().archivedFile, "");
}

TEST_F(CaptureMachine, GoesThroughItsStatesAndParsesTheCaptureFile) {
    view.whileShown = [&] {
        EXPECT_EQ(machine.state(), State::Waiting);
        EXPECT_TRUE(timer1.active);
        // The port is open from the start of the wait, before any byte.
        EXPECT_TRUE(machine.ComPort1().Connected());

        pty.send("|LOTE: A\r\n");
        receive("|LOTE: A\r\n");
        EXPECT_EQ(machine.state(), State::Receiving);
        EXPECT_TRUE(view.animating);
        pty.send("rest");
        // AuxText holds the whole capture so far, not just the latest delivery.
        receive("|LOTE: A\r\nrest");
        // Each delivery starts the quiet time again.
        EXPECT_GE(timer1.starts, 3);

        // Stands in for the quiet time running out after the last byte.
        machine.Timer1Timer();
        EXPECT_EQ(machine.state(), State::ShowingResult);
        // Ending the capture closes the port and hands over to timer2, which holds the result
        // until Timer2Timer.
        EXPECT_FALSE(machine.ComPort1().Connected());
        EXPECT_FALSE(timer1.active);
        EXPECT_TRUE(timer2.active);
        EXPECT_FALSE(view.animating);
        // The parser is given the path of the capture file.
        EXPECT_EQ(parsed, std::vector<std::string>{captureFile()});
        EXPECT_EQ(read(), "|LOTE: A\r\nrest\r\n");

        machine.Timer2Timer();
    };
    EXPECT_TRUE(machine.run(pty.slavePath(), captureFile(),
                            [&](const std::string& file) { parsed.push_back(file); }));

    EXPECT_EQ(view.monitorCleared, 1);
    EXPECT_EQ(view.texts,
              (std::vector<std::string>{std::string(kWaitingForData), std::string(kReceivingData),
                                        std::string(kDataReceived)}));
    EXPECT_TRUE(view.warnings.empty());
    EXPECT_EQ(machine.state(), State::Idle);
    // Back in Idle the session is released.
    EXPECT_EQ(machine.session(), nullptr);
    EXPECT_FALSE(timer2.active);
}

// Nothing to read: the file is written, but no parser takes the place of
// the listing shown, nor rejects a file of nothing.
TEST_F(CaptureMachine, NothingReceivedSaysSoAndParsesNothing) {
    view.whileShown = [&] {
        machine.Timer1Timer();
        machine.Timer2Timer();
    };
    machine.run(pty.slavePath(), captureFile(),
                [&](const std::string& file) { parsed.push_back(file); });
    EXPECT_EQ(view.texts.back(), std::string(kNothingReceived));
    // The file holds only the added CR LF.
    EXPECT_EQ(read(), "\r\n");
    EXPECT_TRUE(parsed.empty());
    EXPECT_FALSE(machine.lastOutcome().received);
}

// A parser that rejects the capture must not leave the dialog up nor the
// port open; the error goes on to the caller's report.
TEST_F(CaptureMachine, AFailureWhileFinishingEndsTheCaptureAndIsPassedOn) {
    view.whileShown = [&] {
        pty.send("x");
        receive("x");
        // Timer1Timer lets the parser's exception through; it is caught here, inside the dialog's
        // loop.
        EXPECT_THROW(machine.Timer1Timer(), std::runtime_error);
    };
    machine.run(pty.slavePath(), captureFile(),
                [](const std::string&) { throw std::runtime_error("Arquivo inválido !"); });
    // Despite the exception the machine has stopped both timers, closed the port and returned to
    // Idle.
    EXPECT_EQ(machine.state(), State::Idle);
    EXPECT_FALSE(view.shown);
    EXPECT_FALSE(timer1.active);
    EXPECT_FALSE(timer2.active);
    EXPECT_FALSE(machine.ComPort1().Connected());
    // The received byte stays in the file the parser refused.
    EXPECT_EQ(read(), "x\r\n");
}

TEST_F(CaptureMachine, APortThatDoesNotOpenShowsNoDialog) {
    view.whileShown = [] { ADD_FAILURE() << "dialog shown"; };
    // run reports the failed open with false, with no dialog, no running timer and no capture
    // file.
    EXPECT_FALSE(machine.run("/dev/vezu-no-such-port", captureFile(), [](const std::string&) {}));
    EXPECT_FALSE(view.shown);
    EXPECT_FALSE(timer1.active);
    EXPECT_EQ(machine.state(), State::Idle);
    EXPECT_FALSE(fs::exists(captureFile()));
    // The reason given is the user's text for a port that does not exist.
    EXPECT_NE(machine.openFailureReason().find("não existe"), std::string::npos)
        << machine.openFailureReason();
}

} // namespace
} // namespace vezu
