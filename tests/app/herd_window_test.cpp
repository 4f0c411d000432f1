#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fstream>

#include "app/frm_config.hpp"
#include "app/herd_window.hpp"
#include "app/texts.hpp"
#include "herd/herd_texts.hpp"
#include "herd/postgres_herd_store.hpp"
#include "pg_test_database.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

// A KR-10 listing of the given lot line date (ddmmyy) and animals.
std::string kr10Listing(const std::string& date,
                        const std::vector<std::pair<std::string, int>>& animals) {
    std::string text = "KORBANE KR-10\r\n A LOTE01     " + date + " 1430    25    9850\r\n";
    for (const auto& [id, weight] : animals) {
        std::string line = " I " + id;
        const std::string weightText = std::to_string(weight);
        line += std::string(26 - line.size() - weightText.size(), ' ') + weightText + "\r\n";
        text += line;
    }
    return text;
}

class HerdCommand : public WindowFixture {
protected:
    void startKr10(const std::string& extraSettings = "") {
        writeConfig("[CONF]\r\nIndic=0\r\n" + extraSettings);
        start();
    }
    QString writeListing(const std::string& name, const std::string& content) {
        const QString path = home_.path() + "/" + QString::fromStdString(name);
        std::ofstream(path.toStdString(), std::ios::binary) << content;
        return path;
    }
    // Opens a listing, after OK to the question about the one on screen.
    void openAnother(const QString& path) {
        if (princ().PageControl1->count() > 0) {
            ui_.answers.push_back(true);
        }
        openListing(path);
    }
    QToolButton* ribbonButton(const QString& caption) {
        auto* group = princ().Ribbon1->findChild<RibbonGroup*>("RibbonGroup4");
        for (QToolButton* button : group->findChildren<QToolButton*>()) {
            if (button->text() == caption) {
                return button;
            }
        }
        return nullptr;
    }
    // "Rebanho" in the ribbon, then the command of its menu.
    void click(QAction* command) {
        QToolButton* button = ribbonButton("&Rebanho");
        ASSERT_NE(button, nullptr);
        QTimer::singleShot(0, [command] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(command).center());
        });
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void clickGuardar() { click(princ().GuardarRebanho); }
    HerdWindow& openHerdWindow() {
        click(princ().Rebanho);
        return *princ().herdWindow();
    }
    std::string herdFile() const { return (documents_ + "/Korbane/Rebanho.sqlite").toStdString(); }
    static int visibleRows(const QTableWidget& grid) {
        int shown = 0;
        for (int row = 0; row < grid.rowCount(); ++row) {
            shown += grid.isRowHidden(row) ? 0 : 1;
        }
        return shown;
    }
    static int firstVisibleRow(const QTableWidget& grid) {
        for (int row = 0; row < grid.rowCount(); ++row) {
            if (!grid.isRowHidden(row)) {
                return row;
            }
        }
        return -1;
    }
    static void clickRow(QTableWidget& grid, int row) {
        const QRect cell = grid.visualItemRect(grid.item(row, 0));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    }

    const std::string listing_ = kr10Listing("050318", {{"BR5500876", 395}, {"BR5500877", 412}});
};

