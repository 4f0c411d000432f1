#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <thread>

#include "capture/capture_texts.hpp"
#include "herd/sqlite_herd_store.hpp"
#include "pty.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

using namespace std::chrono_literals;
using serial::test::Pty;
using Bursts = std::vector<std::pair<std::chrono::milliseconds, std::string>>;

const QString kWaiting = QString::fromUtf8(kWaitingForData);
const QString kReceiving = QString::fromUtf8(kReceivingData);
const QString kReceived = QString::fromUtf8(kDataReceived);
const QString kNothing = QString::fromUtf8(kNothingReceived);
const QString kInvalid = QString::fromUtf8("Arquivo inválido !");
const QString kCutShort =
    QString::fromUtf8(kDeviceDisconnected.data(), qsizetype(kDeviceDisconnected.size()));

// What the wait dialog showed: its text and whether the sheet was flying.
struct Shown {
    QString text;
    bool animating;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
    *out << '"' << shown.text.toStdString() << (shown.animating ? "\" animating" : "\" still");
}

// Plays the indicator on the pty's far side: each burst after its pause.
std::thread indicator(Pty& pty, Bursts bursts) {
    return std::thread([&pty, bursts = std::move(bursts)] {
        for (const auto& [pause, bytes] : bursts) {
            std::this_thread::sleep_for(pause);
            pty.send(bytes);
        }
    });
}

std::string highBytes() {
    std::string bytes;
    for (int b = 0x80; b <= 0xff; ++b) {
        bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

const std::string kLotA =
    "|LOTE: MACHOS                05/03/18                 14:30\r\n"
    "|    IDENTIFICACAO           PESO                          GANHO   VALOR     |\r\n"
    "|  BR5500876                   395     A1     B2     C3      120       152.75|\r\n"
    "|  BR5500877                   395                            98          0.5|\r\n"
    "|QTD.:   2                      395.0                  790.0\r\n";
const std::string kLotB =
    "|LOTE: FEMEAS                06/03/18                 09:05\r\n"
    "|  0012345                     300     X                      10      1500.25|\r\n"
    "|QTD.:   1                      300.0                  300.0\r\n";

// The window over a pseudo-terminal that plays the indicator, with a
// waiting time of one second.
class CaptureCommand : public WindowFixture {
protected:
    using Step = std::function<bool()>;

    void startWithModel(int model, const std::string& port) {
        writeConfig("[CONF]\r\nPorta=" + port + "\r\nEsper=1\r\nIndic=" + std::to_string(model) +
                    "\r\n");
        start();
    }
    void startWithModel(int model) { startWithModel(model, pty_.slavePath()); }

    FrmAguarde& aguarde() { return windows_->FrmAguarde; }
    std::string captureFile() const { return (documents_ + "/Korbane/Vezu.txt").toStdString(); }

    // Runs "Conectar Indicador" to its end. While the wait dialog is up the
    // steps run in turn from its modal loop, each until it returns true;
    // what the dialog shows is recorded in shown_.
    void conectar(std::vector<Step> steps = {}) {
        shown_.clear();
        std::size_t next = 0;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!aguarde().isVisible()) {
                return;
            }
            const Shown now{aguarde().Label1->text(), aguarde().Animate1->active()};
            if (shown_.empty() || shown_.back() != now) {
                shown_.push_back(now);
            }
            if (next < steps.size() && steps[next]()) {
                ++next;
            }
        });
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [&] {
            ADD_FAILURE() << "the wait dialog stayed up";
            aguarde().accept();
        });
        watch.start();
        rescue.start(60s);
        princ().Conectar->trigger();
        EXPECT_EQ(next, steps.size()) << "steps left undone";
    }

    // A step: the indicator starts sending.
    Step play(Bursts bursts) {
        return [this, bursts] {
            indicator_ = indicator(pty_, bursts);
            return true;
        };
    }

    void TearDown() override {
        if (indicator_.joinable()) {
            indicator_.join();
        }
        WindowFixture::TearDown();
    }

    // The capture is over and left nothing running.
    void expectIdle() {
        EXPECT_FALSE(aguarde().isVisible());
        EXPECT_FALSE(aguarde().Animate1->active());
        EXPECT_FALSE(princ().ComPort1().Connected());
        EXPECT_FALSE(princ().Timer1.isActive());
        EXPECT_FALSE(princ().Timer2.isActive());
        EXPECT_EQ(princ().capture(), nullptr);
    }

    Pty pty_;
    std::thread indicator_;
    std::vector<Shown> shown_;
};

