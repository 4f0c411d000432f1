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

// The Rebanho window: its tabs, headers, hints, buttons, the names its files
// are offered under and their filters. "%1" is the minimum interval.
inline constexpr const char* kHerdDuplicatesTab = "Possíveis duplicados";
inline constexpr const char* kHerdSearchHint = "Buscar pela identificação";
inline constexpr const char* kHerdLastWeighingHeader = "Última pesagem";
inline constexpr const char* kHerdLastWeightHeader = "Último peso (kg)";
inline constexpr const char* kHerdLastIntervalGmdHeader = "GMD último intervalo";
inline constexpr const char* kHerdPeriodGmdHeader = "GMD do período";
inline constexpr const char* kHerdDaysOnFarmHeader = "Dias na fazenda";
inline constexpr const char* kHerdWeightHeader = "Peso (kg)";
inline constexpr const char* kHerdPreviousGmdHeader = "GMD anterior";
inline constexpr const char* kHerdTotalGmdHeader = "GMD total";
inline constexpr const char* kHerdHistoryTip =
    "@: arrobas a 50 % de rendimento. GMD anterior: desde a pesagem anterior; GMD total: "
    "desde a primeira.";
inline constexpr const char* kHerdNoTarget = "sem meta";
inline constexpr const char* kHerdTargetSuffix = " kg/dia";
inline constexpr const char* kHerdTargetLabel = "GMD meta:";
inline constexpr const char* kHerdPngFilter = "Imagem PNG (*.png)";
inline constexpr const char* kHerdPdfFilter = "Documento PDF (*.pdf)";
inline constexpr const char* kHerdCsvFilter = "Arquivo CSV (*.csv)";
inline constexpr const char* kHerdChartPngName = "Crescimento.png";
inline constexpr const char* kHerdChartPdfName = "Crescimento.pdf";
inline constexpr const char* kHerdAnimalsCsvName = "Rebanho.csv";
inline constexpr const char* kHerdSavePdf = "Salvar PDF…";
inline constexpr const char* kHerdPeriodPdfName = "GMD do período.pdf";
inline constexpr const char* kHerdSavePng = "Salvar PNG…";
inline constexpr const char* kHerdPeriodPngName = "GMD do período.png";
inline constexpr const char* kHerdSaveCsv = "Salvar CSV…";
inline constexpr const char* kHerdPeriodCsvName = "GMD do período.csv";
inline constexpr const char* kHerdRestoreCopyButton = "Restaurar cópia…";
inline constexpr const char* kHerdDuplicatesNote =
    "Identificações que podem ser do mesmo animal lidas de dois modos. Vincule as que forem.";
inline constexpr const char* kHerdShortIntervalTip =
    "Menos de %1 dias entre as pesagens: em poucos dias o enchimento do rúmen pesa mais que "
    "o ganho. Não entra nas médias.";
inline constexpr const char* kHerdDayFromFile = " (arquivo)";
inline constexpr const char* kHerdChartTitlePrefix = "Crescimento – ";
inline constexpr const char* kHerdRetagButton = "Vincular &troca";
inline constexpr const char* kHerdRetagOldLabel = "Troca de brinco — número &antigo:";
inline constexpr const char* kHerdRetagNewLabel = "número &novo:";

} // namespace vezu
