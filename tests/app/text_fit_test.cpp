/*
 * Checks that text in the program's windows is shown whole on the screen size this build targets,
 * given by VEZU_TEST_SCREEN as width x height. TextFit puts the application on that screen before
 * the WindowFixture setup. Each test then opens a window through the main window's actions or a
 * message call, and compares labels, line edits, header sections and list rows with their size
 * hints or visible areas. A modal window is checked from a zero-delay timer queued before the call
 * that opens it, because that call blocks in the window's event loop until the window closes.
 * expectWhole judges a line edit by its cursor rectangles, and shownLines rebuilds a label's word
 * wrap with QTextLayout.
 */
#include <functional>

#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include "analysis_windows/lot_statistics_window.hpp"
#include "app/frm_config.hpp"
#include "app/lot_picker.hpp"
#include "app/lot_search_popup.hpp"
#include "app/tab_strip.hpp"
#include "herd_windows/herd_window.hpp"
#include "kr10_listing.hpp"
#include "screen_app.hpp"
#include "widgets/qt_user_interaction.hpp"

namespace vezu {
namespace {

// The build makes this program twice, for a common laptop's screen and for
// a netbook's; each runs on one of them.
QSize testScreen() {
    // The macro text is split at 'x', so "1366x768" gives {1366, 768}. A missing side reads as 0,
    // because value() then returns an empty string and toInt gives 0.
    const QStringList sides = QStringLiteral(VEZU_TEST_SCREEN).split(QLatin1Char('x'));
    return {sides.value(0).toInt(), sides.value(1).toInt()};
}

// A port path and a server connection text, each longer than a field's ordinary width, used to see
// whether the settings show them whole.
const QString kLongPort =
    QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
const QString kLongServer =
    QStringLiteral("host=escritorio.fazenda.local port=5432 dbname=rebanho user=balanca");

// A line edit shows its whole text when, drawn with the cursor at the end,
// nothing of its start has scrolled out of the field and its end is inside.
void expectWhole(QLineEdit& edit, const std::string& what) {
    // With the cursor at the end, the edit scrolls so that the end is in view. grab() paints the
    // edit, which brings that scroll up to date before the cursor rectangle is read.
    edit.setCursorPosition(static_cast<int>(edit.text().size()));
    (void)edit.grab();
    const QRect end = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Moving the cursor to 0 without painting again keeps the scroll from the end. The start
    // rectangle is therefore where the first character sits while the end is in view, and it falls
    // left of the field when the text is too long.
    edit.setCursorPosition(0);
    const QRect start = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QStyleOptionFrame option;
    option.initFrom(&edit);
    // The content rectangle is the area inside the frame where the style draws the text, computed
    // from the same style options the edit paints with.
    const QRect field = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    EXPECT_GE(start.center().x(), field.left()) << what << ": " << edit.text().toStdString();
    EXPECT_LE(end.center().x(), field.right()) << what << ": " << edit.text().toStdString();
}

// The lines of a word-wrapped label as it breaks them at its width.
QStringList shownLines(const QLabel& label) {
    // A word-wrapping layout in the label's font, with each line given the label's contents width,
    // breaks the text as the label does. Each line's text is cut out of the label's text by its
    // start and length.
    QTextLayout layout(label.text(), label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.contentsRect().width());
        lines << label.text().mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

bool onScreen(const QRect& area) {
    // True only when the whole area lies inside the primary screen's available geometry.
    return QGuiApplication::primaryScreen()->availableGeometry().contains(area);
}

class TextFit : public WindowFixture {
protected:
    void SetUp() override {
        // The application is placed on the targeted screen first, then the fixture's own setup
        // runs.
        appOnScreen(testScreen());
        WindowFixture::SetUp();
    }

    // Runs the check on the modal window that opens while `open` runs.
    static void inModal(const std::function<void()>& open,
                        const std::function<void(QWidget&)>& check) {
        // The timer fires inside the modal event loop that open() runs, and ran stays false if
        // open() returns without one. The check has to close the window, or open() cannot return.
        bool ran = false;
        QTimer::singleShot(0, [&] {
            QWidget* window = QApplication::activeModalWidget();
            ASSERT_NE(window, nullptr);
            check(*window);
            ran = true;
        });
        open();
        EXPECT_TRUE(ran);
    }

    QString writeListing(const std::string& name, const std::string& content) {
        // The content is written byte for byte into the test's home folder, and the path is
        // returned for openListing.
        const QString path = home_.path() + "/" + QString::fromStdString(name);
        std::ofstream(path.toStdString(), std::ios::binary) << content;
        return path;
    }
};

TEST_F(TextFit, TheScreenIsTheOneThisProgramIsFor) {
    // A different screen size means every other result here was measured on the wrong screen.
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry().size(), testScreen());
}

// A short message made a box narrower than its caption in the title bar:
// "Korb… 4.2".
TEST_F(TextFit, AMessageBoxIsAsWideAsItsCaptionInTheTitleBar) {
    // QtUserInteraction shows real message boxes, unlike the scripted ui_ that the windows are
    // given.
    QtUserInteraction real;
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"error", [&] { real.showError("Arquivo inválido !"); }},
        {"message", [&] { real.showMessage("Pronto"); }},
        {"question", [&] { real.ask("Sim ?"); }},
        {"confirmation", [&] { real.confirm("Delete record?"); }},
    };
    // Each case opens one kind of box, and the check closes it with its OK button, so every kind
    // is expected to have one.
    for (const auto& [what, show] : cases) {
        inModal(show, [what = what](QWidget& window) {
            auto* box = qobject_cast<QMessageBox*>(&window);
            ASSERT_NE(box, nullptr) << what;
            // The title width is measured in the application's font for MDI subwindow title bars,
            // made bold.
            QFont font = QApplication::font("QMdiSubWindowTitleBar");
            font.setBold(true);
            const QFontMetrics title(font);
            // The caption and, beside it, a window icon and three buttons,
            // each about as wide as two lines of the caption's text.
            EXPECT_GE(box->width(),
                      title.horizontalAdvance(box->windowTitle()) + 4 * 2 * title.height())
                << what << ": " << box->width();
            box->button(QMessageBox::Ok)->click();
        });
    }
}