TEST_F(CaptureCommand, Kr20ListingInBurstsBuildsItsLotsAndTheCaptureFile) {
    startWithModel(1);
    windows_->FrmMonitor.Memo1->setPlainText("left from before");
    const std::string listing = kLotA + "texto " + highBytes() + "\r\n" + kLotB;
    // Together the pauses outlast the waiting time; each delivery restarts it.
    const std::size_t cut = kLotA.size() + 3;
    conectar({play({{0ms, listing.substr(0, 40)},
                    {400ms, listing.substr(40, cut - 40)},
                    {400ms, listing.substr(cut, 20)},
                    {400ms, listing.substr(cut + 20)}})});
    indicator_.join();

    EXPECT_TRUE(ui_.questions.empty());
    EXPECT_TRUE(ui_.errors.empty());
    EXPECT_EQ(shown_,
              (std::vector<Shown>{{kWaiting, false}, {kReceiving, true}, {kReceived, false}}));
    expectIdle();
    EXPECT_TRUE(windows_->FrmMonitor.Memo1->toPlainText().isEmpty());
    EXPECT_EQ(bytesOf(captureFile()), listing + "\r\n");
    EXPECT_EQ(princ().Caminho, captureFile());
    EXPECT_EQ(princ().store().C(), 2);
    EXPECT_EQ(princ().PageControl1->count(), 2);
    EXPECT_EQ(princ().store().lot(1).recordCount(), 2u);
    EXPECT_EQ(princ().store().lot(2).recordCount(), 1u);
    EXPECT_EQ(ui_.beeps, 1);
}

// Whatever the model, a wait that ended with nothing says so twice: the
// wait dialog's two seconds, then a box that stays until read.
TEST_F(CaptureCommand, NothingReceivedEndsAfterTheWaitingTimeAndSaysSo) {
    for (const int model : {1, 0}) {
        ui_ = ScriptedInteraction();
        startWithModel(model);
        conectar();

        EXPECT_EQ(shown_, (std::vector<Shown>{{kWaiting, false}, {kNothing, false}})) << model;
        EXPECT_EQ(ui_.messages, std::vector<QString>{kNothing}) << model;
        EXPECT_TRUE(ui_.errors.empty()) << model;
        expectIdle();
        EXPECT_EQ(bytesOf(captureFile()), "\r\n") << model;
        EXPECT_EQ(princ().PageControl1->count(), 0) << model;
        EXPECT_EQ(ui_.beeps, 0) << model;
    }
}

// OK to the question, then no listing from the indicator: the pages, the
// page shown, the grid's cursor and the focus are as they were, and what
// went wrong is said.
TEST_F(CaptureCommand, AFailedCaptureLeavesTheListingAndItsCursor) {
    struct Case {
        const char* what;
        std::string port; // the pseudo-terminal when empty
        Bursts bursts;
        QString message; // the first line of the one message, if any
        std::vector<QString> errors;
    };
    const Case cases[] = {
        {"port", "/dev/vezu-no-such-port", {}, QString::fromUtf8(kCannotOpenPort), {}},
        {"nothing", "", {}, kNothing, {}},
        {"no listing", "", {{0ms, "texto qualquer\r\n"}}, {}, {kInvalid}},
    };
    startWithModel(1);
    openListing(fixture("kr20-two-lots.txt"));
    PageControl& pages = *princ().PageControl1;
    ASSERT_EQ(pages.count(), 2);
    pages.setCurrentIndex(1);
    auto* grid = pages.widget(1)->findChild<WeighingGrid*>();
    ASSERT_NE(grid, nullptr);
    princ().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&princ()));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(2, 0)).center());
    QTest::keyClick(grid, Qt::Key_Up);
    ASSERT_EQ(grid->currentIndex().row(), 1);
    const std::vector<QWidget*> shown{pages.widget(0), pages.widget(1)};
    const QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, grid);

    for (const Case& c : cases) {
        ui_ = ScriptedInteraction();
        princ().applySettings(QString::fromStdString(c.port.empty() ? pty_.slavePath() : c.port), 1,
                              1);
        ui_.answers.push_back(true);
        conectar(c.bursts.empty() ? std::vector<Step>{} : std::vector<Step>{play(c.bursts)});
        if (indicator_.joinable()) {
            indicator_.join();
        }

        EXPECT_EQ(ui_.questions.size(), 1u) << c.what;
        EXPECT_EQ(ui_.errors, c.errors) << c.what;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(ui_.messages.empty()) << c.what;
        } else {
            ASSERT_EQ(ui_.messages.size(), 1u) << c.what;
            EXPECT_EQ(ui_.messages[0].split(QLatin1Char('\n'))[0], c.message) << c.what;
        }
        expectIdle();
        ASSERT_EQ(pages.count(), 2) << c.what;
        EXPECT_EQ(pages.widget(0), shown[0]) << c.what;
        EXPECT_EQ(pages.widget(1), shown[1]) << c.what;
        EXPECT_EQ(pages.currentIndex(), 1) << c.what;
        EXPECT_EQ(grid->currentIndex().row(), 1) << c.what;
        EXPECT_EQ(princ().store().lot(2).recNo(), 1u) << c.what;
        // The wait dialog had the focus meanwhile: the window takes it back
        // to its own focus widget when it is active again.
        EXPECT_EQ(princ().focusWidget(), focus) << c.what;
        EXPECT_EQ(QString::fromStdString(princ().Caminho), fixture("kr20-two-lots.txt")) << c.what;
    }
}

