#include <QAbstractButton>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <map>

#include "app/weighing_grid.hpp"
#include "farm_listing.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

// The keys a farmer uses without the mouse: Alt and a letter on the ribbon,
// Escape on the settings, Tab to the lot tabs and the arrows there.
class Keyboard : public WindowFixture {
protected:
    void startActive(const std::string& config) {
        writeConfig(config);
        start();
        princ().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&princ()));
    }
    QAbstractButton* ribbonButton(const QString& caption) {
        for (auto* button : princ().Ribbon1->findChildren<QAbstractButton*>()) {
            if (button->text() == caption && button->window() == &princ()) {
                return button;
            }
        }
        return nullptr;
    }
    PageControl& pages() { return *princ().PageControl1; }
    QWidget* focus() { return QApplication::focusWidget(); }
    WeighingGrid& clickIntoGrid() {
        auto* grid = pages().currentWidget()->findChild<WeighingGrid*>();
        EXPECT_NE(grid, nullptr);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(0, 0)).center());
        EXPECT_EQ(focus(), grid);
        return *grid;
    }
};

// Every button of the window has a letter of its own, and Alt with that
// letter presses that button and no other. The large buttons keep the
// letters they always had.
TEST_F(Keyboard, EveryRibbonCommandHasAnAltLetterOfItsOwn) {
    startActive("[CONF]\r\nIndic=0\r\n");
    struct Case {
        const char* caption;
        Qt::Key letter;
        QAction* action;
    };
    const Case cases[] = {
        {"&Pen-drive", Qt::Key_P, princ().Pendrive},
        {"&Indicador", Qt::Key_I, princ().Conectar},
        {"CS&V", Qt::Key_V, princ().Exportcvs},
        {"P&DF", Qt::Key_D, princ().PDF},
        {"E&xcel", Qt::Key_X, princ().ExpotExcel},
        {"I&mprimir", Qt::Key_M, princ().Imprimir},
        {"&Configurações", Qt::Key_C, princ().Config},
        {"&Sobre", Qt::Key_S, princ().Sobre},
        {"&Encerrar", Qt::Key_E, princ().Fechar},
        {"Es&tatísticas", Qt::Key_T, princ().Estatisticas},
        {"C&omparar", Qt::Key_O, princ().Comparar},
        {"&Rebanho", Qt::Key_R, princ().Rebanho},
    };
    // No other button of the window takes a letter.
    std::map<int, QString> letters;
    for (auto* button : princ().findChildren<QAbstractButton*>()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
        if (button->window() != &princ() || mnemonic.isEmpty()) {
            continue;
        }
        const auto [taken, fresh] = letters.emplace(mnemonic[0].toCombined(), button->text());
        EXPECT_TRUE(fresh) << button->text().toStdString() << " and "
                           << taken->second.toStdString();
    }
    EXPECT_EQ(letters.size(), std::size(cases));

    // The commands do not run here: only which button a letter presses counts.
    for (const Case& c : cases) {
        c.action->blockSignals(true);
    }
    for (const Case& c : cases) {
        QAbstractButton* button = ribbonButton(QString::fromUtf8(c.caption));
        ASSERT_NE(button, nullptr) << c.caption;
        EXPECT_EQ(QKeySequence::mnemonic(button->text()), QKeySequence(Qt::ALT | c.letter))
            << c.caption;
        std::vector<std::unique_ptr<QSignalSpy>> pressed;
        for (const Case& other : cases) {
            pressed.push_back(std::make_unique<QSignalSpy>(
                ribbonButton(QString::fromUtf8(other.caption)), &QAbstractButton::pressed));
        }
        // "Rebanho" opens its menu of two commands instead of running one.
        if (QMenu* menu = static_cast<QToolButton*>(button)->menu()) {
            QObject::connect(menu, &QMenu::aboutToShow, menu,
                             [menu] { QTimer::singleShot(0, menu, &QMenu::close); });
        }
        QTest::keyClick(&princ(), c.letter, Qt::AltModifier);
        const std::size_t index = static_cast<std::size_t>(&c - cases);
        QTRY_COMPARE_WITH_TIMEOUT(pressed[index]->count(), 1, 5000);
        for (std::size_t other = 0; other < pressed.size(); ++other) {
            EXPECT_EQ(pressed[other]->count(), other == index ? 1 : 0)
                << c.caption << " pressed " << cases[other].caption;
        }
    }
    for (const Case& c : cases) {
        c.action->blockSignals(false);
    }
}

