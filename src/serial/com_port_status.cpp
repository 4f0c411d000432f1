/*
 * Queries and controls an open port through its SerialDevice handle: queue counts, hold flags,
 * line errors, modem signals, the DTR, RTS, XON/XOFF and break escapes, purging and a one-off
 * event wait. Each call first fetches the handle through openDevice, so a closed port raises
 * EComPort with EBADF tagged with that operation's code. Any nonzero driver result goes through
 * check and becomes an EComPort.
 */
#include <cerrno>

#include "serial/com_error.hpp"
#include "serial/custom_com_port.hpp"
#include "serial/driver_values.hpp"

namespace vezu::serial {

using namespace platform;

// The code passed in only labels the exception, so the caller can tell which operation found the
// port closed.
SerialDevice& TCustomComPort::openDevice(std::int32_t code) const {
    if (!handle_) {
        throw EComPort(code, EBADF);
    }
    return *handle_;
}

void TCustomComPort::clearCommError(std::uint32_t& errors, COMSTAT& status) {
    check(openDevice(kClearComFailed).clearError(errors, status), kClearComFailed);
}

std::int32_t TCustomComPort::InputCount() {
    std::uint32_t errors = 0;
    COMSTAT status{};
    // InputCount, OutputCount and StateFlags make the same driver call as LastErrors and throw
    // away the error bits it returns.
    clearCommError(errors, status);
    return static_cast<std::int32_t>(status.cbInQue);
}

std::int32_t TCustomComPort::OutputCount() {
    std::uint32_t errors = 0;
    COMSTAT status{};
    clearCommError(errors, status);
    return static_cast<std::int32_t>(status.cbOutQue);
}

TComStateFlags TCustomComPort::StateFlags() {
    std::uint32_t errors = 0;
    COMSTAT status{};
    clearCommError(errors, status);
    return stateFlagsFromComStat(status.Flags);
}

TComErrors TCustomComPort::LastErrors() {
    std::uint32_t errors = 0;
    COMSTAT status{};
    clearCommError(errors, status);
    // With parity checking off, a reported parity error is left out of the set.
    return errorsFromLineErrors(errors, parity_.Check());
}

TComSignals TCustomComPort::Signals() {
    std::uint32_t status = 0;
    check(openDevice(kModemStatusFailed).modemStatus(status), kModemStatusFailed);
    return signalsFromModemStatus(status);
}

void TCustomComPort::escape(std::uint32_t function) {
    check(openDevice(kEscapeComFailed).escape(function), kEscapeComFailed);
}

void TCustomComPort::SetDTR(bool OnOff) {
    escape(OnOff ? SETDTR : CLRDTR);
}
void TCustomComPort::SetRTS(bool OnOff) {
    escape(OnOff ? SETRTS : CLRRTS);
}
void TCustomComPort::SetXonXoff(bool OnOff) {
    escape(OnOff ? SETXON : SETXOFF);
}
void TCustomComPort::SetBreak(bool OnOff) {
    escape(OnOff ? SETBREAK : CLRBREAK);
}

void TCustomComPort::ClearBuffer(bool Input, bool Output) {
    const std::uint32_t flags = (Input ? PURGE_RXCLEAR : 0) | (Output ? PURGE_TXCLEAR : 0);
    check(openDevice(kPurgeFailed).purge(flags), kPurgeFailed);
}

void TCustomComPort::TransmitChar(char Ch) {
    check(openDevice(kTransmitFailed).transmitChar(Ch), kTransmitFailed);
}

void TCustomComPort::WaitForEvent(TComEvents& Events, StopSignal* StopEvent, std::int32_t Timeout) {
    // The event thread's constructor installs its own mask on the same device, and retired threads
    // may still be waiting there; a wait here would replace that mask.
    if (eventThread_ || !retiredThreads_.empty()) {
        throw EComPort::CreateNoWinCode(kThreadCreated);
    }
    SerialDevice& device = openDevice(kWaitFailed);
    check(device.setEventMask(EventsToInt(Events)), kWaitFailed);
    // Any negative Timeout means waiting without limit.
    const WaitResult result = device.waitEvent(StopEvent, Timeout < 0 ? kWaitForever : Timeout);
    // Reset before the status is examined, so a failed wait also leaves the mask cleared; the
    // result of this call is not checked.
    device.setEventMask(0);
    if (result.status == WaitStatus::failed || result.status == WaitStatus::hungUp) {
        throw EComPort(kWaitFailed, result.error);
    }
    // A timed-out or stopped wait carries no bits, so Events comes back empty.
    Events = IntToEvents(result.events);
}

} // namespace vezu::serial
