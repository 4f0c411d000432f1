/*
 * Checks the Portuguese texts a user gets when a serial port cannot be opened or set up. Each
 * cause, an errno value plus the process holding the port when one is known, must give the same
 * text passed directly or carried by a serial::EComPortOpen exception. Errors from after the open
 * map by their stage, and a sweep over error numbers makes sure every text names the port and
 * shows no digits.
 */
#include <cerrno>
#include <gtest/gtest.h>
#include <stdexcept>

#include "capture/port_open_reason.hpp"
#include "serial/com_open_error.hpp"

namespace vezu {
namespace {

using serial::platform::PortHolder;

struct ReasonCase {
    int error;
    // An empty holder stands for no known process; with a pid but an empty name the program is
    // called desconhecido.
    PortHolder holder;
    const char* reason;
};

class PortOpenReason : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(PortOpenReason, TellsTheUserWhatToDo) {
    const ReasonCase& c = GetParam();
    EXPECT_EQ(portOpenReason("ttyUSB0", c.error, c.holder), c.reason);
    // The same from what the port threw.
    EXPECT_EQ(portOpenReason("ttyUSB0", serial::EComPortOpen(c.error, c.holder)), c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    EachCause, PortOpenReason,
    ::testing::Values(
        ReasonCase{EACCES,
                   {},
                   "Sem permissão para usar a porta ttyUSB0: adicione o usuário ao grupo dialout "
                   "e entre novamente na sessão."},
        ReasonCase{EBUSY,
                   {4242, "minicom"},
                   "A porta ttyUSB0 está em uso pelo programa minicom (pid 4242)."},
        ReasonCase{EBUSY,
                   {4242, ""},
                   "A porta ttyUSB0 está em uso pelo programa desconhecido (pid 4242)."},
        ReasonCase{EBUSY, {}, "A porta ttyUSB0 está em uso por outro programa."},
        ReasonCase{
            ENOENT, {}, "A porta ttyUSB0 não existe: verifique se o indicador está conectado."},
        ReasonCase{
            ENXIO, {}, "A porta ttyUSB0 não existe: verifique se o indicador está conectado."},
        ReasonCase{ENOTTY, {}, "ttyUSB0 não é uma porta serial."},
        // A folder typed as the port: /dev/ itself, once the outcome of an empty name.
        ReasonCase{EISDIR, {}, "ttyUSB0 não é uma porta serial."},
        ReasonCase{EIO,
                   {},
                   "A porta ttyUSB0 não responde: desconecte o cabo ou o adaptador e "
                   "conecte-o novamente."},
        ReasonCase{ELOOP, {}, "O nome da porta ttyUSB0 não é válido."},
        ReasonCase{EMFILE,
                   {},
                   "A porta ttyUSB0 não pôde ser aberta: faltam recursos ao sistema; feche "
                   "outros programas."},
        // Whatever else: the port is named, the bare code is not shown.
        ReasonCase{EPROTO, {}, "A porta ttyUSB0 não pôde ser aberta."}));

TEST(PortOpenReasonOf, ErrorsAfterTheOpenStillNameThePort) {
    // An EComPort from the open stage reads like the bare errno.
    EXPECT_EQ(portOpenReason("ttyUSB0", serial::EComPort(serial::kOpenFailed, EACCES)),
              portOpenReason("ttyUSB0", EACCES));
    const std::string notSetUp = "A porta ttyUSB0 não aceitou a configuração da comunicação.";
    // From the setup stage the errno no longer matters: that failure, and any other exception,
    // gives the configuration text.
    EXPECT_EQ(portOpenReason("ttyUSB0", serial::EComPort(serial::kSetStateFailed, EINVAL)),
              notSetUp);
    EXPECT_EQ(portOpenReason("ttyUSB0", std::runtime_error("other")), notSetUp);
}

// Every reason names the port and none shows the error's number.
TEST(PortOpenReasonOf, NoErrorNumberIsShown) {
    // Only the form without a holder is swept, so the pid an EBUSY text can show does not count as
    // an error number.
    for (int error = 1; error < 134; ++error) {
        const std::string reason = portOpenReason("/dev/ttyX", error);
        EXPECT_NE(reason.find("/dev/ttyX"), std::string::npos) << error;
        EXPECT_EQ(reason.find_first_of("0123456789"), std::string::npos) << reason;
    }
}

} // namespace
} // namespace vezu
