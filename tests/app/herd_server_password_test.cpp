// A password typed into "Servidor do rebanho" goes into PostgreSQL's
// password file, never into Config.ini nor back into the field.
#include <QLineEdit>
#include <QTest>

#include <filesystem>

#include "settings/ini_file.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

class HerdServerPassword : public WindowFixture {
protected:
    FrmConfig& open(const std::string& config) {
        writeConfig(config);
        start();
        windows_->FrmConfig.setPortSource([] { return QList<SerialPortEntry>{}; });
        windows_->FrmConfig.show();
        return windows_->FrmConfig;
    }
    void typeServer(const QString& text) {
        QLineEdit* field = windows_->FrmConfig.RebanhoServidor;
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    std::string passwordFile() const { return (home_.path() + "/.pgpass").toStdString(); }
    std::string savedServer() const {
        return IniFile(configPath()).readString("CONF", "RebanhoServidor", "");
    }
};

TEST_F(HerdServerPassword, YesKeepsItInThePasswordFileOnly) {
    qunsetenv("PGPASSFILE");
    FrmConfig& config = open("[CONF]\r\nPorta=ttyS0\r\nEsper=10\r\nIndic=0\r\n");
    QString given;
    QObject::connect(&config, &FrmConfig::herdPasswordGiven,
                     [&given](const QString& password) { given = password; });
    typeServer("host=escritorio dbname=rebanho user=balanca password='s3:gr\\\\edo'");
    // Leaving the field takes the password out of sight at once.
    QTest::keyClick(config.RebanhoServidor, Qt::Key_Return);
    EXPECT_EQ(config.RebanhoServidor->text(), "host=escritorio dbname=rebanho user=balanca");
    EXPECT_TRUE(ui_.questions.empty());
    ui_.answers.push_back(true);
    config.Button1->click();

    ASSERT_EQ(ui_.questions.size(), 1u);
    EXPECT_TRUE(ui_.questions.front().contains(QString::fromStdString(passwordFile())));
    EXPECT_FALSE(config.isVisible());
    EXPECT_EQ(savedServer(), "host=escritorio dbname=rebanho user=balanca");
    EXPECT_EQ(bytesOf(configPath()).find("s3"), std::string::npos);
    EXPECT_EQ(bytesOf(passwordFile()), "escritorio:5432:rebanho:balanca:s3\\:gr\\\\edo\n");
    EXPECT_EQ(std::filesystem::status(passwordFile()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(given, "s3:gr\\edo");

    config.show();
    EXPECT_EQ(config.RebanhoServidor->text(), "host=escritorio dbname=rebanho user=balanca");
}

TEST_F(HerdServerPassword, ASavedOneIsShownWithoutAndLeavesWithNo) {
    qunsetenv("PGPASSFILE");
    FrmConfig& config =
        open("[CONF]\r\nPorta=ttyS0\r\nEsper=10\r\nIndic=0\r\n"
             "RebanhoServidor=postgresql://balanca:s%40gredo@escritorio/rebanho\r\n");
    EXPECT_EQ(config.RebanhoServidor->text(), "postgresql://balanca@escritorio/rebanho");
    QString given;
    QObject::connect(&config, &FrmConfig::herdPasswordGiven,
                     [&given](const QString& password) { given = password; });
    ui_.answers.push_back(false);
    config.Button1->click();

    EXPECT_EQ(ui_.questions.size(), 1u);
    EXPECT_EQ(savedServer(), "postgresql://balanca@escritorio/rebanho");
    EXPECT_FALSE(std::filesystem::exists(passwordFile()));
    EXPECT_EQ(given, "s@gredo");
}

TEST_F(HerdServerPassword, EnviarStillUsesThePasswordTakenOutOfSight) {
    FrmConfig& config = open("");
    QString sentTo;
    QObject::connect(&config, &FrmConfig::sendHerdToServer,
                     [&sentTo](const QString& server) { sentTo = server; });
    typeServer("postgresql://balanca:segredo@escritorio/rebanho");
    QTest::keyClick(config.RebanhoServidor, Qt::Key_Return);
    EXPECT_EQ(config.RebanhoServidor->text(), "postgresql://balanca@escritorio/rebanho");
    config.EnviarRebanho->click();
    EXPECT_EQ(sentTo, "postgresql://balanca:segredo@escritorio/rebanho");

    // Another server typed over it does not get that password.
    typeServer("postgresql://balanca@outro/rebanho");
    config.EnviarRebanho->click();
    EXPECT_EQ(sentTo, "postgresql://balanca@outro/rebanho");
}

} // namespace
} // namespace vezu
