#pragma once

namespace vezu {

// Texts of the command flows, byte for byte.
inline constexpr const char* kDiscardQuestion =
    "Os dados atuais serão descartados, deseja abrir outro arquivo ?";
inline constexpr const char* kModelChangeQuestion =
    "Os dados atuais serão descartados ao trocar o modelo. Deseja continuar ?";
inline constexpr const char* kExportKr10Question = "Deseja exportar o arquivo atual ?";
inline constexpr const char* kExportKr20Question = "Deseja exportar os arquivos ?";

// File dialog filters; a save dialog is told apart by its filter.
inline constexpr const char* kListingFilter = "Arquivos de texto (*.txt)";
inline constexpr const char* kCsvFilter = "Comma separated values (*.CSV)";
inline constexpr const char* kWorkbookFilter = "Pasta do Excel (*.xlsx)";
inline constexpr const char* kPdfFilter = "Adobe PDF file (*.pdf)";

// Folders of the data folder in which the dialogs open.
inline constexpr const char* kPendriveFolder = "Pesagens";
inline constexpr const char* kWorkbookFolder = "Arquivos";

// A comparison's earlier listing without animals; followed by the model it
// was read as ("KR-10", "KR-20").
inline constexpr const char* kEarlierWithoutWeighing =
    "A listagem anterior não tem nenhuma pesagem lida como ";

// Adding a listing to the herd; "%s" is the listing's name.
inline constexpr const char* kHerdAdded = "A pesagem \"%s\" foi guardada no rebanho";
inline constexpr const char* kHerdAlreadyThere = "A pesagem \"%s\" já está no rebanho";

// Managing the herd; each "%s" in turn: the session's name and its animals;
// the old identification and its weighings, the new one and its weighings.
inline constexpr const char* kHerdRemoveQuestion =
    "Remover do rebanho a pesagem \"%s\" e os seus %s animais? Isso não pode ser desfeito.";
inline constexpr const char* kHerdRetagQuestion =
    "Vincular o número antigo \"%s\" (%s) ao novo \"%s\" (%s)? As pesagens "
    "dos dois passam a ser de um animal só. Isso não pode ser desfeito.";
inline constexpr const char* kHerdRetagUnknown =
    "Nenhuma pesagem com a identificação \"%s\" no rebanho.";
inline constexpr const char* kOneWeighingCount = "1 pesagem";
inline constexpr const char* kWeighingsCount = "%s pesagens";

// The sessions and possible duplicates lists, in the window and the converter.
inline constexpr const char* kSessionFromFile = "Arquivo";
inline constexpr const char* kSessionFromCapture = "Indicador";
inline constexpr const char* kSessionIncomplete = "incompleta";
inline constexpr const char* kLeadingDigitPair = "Um dígito a mais no início";
inline constexpr const char* kOneDigitPair = "Um dígito diferente";

} // namespace vezu
