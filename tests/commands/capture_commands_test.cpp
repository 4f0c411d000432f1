#include <chrono>
#include <optional>

#include "capture/capture_texts.hpp"
#include "commands_fixture.hpp"
#include "pty.hpp"

namespace vezu {
namespace {

using serial::test::Pty;

const std::string kDiscard = "Os dados atuais serão descartados, deseja abrir outro arquivo ?";

class FakeTimer : public CaptureTimer {
public:
    void start() override { active = true; }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    bool active = false;
};

// The wait dialog: its modal loop is the test's script.
class ScriptedWait : public CaptureView {
public:
    std::function<void()> whileShown;
    std::vector<std::string> texts;
    std::vector<std::string> warnings;

    void setWaitText(const std::string& text) override { texts.push_back(text); }
    void setAnimating(bool) override {}
    void runWaitDialog() override { whileShown(); }
    void closeWaitDialog() override {}
    void showWarning(const std::string& text) override { warnings.push_back(text); }
    void endCaptureSoon() override {}
};

// "Conectar Indicador" over a pseudo-terminal that plays the indicator;
// the timers fire when the script says so.
class CaptureCommands : public CommandsFixture {
protected:
    // While the wait dialog is up the indicator sends `bytes`; then the line
    // falls silent and the capture ends. An error of its end reaches the
    // error report, as the window's timer handler has it.
    CommandResult conectar(const std::string& bytes, const std::optional<std::string>& port = {}) {
        wait.whileShown = [&] {
            if (!bytes.empty()) {
                pty.send(bytes);
                const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                queue.processUntil([&] {
                    return capture.session()->AuxText() == bytes ||
                           std::chrono::steady_clock::now() > giveUp;
                });
                ASSERT_EQ(capture.session()->AuxText(), bytes);
            }
            try {
                capture.Timer1Timer();
                capture.Timer2Timer();
            } catch (const std::exception& error) {
                ui.reportError(error);
            }
        };
        return commands.ConectarExecute(capture, port.value_or(pty.slavePath()), "");
    }

    Pty pty;
    FakeTimer timer1;
    FakeTimer timer2;
    ScriptedWait wait;
    serial::HandOverQueue queue;
    Capture capture{timer1, timer2, wait, &queue};
};

const std::string kLot = "|LOTE: NOVO                  05/03/18                 14:30\r\n"
                         "|  BR1                         300                            10       "
                         "   1.00|\r\n"
                         "|QTD.:   1                      300.0                  300.0\r\n";

// OK to the question, then no listing: the one shown stays as it was, and
// the user is told why.
TEST_F(CaptureCommands, APortThatFailsOrACaptureOfNothingOrOfNoListingKeepsTheListingShown) {
    struct Case {
        const char* what;
        std::optional<std::string> port; // the pty's when none
        std::string bytes;
        std::vector<std::string> messages;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"port",
         "/dev/vezu-no-such-port",
         "",
         {cannotOpenPortText("A porta /dev/vezu-no-such-port não existe: verifique se o "
                             "indicador está conectado.")},
         {}},
        {"nothing", std::nullopt, "", {std::string(kNothingReceived)}, {}},
        {"no listing", std::nullopt, "texto qualquer\r\n", {}, {"Arquivo inválido !"}},
    };
    for (const int model : {0, 1}) {
        for (const Case& c : cases) {
            const std::string label = std::to_string(model) + " " + c.what;
            discardAll();
            load(model, model == 0 ? "kr10-three.txt" : "kr20-two-lots.txt");
            ui = ScriptedInteraction();
            view.resetCounts();
            const std::string shownFile = commands.Caminho;
            Table& cursorTable = model == 0 ? store.CDS1() : store.lot(2);
            cursorTable.moveTo(2);

            ui.answers.push_back(true);
            EXPECT_EQ(conectar(c.bytes, c.port),
                      c.errors.empty() ? CommandResult::Cancelled : CommandResult::Done)
                << label;

            EXPECT_EQ(ui.questions, std::vector<std::string>{kDiscard}) << label;
            EXPECT_EQ(ui.messages, c.messages) << label;
            EXPECT_EQ(ui.errors, c.errors) << label;
            EXPECT_EQ(view.pagesDropped, 0) << label;
            EXPECT_EQ(view.pagesRestored, view.parses) << label;
            EXPECT_EQ(commands.Caminho, shownFile) << label;
            EXPECT_EQ(store.CDS1().recordCount(), model == 0 ? 3u : 0u) << label;
            EXPECT_EQ(store.C(), model == 0 ? 0 : 2) << label;
            EXPECT_EQ(cursorTable.recNo(), 2u) << label;
        }
    }
}

// With nothing shown there is nothing to keep, but a wait that ended with
// nothing is still said, whatever the model; the capture file is written.
TEST_F(CaptureCommands, NothingReceivedIsSaidAndNothingIsParsed) {
    for (const int model : {0, 1}) {
        ui = ScriptedInteraction();
        commands.Modelo = model;
        EXPECT_EQ(conectar(""), CommandResult::Cancelled) << model;
        EXPECT_TRUE(ui.questions.empty()) << model;
        EXPECT_TRUE(ui.errors.empty()) << model;
        EXPECT_EQ(ui.messages, std::vector<std::string>{std::string(kNothingReceived)}) << model;
        EXPECT_EQ(wait.texts.back(), std::string(kNothingReceived)) << model;
        EXPECT_EQ(view.parses, 0) << model;
        EXPECT_EQ(bytesOf(path("Vezu.txt")), "\r\n") << model;
    }
}

TEST_F(CaptureCommands, AListingReceivedTakesThePlaceOfTheOneShown) {
    load(1, "kr20-two-lots.txt");
    view.resetCounts();
    ui.answers.push_back(true);
    EXPECT_EQ(conectar(kLot), CommandResult::Done);

    EXPECT_TRUE(ui.errors.empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(view.pagesSetAside, 1);
    EXPECT_EQ(view.pagesDropped, 1);
    EXPECT_EQ(view.pagesRestored, 0);
    EXPECT_EQ(commands.Caminho, path("Vezu.txt"));
    ASSERT_EQ(store.C(), 1);
    EXPECT_EQ(store.lotName(1), "NOVO");
    EXPECT_EQ(wait.texts.back(), std::string(kDataReceived));
}

} // namespace
} // namespace vezu
