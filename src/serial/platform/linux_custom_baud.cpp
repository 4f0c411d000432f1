// Kept apart: the kernel's termios2 cannot share a file with <termios.h>.
#include "serial/platform/linux_custom_baud.hpp"

#include <asm/termbits.h>
#include <cerrno>
#include <sys/ioctl.h>

namespace vezu::serial::platform {

int setCustomBaudRate(int fd, std::uint32_t rate) {
    struct termios2 settings {};
    if (::ioctl(fd, TCGETS2, &settings) != 0) {
        return errno;
    }
    settings.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
    settings.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    settings.c_ispeed = rate;
    settings.c_ospeed = rate;
    if (::ioctl(fd, TCSETS2, &settings) != 0) {
        return errno;
    }
    return 0;
}

} // namespace vezu::serial::platform
