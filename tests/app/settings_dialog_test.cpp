/*
 * Drives the settings dialog, FrmConfig, and checks its effects on the config file, the main
 * window's port, Timer1, Modelo and ribbon caption, and the data store. Each test writes a config
 * file, starts the windows through open(), changes the dialog's fields, then clicks Button1,
 * Button2 or btncancel, or presses Escape. The fixture's ui_ records errors and questions and
 * hands out queued answers. ports_ is read each time the dialog asks for its ports, so a test can
 * change it between two openings. ModelChange tests the question asked before a change of CB7
 * discards loaded rows, and PortList calls fillPorts on a bare FrmConfig.
 */
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <utility>

#include "widgets/qt_user_interaction.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

class SettingsDialog : public WindowFixture {
protected:
    // The ports present are those of `ports_` at each opening.
    FrmConfig& open(const std::string& file) {
        // The file is written before start(), because the tests expect start() to apply what the
        // file holds.
        writeConfig(file);
        start();
        // The lambda captures this, not the list, so a change to ports_ before a later show()
        // changes what that opening lists.
        windows_->FrmConfig.setPortSource([this] { return ports_; });
        windows_->FrmConfig.show();
        return windows_->FrmConfig;
    }
    // Hiding and then showing again makes the dialog reload the file's values. Hiding a dialog
    // that is already hidden does no harm, so this also serves after Escape or Cancelar has closed
    // it.
    void reopen() {
        windows_->FrmConfig.hide();
        windows_->FrmConfig.show();
    }
    // What the user types into "Porta", over what it showed.
    void typePort(const QString& text) {
        // Select all and Backspace clear what the field showed, so the text replaces it rather
        // than being appended. keyClicks then sends each character as a key event, as a user would
        // type it, so the combo's completion sees the typing.
        QLineEdit* field = windows_->FrmConfig.CB1->lineEdit();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    // Only the list's items are read, not the edit text, so a configured port that is not present
    // shows in currentText but not here.
    QStringList listedPorts() const {
        QStringList names;
        for (int i = 0; i < windows_->FrmConfig.CB1->count(); ++i) {
            names.append(windows_->FrmConfig.CB1->itemText(i));
        }
        return names;
    }

    // One present port, ttyS0, with an empty second field; every test that opens the dialog lists
    // it unless it sets ports_ first.
    QList<SerialPortEntry> ports_{{"ttyS0", {}, false}};
};

TEST_F(SettingsDialog, AplicarWritesAppliesAndCloses) {
    FrmConfig& config = open("[CONF]\r\nPorta=ttyS0\r\nEsper=7\r\nIndic=0\r\n");
    // Esper=7 shows as 7 in SE3, and Indic=0 selects CB7's first entry.
    EXPECT_EQ(config.SE3->value(), 7);
    EXPECT_EQ(config.CB7->currentIndex(), 0);
    // The list is replaced by hand so that ttyUSB3, which ports_ lacks, can be selected and
    // written.
    config.CB1->clear();
    config.fillPorts(QStringList{"ttyS0", "ttyUSB3"}, "ttyUSB3");
    config.SE3->setValue(15);
    config.CB7->setCurrentIndex(1);
    config.Button1->click();

    EXPECT_FALSE(config.isVisible());
    // The keys are written in the order Porta, Esper, Indic, each ending in CR LF. Esper=15 then
    // becomes a Timer1 interval of 15 × 1000 = 15000.
    EXPECT_EQ(bytesOf(configPath()), "[CONF]\r\nPorta=ttyUSB3\r\nEsper=15\r\nIndic=1\r\n");
    EXPECT_EQ(princ().portName(), "ttyUSB3");
    EXPECT_EQ(princ().Timer1.interval(), 15000);
    EXPECT_EQ(princ().Modelo, 1);
    EXPECT_EQ(princ().Ribbon1->tabCaption(), "Indicador KR-20");

    // The next "Abrir pen drive" reads a KR-20 listing.
    openListing(fixture("kr20-two-lots.txt"));
    // Once Modelo is 1, the two lots of the KR-20 listing open as two pages.
    EXPECT_EQ(princ().PageControl1->count(), 2);
}

TEST_F(SettingsDialog, WritesTheKeysInOrderIntoAFileWithoutThem) {
    FrmConfig& config = open("");
    config.SE3->setValue(10);
    // Index -1 clears the selection, so Porta is written empty and the main window's port becomes
    // empty too.
    config.CB1->setCurrentIndex(-1);
    config.Button1->click();
    const std::string written = bytesOf(configPath());
    // Only the text from "Porta=" onwards is compared, so nothing written before the keys is
    // checked.
    EXPECT_EQ(written.substr(written.find("Porta=")), "Porta=\r\nEsper=10\r\nIndic=0\r\n");
    EXPECT_EQ(princ().portName(), "");
}

TEST_F(SettingsDialog, PadraoThenCancelarSavesNothing) {
    FrmConfig& config = open("[CONF]\r\nPorta=ttyS0\r\nEsper=30\r\nIndic=1\r\n");
    const std::string before = bytesOf(configPath());
    // Button2 puts SE3 back to 10 without writing anything. Cancelar then discards that change.
    config.Button2->click();
    EXPECT_EQ(config.SE3->value(), 10);
    config.btncancel->click();

    EXPECT_FALSE(config.isVisible());
    EXPECT_EQ(bytesOf(configPath()), before);
    EXPECT_EQ(princ().Timer1.interval(), 30000);
    // Reopening reads the file again, so SE3 shows 30 and not the 10 that Button2 set.
    config.show();
    EXPECT_EQ(config.SE3->value(), 30);
}

TEST_F(SettingsDialog, ReadsHexadecimalAndKeepsItsValuesForMissingKeys) {
    FrmConfig& config = open("[CONF]\r\nEsper=0x0F\r\nIndic=1\r\n");
    // Esper=0x0F is read as hexadecimal: 0x0F gives 15.
    EXPECT_EQ(config.SE3->value(), 15);
    EXPECT_EQ(config.CB7->currentIndex(), 1);
    config.hide();
    // The file now lacks [CONF] and all its keys. Reopening leaves SE3 at 15 and CB7 at 1 instead
    // of resetting them.
    writeConfig("[OTHER]\r\n");
    config.show();
    EXPECT_EQ(config.SE3->value(), 15);
    EXPECT_EQ(config.CB7->currentIndex(), 1);
}

// Escape, from whichever field the user is typing in, is "Cancelar": the
// dialog closes, nothing is written or applied, and the next opening shows
// the file's values again.
TEST_F(SettingsDialog, EscapeCancelsFromAnyField) {
    // The first pass finds the dialog visible after open(). Each later pass reopens it, because
    // the Escape before has hidden it.
    FrmConfig& config = open("[CONF]\r\nPorta=ttyS0\r\nEsper=30\r\nIndic=1\r\n");
    const std::string before = bytesOf(configPath());
    for (QWidget* field :
         std::initializer_list<QWidget*>{config.SE3, config.CB1->lineEdit(), config.CB7}) {
        if (!config.isVisible()) {
            reopen();
        }
        // Focus goes to the field being tested, so the Escape is handled as if the user were
        // typing in that widget.
        config.activateWindow();
        field->setFocus();
        // The fields are changed before Escape, so the checks below show that none of the changes
        // was written or applied.
        config.SE3->setValue(5);
        config.CB7->setCurrentIndex(0);
        QTest::keyClick(field, Qt::Key_Escape);

        // The widget's class name labels the pass that fails.
        EXPECT_FALSE(config.isVisible()) << field->metaObject()->className();
        EXPECT_EQ(config.result(), QDialog::Rejected);
        EXPECT_EQ(bytesOf(configPath()), before);
        EXPECT_EQ(princ().Timer1.interval(), 30000);
        EXPECT_EQ(princ().Modelo, 1);
    }
    // After the loop the file still holds 30 and 1, and the dialog shows those values rather than
    // the 5 and 0 that were set.
    reopen();
    EXPECT_EQ(config.SE3->value(), 30);
    EXPECT_EQ(config.CB7->currentIndex(), 1);
}

TEST_F(SettingsDialog, AFileThatCannotBeWrittenKeepsTheDialogOpen) {
    FrmConfig& config = open("[CONF]\r\nPorta=ttyS0\r\nEsper=10\r\nIndic=0\r\n");
    // A folder where the file should be: no write succeeds, not even as root.
    std::filesystem::remove(configPath());
    // With a directory at the file's path, the write fails whatever the user's rights are.
    std::filesystem::create_directory(configPath());
    config.CB7->setCurrentIndex(1);
    config.Button1->click();

    EXPECT_EQ(ui_.errors,
              std::vector<QString>{"Unable to write to " + documents_ + "/Korbane/Config.ini."});
    EXPECT_TRUE(config.isVisible());
    // CB7 was set to 1, but Modelo stays 0 and the caption stays KR-10: nothing is applied when
    // the write fails.
    EXPECT_EQ(princ().Modelo, 0);
    EXPECT_EQ(princ().Ribbon1->tabCaption(), "Indicador KR-10");
}

TEST_F(SettingsDialog, ConfiguracaoShowsItModally) {
    writeConfig("[CONF]\r\nEsper=10\r\nIndic=0\r\n");
    start();
    bool wasModal = false;
    // This zero-delay timer fires in the event loop that runs while trigger() shows the dialog. It
    // checks that the dialog is modal and visible, and its click on Button1 closes the dialog so
    // that trigger() can return.
    QTimer::singleShot(0, &princ(), [&] {
        wasModal = windows_->FrmConfig.isModal() && windows_->FrmConfig.isVisible();
        windows_->FrmConfig.CB7->setCurrentIndex(1);
        windows_->FrmConfig.Button1->click();
    });
    princ().Config->trigger();
    EXPECT_TRUE(wasModal);
    // The CB7 change made inside the timer was applied once the dialog closed.
    EXPECT_EQ(princ().Modelo, 1);
}

// A USB adapter plugged in while the program runs is listed at the next
// opening, and the configured port is selected again.
TEST_F(SettingsDialog, ThePortsAreListedAgainAtEachOpening) {
    // ttyUSB0 is configured but absent from ports_: the list has only ttyS0, nothing is selected,
    // and the field still shows ttyUSB0.
    FrmConfig& config = open("[CONF]\r\nPorta=ttyUSB0\r\nEsper=10\r\nIndic=0\r\n");
    EXPECT_EQ(listedPorts(), QStringList{"ttyS0"});
    EXPECT_EQ(config.CB1->currentIndex(), -1);
    EXPECT_EQ(config.CB1->currentText(), "ttyUSB0");

    // ttyUSB0 appears after the first opening. ttyS0 is chosen and then cancelled, so the next
    // opening must select ttyUSB0 from the file, not the ttyS0 picked before Cancelar.
    ports_.append({"ttyUSB0", "FT232R USB UART", true});
    config.CB1->setCurrentIndex(0);
    config.btncancel->click();
    config.show();
    EXPECT_EQ(listedPorts(), (QStringList{"ttyS0", "ttyUSB0"}));
    EXPECT_EQ(config.CB1->currentIndex(), 1);
}

// Whatever "Porta" shows is what "Aplicar" keeps: a port that is not
// there now is not dropped because another setting changed.
TEST_F(SettingsDialog, AplicarKeepsThePortShown) {
    struct Case {
        const char* configured;
        QList<SerialPortEntry> present;
    };
    // The configured port is tried absent beside another port, with no ports present, present, and
    // as a long path that is never listed. Only CB7 changes, so Porta must be written back exactly
    // as read.
    const Case cases[] = {
        {"ttyUSB0", {{"ttyS0", {}, false}}},
        {"ttyUSB0", {}},
        {"ttyUSB0", {{"ttyS0", {}, false}, {"ttyUSB0", {}, true}}},
        {"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3X2B-if00-port0", {{"ttyS0", {}, false}}},
    };
    for (const Case& c : cases) {
        ports_ = c.present;
        // Each pass writes its own file and starts again through open(), after ports_ has been set
        // for that pass.
        FrmConfig& config =
            open(std::string("[CONF]\r\nPorta=") + c.configured + "\r\nEsper=10\r\nIndic=0\r\n");
        config.CB7->setCurrentIndex(1);
        config.Button1->click();

        EXPECT_FALSE(config.isVisible()) << c.configured;
        EXPECT_EQ(bytesOf(configPath()),
                  std::string("[CONF]\r\nPorta=") + c.configured + "\r\nEsper=10\r\nIndic=1\r\n");
        EXPECT_EQ(princ().portName(), c.configured);
        EXPECT_EQ(princ().Modelo, 1);
    }
}

TEST_F(SettingsDialog, ATypedPortIsWrittenAppliedAndShownAgain) {
    FrmConfig& config = open("[CONF]\r\nPorta=ttyS0\r\nEsper=10\r\nIndic=0\r\n");
    // The port field must be editable for typePort to work, and it starts with ttyS0 selected.
    ASSERT_TRUE(config.CB1->isEditable());
    ASSERT_EQ(config.CB1->currentIndex(), 0);
    // Spaces around a pasted name are not part of it.
    typePort(" /dev/pts/3 ");
    config.Button1->click();

    // The spaces around the typed name are trimmed before the name is written and applied.
    EXPECT_EQ(bytesOf(configPath()), "[CONF]\r\nPorta=/dev/pts/3\r\nEsper=10\r\nIndic=0\r\n");
    EXPECT_EQ(princ().portName(), "/dev/pts/3");
    // The list itself stays the ports present.
    config.show();
    // The typed name is not added to the list; it only shows in the field.
    EXPECT_EQ(listedPorts(), QStringList{"ttyS0"});
    EXPECT_EQ(config.CB1->currentText(), "/dev/pts/3");

    // Names are case-sensitive: typing another case is not completed to ttyS0.
    typePort("TTYS0");
    // TTYS0 stays as typed: completion does not turn it into the listed ttyS0.
    EXPECT_EQ(config.CB1->currentText(), "TTYS0");
}

// "Cancelar" forgets what was typed: the next opening shows the port applied.
TEST_F(SettingsDialog, ATypedPortIsForgottenOnCancelar) {
    FrmConfig& config = open("[CONF]\r\nPorta=ttyS0\r\nEsper=10\r\nIndic=0\r\n");
    typePort("/dev/pts/7");
    config.btncancel->click();
    config.show();
    // Reopening shows the port from the file, and the main window keeps ttyS0.
    EXPECT_EQ(config.CB1->currentText(), "ttyS0");
    EXPECT_EQ(princ().portName(), "ttyS0");
}

class ModelChange : public SettingsDialog {
protected:
    // This is the exact text of the question expected in ui_.questions and in the message box.
    const QString kQuestion = QString::fromUtf8(
        "Os dados atuais serão descartados ao trocar o modelo. Deseja continuar ?");
};

TEST_F(ModelChange, CancelKeepsTheModelAndTheData) {
    // Indic=1, so the KR-20 listing loads; the dialog is hidden first so the listing can be
    // opened.
    FrmConfig& config = open("[CONF]\r\nPorta=ttyS0\r\nEsper=10\r\nIndic=1\r\n");
    config.hide();
    openListing(fixture("kr20-two-lots.txt"));
    ASSERT_EQ(princ().PageControl1->count(), 2);
    const std::string before = bytesOf(configPath());

    config.show();
    config.CB7->setCurrentIndex(0);
    config.SE3->setValue(20);
    // The queued answer says no to the question that Button1 raises.
    ui_.answers.push_back(false);
    config.Button1->click();

    EXPECT_EQ(ui_.questions, std::vector<QString>{kQuestion});
    EXPECT_TRUE(config.isVisible());
    // After a no the dialog stays open, CB7 goes back to 1, and even the SE3 change to 20 is
    // neither written nor applied: Timer1 keeps 10000.
    EXPECT_EQ(config.CB7->currentIndex(), 1);
    EXPECT_EQ(bytesOf(configPath()), before);
    EXPECT_EQ(princ().Modelo, 1);
    EXPECT_EQ(princ().Timer1.interval(), 10000);
    EXPECT_EQ(princ().PageControl1->count(), 2);
    EXPECT_EQ(princ().store().C(), 2);

    // The CSV of the data kept still works: they are the model's own.
    ui_.answers.push_back(true);
    // A yes is queued for the export's question and a path for its save request, so Exportcvs
    // writes that file.
    ui_.saveAnswers.push_back(home_.path() + "/lotes.csv");
    princ().Exportcvs->trigger();
    EXPECT_TRUE(std::ifstream((home_.path() + "/lotes.csv").toStdString()).good());
}

TEST_F(ModelChange, OkDiscardsTheDataAndSwitches) {
    struct Case {
        int from;
        const char* listing;
    };
    for (const Case c : {Case{1, "kr20-two-lots.txt"}, Case{0, "kr10-three.txt"}}) {
        // ui_ is reset on each pass, so questions and answers from the previous pass are not
        // counted.
        ui_ = ScriptedInteraction();
        FrmConfig& config =
            open("[CONF]\r\nPorta=ttyS0\r\nEsper=10\r\nIndic=" + std::to_string(c.from) + "\r\n");
        config.hide();
        openListing(fixture(c.listing));
        ASSERT_GT(princ().PageControl1->count(), 0);

        config.show();
        // Index 1 - from picks the other model: pass one switches 1 to 0, pass two switches 0 to
        // 1.
        config.CB7->setCurrentIndex(1 - c.from);
        ui_.answers.push_back(true);
        config.Button1->click();

        EXPECT_EQ(ui_.questions, std::vector<QString>{kQuestion}) << c.listing;
        EXPECT_FALSE(config.isVisible());
        EXPECT_EQ(princ().Modelo, 1 - c.from);
        EXPECT_EQ(princ().PageControl1->count(), 0);
        EXPECT_FALSE(princ().store().hasKr10Data());
        EXPECT_FALSE(princ().store().hasKr20Data());
        // A yes discards all pages and both models' data, leaving C() at 0.
        EXPECT_EQ(princ().store().C(), 0);

        // A listing of the new model loads without a question.
        openListing(fixture(c.from == 0 ? "kr20-two-lots.txt" : "kr10-three.txt"));
        EXPECT_EQ(ui_.questions.size(), 1u);
        EXPECT_GT(princ().PageControl1->count(), 0);
    }
}

// Only a change of model with rows loaded asks; pages without rows go
// without a question, as before a load.
TEST_F(ModelChange, AsksOnlyWhenRowsWouldGo) {
    struct Case {
        int from;
        const char* listing;
        int to;
        int pagesLeft;
    };
    // The first case keeps the model, so its two pages stay. The second loads a listing with a
    // header and no rows. The third loads nothing. None of these queue an answer, and
    // ui_.questions must stay empty.
    const Case cases[] = {
        {1, "kr20-two-lots.txt", 1, 2},
        {0, "kr10-header-only.txt", 1, 0},
        {0, nullptr, 1, 0},
    };
    for (const Case& c : cases) {
        ui_ = ScriptedInteraction();
        FrmConfig& config =
            open("[CONF]\r\nPorta=ttyS0\r\nEsper=10\r\nIndic=" + std::to_string(c.from) + "\r\n");
        config.hide();
        if (c.listing != nullptr) {
            openListing(fixture(c.listing));
        }
        config.show();
        config.CB7->setCurrentIndex(c.to);
        config.Button1->click();

        EXPECT_TRUE(ui_.questions.empty()) << (c.listing ? c.listing : "nothing");
        EXPECT_FALSE(config.isVisible());
        EXPECT_EQ(princ().Modelo, c.to);
        EXPECT_EQ(princ().PageControl1->count(), c.pagesLeft);
    }
}

// A model change discards the tables a parse is filling: the settings wait
// for the parse to end, as the commands that load or export do.
TEST_F(ModelChange, TheSettingsDoNotOpenWhileAParseRuns) {
    // Indic=1 is written and the dialog hidden. The settings are then requested during a parse.
    open("[CONF]\r\nPorta=ttyS0\r\nEsper=10\r\nIndic=1\r\n").hide();
    const QString listing = home_.path() + "/long.txt";
    {
        std::ofstream out(listing.toStdString(), std::ios::binary);
        // 40 lots of 5000 rows each make the parse long enough for the timers below to fire while
        // it runs.
        for (int lot = 1; lot <= 40; ++lot) {
            out << "|LOTE: L" << lot << "                   05/03/18                 14:30\r\n";
            for (int animal = 0; animal < 5000; ++animal) {
                out << "|  BR" << 100000 + animal
                    << "                    395     A1     B2     C3      120       152.75|\r\n";
            }
        }
    }
    bool duringParse = false;
    bool opened = false;
    // The outer timer fires during openListing's parse and records isParsing(). It then triggers
    // Config. If the dialog opened modally, the inner timer would fire inside its loop, record it
    // as visible and hide it so the test goes on.
    QTimer::singleShot(0, &princ(), [&] {
        duringParse = princ().isParsing();
        QTimer::singleShot(0, &princ(), [&] {
            opened = windows_->FrmConfig.isVisible();
            windows_->FrmConfig.hide();
        });
        princ().Config->trigger();
    });
    openListing(listing);

    EXPECT_TRUE(duringParse);
    EXPECT_FALSE(opened);
    // The parse is not cut short: all 40 lots become pages.
    EXPECT_EQ(princ().PageControl1->count(), 40);
}

// The program's own interaction, its open dialog answered with a listing.
class ListingAnswered : public QtUserInteraction {
public:
    explicit ListingAnswered(QString listing) : listing_(std::move(listing)) {}
    // Any open-file request is answered with the stored listing and both arguments are ignored.
    // Every other interaction goes through QtUserInteraction, so real message boxes appear.
    std::optional<std::string> openFile(const std::string&, const std::string&) override {
        return listing_.toStdString();
    }

private:
    QString listing_;
};

// The question is a box over "Configurações", modal to it, not one of the
// main window's that opens behind the dialog; the main window's boxes are
// its own again afterwards.
TEST_F(ModelChange, TheQuestionOpensOverTheSettingsDialog) {
    writeConfig("[CONF]\r\nPorta=ttyS0\r\nEsper=10\r\nIndic=1\r\n");
    ListingAnswered ui(fixture("kr20-two-lots.txt"));
    // These windows use ui rather than the fixture's scripted ui_, so the question is a real
    // QMessageBox that the timer can find.
    AppWindows windows(ui, fs_);
    ui.setParentWindow(&windows.FrmPrinc);
    windows.FrmPrinc.show();
    windows.FrmPrinc.Pendrive->trigger();
    ASSERT_EQ(windows.FrmPrinc.store().C(), 2);

    FrmConfig& config = windows.FrmConfig;
    config.setPortSource([this] { return ports_; });
    config.show();
    config.CB7->setCurrentIndex(0);
    QWidget* owner = nullptr;
    QString question;
    // The timer fires while the box is modal. It records the box's parent and text, then presses
    // Cancel so that Button1's click returns.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        owner = box->parentWidget();
        question = box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    config.Button1->click();

    EXPECT_EQ(question, kQuestion);
    EXPECT_EQ(owner, &config);
    // Once the question is over, the interaction's parent window is FrmPrinc again.
    EXPECT_EQ(ui.parentWindow(), &windows.FrmPrinc);
    EXPECT_EQ(windows.FrmPrinc.Modelo, 1);
    EXPECT_EQ(windows.FrmPrinc.store().C(), 2);
}

TEST(PortList, SelectsTheConfiguredPortByExactName) {
    qtApp();
    ScriptedInteraction ui;
    struct Case {
        QStringList ports;
        QString configured;
        int selected;
    };
    // The cases cover an exact match, the same name in another case, an absent name, a duplicated
    // name (which gives index 1), an empty list and an empty configured name.
    const Case cases[] = {
        {{"ttyS0", "ttyUSB4"}, "ttyUSB4", 1},
        {{"ttyS0", "ttyUSB4"}, "TTYUSB4", -1},
        {{"ttyS0", "ttyUSB4"}, "ttyACM0", -1},
        {{"ttyS0", "ttyS0"}, "ttyS0", 1},
        {{}, "ttyS0", -1},
        {{"ttyS0"}, "", -1},
    };
    for (const Case& c : cases) {
        FrmConfig config(ui);
        // Filling with another list first checks that the second fill replaces the items and does
        // not keep "from" selected.
        config.fillPorts(QStringList{"left", "from", "before"}, "from");
        config.fillPorts(c.ports, c.configured);
        EXPECT_EQ(config.CB1->count(), c.ports.size());
        EXPECT_EQ(config.CB1->currentIndex(), c.selected) << c.configured.toStdString();
        // Listed or not, the configured name is what the field shows.
        EXPECT_EQ(config.CB1->currentText(), c.configured);
    }
}

// A USB adapter's product name is the tooltip; the entry stays the port name.
TEST(PortList, UsbProductNameIsTheTooltip) {
    qtApp();
    ScriptedInteraction ui;
    FrmConfig config(ui);
    config.fillPorts(
        QList<SerialPortEntry>{{"ttyS0", {}, false}, {"ttyUSB0", "FT232R USB UART", true}},
        "ttyUSB0");
    // The entry's text is the port name, not the product name.
    EXPECT_EQ(config.CB1->currentText(), QStringLiteral("ttyUSB0"));
    EXPECT_EQ(config.CB1->itemData(1, Qt::ToolTipRole).toString(),
              QStringLiteral("FT232R USB UART"));
    // The port with an empty product name gets no tooltip data at all, not an empty string.
    EXPECT_FALSE(config.CB1->itemData(0, Qt::ToolTipRole).isValid());
}

} // namespace
} // namespace vezu