TEST_F(TextFit, TheSettingsShowEveryLabelALongPortPathAndAServerWhole) {
    // The long port path is written into the settings, so the port box opens already showing it.
    writeConfig("[CONF]\r\nPorta=" + kLongPort.toStdString() + "\r\nEsper=10\r\nIndic=0\r\n");
    start();
    inModal([this] { princ().Config->trigger(); },
            [](QWidget& window) {
                auto& config = dynamic_cast<FrmConfig&>(window);
                EXPECT_TRUE(onScreen(config.geometry()));
                // No label may be narrower or lower than its size hint, since a smaller label cuts
                // its text.
                for (const QLabel* label : config.findChildren<QLabel*>()) {
                    EXPECT_GE(label->width(), label->sizeHint().width())
                        << label->text().toStdString();
                    EXPECT_GE(label->height(), label->sizeHint().height())
                        << label->text().toStdString();
                }
                EXPECT_GE(config.Rebanho->width(), config.Rebanho->sizeHint().width());
                ASSERT_EQ(config.CB1->currentText(), kLongPort);
                expectWhole(*config.CB1->lineEdit(), "Porta");
                // The server field is filled here, so only its width is under test and no saved
                // setting is involved.
                config.RebanhoServidor->setText(kLongServer);
                expectWhole(*config.RebanhoServidor, "Servidor do rebanho");
                // Cancel closes the dialog without saving, which lets inModal's open() return.
                config.btncancel->click();
            });
}

// Fifteen-digit identifications widened the first column and pushed "Fora
// do padrão" out of sight: "Fora do padr…".
TEST_F(TextFit, ThePeriodListShowsEveryHeadingAndTheDatesWhole) {
    writeConfig("[CONF]\r\nIndic=1\r\n");
    start();
    const std::string example = bytesOf(VEZU_EXAMPLES "/kr20-listing.txt");
    openListing(writeListing("Marco.txt", example));
    // The same animals two months later.
    std::string later = example;
    // The search goes on from the spot just replaced. The replacement has the same length and does
    // not contain "/03/24", so the loop ends once every date is moved.
    for (std::size_t at = later.find("/03/24"); at != std::string::npos;
         at = later.find("/03/24", at)) {
        later.replace(at, 6, "/05/24");
    }
    // A yes is queued for a question the second opening is expected to ask.
    ui_.answers.push_back(true);
    openListing(writeListing("Maio.txt", later));
    // The herd is read beside the window.
    QTRY_VERIFY_WITH_TIMEOUT(!princ().addingToHerd(), 120000);
    // The herd window is opened only once the add to the herd has landed, and it is read only once
    // its own wait is no longer busy.
    princ().Rebanho->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!princ().herdWait().busy(), 120000);
    HerdWindow& herd = *princ().herdWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&herd));
    HerdPeriodTab& period = *herd.period();
    herd.tabs()->setCurrentWidget(&period);
    // March 1 to December 31, 2024 covers the March listing and the May copy.
    period.from()->setDate(QDate(2024, 3, 1));
    period.to()->setDate(QDate(2024, 12, 31));
    QTest::mouseClick(period.calculateButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!princ().herdWait().busy(), 120000);

    QTableWidget& animals = *period.animals();
    ASSERT_EQ(animals.rowCount(), 12);
    const QHeaderView& header = *animals.horizontalHeader();
    // Each column must be at least as wide as its hint and lie wholly inside the viewport.
    // Failures name the heading and the screen width.
    for (int column = 0; column < header.count(); ++column) {
        const std::string heading = animals.horizontalHeaderItem(column)->text().toStdString() +
                                    " on " + std::to_string(testScreen().width());
        EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column)) << heading;
        EXPECT_GE(header.sectionViewportPosition(column), 0) << heading;
        EXPECT_LE(header.sectionViewportPosition(column) + header.sectionSize(column),
                  animals.viewport()->width())
            << heading;
    }
    // The shown date lives in the date edit's inner line edit, which is checked whole.
    for (QDateEdit* date : {period.from(), period.to()}) {
        expectWhole(*date->findChild<QLineEdit*>(), date->objectName().toStdString());
    }
}

