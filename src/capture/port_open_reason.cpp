/*
 * Turns a failed port opening into a Portuguese line the user can act on. The errno overload
 * groups the codes by what the user can do about them, naming the holding program and its pid for
 * a busy port when they are known. The exception overload takes the code out of the serial
 * exceptions, and for any other exception it gives the text for a line that opened but could not
 * be set up.
 */
#include "capture/port_open_reason.hpp"

#include <cerrno>

#include "serial/com_open_error.hpp"

namespace vezu {

std::string portOpenReason(const std::string& port, int error,
                           const serial::platform::PortHolder& holder) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "Sem permissão para usar a porta " + port +
               ": adicione o usuário ao grupo dialout e entre novamente na sessão.";
    case EBUSY:
    case EAGAIN:
        // A pid of 0 means no holder was found, so the text names no program.
        if (holder.pid == 0) {
            return "A porta " + port + " está em uso por outro programa.";
        }
        return "A porta " + port + " está em uso pelo programa " +
               (holder.program.empty() ? std::string("desconhecido") : holder.program) + " (pid " +
               std::to_string(holder.pid) + ").";
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
        return "A porta " + port + " não existe: verifique se o indicador está conectado.";
    case ENOTTY:
    case EISDIR:
        return port + " não é uma porta serial.";
    case EIO:
        return "A porta " + port +
               " não responde: desconecte o cabo ou o adaptador e conecte-o novamente.";
    case ENAMETOOLONG:
    case ELOOP:
        return "O nome da porta " + port + " não é válido.";
    case EMFILE:
    case ENFILE:
    case ENOMEM:
        return "A porta " + port +
               " não pôde ser aberta: faltam recursos ao sistema; feche outros programas.";
    default:
        return "A porta " + port + " não pôde ser aberta.";
    }
}

std::string portOpenReason(const std::string& port, const std::exception& error) {
    if (const auto* open = dynamic_cast<const serial::EComPortOpen*>(&error)) {
        // Only this exception carries a holder; the one below passes none.
        return portOpenReason(port, open->WinCode(), open->Holder());
    }
    if (const auto* com = dynamic_cast<const serial::EComPort*>(&error);
        com && com->Code() == serial::kOpenFailed) {
        // No holder is passed here, so the default from the declaration is used.
        return portOpenReason(port, com->WinCode());
    }
    // Opened, but the line could not be set up (9600 8N1, its buffers).
    return "A porta " + port + " não aceitou a configuração da comunicação.";
}

} // namespace vezu