TEST_F(HerdCommand, AddingTheListingOnScreenTwiceSaysItIsAlreadyThere) {
    struct Case {
        const char* settings;
        std::vector<const char*> told; // after each click of "Guardar no rebanho"
    };
    const Case cases[] = {
        // Kept on opening: the first click already finds it.
        {"", {"já está no rebanho", "já está no rebanho"}},
        {"Rebanho=0\r\n", {"foi guardada no rebanho", "já está no rebanho"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        startKr10(c.settings);
        openListing(writeListing("Pesagem.txt", listing_));
        EXPECT_TRUE(ui_.messages.empty()) << "an automatic add is not announced";
        for (const char* told : c.told) {
            ui_.messages.clear();
            clickGuardar();
            ASSERT_EQ(ui_.messages.size(), 1U);
            EXPECT_TRUE(ui_.messages[0].contains("\"Pesagem.txt\" "))
                << ui_.messages[0].toStdString();
            EXPECT_TRUE(ui_.messages[0].endsWith(QString::fromUtf8(told)))
                << ui_.messages[0].toStdString();
        }
        EXPECT_TRUE(ui_.errors.empty());
        windows_.reset();
        std::filesystem::remove(herdFile());
        ui_.messages.clear();
    }
}

TEST_F(HerdCommand, WithNothingOnScreenItSaysWhatToOpen) {
    startKr10();
    clickGuardar();
    ASSERT_EQ(ui_.messages.size(), 1U);
    EXPECT_EQ(ui_.messages[0], QString::fromUtf8(kNoListingForHerd));
}

// A herd file that is not ours: the reason is told, the file left as it
// was, and the listing stays on screen and can be exported.
TEST_F(HerdCommand, AFailedAddLeavesTheListingShown) {
    writeConfig("[CONF]\r\nIndic=0\r\n");
    const std::string foreign = "not a database, a letter to the vet\n";
    std::ofstream(herdFile(), std::ios::binary) << foreign;
    start();
    openListing(writeListing("Pesagem.txt", listing_));
    ASSERT_EQ(ui_.errors.size(), 1U);
    EXPECT_TRUE(ui_.errors[0].contains("Rebanho.sqlite")) << ui_.errors[0].toStdString();
    EXPECT_EQ(bytesOf(herdFile()), foreign);
    EXPECT_EQ(princ().PageControl1->count(), 1);
    EXPECT_TRUE(princ().store().hasKr10Data());

    clickGuardar();
    EXPECT_EQ(ui_.errors.size(), 2U);
    const QString csv = home_.path() + "/Pesagem.csv";
    ui_.answers.push_back(true);
    ui_.saveAnswers.push_back(csv);
    princ().Exportcvs->trigger();
    EXPECT_EQ(ui_.errors.size(), 2U);
    EXPECT_NE(bytesOf(csv.toStdString()).find("BR5500876"), std::string::npos);
}

TEST_F(HerdCommand, TheSettingIsOnByDefaultAndKeptByAplicar) {
    startKr10();
    FrmConfig& config = windows_->FrmConfig;
    QTimer::singleShot(0, [&config] {
        EXPECT_TRUE(config.Rebanho->isChecked());
        QTest::mouseClick(config.Rebanho, Qt::LeftButton);
        QTest::mouseClick(config.Button1, Qt::LeftButton);
    });
    princ().ConfigExecute();
    EXPECT_NE(bytesOf(configPath()).find("Rebanho=0"), std::string::npos);

    openListing(writeListing("Pesagem.txt", listing_));
    EXPECT_FALSE(std::filesystem::exists(herdFile())) << "nothing kept with the setting off";
}

TEST_F(HerdCommand, AnAnimalWeighedThreeTimesAMonthApart) {
    startKr10();
    const char* dates[] = {"050318", "040418", "040518"};
    int weight = 300;
    for (const char* date : dates) {
        openAnother(writeListing(std::string("Pesagem ") + date + ".txt",
                                 kr10Listing(date, {{"BR5500876", weight}, {"BR5500877", 412}})));
        weight += 30;
    }
    HerdWindow& window = openHerdWindow();
    EXPECT_EQ(window.sessions()->rowCount(), 3);
    EXPECT_EQ(window.animals()->rowCount(), 2);

    QTest::keyClicks(window.search(), "br 550-0876");
    ASSERT_EQ(visibleRows(*window.animals()), 1);
    const int row = firstVisibleRow(*window.animals());
    const QStringList expected = {"BR5500876", "04/05/2018", "360", "3", "1,000", "1,000"};
    for (int column = 0; column < expected.size(); ++column) {
        EXPECT_EQ(window.animals()->item(row, column)->text(), expected[column]) << column;
    }

    clickRow(*window.animals(), row);
    ASSERT_EQ(window.history()->rowCount(), 3);
    EXPECT_EQ(window.history()->item(0, 1)->text(), "300");
    EXPECT_EQ(window.history()->item(2, 1)->text(), "360");
    EXPECT_EQ(window.history()->item(2, 2)->text(), "12,00");
    EXPECT_EQ(window.history()->item(2, 3)->text(), "60");
    EXPECT_EQ(window.chart()->weighings().size(), 3U);

    // The files keep what is shown: the animal found, its chart.
    const struct {
        const char* button;
        const char* file;
        const char* starts;
    } files[] = {
        {"CSV…", "Rebanho.csv", "Identifica"},
        {"PNG…", "Crescimento.png", "\x89PNG"},
        {"PDF…", "Crescimento.pdf", "%PDF"},
    };
    for (const auto& f : files) {
        const QString path = home_.path() + "/" + f.file;
        window.chooseSaveFile = [path](const QString&, const QString&) { return path; };
        QPushButton* button = nullptr;
        for (QPushButton* candidate : window.findChildren<QPushButton*>()) {
            button = candidate->text() == f.button ? candidate : button;
        }
        ASSERT_NE(button, nullptr) << f.button;
        QTest::mouseClick(button, Qt::LeftButton);
        const std::string written = bytesOf(path.toStdString());
        EXPECT_EQ(written.rfind(f.starts, 0), 0U) << f.file;
        if (std::string(f.file) == "Rebanho.csv") {
            EXPECT_NE(written.find("BR5500876"), std::string::npos);
            EXPECT_EQ(written.find("BR5500877"), std::string::npos) << "a hidden animal was kept";
        }
    }
    EXPECT_TRUE(ui_.errors.empty());
}

// The lot's gain is the mean of the animals' own GMDs over the period.
TEST_F(HerdCommand, ThePeriodReportAveragesTheAnimalsOwnGains) {
    startKr10();
    const char* dates[] = {"050318", "040418", "040518"};
    int weight = 300;
    for (const char* date : dates) {
        openAnother(writeListing(std::string("Pesagem ") + date + ".txt",
                                 kr10Listing(date, {{"BR5500876", weight}, {"BR5500877", 412}})));
        weight += 30;
    }
    openAnother(writeListing("Sozinho.txt", kr10Listing("040518", {{"BR7700001", 250}})));
    HerdPeriodTab& period = *openHerdWindow().period();
    period.from()->setDate(QDate(2018, 3, 1));
    period.to()->setDate(QDate(2018, 5, 31));
    QTest::keyClicks(period.lot(), "LOTE01");
    QTest::mouseClick(period.calculateButton(), Qt::LeftButton);

    ASSERT_EQ(period.animals()->rowCount(), 2);
    EXPECT_EQ(period.animals()->item(0, 2)->text(), "1,000");
    EXPECT_EQ(period.animals()->item(1, 2)->text(), "0,000");
    EXPECT_TRUE(period.summary()->text().startsWith("GMD médio: 0,500 kg/dia de 2 animais"))
        << period.summary()->text().toStdString();
    EXPECT_TRUE(period.summary()->text().contains("1 sem GMD"))
        << period.summary()->text().toStdString();
}

TEST_F(HerdCommand, RemovingASessionAsksFirst) {
    startKr10();
    openListing(writeListing("Pesagem.txt", listing_));
    HerdWindow& window = openHerdWindow();
    window.tabs()->setCurrentIndex(2);
    ASSERT_EQ(window.sessions()->rowCount(), 1);

    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        ui_.questions.clear();
        clickRow(*window.sessions(), 0);
        ui_.answers.push_back(ok);
        QTest::mouseClick(window.removeButton(), Qt::LeftButton);
        ASSERT_EQ(ui_.questions.size(), 1U);
        EXPECT_TRUE(ui_.questions[0].contains("\"Pesagem.txt\"")) << ui_.questions[0].toStdString();
        EXPECT_EQ(window.sessions()->rowCount(), ok ? 0 : 1);
        EXPECT_EQ(window.animals()->rowCount(), ok ? 0 : 2);
    }
}

TEST_F(HerdCommand, VincularMakesTwoReadingsOneAnimal) {
    startKr10();
    openListing(writeListing("Marco.txt", kr10Listing("050318", {{"0123456789", 300}})));
    openAnother(writeListing("Abril.txt", kr10Listing("040418", {{"0123456788", 330}})));
    HerdWindow& window = openHerdWindow();
    window.tabs()->setCurrentIndex(3);
    ASSERT_EQ(window.duplicates()->rowCount(), 1);
    EXPECT_EQ(window.animals()->rowCount(), 2);

    clickRow(*window.duplicates(), 0);
    QTest::mouseClick(window.linkButton(), Qt::LeftButton);
    EXPECT_EQ(window.duplicates()->rowCount(), 0);
    ASSERT_EQ(window.animals()->rowCount(), 1);
    EXPECT_EQ(window.animals()->item(0, 3)->text(), "2");
    EXPECT_EQ(window.animals()->item(0, 5)->text(), "1,000");
}

// "Servidor do rebanho" set: the listings go to the server, the window
// shows the herd held there, and nothing is written to the local file.
TEST_F(HerdCommand, TheHerdOnAServer) {
    if (const auto reason = PgTestDatabase::unavailable()) {
        GTEST_SKIP() << *reason;
    }
    const PgTestDatabase server;
    startKr10("RebanhoServidor=" + server.connection() + "\r\n");
    openListing(writeListing("Pesagem.txt", listing_));
    openAnother(writeListing("Pesagem 040418.txt",
                             kr10Listing("040418", {{"BR5500876", 425}, {"BR5500877", 430}})));
    EXPECT_TRUE(ui_.errors.empty()) << ui_.errors[0].toStdString();
    HerdWindow& window = openHerdWindow();
    EXPECT_EQ(window.sessions()->rowCount(), 2);
    EXPECT_EQ(window.animals()->rowCount(), 2);
    EXPECT_FALSE(std::filesystem::exists(herdFile()));
    EXPECT_EQ(openPostgresHerdStore(server.connection())->animal("BR5500876").weighings.size(), 2U);
}

// A server that wants a password: asked once, kept for the session; a
// cancelled question leaves the listing on screen with the reason.
TEST_F(HerdCommand, TheServersPasswordIsAskedOnce) {
    if (const auto reason = PgTestDatabase::unavailable()) {
        GTEST_SKIP() << *reason;
    }
    const PgTestDatabase server;
    const auto role = server.passwordRole();
    if (!role) {
        GTEST_SKIP() << "the test server has no password role (scripts/pg-test-cluster makes it)";
    }
    startKr10("RebanhoServidor=" + server.connectionAs(role->user) + "\r\n");
    const std::string wants = formatMessage(kHerdServerWantsPassword, server.serverName());

    ui_.passwordAnswers.push_back(std::nullopt);
    openListing(writeListing("Pesagem.txt", listing_));
    ASSERT_EQ(ui_.errors.size(), 1U);
    EXPECT_EQ(ui_.errors[0].toStdString(), wants + ".");
    EXPECT_EQ(princ().PageControl1->count(), 1);

    ui_.passwordAnswers.push_back(QString::fromStdString(role->password));
    ui_.messages.clear();
    clickGuardar();
    ASSERT_EQ(ui_.messages.size(), 1U);
    EXPECT_TRUE(ui_.messages[0].endsWith("foi guardada no rebanho"));
    openAnother(writeListing("Pesagem 040418.txt",
                             kr10Listing("040418", {{"BR5500876", 425}, {"BR5500877", 430}})));
    ASSERT_EQ(ui_.passwordPrompts.size(), 2U) << "asked once more after the cancel, then kept";
    EXPECT_EQ(ui_.passwordPrompts[1].toStdString(), wants);
    EXPECT_EQ(ui_.errors.size(), 1U);
    EXPECT_EQ(openPostgresHerdStore(server.connection())->sessions().size(), 2U);
}

// The server cannot be reached: the listing stays on screen and exportable,
// and "Guardar no rebanho" tries again once the setting points at one.
TEST_F(HerdCommand, AnUnreachableServerKeepsTheListingAndCanBeTriedAgain) {
    if (const auto reason = PgTestDatabase::unavailable()) {
        GTEST_SKIP() << *reason;
    }
    startKr10("RebanhoServidor=host=/nonexistent/vezu port=5439 dbname=rebanho\r\n");
    openListing(writeListing("Pesagem.txt", listing_));
    ASSERT_EQ(ui_.errors.size(), 1U);
    EXPECT_TRUE(ui_.errors[0].startsWith("Não foi possível conectar ao servidor do rebanho "
                                         "\"/nonexistent/vezu:5439/rebanho\""))
        << ui_.errors[0].toStdString();
    EXPECT_EQ(princ().PageControl1->count(), 1);
    const QString csv = home_.path() + "/Pesagem.csv";
    ui_.answers.push_back(true);
    ui_.saveAnswers.push_back(csv);
    princ().Exportcvs->trigger();
    EXPECT_NE(bytesOf(csv.toStdString()).find("BR5500876"), std::string::npos);

    const PgTestDatabase server;
    FrmConfig& config = windows_->FrmConfig;
    QTimer::singleShot(0, [&] {
        config.RebanhoServidor->setText(QString::fromStdString(server.connection()));
        QTest::mouseClick(config.Button1, Qt::LeftButton);
    });
    princ().ConfigExecute();
    ui_.messages.clear();
    clickGuardar();
    EXPECT_EQ(ui_.errors.size(), 1U);
    ASSERT_EQ(ui_.messages.size(), 1U);
    EXPECT_TRUE(ui_.messages[0].endsWith("foi guardada no rebanho"))
        << ui_.messages[0].toStdString();
    EXPECT_EQ(openPostgresHerdStore(server.connection())->sessions().size(), 1U);
}

// "Enviar para o servidor" in the settings: the local herd goes to the
// server written in the field, and the user is told what went.
TEST_F(HerdCommand, SendingTheLocalHerdToAServer) {
    if (const auto reason = PgTestDatabase::unavailable()) {
        GTEST_SKIP() << *reason;
    }
    startKr10();
    openListing(writeListing("Pesagem.txt", listing_));
    const PgTestDatabase server;
    FrmConfig& config = windows_->FrmConfig;
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(config.EnviarRebanho, Qt::LeftButton);
        config.RebanhoServidor->setText(QString::fromStdString(server.connection()));
        QTest::mouseClick(config.EnviarRebanho, Qt::LeftButton);
        QTest::mouseClick(config.btncancel, Qt::LeftButton);
    });
    princ().ConfigExecute();
    ASSERT_EQ(ui_.messages.size(), 2U);
    EXPECT_EQ(ui_.messages[0], QString::fromUtf8(kSendHerdNeedsServer));
    EXPECT_EQ(ui_.messages[1], QString::fromUtf8(kHerdSentSummary).arg(1).arg(0).arg(0));
    EXPECT_TRUE(ui_.errors.empty());
    EXPECT_EQ(openPostgresHerdStore(server.connection())->sessions().size(), 1U);
    EXPECT_EQ(bytesOf(configPath()).find("RebanhoServidor"), std::string::npos)
        << "Cancelar keeps the herd where it was";
}

} // namespace
} // namespace vezu