TEST_F(TextFit, TheLotListShowsEveryLotWhole) {
    writeConfig("[CONF]\r\nIndic=1\r\n");
    start();
    openListing(QString::fromUtf8(VEZU_EXAMPLES) + "/kr20-listing.txt");
    PageControl& pages = *princ().PageControl1;
    LotPicker& picker = *pages.lotPicker();
    // Page 2 belongs to the third lot, so the picker must show that lot's number and name.
    pages.setCurrentIndex(2);
    ASSERT_EQ(picker.text(), QStringLiteral("3 — BEZERRÃO"));
    // The drop-down has the height its text needs; the tabs and the pages
    // keep their places beside and under it.
    EXPECT_GE(picker.height(), picker.sizeHint().height());
    EXPECT_GE(pages.tabStrip()->height(), pages.tabStrip()->sizeHint().height());
    // The current page must begin below the lower of the picker and the tab strip.
    EXPECT_GE(pages.currentWidget()->mapTo(&pages, QPoint(0, 0)).y(),
              std::max(picker.geometry().bottom(), pages.tabStrip()->geometry().bottom()));

    // All three lots must fit without scrolling: the scroll bar's maximum is 0 and every row's
    // rectangle lies inside the viewport.
    picker.openList();
    ASSERT_NE(picker.popup(), nullptr);
    QListView& list = picker.popup()->list();
    ASSERT_EQ(list.model()->rowCount(), 3);
    EXPECT_EQ(list.verticalScrollBar()->maximum(), 0);
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        EXPECT_TRUE(list.viewport()->rect().contains(list.visualRect(list.model()->index(row, 0))))
            << row;
    }
    // The popup is hidden so that no window is left open.
    picker.popup()->hide();
}

// Beside the comparison's buttons the summary wraps; "kg/dia" went to a line
// of its own.
TEST_F(TextFit, TheComparisonKeepsTheMeanGainOnOneLine) {
    writeConfig("[CONF]\r\nIndic=0\r\n");
    start();
    // Two KR10 listings for one animal, weighed at 452 kg in March and 489 kg in May.
    const QString earlier =
        writeListing("Pesagem de março.txt", kr10Listing("050324", {{"982000412345671", 452}}));
    openListing(
        writeListing("Pesagem de maio.txt", kr10Listing("040524", {{"982000412345671", 489}})));
    // The comparison asks for the earlier listing in a modal file dialog; this timer, queued
    // before the trigger, picks the file and accepts.
    QTimer::singleShot(0, [earlier] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(earlier);
        static_cast<QDialog*>(dialog)->accept();
    });
    princ().Comparar->trigger();
    // The comparison is expected to leave exactly one statistics window open.
    const auto open = princ().statistics().openWindows();
    ASSERT_EQ(open.size(), 1u);
    LotStatisticsWindow& window = *open.front();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QLabel& summary = *window.comparisonSummary();
    ASSERT_TRUE(summary.isVisible());

    // Every wrapped line, trimmed, must fit the contents width. The line holding "kg/dia" must
    // also hold "GMD" and a decimal comma, so the figure stays beside its label and unit.
    const QStringList lines = shownLines(summary);
    ASSERT_FALSE(lines.isEmpty());
    const QFontMetrics metrics(summary.font());
    for (const QString& line : lines) {
        EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), summary.contentsRect().width())
            << line.toStdString();
        if (line.contains(QStringLiteral("kg/dia"))) {
            EXPECT_TRUE(line.contains(QStringLiteral("GMD")) && line.contains(QLatin1Char(',')))
                << line.toStdString();
        }
    }
    // The label must be at least as tall as its text needs at its current width.
    EXPECT_GE(summary.height(), summary.heightForWidth(summary.width()));
    window.close();
}

} // namespace
} // namespace vezu