// Alt+C once ran the CSV export of the listing shown; it opens the settings,
// and Escape there is "Cancelar".
TEST_F(Keyboard, AltCOpensTheSettingsAndEscapeCancelsThem) {
    startActive("[CONF]\r\nPorta=ttyS0\r\nEsper=30\r\nIndic=0\r\n");
    openListing(fixture("kr10-three.txt"));
    const std::string before = bytesOf(configPath());
    FrmConfig& config = windows_->FrmConfig;
    bool shown = false;
    QTimer typist;
    // The keys go to the dialog's own field, as a user's would once it is up.
    QObject::connect(&typist, &QTimer::timeout, &config, [&] {
        if (!config.isVisible()) {
            return;
        }
        if (!shown) {
            shown = true;
            config.SE3->setValue(5);
        }
        QWidget* field = config.focusWidget();
        QTest::keyClick(field != nullptr ? field : &config, Qt::Key_Escape);
    });
    typist.start(20);
    QTest::keyClick(&princ(), Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(shown, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!config.isVisible(), 5000);
    EXPECT_TRUE(ui_.questions.empty()) << "no export was asked for";
    EXPECT_TRUE(ui_.errors.empty());
    EXPECT_EQ(bytesOf(configPath()), before);
    EXPECT_EQ(princ().Timer1.interval(), 30000);
}

// From the grid, Tab goes along the row and on to the lot tabs, where the
// arrows, Home and End choose the lot; Shift+Tab goes back into its grid.
TEST_F(Keyboard, TabReachesTheLotTabsFromTheGridAndTheArrowsChooseTheLot) {
    const QString path = home_.path() + "/lotes.txt";
    writeFarmListing(path.toStdString(), {{"MACHOS", {{"BR1", 395}, {"BR2", 412}}},
                                          {"FEMEAS", {{"BR3", 300}}},
                                          {"BEZERROS", {{"BR4", 180}}},
                                          {"NOVILHAS", {{"BR5", 250}}}});
    startActive("[CONF]\r\nIndic=1\r\n");
    openListing(path);
    ASSERT_EQ(pages().count(), 4);
    WeighingGrid& grid = clickIntoGrid();
    const int columns = grid.model()->columnCount();
    for (int column = 1; column < columns; ++column) {
        QTest::keyClick(focus(), Qt::Key_Tab);
        ASSERT_EQ(focus(), &grid) << column;
        EXPECT_EQ(grid.currentIndex(), grid.model()->index(0, column));
    }
    QTest::keyClick(focus(), Qt::Key_Tab);
    TabStrip* tabs = pages().tabStrip();
    ASSERT_EQ(focus(), tabs);

    // The keypad's keys, Num Lock off, as well.
    constexpr auto pad = Qt::KeypadModifier;
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int shown;
    };
    const Step steps[] = {
        {Qt::Key_Right, {}, 1}, {Qt::Key_End, {}, 3},   {Qt::Key_Right, {}, 3},
        {Qt::Key_Home, {}, 0},  {Qt::Key_Left, {}, 0},  {Qt::Key_Right, {}, 1},
        {Qt::Key_Right, {}, 2}, {Qt::Key_Left, {}, 1},  {Qt::Key_End, pad, 3},
        {Qt::Key_Left, pad, 2}, {Qt::Key_Home, pad, 0}, {Qt::Key_Right, pad, 1},
    };
    for (const Step& s : steps) {
        QTest::keyClick(focus(), s.key, s.modifiers);
        EXPECT_EQ(pages().currentIndex(), s.shown) << s.key << " " << s.modifiers;
        EXPECT_EQ(focus(), tabs) << s.key;
    }
    QTest::keyClick(focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), pages().currentWidget()->findChild<WeighingGrid*>());
}

// The KR-10 grid has two columns: two Tabs lead out of it.
TEST_F(Keyboard, TabLeavesTheKr10GridAfterItsLastColumn) {
    startActive("[CONF]\r\nIndic=0\r\n");
    openListing(fixture("kr10-three.txt"));
    WeighingGrid& grid = clickIntoGrid();
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), &grid);
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), pages().tabStrip());
    // Back in, the grid's record is the one it stood on.
    QTest::keyClick(focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), &grid);
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(0, 1));
}

} // namespace
} // namespace vezu