// Bytes came, but no listing of the model: a failure, never a success.
TEST_F(CaptureCommand, BytesThatAreNoListingAreAWrongFile) {
    const std::string noise = "texto qualquer\r\n" + highBytes();
    for (const int model : {1, 0}) {
        ui_ = ScriptedInteraction();
        startWithModel(model);
        conectar({play({{0ms, noise}})});
        indicator_.join();

        EXPECT_EQ(ui_.errors, std::vector<QString>{kInvalid}) << model;
        EXPECT_EQ(shown_.back(), (Shown{kReceiving, true})) << model;
        expectIdle();
        EXPECT_EQ(bytesOf(captureFile()), noise + "\r\n") << model;
        EXPECT_EQ(princ().PageControl1->count(), 0) << model;
        EXPECT_EQ(ui_.beeps, 0) << model;
    }
}

// Nothing to open: said at once, before any question, and the data stay.
TEST_F(CaptureCommand, NoPortConfiguredIsSaidAndKeepsTheData) {
    for (const std::string port : {"", "   "}) {
        ui_ = ScriptedInteraction();
        startWithModel(1, port);
        openListing(fixture("kr20-two-lots.txt"));
        conectar();

        EXPECT_EQ(
            ui_.messages,
            std::vector<QString>{QString::fromUtf8(
                "Nenhuma porta configurada. Escolha a porta do indicador em Configurações.")});
        EXPECT_TRUE(ui_.questions.empty());
        EXPECT_TRUE(ui_.errors.empty());
        EXPECT_TRUE(shown_.empty());
        expectIdle();
        EXPECT_EQ(princ().store().C(), 2);
        EXPECT_EQ(princ().PageControl1->count(), 2);
    }
}

// The pseudo-terminal indicator-sim prints is not among the ports listed:
// typed into "Porta", it is captured from.
TEST_F(CaptureCommand, ATypedPseudoTerminalIsCapturedFrom) {
    startWithModel(1, "ttyUSB9");
    FrmConfig& config = windows_->FrmConfig;
    config.show();
    ASSERT_EQ(config.CB1->findText(QString::fromStdString(pty_.slavePath())), -1);
    config.CB1->lineEdit()->clear();
    QTest::keyClicks(config.CB1->lineEdit(), QString::fromStdString(pty_.slavePath()));
    config.Button1->click();
    ASSERT_EQ(princ().portName().toStdString(), pty_.slavePath());

    conectar({play({{0ms, kLotA}})});
    indicator_.join();

    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_TRUE(ui_.errors.empty());
    EXPECT_EQ(shown_.back(), (Shown{kReceived, false}));
    EXPECT_EQ(princ().store().C(), 1);
}

TEST_F(CaptureCommand, APortThatDoesNotOpenGivesTheMessageAndNoDialog) {
    startWithModel(1, "/dev/vezu-no-such-port");
    conectar();

    // The message keeps its first line and gives the reason, naming the
    // port, on a second one.
    ASSERT_EQ(ui_.messages.size(), 1u);
    const QStringList lines = ui_.messages[0].split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QString::fromUtf8(kCannotOpenPort));
    EXPECT_EQ(lines[1], QString::fromUtf8("A porta /dev/vezu-no-such-port não existe: verifique se "
                                          "o indicador está conectado."));
    EXPECT_TRUE(ui_.errors.empty());
    EXPECT_TRUE(shown_.empty());
    expectIdle();
    EXPECT_FALSE(std::filesystem::exists(captureFile()));
}

TEST_F(CaptureCommand, CancelKeepsTheDataAndOpensNoPort) {
    startWithModel(0);
    openListing(fixture("kr10-three.txt"));
    ui_.answers.push_back(false);
    conectar();

    EXPECT_EQ(ui_.questions,
              std::vector<QString>{QString::fromUtf8(
                  "Os dados atuais serão descartados, deseja abrir outro arquivo ?")});
    EXPECT_TRUE(shown_.empty());
    EXPECT_TRUE(ui_.messages.empty());
    expectIdle();
    EXPECT_EQ(princ().store().CDS1().recordCount(), 3u);
    EXPECT_EQ(princ().PageControl1->count(), 1);
    EXPECT_FALSE(std::filesystem::exists(captureFile()));
}

