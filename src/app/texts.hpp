#pragma once

namespace vezu {

// Texts the main window shows, byte for byte; those of the command flows are
// in commands/command_texts.hpp, those every window shares in
// widgets/widget_texts.hpp.
inline constexpr const char* kRibbonCaption = "KORBANE Vezu 4.2";
inline constexpr const char* kDeleteRecordQuestion = "Delete record?";
// A failure no command expected, before the run-time's own reason.
inline constexpr const char* kUnexpectedError =
    "Erro inesperado; os dados na tela foram mantidos. Motivo: ";
inline constexpr const char* kUnknownReason = "desconhecido";
inline constexpr const char* kModelNotConfigured = "Modelo de indicador não configurado";
inline constexpr const char* kModelKr10 = "Indicador KR-10";
inline constexpr const char* kModelKr20 = "Indicador KR-20";
inline constexpr const char* kHelpWindowTitle = "Ajuda do Korbane Vezu 4.2";
inline constexpr const char* kCloseButton = "Fechar";
inline constexpr const char* kGoToLot = "Ir para o lote…";
inline constexpr const char* kLotSearchPlaceholder = "Número ou nome do lote";
// "Estatísticas" or "Comparar" with no lot on screen.
inline constexpr const char* kNoLotToAnalyse =
    "Nenhum lote aberto: abra uma listagem (Pen-drive ou Indicador) para ver as estatísticas.";
// "Guardar no rebanho" with no listing on screen.
inline constexpr const char* kNoListingForHerd =
    "Nenhuma listagem aberta: abra uma listagem (Pen-drive ou Indicador) para guardá-la no "
    "rebanho.";
// "Localizar animal" (Ctrl+F) and F3.
inline constexpr const char* kFindAnimal = "Localizar animal";
inline constexpr const char* kFindNextAnimal = "Localizar próximo";
inline constexpr const char* kFindAnimalPlaceholder = "Parte da identificação";
inline constexpr const char* kFindNextButton = "Próximo";
// Where the animal was found: the lot and the row, counted from 1.
inline constexpr const char* kAnimalFoundInLot = "Lote %1, linha %2";
inline constexpr const char* kAnimalFoundInListing = "Linha %1";
inline constexpr const char* kAnimalSearchWrapped = " (recomeçou do início)";
inline constexpr const char* kAnimalNotFound = "Nenhuma identificação contém \"%1\"";
inline constexpr const char* kNoListingToSearch =
    "Nenhuma listagem aberta: abra uma listagem (Pen-drive ou Indicador) para localizar um "
    "animal.";
// Ctrl+Z: the last animal deleted with Ctrl+Delete back in its place.
inline constexpr const char* kUndoDelete = "Desfazer exclusão";
// The status line after an export; %1 is the file's full name.
inline constexpr const char* kFileWritten = "Arquivo gravado: %1";
// The application menu's list of the listings opened last.
inline constexpr const char* kRecentListings = "Pesagens recentes";
inline constexpr const char* kNoRecentListings = "Nenhuma pesagem aberta ainda";
// A listed file not found now (the pen drive out); %1 is its full name.
inline constexpr const char* kRecentListingMissing = "%1 — arquivo não encontrado";
inline constexpr const char* kKeepInHerdSetting = "Guardar pesagens no rebanho";
inline constexpr const char* kHerdServerSetting = "Servidor do rebanho :";
inline constexpr const char* kHerdServerHint = "vazio: o rebanho fica neste computador";
inline constexpr const char* kSendHerdToServer = "Enviar para o servidor";
inline constexpr const char* kSendHerdNeedsServer =
    "Escreva em \"Servidor do rebanho\" o endereço do servidor para onde enviar o rebanho.";
// What "Enviar para o servidor" did: the three counts below, each in the
// singular for one and the plural otherwise; %1 is the count.
inline constexpr const char* kHerdSentSummary = "Rebanho enviado ao servidor: %1, %2, %3.";
inline constexpr const char* kHerdSessionsSent[] = {"%1 pesagem enviada", "%1 pesagens enviadas"};
inline constexpr const char* kHerdSessionsAlreadyThere[] = {"%1 já estava no servidor",
                                                            "%1 já estavam no servidor"};
inline constexpr const char* kHerdLinksSent[] = {"%1 vínculo enviado", "%1 vínculos enviados"};
// After the summary, the sessions the server did not take, one a line.
inline constexpr const char* kHerdSessionsNotSent[] = {"%1 pesagem não foi enviada:",
                                                       "%1 pesagens não foram enviadas:"};
// "Aplicar" with a password in "Servidor do rebanho": it never goes into
// Config.ini. %1 is the password file's full name.
inline constexpr const char* kKeepHerdPasswordInFile =
    "A senha do servidor do rebanho não fica nas configurações.\n"
    "Guardar a senha no arquivo de senhas do PostgreSQL (%1), só para o seu usuário?";
inline constexpr const char* kHerdPasswordNotKept =
    "Não foi possível guardar a senha em %1: ela vale só até o programa ser fechado.";
// The status line while listings go into the herd; %1 and %2 count lots.
inline constexpr const char* kHerdSaving = "Guardando no rebanho…";
inline constexpr const char* kHerdSavingLots = "Guardando no rebanho… %1 de %2 lotes";
// After either while closing waits for the herd; closing again gives the
// add up, unwritten.
inline constexpr const char* kHerdThenClosing =
    "O programa encerra em seguida; feche de novo para desistir.";
// "Restaurar cópia…" of the Rebanho window and its dialog.
inline constexpr const char* kHerdRestoreWaitsForAdd =
    "Aguarde o fim da gravação no rebanho antes de restaurar uma cópia.";

// The wait dialog while the herd is asked for something, and its button.
inline constexpr const char* kWaitingForHerdServer = "Aguardando o servidor do rebanho…";
inline constexpr const char* kWaitingForHerdFile = "Aguardando o rebanho…";
// "Enviar para o servidor" without a herd on this computer.
inline constexpr const char* kNoLocalHerdToSend = "Não há rebanho neste computador para enviar.";

} // namespace vezu
