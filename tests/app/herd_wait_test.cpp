// The windows never wait for the herd: against a server that takes the
// connection and never answers, the main window keeps taking keys, the
// wait dialog offers "Cancelar", and the program goes on.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <vector>

#include "app/frm_config.hpp"
#include "app/texts.hpp"
#include "app/weighing_grid.hpp"
#include "herd_windows/herd_window.hpp"
#include "herd_windows/herd_window_texts.hpp"
#include "kr10_listing.hpp"
#include "pg_test_database.hpp"
#include "window_fixture.hpp"

namespace vezu {
namespace {

// Listens on loopback and lets the kernel take every connection, but never
// says a word: a server that hangs.
class SilentServer {
public:
    SilentServer() {
        listening_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        if (listening_ < 0 ||
            ::bind(listening_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(listening_, 16) != 0 ||
            ::getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("no loopback socket for the silent server");
        }
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { hangUp(); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string connection() const {
        return "host=127.0.0.1 port=" + std::to_string(port_) +
               " dbname=rebanho user=vezu connect_timeout=30";
    }
    // The connections made so far.
    int connections() {
        for (int taken = 0;
             listening_ >= 0 && (taken = ::accept(listening_, nullptr, nullptr)) >= 0;) {
            taken_.push_back(taken);
        }
        return static_cast<int>(taken_.size());
    }
    // Closes every connection: the calls still waiting on it end.
    void hangUp() {
        connections();
        for (int taken : taken_) {
            ::close(taken);
        }
        taken_.clear();
        if (listening_ >= 0) {
            ::close(listening_);
            listening_ = -1;
        }
    }

private:
    int listening_ = -1;
    int port_ = 0;
    std::vector<int> taken_;
};

class HerdWaitCommand : public WindowFixture {
protected:
    // KR-10, nothing added to the herd on its own, the herd on `server`.
    void startOn(const std::string& server) {
        writeConfig("[CONF]\r\nIndic=0\r\nRebanho=0\r\nRebanhoServidor=" + server + "\r\n");
        start();
        const QString listing = home_.path() + "/Pesagem.txt";
        std::ofstream(listing.toStdString(), std::ios::binary)
            << kr10Listing("050318", {{"BR5500876", 395}, {"BR5500877", 412}, {"BR5500878", 380}});
        openListing(listing);
        grid_ = princ().PageControl1->currentWidget()->findChild<WeighingGrid*>();
        ASSERT_NE(grid_, nullptr);
        grid_->setCurrentIndex(grid_->model()->index(0, 0));
    }
    static void post(QWidget* to, Qt::Key key) {
        QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
    }
    // The main window's listing answers the arrows through the event loop
    // while the herd's call waits.
    void mainWindowAnswers() {
        const int before = grid_->currentIndex().row();
        post(grid_, Qt::Key_Down);
        QTRY_COMPARE_WITH_TIMEOUT(grid_->currentIndex().row(), before + 1, 60000);
        post(grid_, Qt::Key_Up);
        QTRY_COMPARE_WITH_TIMEOUT(grid_->currentIndex().row(), before, 60000);
    }
    void waitForDialog() {
        QTRY_VERIFY_WITH_TIMEOUT(princ().herdWait().dialog() != nullptr, 60000);
    }
    // The threads given up end once the silent server hangs up.
    void endAbandonedCalls(SilentServer& silent) {
        silent.hangUp();
        QTRY_COMPARE_WITH_TIMEOUT(HerdCalls::threadsRunning(), 0, 120000);
    }

    WeighingGrid* grid_ = nullptr;
};

TEST_F(HerdWaitCommand, TheRebanhoWindowWaitsForASilentServerWithoutHoldingTheProgram) {
    SilentServer silent;
    startOn(silent.connection());

    princ().Rebanho->trigger();
    ASSERT_TRUE(princ().herdWait().busy());
    HerdWindow* window = princ().herdWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->waiting());
    // Typed into the Rebanho window while it waits: not taken. The keys for
    // the listing are posted after, so once they arrive these have too.
    post(window->search(), Qt::Key_A);
    mainWindowAnswers();
    EXPECT_TRUE(window->search()->text().isEmpty());
    EXPECT_TRUE(princ().herdWait().busy());

    waitForDialog();
    FrmAguarde& dialog = *princ().herdWait().dialog();
    EXPECT_EQ(dialog.Label1->text(), QString::fromUtf8(kWaitingForHerdServer));
    EXPECT_GE(dialog.Label1->width(), dialog.Label1->sizeHint().width()) << "the text whole";
    ASSERT_TRUE(dialog.Cancelar->isVisible());
    EXPECT_TRUE(dialog.rect().contains(dialog.Cancelar->geometry()));
    EXPECT_FALSE(dialog.isModal()) << "the main window stays usable";
    mainWindowAnswers();

    // Cancelar returns at once; the window that could not read the herd goes.
    QTest::mouseClick(dialog.Cancelar, Qt::LeftButton);
    EXPECT_FALSE(princ().herdWait().busy());
    QTRY_VERIFY_WITH_TIMEOUT(princ().herdWindow() == nullptr, 60000);
    mainWindowAnswers();

    // Asked again, the herd is connected anew; Escape in the waiting window
    // cancels as the dialog's button does.
    princ().Rebanho->trigger();
    ASSERT_TRUE(princ().herdWait().busy());
    QTRY_VERIFY_WITH_TIMEOUT(silent.connections() == 2, 60000);
    post(princ().herdWindow(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!princ().herdWait().busy(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(princ().herdWindow() == nullptr, 60000);

    endAbandonedCalls(silent);
    QTest::qWait(0);
    EXPECT_TRUE(ui_.errors.empty()) << "a cancel tells nothing, nor the call given up";
    EXPECT_TRUE(ui_.messages.empty());
}

// While the Rebanho window waits, the main window's herd commands do not
// start a second call: "Enviar" is refused with a word, a settings change
// that moves the herd gives the waiting call up with its window, and the
// herd where it now is answers.
TEST_F(HerdWaitCommand, SettingsThatMoveTheHerdEndTheWaitAndTheNewServerAnswers) {
    if (const auto reason = PgTestDatabase::unavailable()) {
        GTEST_SKIP() << *reason;
    }
    const PgTestDatabase server;
    SilentServer silent;
    startOn(silent.connection());
    princ().Rebanho->trigger();
    ASSERT_TRUE(princ().herdWait().busy());

    // A local herd file, so "Enviar" has something to send.
    std::ofstream((documents_ + "/Korbane/Rebanho.sqlite").toStdString(), std::ios::binary).flush();
    FrmConfig& config = windows_->FrmConfig;
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(config.EnviarRebanho, Qt::LeftButton);
        config.RebanhoServidor->setText(QString::fromStdString(server.connection()));
        QTest::mouseClick(config.Button1, Qt::LeftButton);
    });
    princ().ConfigExecute();
    ASSERT_EQ(ui_.messages.size(), 1U);
    EXPECT_EQ(ui_.messages[0], QString::fromUtf8(kHerdStillWaiting));
    EXPECT_FALSE(princ().herdWait().busy());
    EXPECT_EQ(princ().herdWindow(), nullptr);
    mainWindowAnswers();

    princ().Rebanho->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!princ().herdWait().busy(), 120000);
    ASSERT_NE(princ().herdWindow(), nullptr);
    EXPECT_TRUE(princ().herdWindow()->isVisible());
    EXPECT_EQ(princ().herdWindow()->sessions()->rowCount(), 0);
    EXPECT_TRUE(ui_.errors.empty()) << ui_.errors.front().toStdString();

    endAbandonedCalls(silent);
}

} // namespace
} // namespace vezu
