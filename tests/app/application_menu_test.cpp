#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>

#include "app/texts.hpp"
#include "preset_script.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

// The round application menu: "Pesagens recentes" beside the commands.
class ApplicationMenuTest : public WindowFixture {
protected:
    void startWithPreset() {
        writeConfig("[CONF]\r\nIndic=0\r\n");
        start();
        princ().setPresetOpenAnswer(preset_);
    }
    // A copy of the KR-10 fixture under this name, in a folder of home.
    QString listing(const QString& name) {
        const QString path = home_.path() + "/" + name;
        std::filesystem::create_directories(
            std::filesystem::path(path.toStdString()).parent_path());
        std::filesystem::copy_file(fixture("kr10-three.txt").toStdString(), path.toStdString(),
                                   std::filesystem::copy_options::overwrite_existing);
        return path;
    }
    void open(const QString& path) {
        if (princ().store().hasKr10Data()) {
            ui_.answers.push_back(true);
        }
        openListing(path);
        ASSERT_TRUE(ui_.errors.empty());
    }
    ApplicationMenu& menu() { return princ().Ribbon1->applicationMenu(); }
    // Opens the menu with its button, as a click does.
    void popUp() {
        menu().hide();
        auto* button = princ().Ribbon1->findChild<QToolButton*>("ApplicationMenuButton");
        ASSERT_NE(button, nullptr);
        button->click();
        ASSERT_TRUE(menu().isVisible());
    }
    // The entries under "Pesagens recentes": caption, whether it can be
    // chosen, tooltip.
    struct Entry {
        QString caption;
        bool enabled;
        QString tip;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> recent() {
        std::vector<Entry> entries;
        for (const QToolButton* item : menu().findChildren<QToolButton*>()) {
            if (item->text().startsWith('&') && item->text().at(1).isDigit()) {
                entries.push_back({item->text(), item->isEnabled(), item->toolTip()});
            }
        }
        return entries;
    }
    QToolButton* item(const QString& caption) {
        for (QToolButton* button : menu().findChildren<QToolButton*>()) {
            if (button->text() == caption) {
                return button;
            }
        }
        return nullptr;
    }

    PresetScript preset_{ui_};
};

TEST_F(ApplicationMenuTest, PesagensRecentesListsTheListingsOpenedLatestFirst) {
    startWithPreset();
    popUp();
    EXPECT_TRUE(recent().empty());
    QStringList texts;
    for (const QLabel* label : menu().findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains(QString::fromUtf8(kNoRecentListings)));

    const QString a = listing("a.txt");
    const QString b = listing("pen/b.txt");
    const QString c = listing("pen/a.txt");
    for (const QString& path : {a, b, c, b}) {
        open(path);
    }
    popUp();
    // Two files of one name show their folders.
    EXPECT_EQ(recent(), (std::vector<Entry>{{"&1  b.txt", true, b},
                                            {"&2  a.txt (" + home_.path() + "/pen)", true, c},
                                            {"&3  a.txt (" + home_.path() + ")", true, a}}));

    // A file gone (the pen drive out) stays listed, greyed.
    std::filesystem::remove(c.toStdString());
    popUp();
    EXPECT_EQ(recent()[1], (Entry{"&2  a.txt (" + home_.path() + "/pen)", false,
                                  c + " — arquivo não encontrado"}));

    // Chosen, one opens as "Abrir pen drive" would: the question first.
    ui_.answers.push_back(true);
    item("&3  a.txt (" + home_.path() + ")")->click();
    EXPECT_FALSE(menu().isVisible());
    EXPECT_EQ(ui_.questions.back(),
              "Os dados atuais serão descartados, deseja abrir outro arquivo ?");
    EXPECT_EQ(princ().Caminho, a.toStdString());
    EXPECT_EQ(princ().PageControl1->count(), 1);
    EXPECT_TRUE(ui_.errors.empty());
    popUp();
    EXPECT_EQ(recent().front().caption, "&1  a.txt (" + home_.path() + ")");
}

// The list lives in the settings file and is there at the next start.
TEST_F(ApplicationMenuTest, TheListIsKeptInConfigIni) {
    startWithPreset();
    const QString path = listing("lote.txt");
    open(path);
    EXPECT_NE(bytesOf(configPath()).find("[RECENTES]\r\nPesagem1=" + path.toStdString() + "\r\n"),
              std::string::npos);
    windows_.reset();
    start();
    EXPECT_EQ(princ().recentListings(), QStringList{path});
}

// "Imprimir" and "Configurações" are in the menu too and run their
// commands: with nothing loaded "Imprimir" ends silently, and the settings
// open, here closed again with Escape.
TEST_F(ApplicationMenuTest, HoldsImprimirAndConfiguracoes) {
    startWithPreset();
    bool settingsShown = false;
    QTimer escape;
    QObject::connect(&escape, &QTimer::timeout, [&] {
        if (windows_->FrmConfig.isVisible()) {
            settingsShown = true;
            QTest::keyClick(&windows_->FrmConfig, Qt::Key_Escape);
        }
    });
    escape.start(20);
    for (const auto& [caption, action] :
         {std::pair{"Imprimir", princ().Imprimir}, std::pair{"Con&figurações", princ().Config}}) {
        popUp();
        QSignalSpy ran(action, &QAction::triggered);
        QToolButton* button = item(QString::fromUtf8(caption));
        ASSERT_NE(button, nullptr) << caption;
        button->click();
        EXPECT_EQ(ran.count(), 1) << caption;
        EXPECT_FALSE(menu().isVisible()) << caption;
    }
    EXPECT_TRUE(settingsShown);
    EXPECT_FALSE(windows_->FrmConfig.isVisible());
    EXPECT_TRUE(ui_.errors.empty());
}

} // namespace
} // namespace vezu
