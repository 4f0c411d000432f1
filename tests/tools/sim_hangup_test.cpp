#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "pty_sink.hpp"

extern char** environ;

namespace vezu::sim {
namespace {

using namespace std::chrono_literals;

// Opens the slave as a serial port does: raw mode.
int openReceiver(const std::string& slave) {
    const int receiver = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
    if (receiver >= 0) {
        termios raw{};
        ::tcgetattr(receiver, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(receiver, TCSANOW, &raw);
    }
    return receiver;
}

TEST(PtySinkHangUp, AClosedReceiverEndsSendAndIdleAtOnce) {
    PtySink sink;
    const int receiver = openReceiver(sink.slavePath());
    ASSERT_GE(receiver, 0);
    sink.send("0001  452,5\r\n");
    EXPECT_TRUE(sink.idle(0ms));
    ::close(receiver);
    // Without the hang-up these would fill the pty's buffer, then wait.
    EXPECT_FALSE(sink.idle(10min));
    EXPECT_THROW(sink.send(std::string(1 << 20, 'x')), ReceiverClosed);
}

struct HangUpCase {
    const char* name;
    const char* options;
    std::size_t bytesRead; // before the receiver closes
    int status;
    const char* message;
};

class IndicatorSimHangUp : public ::testing::TestWithParam<HangUpCase> {};

// The simulator, with waits of ten minutes it must cut short; a run that
// does not end within a minute is stopped and fails.
TEST_P(IndicatorSimHangUp, EndsWhenTheReceiverCloses) {
    const HangUpCase& c = GetParam();
    const std::string listing = ::testing::TempDir() + "vezu-sim-hangup-" + c.name + ".txt";
    const std::string line = "0001  452,5\r\n";
    {
        FILE* file = std::fopen(listing.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        for (int i = 0; i < 3; ++i) {
            std::fwrite(line.data(), 1, line.size(), file);
        }
        std::fclose(file);
    }
    int out[2], err[2];
    ASSERT_EQ(::pipe(out), 0);
    ASSERT_EQ(::pipe(err), 0);
    const std::string command =
        std::string("exec ") + INDICATOR_SIM + " --baud 0 " + c.options + " " + listing;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    pid_t sim = 0;
    ASSERT_EQ(::posix_spawn(&sim, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ),
              0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);

    std::string slave;
    for (char ch; ::read(out[0], &ch, 1) == 1 && ch != '\n';) {
        slave += ch;
    }
    const int receiver = openReceiver(slave);
    ASSERT_GE(receiver, 0) << slave;
    std::string received;
    char chunk[64];
    while (received.size() < c.bytesRead) {
        const ssize_t n =
            ::read(receiver, chunk, std::min(sizeof chunk, c.bytesRead - received.size()));
        ASSERT_GT(n, 0);
        received.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(receiver);

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + 1min;
    while (::waitpid(sim, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(sim, SIGKILL);
            ::waitpid(sim, &status, 0);
            ADD_FAILURE() << "still running a minute after the receiver closed the line";
            break;
        }
        std::this_thread::sleep_for(50ms);
    }
    std::string messages;
    for (ssize_t n; (n = ::read(err[0], chunk, sizeof chunk)) > 0;) {
        messages.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    ::close(err[0]);
    std::remove(listing.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    EXPECT_EQ(messages, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Each, IndicatorSimHangUp,
    ::testing::Values(HangUpCase{"between-bursts", "--burst-lines 1 --pause 600000", 13, 1,
                                 "indicator-sim: the receiver closed the line; stopping\n"},
                      HangUpCase{"while-lingering", "--linger 600000", 39, 0, ""}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
} // namespace vezu::sim
