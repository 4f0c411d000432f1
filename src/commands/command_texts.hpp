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

} // namespace vezu
