#include <QDialog>
#include <QDir>
#include <QTest>
#include <QTimer>

#include "window_fixture.hpp"

namespace vezu {
namespace {

class StatusLine : public WindowFixture {
protected:
    // The command with its question answered OK, the save dialog with
    // `file` and the PDF's options confirmed as they stand.
    void exportTo(QAction* command, const QString& file) {
        ui_.answers.push_back(true);
        ui_.saveAnswers.push_back(file);
        QTimer confirm;
        QObject::connect(&confirm, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                dialog->accept();
            }
        });
        confirm.start(20);
        command->trigger();
    }
    QLabel& line() { return *princ().StatusLine; }
};

// After each export the line under the pages says where the file went, its
// full name as written; an export that wrote nothing leaves it blank, and so
// does the next listing read.
TEST_F(StatusLine, SaysWhereEachExportWroteItsFile) {
    writeConfig("[CONF]\r\nIndic=1\r\n");
    start();
    openListing(fixture("kr20-two-lots.txt"));
    // The listing's add to the herd says so there until it has landed.
    QTRY_VERIFY_WITH_TIMEOUT(!princ().addingToHerd(), 120000);
    EXPECT_TRUE(line().text().isEmpty());
    struct Case {
        QAction* command;
        const char* chosen;
        const char* written; // nothing when null
    };
    const Case cases[] = {
        {princ().Exportcvs, "pesagem", "pesagem.csv"},
        {princ().ExpotExcel, "planilha", "planilha.xlsx"},
        {princ().PDF, "lote", "lote.pdf"},
        {princ().Exportcvs, "sem-pasta/pesagem", nullptr},
    };
    for (const Case& c : cases) {
        exportTo(c.command, home_.path() + "/" + c.chosen);
        if (c.written == nullptr) {
            EXPECT_TRUE(line().text().isEmpty()) << c.chosen;
            continue;
        }
        const QString said =
            "Arquivo gravado: " + QDir::toNativeSeparators(home_.path() + "/" + c.written);
        EXPECT_EQ(line().toolTip(), said) << c.chosen;
        EXPECT_EQ(line().text(), said) << c.chosen;
        EXPECT_TRUE(line().isVisible());
    }
    // The folder that does not exist, told by the error report.
    ASSERT_EQ(ui_.errors.size(), 1u);
    exportTo(princ().Exportcvs, home_.path() + "/de-novo");
    ui_.answers.push_back(true);
    openListing(fixture("kr20-two-lots.txt"));
    // The listing's add to the herd says so there until it has landed.
    QTRY_VERIFY_WITH_TIMEOUT(!princ().addingToHerd(), 120000);
    EXPECT_TRUE(line().text().isEmpty());
}

// A name longer than the line is cut in its middle, whole on hovering.
TEST_F(StatusLine, ALongNameIsCutInItsMiddle) {
    writeConfig("[CONF]\r\nIndic=0\r\n");
    start();
    openListing(fixture("kr10-three.txt"));
    const QString folder = home_.path() + "/" + QString(120, 'p');
    ASSERT_TRUE(QDir().mkpath(folder));
    exportTo(princ().Exportcvs, folder + "/fim");
    EXPECT_TRUE(line().toolTip().endsWith("/fim.csv"));
    EXPECT_TRUE(line().text().startsWith("Arquivo gravado: "));
    EXPECT_TRUE(line().text().endsWith("fim.csv"));
    EXPECT_LE(line().fontMetrics().horizontalAdvance(line().text()), line().width());
}

} // namespace
} // namespace vezu