TEST_F(CaptureCommand, TheOtherSideClosingMidCaptureKeepsWhatCame) {
    startWithModel(1);
    conectar({play({{0ms, kLotA}}), [this] {
                  const CaptureSession* capture = princ().capture();
                  if (capture == nullptr || capture->AuxText() != kLotA) {
                      return false;
                  }
                  indicator_.join();
                  pty_.closeMaster();
                  return true;
              }});

    // A vanished indicator is said in a box of its own, never taken for a
    // whole listing nor left to the wait dialog, whose texts stay its own.
    EXPECT_TRUE(ui_.errors.empty());
    EXPECT_EQ(ui_.messages, std::vector<QString>{kCutShort});
    EXPECT_EQ(shown_, (std::vector<Shown>{{kWaiting, false}, {kReceiving, true}}));
    expectIdle();
    EXPECT_EQ(bytesOf(captureFile()), kLotA + "\r\n");
    EXPECT_EQ(princ().store().C(), 1);
}

TEST_F(CaptureCommand, ASecondCaptureReplacesTheFirst) {
    startWithModel(1);
    conectar({play({{0ms, kLotA + kLotB}})});
    indicator_.join();
    ASSERT_EQ(princ().store().C(), 2);

    ui_.answers.push_back(true);
    conectar({play({{0ms, kLotB}})});

    EXPECT_EQ(ui_.questions.size(), 1u);
    EXPECT_TRUE(ui_.errors.empty());
    expectIdle();
    EXPECT_EQ(bytesOf(captureFile()), kLotB + "\r\n");
    EXPECT_EQ(princ().store().C(), 1);
    EXPECT_EQ(princ().PageControl1->count(), 1);
}

TEST_F(CaptureCommand, ACaptureFileThatCannotBeWrittenIsReportedAndTheDialogGoes) {
    startWithModel(1);
    // A folder in the file's place: the capture file cannot replace it.
    std::filesystem::create_directories(captureFile());
    conectar({play({{0ms, kLotA}})});

    ASSERT_EQ(ui_.errors.size(), 1u);
    EXPECT_FALSE(ui_.errors[0].isEmpty());
    EXPECT_EQ(shown_.back(), (Shown{kReceiving, true}));
    expectIdle();
    EXPECT_EQ(princ().PageControl1->count(), 0);
}

TEST_F(CaptureCommand, TheUserCannotCloseTheWaitDialog) {
    startWithModel(1);
    bool stillUp = false;
    conectar({[&] {
        QTest::keyClick(&aguarde(), Qt::Key_Escape);
        aguarde().close();
        stillUp = aguarde().isVisible();
        return true;
    }});

    EXPECT_TRUE(stillUp);
    EXPECT_EQ(shown_.back(), (Shown{kNothing, false}));
    expectIdle();
}

// The capture goes into the herd under its archived copy's name; opening
// that copy later is the same weighing session, not a second one.
TEST_F(CaptureCommand, ACaptureAndItsArchivedCopyAreOneHerdSession) {
    startWithModel(1);
    conectar({play({{0ms, kLotA + kLotB}})});
    indicator_.join();
    ASSERT_EQ(princ().PageControl1->count(), 2);
    std::vector<std::filesystem::path> copies;
    for (const auto& entry :
         std::filesystem::directory_iterator(documents_.toStdString() + "/Korbane/Pesagens")) {
        copies.push_back(entry.path());
    }
    ASSERT_EQ(copies.size(), 1u);

    ui_.answers.push_back(true);
    openListing(QString::fromStdString(copies[0].string()));
    ASSERT_EQ(princ().PageControl1->count(), 2);

    QTRY_VERIFY_WITH_TIMEOUT(!princ().addingToHerd(), 120000);
    EXPECT_TRUE(ui_.errors.empty());
    const auto sessions =
        openSqliteHerdStore(documents_.toStdString() + "/Korbane/Rebanho.sqlite")->sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].source, HerdSource::Capture);
    EXPECT_EQ(sessions[0].sourceName, copies[0].filename().string());
}

// "Pesagens recentes" lists a capture by its archived copy, which stays;
// the capture file is written over by the next capture.
TEST_F(CaptureCommand, ACaptureIsAmongTheRecentListingsByItsArchivedCopy) {
    startWithModel(1);
    conectar({play({{0ms, kLotA + kLotB}})});
    indicator_.join();
    ASSERT_EQ(princ().PageControl1->count(), 2);
    const QStringList recent = princ().recentListings();
    ASSERT_EQ(recent.size(), 1);
    EXPECT_TRUE(recent[0].startsWith(documents_ + "/Korbane/Pesagens/Captura "))
        << recent[0].toStdString();
    EXPECT_TRUE(QFileInfo::exists(recent[0]));
}

} // namespace
} // namespace vezu
