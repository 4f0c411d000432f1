#pragma once

namespace vezu {

// Texts of the Rebanho window and its dialogs, byte for byte; the herd's own
// messages are in herd/herd_texts.hpp.
inline constexpr const char* kChooseSessionToRemove = "Escolha na lista a pesagem a remover.";
inline constexpr const char* kChoosePairToLink = "Escolha na lista as identificações a vincular.";
inline constexpr const char* kHerdRestoreTitle = "Restaurar cópia do rebanho";
inline constexpr const char* kHerdRestoreIntro =
    "Escolha a cópia que volta a ser o rebanho. O rebanho atual é guardado ao lado, "
    "nunca apagado.";
inline constexpr const char* kHerdNoCopies = "Ainda não há cópias do rebanho.";
inline constexpr const char* kHerdCopyDate = "Data";
inline constexpr const char* kHerdCopyKind = "Tipo";
inline constexpr const char* kHerdCopyFile = "Arquivo";
inline constexpr const char* kHerdRestoreButton = "&Restaurar";
inline constexpr const char* kHerdRestoreClose = "&Fechar";
// A herd command while another one still waits for the herd.
inline constexpr const char* kHerdStillWaiting =
    "Aguarde: o rebanho ainda responde ao pedido anterior.";

} // namespace vezu
