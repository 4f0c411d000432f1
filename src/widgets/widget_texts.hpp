#pragma once

namespace vezu {

// Texts of the pieces every window of the program shares, byte for byte.
inline constexpr const char* kAppTitle = "Korbane Vezu 4.2";
inline constexpr const char* kQuestionTitle = "Atenção !";
// A file written by an export that no program of the desktop opens; %1 is its name.
inline constexpr const char* kNoProgramOpensFile =
    "Arquivo gravado: %1\nNenhum programa deste computador abre este tipo de arquivo.";
inline constexpr const char* kHerdPasswordTitle = "Servidor do rebanho";
inline constexpr const char* kCancelWait = "Cancelar";

} // namespace vezu
