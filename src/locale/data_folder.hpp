#pragma once

#include <string>

namespace vezu {

// The user's documents folder, without a trailing separator. One
// implementation per operating system.
std::string LocalAppDataPath();

// The program's data folder CamCon with its trailing separator: "Korbane/"
// in the user's documents folder, "Korbane\" on Windows.
std::string dataFolder();

// On a fresh account the program makes its own data folder: "Pesagens",
// "Arquivos" and a Config.ini holding the three settings (firstPort, else
// defaultPortName(); 10 seconds; KR-10). Anything already there is left alone, and a
// folder that cannot be made is not reported: the dialogs then open in their
// default folder.
void prepareDataFolder(const std::string& camCon, const std::string& firstPort);

// The port named when the system lists none: the first serial port by the
// system's own naming ("ttyS0", "COM1" on Windows).
std::string defaultPortName();

} // namespace vezu
