/* Preloaded into Wine when a COM port is mapped to a pseudo-terminal.
 *
 * Wine's serial code asks the tty for its line counters (TIOCGICOUNT) and
 * modem lines (TIOCMGET, TIOCMBIS, TIOCMBIC, TIOCMSET), which a pty lacks: an
 * overlapped WaitCommEvent then ends at once with ERROR_OPERATION_ABORTED.
 * Here a pty slave answers them as a port with a three-wire cable would: no
 * line errors, no modem line up, line control accepted. Every other request,
 * and these on any other device, go to the real ioctl. A pty whose master has
 * closed keeps failing them (EIO), as an unplugged adapter does. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <linux/serial.h>
#include <stdarg.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

/* Unix98 pty slaves: /dev/pts/N. */
static int is_pty_slave(int fd) {
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISCHR(status.st_mode))
        return 0;
    return major(status.st_rdev) >= 136 && major(status.st_rdev) <= 143;
}

static int is_modem_request(unsigned long request) {
    return request == TIOCGICOUNT || request == TIOCMGET || request == TIOCMBIS ||
           request == TIOCMBIC || request == TIOCMSET;
}

int ioctl(int fd, unsigned long request, ...) {
    static int (*real_ioctl)(int, unsigned long, ...);
    if (!real_ioctl)
        real_ioctl = (int (*)(int, unsigned long, ...))dlsym(RTLD_NEXT, "ioctl");

    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);

    const int result = real_ioctl(fd, request, argument);
    const int error = errno;
    /* A pty refuses these with ENOTTY or EINVAL; a hung-up one with EIO. */
    if (result == 0 || (error != ENOTTY && error != EINVAL) || !is_modem_request(request) ||
        !is_pty_slave(fd)) {
        errno = error;
        return result;
    }
    if (request == TIOCGICOUNT)
        memset(argument, 0, sizeof(struct serial_icounter_struct));
    else if (request == TIOCMGET)
        *(int*)argument = 0;
    return 0;
}
