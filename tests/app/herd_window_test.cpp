#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "app/frm_config.hpp"
#include "app/texts.hpp"
#include "herd/herd_backups.hpp"
#include "herd/herd_texts.hpp"
#include "herd/postgres_herd_store.hpp"
#include "herd/sqlite_herd_store.hpp"
#include "herd_windows/herd_restore_dialog.hpp"
#include "herd_windows/herd_window.hpp"
#include "kr10_listing.hpp"
#include "pg_test_database.hpp"
#include "widgets/qt_user_interaction.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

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
    // The listing's add to the herd runs beside the window: a test goes on
    // once it has landed.
    void waitForHerd() { QTRY_VERIFY_WITH_TIMEOUT(!princ().addingToHerd(), 120000); }
    void openListing(const QString& path) {
        WindowFixture::openListing(path);
        waitForHerd();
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
    void clickGuardar() {
        click(princ().GuardarRebanho);
        waitForHerd();
    }
    // The window's calls on the herd run beside it: a test goes on once
    // they are over.
    void settle() { QTRY_VERIFY_WITH_TIMEOUT(!princ().herdWait().busy(), 120000); }
    HerdWindow& openHerdWindow() {
        click(princ().Rebanho);
        settle();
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
    // Clicks the button of the window with that caption and its save
    // dialog answered with a file in the home folder.
    QString saveThrough(HerdWindow& window, const QString& caption, const QString& name) {
        const QString path = home_.path() + "/" + name;
        window.chooseSaveFile = [path](const QString&, const QString&) { return path; };
        QPushButton* button = nullptr;
        for (QPushButton* candidate : window.period()->findChildren<QPushButton*>()) {
            button = candidate->text() == caption ? candidate : button;
        }
        EXPECT_NE(button, nullptr) << caption.toStdString();
        if (button != nullptr) {
            QTest::mouseClick(button, Qt::LeftButton);
            settle();
        }
        return path;
    }
    static QString run(const QString& command) {
        QProcess process;
        process.startCommand(command);
        process.waitForFinished(-1);
        return QString::fromUtf8(process.readAllStandardOutput());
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
    settle();

    ASSERT_EQ(period.animals()->rowCount(), 2);
    EXPECT_EQ(period.animals()->item(0, 2)->text(), "1,000");
    EXPECT_EQ(period.animals()->item(1, 2)->text(), "0,000");
    EXPECT_TRUE(period.summary()->text().startsWith("GMD médio: 0,500 kg/dia de 2 animais"))
        << period.summary()->text().toStdString();
    EXPECT_TRUE(period.summary()->text().contains("1 sem GMD"))
        << period.summary()->text().toStdString();
}

// The window and vezu-convert --herd-report read one herd and the one
// setting and give the same figures: each animal's GMD and atypical mark,
// the animals without a GMD with the reason, the group's mean and sample
// standard deviation. BR5500891 is weighed 16 days apart, short of the 20
// days the settings ask for.
TEST_F(HerdCommand, TheConverterGivesTheWindowsFigures) {
    startKr10("RebanhoIntervaloMinimo=20\r\n");
    const char* dates[] = {"050318", "040418", "040518"};
    for (int month = 0; month < 3; ++month) {
        std::vector<std::pair<std::string, int>> animals;
        for (int n = 0; n < 12; ++n) {
            const int gain = n == 5 ? -40 : 20 + 3 * n;
            animals.push_back({"BR55008" + std::to_string(60 + n), 300 + n + month * gain});
        }
        animals.push_back({month == 0 ? "BR5500890" : "BR5500891", 290});
        openAnother(writeListing(std::string("Pesagem ") + dates[month] + ".txt",
                                 kr10Listing(dates[month], animals)));
    }
    openAnother(writeListing("Reforco.txt", kr10Listing("200418", {{"BR5500891", 305}})));
    HerdPeriodTab& period = *openHerdWindow().period();
    period.from()->setDate(QDate(2018, 3, 1));
    period.to()->setDate(QDate(2018, 4, 30));
    QTest::mouseClick(period.calculateButton(), Qt::LeftButton);
    settle();
    // Identification -> pesagens, GMD, mark and reason, as the converter
    // prints them.
    std::map<QString, QString> shown;
    for (int row = 0; row < period.animals()->rowCount(); ++row) {
        const QString gmd = period.animals()->item(row, 2)->text().replace(',', '.');
        shown[period.animals()->item(row, 0)->text()] =
            period.animals()->item(row, 1)->text() + "\t" + gmd + "\t" +
            period.animals()->item(row, 3)->text() + "\t";
    }
    for (int row = 0; row < period.withoutGmd()->rowCount(); ++row) {
        shown[period.withoutGmd()->item(row, 0)->text()] =
            period.withoutGmd()->item(row, 1)->text() + "\t\t\t" +
            period.withoutGmd()->item(row, 2)->text();
    }

    QProcess process;
    process.start(QString::fromUtf8(VEZU_CONVERT),
                  {"--herd", QString::fromStdString(herdFile()), "--herd-report", "--from",
                   "2018-03-01", "--to", "2018-04-30"});
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
    ASSERT_EQ(lines[0], "animal\tpesagens\tgmd\tatipico\tmotivo");
    std::map<QString, QString> printed;
    for (const QString& line : lines.mid(1, lines.indexOf("") - 1)) {
        const QStringList cells = line.split('\t');
        ASSERT_EQ(cells.size(), 5) << line.toStdString();
        printed[cells[0]] = QStringList(cells.mid(1)).join('\t');
    }
    ASSERT_EQ(shown.size(), 14u);
    EXPECT_EQ(shown, printed);
    EXPECT_EQ(shown["BR5500865"], "2\t-1.333\tsim\t");
    EXPECT_EQ(shown["BR5500890"], "1\t\t\tuma pesagem");
    EXPECT_EQ(shown["BR5500891"], "2\t\t\tintervalo curto");

    const int summaryLine =
        static_cast<int>(lines.indexOf("animais\tfora\tgmd_media\tdesvio_padrao_amostral\t"
                                       "atipicos\tintervalo_minimo"));
    ASSERT_GT(summaryLine, 0);
    const QStringList figures = lines[summaryLine + 1].split('\t');
    ASSERT_EQ(figures.size(), 6);
    EXPECT_EQ(figures[5], "20");
    const QString expected =
        QString("GMD médio: %1 kg/dia de %2 animais (desvio padrão amostral "
                "%3); %4 fora do padrão; %5 sem GMD no período")
            .arg(QString(figures[2]).replace('.', ','), figures[0],
                 QString(figures[3]).replace('.', ','), figures[4], figures[1]);
    EXPECT_TRUE(period.summary()->text().startsWith(expected))
        << period.summary()->text().toStdString() << "\n"
        << expected.toStdString();
}

// Four animals a month apart; the first known as "BR5500876" in March and
// "br-5500876" since, the last losing weight (an outlier below -0,5 kg/dia).
TEST_F(HerdCommand, ThePeriodReportDrawsTheGainsAndTwoWeighingsAndKeepsThem) {
    startKr10();
    const char* dates[] = {"050318", "040418", "040518"};
    const std::vector<std::vector<std::pair<std::string, int>>> weighings = {
        {{"BR5500876", 300}, {"BR5500877", 412}, {"BR5500878", 280}, {"BR5500879", 400}},
        {{"br-5500876", 330}, {"BR5500877", 412}, {"BR5500878", 310}, {"BR5500879", 382}},
        {{"br-5500876", 360}, {"BR5500877", 412}, {"BR5500878", 345}, {"BR5500879", 364}},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        openAnother(writeListing(std::string("Pesagem ") + dates[i] + ".txt",
                                 kr10Listing(dates[i], weighings[i])));
    }
    HerdWindow& window = openHerdWindow();
    window.tabs()->setCurrentWidget(window.period());
    HerdPeriodTab& period = *window.period();
    QTest::mouseClick(period.calculateButton(), Qt::LeftButton);
    settle();

    EXPECT_TRUE(period.summary()->text().startsWith("GMD médio: 0,371 kg/dia de 4 animais"))
        << period.summary()->text().toStdString();
    ASSERT_EQ(period.animals()->rowCount(), 4);
    EXPECT_EQ(period.animals()->item(0, 0)->text(), "br-5500876") << "as the last listing shows it";

    // GMDs 1,000, 0,000, 1,083 and -0,600 in classes of 0,2 kg/dia from -0,6.
    const std::vector<GmdClass>& gmds = period.gmdClasses();
    ASSERT_EQ(gmds.size(), 9U);
    EXPECT_NEAR(gmds.front().from, -0.6, 1e-9);
    const std::size_t counts[] = {1, 0, 0, 1, 0, 0, 0, 0, 2};
    for (std::size_t i = 0; i < gmds.size(); ++i) {
        EXPECT_EQ(gmds[i].count, counts[i]) << i;
        EXPECT_EQ(gmds[i].outliers, i == 0 ? 1U : 0U) << i;
    }
    const ClassChart& histogram = period.histogram()->chart();
    ASSERT_TRUE(histogram.mark.has_value());
    EXPECT_NEAR(*histogram.mark, (0.3708333 + 0.6) / 0.2, 1e-3) << "the mean's line";
    EXPECT_EQ(histogram.limits.front(), "-0,60");
    EXPECT_EQ(histogram.markName, "Média do lote: 0,371 kg/dia");

    // The first and last days at first, then the middle one picked by key.
    struct Overlay {
        const char* second;
        std::vector<std::size_t> first;
        std::vector<std::size_t> later;
    };
    const Overlay overlays[] = {
        {"04/05/2018", {1, 1, 0, 0, 0, 0, 2}, {0, 0, 0, 1, 2, 0, 1}},
        {"04/04/2018", {1, 1, 0, 0, 0, 0, 2}, {0, 1, 1, 0, 0, 1, 1}},
    };
    for (const Overlay& overlay : overlays) {
        SCOPED_TRACE(overlay.second);
        if (!period.secondDay()->currentText().startsWith(QString(overlay.second))) {
            period.secondDay()->setFocus();
            QTest::keyClick(period.secondDay(), Qt::Key_Up);
        }
        const std::vector<WeightPairClass>& classes = period.weightClasses();
        ASSERT_EQ(classes.size(), 7U);
        EXPECT_EQ(classes.front().from, 280);
        for (std::size_t i = 0; i < classes.size(); ++i) {
            EXPECT_EQ(classes[i].first, overlay.first[i]) << i;
            EXPECT_EQ(classes[i].second, overlay.later[i]) << i;
        }
        const ClassChart& chart = period.weights()->chart();
        ASSERT_EQ(chart.series.size(), 2U);
        EXPECT_EQ(chart.series[0].name, "05/03/2018 (4 animais)");
        EXPECT_EQ(chart.series[1].name, QString(overlay.second) + " (4 animais)");
    }

    const QString csv = saveThrough(window, "Salvar CSV…", "Periodo.csv");
    EXPECT_EQ(bytesOf(csv.toStdString()),
              "Identifica\xe7\xe3o;Pesagens;GMD (kg/dia);Fora do padr\xe3o;Motivo\r\n"
              "br-5500876;3;1,000;;\r\n"
              "BR5500877;3;0,000;;\r\n"
              "BR5500878;3;1,083;;\r\n"
              "BR5500879;3;-0,600;sim;\r\n");

    const QString png = saveThrough(window, "Salvar PNG…", "Periodo.png");
    EXPECT_EQ(bytesOf(png.toStdString()).rfind("\x89PNG", 0), 0U);

    const QString pdf = saveThrough(window, "Salvar PDF…", "Periodo.pdf");
    const QString text = run("pdftotext " + pdf + " -").simplified();
    for (const char* expected :
         {"Período: 05/03/2018 a 04/05/2018", "Lote: todos os lotes",
          "GMD médio: 0,371 kg/dia de 4 animais (desvio padrão", "1 fora do padrão", "br-5500876",
          "BR5500877", "BR5500878", "BR5500879", "-0,600", "Página 2 de 2"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_FALSE(text.contains("BR5500876")) << "the normalised key is not shown";
    EXPECT_TRUE(ui_.errors.empty());
}

// Every animal of the period is listed: BR5500880 weighed once, BR5500881
// weighed on the 5th and again the next day (gut fill: 10 kg/dia) apart,
// with the reason, on screen, in the CSV, in the PDF and in print.
TEST_F(HerdCommand, ThePeriodReportListsTheAnimalsWithoutAGmd) {
    startKr10();
    openAnother(writeListing(
        "Marco.txt",
        kr10Listing("050318", {{"BR5500876", 300}, {"BR5500880", 280}, {"BR5500881", 350}})));
    openAnother(writeListing("Dia seguinte.txt", kr10Listing("060318", {{"BR5500881", 360}})));
    openAnother(writeListing("Abril.txt", kr10Listing("040418", {{"BR5500876", 330}})));
    HerdWindow& window = openHerdWindow();
    window.tabs()->setCurrentWidget(window.period());
    HerdPeriodTab& period = *window.period();
    period.from()->setDate(QDate(2018, 3, 1));
    period.to()->setDate(QDate(2018, 4, 30));
    QTest::mouseClick(period.calculateButton(), Qt::LeftButton);
    settle();

    ASSERT_EQ(period.animals()->rowCount(), 1);
    EXPECT_EQ(period.animals()->item(0, 2)->text(), "1,000");
    ASSERT_EQ(period.withoutGmd()->rowCount(), 2);
    EXPECT_TRUE(period.withoutGmd()->isVisible());
    const QStringList apart[] = {{"BR5500880", "1", "uma pesagem"},
                                 {"BR5500881", "2", "intervalo curto"}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(period.withoutGmd()->item(row, column)->text(), apart[row][column]);
        }
    }
    EXPECT_EQ(period.summary()->text(),
              "GMD médio: 1,000 kg/dia de 1 animal; 0 fora do padrão; 2 sem GMD no período "
              "(1 com uma pesagem, 1 com intervalo curto).");
    EXPECT_TRUE(period.withoutGmdTitle()->text().contains("14 dias"));

    const QString csv = saveThrough(window, "Salvar CSV…", "Periodo.csv");
    EXPECT_EQ(bytesOf(csv.toStdString()),
              "Identifica\xe7\xe3o;Pesagens;GMD (kg/dia);Fora do padr\xe3o;Motivo\r\n"
              "BR5500876;2;1,000;;\r\n"
              "BR5500880;1;;;uma pesagem\r\n"
              "BR5500881;2;;;intervalo curto\r\n");
    const QString saved = saveThrough(window, "Salvar PDF…", "Periodo.pdf");
    const QString printed = home_.path() + "/Impresso.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    period.printReport(printer);
    for (const QString& pdf : {saved, printed}) {
        const QString text = run("pdftotext " + pdf + " -").simplified();
        for (const char* expected :
             {"Intervalo mínimo para o GMD: 14 dias", "GMD do período", "Sem GMD no período",
              "BR5500880 1 uma pesagem", "BR5500881 2 intervalo curto", "Página 2 de 2"}) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                    << text.toStdString();
        }
    }

    // The pair is there in the animal's history, marked.
    window.tabs()->setCurrentIndex(0);
    QTest::keyClicks(window.search(), "BR5500881");
    clickRow(*window.animals(), firstVisibleRow(*window.animals()));
    ASSERT_EQ(window.history()->rowCount(), 2);
    EXPECT_EQ(window.history()->item(1, 4)->text(), "10,000 (intervalo curto)");
    EXPECT_EQ(window.animals()->item(firstVisibleRow(*window.animals()), 5)->text(),
              "10,000 (intervalo curto)");

    // A period in which nobody has a GMD says so plainly.
    period.to()->setDate(QDate(2018, 3, 31));
    QTest::mouseClick(period.calculateButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(period.animals()->rowCount(), 0);
    EXPECT_FALSE(period.animals()->isVisible()) << "the list of those without takes the room";
    EXPECT_EQ(period.withoutGmd()->rowCount(), 3);
    EXPECT_EQ(period.summary()->text(),
              "Nenhum animal tem GMD no período; 3 sem GMD no período (2 com uma pesagem, 1 com "
              "intervalo curto).");
    EXPECT_TRUE(ui_.errors.empty());
}

// The minimum interval is a setting: at 1 day the pair counts again.
TEST_F(HerdCommand, TheMinimumIntervalIsASetting) {
    startKr10("RebanhoIntervaloMinimo=1\r\n");
    openAnother(writeListing("Marco.txt", kr10Listing("050318", {{"BR5500881", 350}})));
    openAnother(writeListing("Dia seguinte.txt", kr10Listing("060318", {{"BR5500881", 360}})));
    HerdWindow& window = openHerdWindow();
    ASSERT_EQ(window.animals()->rowCount(), 1);
    EXPECT_EQ(window.animals()->item(0, 5)->text(), "10,000");
    HerdPeriodTab& period = *window.period();
    QTest::mouseClick(period.calculateButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(period.animals()->rowCount(), 1);
    EXPECT_EQ(period.withoutGmd()->rowCount(), 0);
    EXPECT_FALSE(period.withoutGmd()->isVisibleTo(&period));
    EXPECT_TRUE(period.report().lines.contains("Intervalo mínimo para o GMD: 1 dia"));
}

// A long table runs over as many pages as it takes, every page with its
// number and none blank.
TEST_F(HerdCommand, ThePeriodReportsTableRunsAcrossPages) {
    startKr10();
    std::vector<std::pair<std::string, int>> march;
    std::vector<std::pair<std::string, int>> april;
    for (int i = 0; i < 130; ++i) {
        const std::string id = "BR55" + std::to_string(10000 + i);
        march.emplace_back(id, 300 + i);
        april.emplace_back(id, 330 + i + i % 7);
    }
    openAnother(writeListing("Marco.txt", kr10Listing("050318", march)));
    openAnother(writeListing("Abril.txt", kr10Listing("040418", april)));
    HerdWindow& window = openHerdWindow();

    // Saved without a click on "Calcular": the report is of the dates shown.
    const QString saved = saveThrough(window, "Salvar PDF…", "Periodo.pdf");
    ASSERT_EQ(window.period()->animals()->rowCount(), 130);
    // The printer's pages and margins are not the PDF writer's.
    const QString printed = home_.path() + "/Impresso.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    window.period()->printReport(printer);

    for (const QString& pdf : {saved, printed}) {
        SCOPED_TRACE(pdf.toStdString());
        const QRegularExpressionMatch pages =
            QRegularExpression("Pages: +(\\d+)\n").match(run("pdfinfo " + pdf));
        ASSERT_TRUE(pages.hasMatch());
        const int count = pages.captured(1).toInt();
        EXPECT_GE(count, 3);
        QString all;
        for (int page = 1; page <= count; ++page) {
            const QString text =
                run(QString("pdftotext -f %1 -l %1 %2 -").arg(page).arg(pdf)).simplified();
            EXPECT_TRUE(text.contains(QString("Página %1 de %2").arg(page).arg(count))) << page;
            all += text + " ";
        }
        for (const auto& [id, weight] : march) {
            EXPECT_TRUE(all.contains(QString::fromStdString(id))) << id;
        }
    }
}

// A herd that fails once the window is open.
class FailingHerd : public HerdStore {
public:
    // Read by the call's thread.
    std::atomic<bool> failing = false;

    HerdAddResult add(const HerdSession&, const HerdAddProgress&) override { return {}; }
    void makeDurable() override {}
    std::vector<HerdSessionInfo> sessions() override { return {}; }
    HerdSession session(std::int64_t) override { return {}; }
    bool removeSession(std::int64_t) override { return false; }
    AnimalRecord animal(std::string_view) override { return {}; }
    std::vector<AnimalRecord> period(std::int64_t, std::int64_t,
                                     const std::optional<std::string>&) override {
        if (failing) {
            throw std::runtime_error("O rebanho não pôde ser lido");
        }
        return {};
    }
    std::vector<DuplicatePair> possibleDuplicates() override { return {}; }
    void link(std::string_view, std::string_view) override {}
    AliasLinks links() override { return {}; }
};

// The herd window's error box is its own, over it and modal, so it cannot
// hide behind it; the main window's boxes stay the main window's.
TEST_F(HerdCommand, TheHerdWindowsErrorsBelongToIt) {
    QWidget main;
    main.show();
    QtUserInteraction program;
    program.setParentWindow(&main);
    auto herd = std::make_shared<FailingHerd>();
    HerdWait wait([herd] {
        return HerdWait::Place{[herd](UserInteraction&) { return herd; }, "Aguarde"};
    });
    HerdWindow window(wait, program, fs_, &main);
    window.show();
    herd->failing = true;

    struct Seen {
        QWidget* owner = nullptr;
        bool modal = false;
        QString text;
    };
    // The herd's box comes once the call has failed beside the window.
    std::function<void(Seen&)> answerBox = [&answerBox](Seen& seen) {
        QTimer::singleShot(0, [&seen, &answerBox] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                QTimer::singleShot(20, [&seen, &answerBox] { answerBox(seen); });
                return;
            }
            seen = {box->parentWidget(), box->isModal(), box->text()};
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
    };
    Seen herdBox;
    answerBox(herdBox);
    QTest::mouseClick(window.period()->calculateButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!herdBox.text.isEmpty(), 60000);
    EXPECT_EQ(herdBox.owner, &window);
    EXPECT_TRUE(herdBox.modal);
    EXPECT_EQ(herdBox.text, "O rebanho não pôde ser lido.");

    Seen mainBox;
    answerBox(mainBox);
    program.showError("Falha no main.");
    EXPECT_EQ(mainBox.owner, &main);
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
        settle();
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
    settle();
    EXPECT_EQ(window.duplicates()->rowCount(), 0);
    ASSERT_EQ(window.animals()->rowCount(), 1);
    EXPECT_EQ(window.animals()->item(0, 3)->text(), "2");
    EXPECT_EQ(window.animals()->item(0, 5)->text(), "1,000");
}

// A retag is typed: both numbers must be in the herd, the user says yes to
// the question, and only then is the animal's history one.
TEST_F(HerdCommand, ARetagIsLinkedByTypingBothNumbers) {
    startKr10();
    openListing(writeListing("Marco.txt", kr10Listing("050318", {{"BR5500889", 300}})));
    openAnother(writeListing("Abril.txt", kr10Listing("040418", {{"BR7700001", 330}})));
    HerdWindow& window = openHerdWindow();
    window.tabs()->setCurrentIndex(3);
    EXPECT_EQ(window.duplicates()->rowCount(), 0) << "unrelated numbers are never suggested";
    HerdRetagForm& form = *window.retagForm();
    EXPECT_FALSE(form.linkButton()->isEnabled());

    struct Case {
        const char* oldId;
        const char* newId;
        std::optional<bool> answer; // none: no question is asked
        const char* told;           // the message, or the start of the question
        int animalsAfter;
    };
    const Case cases[] = {
        {"BR5500889", "BR77", std::nullopt, "Nenhuma pesagem com a identificação \"BR77\"", 2},
        {"BR5500889", "BR7700001", false,
         "Vincular o número antigo \"BR5500889\" (1 pesagem) ao novo \"BR7700001\" (1 pesagem)?",
         2},
        {"br 550-0889", "BR7700001", true, "Vincular o número antigo \"br 550-0889\"", 1},
    };
    for (const Case& c : cases) {
        ui_ = ScriptedInteraction();
        if (c.answer) {
            ui_.answers.push_back(*c.answer);
        }
        form.oldId()->clear();
        form.newId()->clear();
        QTest::keyClicks(form.oldId(), c.oldId);
        QTest::keyClicks(form.newId(), c.newId);
        ASSERT_TRUE(form.linkButton()->isEnabled());
        QTest::mouseClick(form.linkButton(), Qt::LeftButton);
        settle();

        std::vector<QString> told = ui_.messages;
        told.insert(told.end(), ui_.questions.begin(), ui_.questions.end());
        ASSERT_EQ(told.size(), 1) << c.newId;
        EXPECT_TRUE(told[0].startsWith(QString::fromUtf8(c.told))) << told[0].toStdString();
        EXPECT_EQ(window.animals()->rowCount(), c.animalsAfter) << c.newId;
    }
    EXPECT_TRUE(form.oldId()->text().isEmpty()) << "emptied once linked";
    ASSERT_EQ(window.animals()->rowCount(), 1);
    EXPECT_EQ(window.animals()->item(0, 3)->text(), "2");
}

// Pasted with Ctrl+V, as a printed identification is given back.
void paste(QLineEdit* field, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// An identification read with a TAB in it shows the TAB as a symbol, and
// given back as shown it finds the animal, in the search and in a retag.
TEST_F(HerdCommand, AnIdentificationIsFoundAsItIsShown) {
    startKr10();
    openListing(writeListing("Marco.txt", kr10Listing("050318", {{"BR\t55", 300}})));
    openAnother(writeListing("Abril.txt", kr10Listing("040418", {{"BR77", 330}})));
    HerdWindow& window = openHerdWindow();
    ASSERT_EQ(window.animals()->rowCount(), 2);
    const QString shown = QStringLiteral("BR\u2409"
                                         "55");
    QStringList ids;
    for (int row = 0; row < window.animals()->rowCount(); ++row) {
        ids << window.animals()->item(row, 0)->text();
    }
    EXPECT_TRUE(ids.contains(shown)) << ids.join(' ').toStdString();

    paste(window.search(), shown);
    ASSERT_EQ(visibleRows(*window.animals()), 1);
    EXPECT_EQ(window.animals()->item(firstVisibleRow(*window.animals()), 0)->text(), shown);

    window.tabs()->setCurrentIndex(3);
    HerdRetagForm& form = *window.retagForm();
    paste(form.oldId(), shown);
    QTest::keyClicks(form.newId(), "BR77");
    ui_.questions.clear();
    ui_.answers.push_back(true);
    QTest::mouseClick(form.linkButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(ui_.questions.size(), 1U);
    EXPECT_TRUE(
        ui_.questions[0].startsWith("Vincular o número antigo \"" + shown + "\" (1 pesagem)"))
        << ui_.questions[0].toStdString();
    EXPECT_EQ(window.animals()->rowCount(), 1);
    EXPECT_TRUE(ui_.errors.empty());
}

// Another program removed the session meanwhile: the window says so and
// shows the herd as it is, never a removal that did not happen.
TEST_F(HerdCommand, RemovingASessionAlreadyGoneIsTold) {
    startKr10();
    openListing(writeListing("Pesagem.txt", listing_));
    HerdWindow& window = openHerdWindow();
    window.tabs()->setCurrentIndex(2);
    ASSERT_EQ(window.sessions()->rowCount(), 1);
    {
        auto other = openSqliteHerdStore(herdFile());
        ASSERT_TRUE(other->removeSession(other->sessions().at(0).id));
    }
    clickRow(*window.sessions(), 0);
    QTest::mouseClick(window.removeButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(ui_.questions.empty());
    ASSERT_EQ(ui_.messages.size(), 1U);
    EXPECT_EQ(ui_.messages[0], QString::fromUtf8(kHerdNoSuchSession));
    EXPECT_EQ(window.sessions()->rowCount(), 0);
    EXPECT_EQ(window.animals()->rowCount(), 0);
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

// The Rebanho window on a server that wants a password: a question not
// answered takes the window away with the server's reason; answered, the
// window reads the herd, and the listings added after it go without one.
TEST_F(HerdCommand, TheRebanhoWindowAsksTheServersPassword) {
    if (const auto reason = PgTestDatabase::unavailable()) {
        GTEST_SKIP() << *reason;
    }
    const PgTestDatabase server;
    const auto role = server.passwordRole();
    if (!role) {
        GTEST_SKIP() << "the test server has no password role (scripts/pg-test-cluster makes it)";
    }
    startKr10("Rebanho=0\r\nRebanhoServidor=" + server.connectionAs(role->user) + "\r\n");
    const std::string wants = formatMessage(kHerdServerWantsPassword, server.serverName());

    ui_.passwordAnswers.push_back(std::nullopt);
    click(princ().Rebanho);
    settle();
    ASSERT_EQ(ui_.errors.size(), 1U);
    EXPECT_EQ(ui_.errors[0].toStdString(), wants + ".");
    QTRY_VERIFY_WITH_TIMEOUT(princ().herdWindow() == nullptr, 60000);

    ui_.passwordAnswers.push_back(QString::fromStdString(role->password));
    HerdWindow& window = openHerdWindow();
    EXPECT_EQ(window.sessions()->rowCount(), 0);
    ASSERT_EQ(ui_.passwordPrompts.size(), 2U);
    EXPECT_EQ(ui_.passwordPrompts[1].toStdString(), wants);

    openListing(writeListing("Pesagem.txt", listing_));
    clickGuardar();
    settle();
    EXPECT_EQ(ui_.passwordPrompts.size(), 2U) << "kept for the adds";
    EXPECT_EQ(ui_.errors.size(), 1U);
    EXPECT_EQ(window.sessions()->rowCount(), 1);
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
        // The dialog takes no input while the herd goes.
        settle();
        QTest::mouseClick(config.btncancel, Qt::LeftButton);
    });
    princ().ConfigExecute();
    ASSERT_EQ(ui_.messages.size(), 2U);
    EXPECT_EQ(ui_.messages[0], QString::fromUtf8(kSendHerdNeedsServer));
    EXPECT_EQ(ui_.messages[1].toStdString(),
              "Rebanho enviado ao servidor: 1 pesagem enviada, 0 já estavam no servidor, 0 "
              "vínculos enviados.");
    EXPECT_TRUE(ui_.errors.empty());
    EXPECT_EQ(openPostgresHerdStore(server.connection())->sessions().size(), 1U);
    EXPECT_EQ(bytesOf(configPath()).find("RebanhoServidor"), std::string::npos)
        << "Cancelar keeps the herd where it was";
}

// No herd on this computer: nothing to send, and no empty herd file made.
TEST_F(HerdCommand, SendingWithoutALocalHerdSaysThereIsNothing) {
    startKr10("Rebanho=0\r\n");
    FrmConfig& config = windows_->FrmConfig;
    QTimer::singleShot(0, [&] {
        config.RebanhoServidor->setText("host=127.0.0.1 port=1 dbname=rebanho");
        QTest::mouseClick(config.EnviarRebanho, Qt::LeftButton);
        QTest::mouseClick(config.btncancel, Qt::LeftButton);
    });
    princ().ConfigExecute();
    ASSERT_EQ(ui_.messages.size(), 1U);
    EXPECT_EQ(ui_.messages[0], QString::fromUtf8(kNoLocalHerdToSend));
    EXPECT_TRUE(ui_.errors.empty());
    EXPECT_FALSE(princ().herdWait().busy());
    EXPECT_FALSE(std::filesystem::exists(herdFile()));
}

// "Restaurar cópia…" as the farmer uses it: yesterday's copy chosen in the
// dialog, the question answered, and the Rebanho window back on the herd
// as it was yesterday.
TEST_F(HerdCommand, RestoringACopyBringsYesterdaysHerdBack) {
    const auto session = [](const std::string& tag) {
        HerdSession weighing;
        weighing.sha256 = tag;
        weighing.sourceName = tag + ".txt";
        HerdLot lot;
        lot.name = "MACHOS";
        lot.day = 20514;
        HerdAnimal animal;
        animal.shownId = animal.key = tag;
        animal.weight = 300;
        lot.animals.push_back(animal);
        weighing.lots.push_back(lot);
        return weighing;
    };
    std::filesystem::create_directories(std::filesystem::path(herdFile()).parent_path());
    {
        const auto herd = openSqliteHerdStore(herdFile());
        herd->add(session("ONTEM"));
        SqliteConnection db(herdFile(), SqliteOpening::Write);
        makeDailyCopy(db, localDay() - 1);
        herd->add(session("HOJE"));
    }
    startKr10();
    HerdWindow& window = openHerdWindow();
    ASSERT_EQ(window.sessions()->rowCount(), 2);
    window.tabs()->setCurrentWidget(window.sessions()->parentWidget());
    ASSERT_TRUE(window.restoreButton()->isVisible());

    std::function<void()> restoreInDialog = [&] {
        auto* dialog = dynamic_cast<HerdRestoreDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            QTimer::singleShot(20, restoreInDialog);
            return;
        }
        QTreeWidget* copies = dialog->copies();
        QTest::mouseClick(copies->viewport(), Qt::LeftButton, {},
                          copies->visualItemRect(copies->topLevelItem(0)).center());
        ui_.answers.push_back(true);
        QTest::mouseClick(dialog->restoreButton(), Qt::LeftButton);
    };
    QTimer::singleShot(0, restoreInDialog);
    QTest::mouseClick(window.restoreButton(), Qt::LeftButton);

    // The window is a new one, on the herd restored.
    QTRY_VERIFY_WITH_TIMEOUT(princ().herdWindow() != nullptr && princ().herdWindow()->isVisible() &&
                                 princ().herdWindow()->sessions()->rowCount() == 1,
                             60000);
    EXPECT_EQ(princ().herdWindow()->sessions()->item(0, 0)->text(), "ONTEM.txt");
    ASSERT_EQ(ui_.messages.size(), 1U);
    EXPECT_TRUE(ui_.messages[0].contains(QString::fromUtf8("substituído")))
        << ui_.messages[0].toStdString();
}

} // namespace
} // namespace vezu
