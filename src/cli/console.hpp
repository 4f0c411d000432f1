#pragma once

namespace vezu {

// What the converter writes to stdout reaches it byte for byte, as on Linux:
// Windows would otherwise turn every "\n" into "\r\n", and the CSV's
// "\r\n" into "\r\r\n".
void makeStdoutBinary();

} // namespace vezu
