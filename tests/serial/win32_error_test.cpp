#include <cerrno>
#include <gtest/gtest.h>

#include "capture/port_open_reason.hpp"
#include "serial/platform/win32_error.hpp"

namespace vezu::serial::test {
namespace {

using namespace platform;

struct OpenCase {
    DWORD win32;
    const char* reason;
};

class Win32OpenFailure : public ::testing::TestWithParam<OpenCase> {};

// What CreateFileW answers reaches the user as the same text Linux gives.
TEST_P(Win32OpenFailure, ReadsAsTheSharedReason) {
    EXPECT_EQ(portOpenReason("COM3", errnoFromWin32(GetParam().win32)), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    EachCode, Win32OpenFailure,
    ::testing::Values(
        OpenCase{ERROR_FILE_NOT_FOUND,
                 "A porta COM3 não existe: verifique se o indicador está conectado."},
        OpenCase{ERROR_PATH_NOT_FOUND,
                 "A porta COM3 não existe: verifique se o indicador está conectado."},
        OpenCase{ERROR_DEVICE_NOT_CONNECTED,
                 "A porta COM3 não existe: verifique se o indicador está conectado."},
        // Windows' answer for a comm port another program has open.
        OpenCase{ERROR_ACCESS_DENIED, "A porta COM3 está em uso por outro programa."},
        OpenCase{ERROR_SHARING_VIOLATION, "A porta COM3 está em uso por outro programa."},
        OpenCase{ERROR_INVALID_NAME, "O nome da porta COM3 não é válido."},
        OpenCase{ERROR_INVALID_FUNCTION, "COM3 não é uma porta serial."},
        OpenCase{ERROR_GEN_FAILURE, "A porta COM3 não responde: desconecte o cabo ou o adaptador "
                                    "e conecte-o novamente."},
        OpenCase{ERROR_NOT_ENOUGH_MEMORY, "A porta COM3 não pôde ser aberta: faltam recursos ao "
                                          "sistema; feche outros programas."},
        OpenCase{ERROR_BAD_EXE_FORMAT, "A porta COM3 não pôde ser aberta."}));

TEST(Win32Errors, SuccessAndCancellationKeepTheirMeaning) {
    EXPECT_EQ(errnoFromWin32(ERROR_SUCCESS), 0);
    EXPECT_EQ(errnoFromWin32(ERROR_OPERATION_ABORTED), ECANCELED);
    EXPECT_EQ(errnoFromWin32(ERROR_INVALID_HANDLE), EBADF);
    EXPECT_EQ(errnoFromWin32(ERROR_INVALID_PARAMETER), EINVAL);
}

struct GoneCase {
    DWORD win32;
    int gone;
};

class Win32DeviceGone : public ::testing::TestWithParam<GoneCase> {};

// How drivers of unplugged adapters fail a call on the open port.
TEST_P(Win32DeviceGone, IsAHangUpOnlyForWhatUnpluggingGives) {
    EXPECT_EQ(deviceGoneErrno(GetParam().win32), GetParam().gone);
}

INSTANTIATE_TEST_SUITE_P(
    EachCode, Win32DeviceGone,
    ::testing::Values(GoneCase{ERROR_BAD_COMMAND, EIO}, GoneCase{ERROR_GEN_FAILURE, EIO},
                      GoneCase{ERROR_ACCESS_DENIED, EIO}, GoneCase{ERROR_OPERATION_ABORTED, EIO},
                      GoneCase{ERROR_DEVICE_REMOVED, ENODEV},
                      GoneCase{ERROR_DEVICE_NOT_CONNECTED, ENXIO},
                      GoneCase{ERROR_INVALID_PARAMETER, 0}, GoneCase{ERROR_INVALID_FUNCTION, 0},
                      GoneCase{ERROR_IO_PENDING, 0}, GoneCase{ERROR_SUCCESS, 0}));

} // namespace
} // namespace vezu::serial::test
