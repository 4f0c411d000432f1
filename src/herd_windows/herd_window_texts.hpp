/*
 * Portuguese texts of the herd window, its dialogs, the period tab and the growth chart, kept as
 * plain C strings. "%1" and "%2" mark where a number or text is put, in that order. An "&" in a
 * label or button is Qt's mnemonic: the letter after it is underlined and becomes the Alt
 * shortcut. "…" on a button means it opens a dialog before acting.
 */
#pragma once

namespace vezu {

// Texts of the Rebanho window and its dialogs, byte for byte; the herd's own
// messages are in herd/herd_texts.hpp.
inline constexpr const char* kChooseSessionToRemove = "Escolha na lista a pesagem a remover.";
inline constexpr const char* kChoosePairToLink = "Escolha na lista as identificações a vincular.";
inline constexpr const char* kHerdRestoreTitle = "Restaurar cópia do rebanho";
// This text promises that the current herd is kept beside the restored copy and never deleted, so
// the restore must keep doing that.
inline constexpr const char* kHerdRestoreIntro =
    "Escolha a cópia que volta a ser o rebanho. O rebanho atual é guardado ao lado, "
    "nunca apagado.";
inline constexpr const char* kHerdNoCopies = "Ainda não há cópias do rebanho.";
inline constexpr const char* kHerdCopyDate = "Data";
inline constexpr const char* kHerdCopyKind = "Tipo";
inline constexpr const char* kHerdCopyFile = "Arquivo";
// The mnemonics R and F differ, so Alt+R and Alt+F each reach one button in the restore dialog.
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
// Begins with a space so that it stands apart when it follows a number, as in "0,8 kg/dia".
inline constexpr const char* kHerdTargetSuffix = " kg/dia";
inline constexpr const char* kHerdTargetLabel = "GMD meta:";
inline constexpr const char* kHerdPngFilter = "Imagem PNG (*.png)";
inline constexpr const char* kHerdPdfFilter = "Documento PDF (*.pdf)";
inline constexpr const char* kHerdCsvFilter = "Arquivo CSV (*.csv)";
// Each offered name carries the extension of its filter. installSaveDialog takes that extension as
// the dialog's default suffix, so a name typed without one still gets ".png", ".pdf" or ".csv".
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
// Begins with a space so it can follow the text it marks directly.
inline constexpr const char* kHerdDayFromFile = " (arquivo)";
// Ends with a space after the dash, so text appended to it stands apart.
inline constexpr const char* kHerdChartTitlePrefix = "Crescimento – ";
inline constexpr const char* kHerdRetagButton = "Vincular &troca";
// The mnemonics t, a and n of the re-tag form must stay distinct from each other.
inline constexpr const char* kHerdRetagOldLabel = "Troca de brinco — número &antigo:";
inline constexpr const char* kHerdRetagNewLabel = "número &novo:";

// The period tab, its report and the animal's growth chart.
inline constexpr const char* kPeriodOneDay = "1 dia";
// Kept apart from "1 dia", since the Portuguese singular has no number slot and a different word
// ending; kPeriodOneAnimal and kPeriodAnimals form the same kind of pair.
inline constexpr const char* kPeriodDays = "%1 dias";
inline constexpr const char* kPeriodOneAnimal = "1 animal";
inline constexpr const char* kPeriodAnimals = "%1 animais";
// "3 sem GMD no período (2 com uma pesagem, 1 com intervalo curto)".
inline constexpr const char* kPeriodReasonCount = "%1 com %2";
inline constexpr const char* kPeriodWithoutGmdCount = "%1 sem GMD no período (%2)";
inline constexpr const char* kPeriodNobodyHasGmd = "Nenhum animal tem GMD no período";
inline constexpr const char* kPeriodMeanGmd = "GMD médio: %1 kg/dia de %2";
// Begins with a space so it can follow the mean line directly.
inline constexpr const char* kPeriodDeviation = " (desvio padrão amostral %1)";
inline constexpr const char* kPeriodOutlierCount = "%1 fora do padrão";
// kPeriodChooseAndCalculate names this button as "Calcular", so a new label must change that hint
// too.
inline constexpr const char* kPeriodCalculate = "&Calcular";
inline constexpr const char* kPeriodAllLotsHint = "Todos os lotes";
// These four headings and the three below are fixed arrays. Code that lays out those tables must
// keep its column counts in step with them.
inline constexpr const char* kPeriodGmdHeadings[] = {"Identificação", "Pesagens", "GMD (kg/dia)",
                                                     "Fora do padrão"};
inline constexpr const char* kPeriodWithoutGmdHeadings[] = {"Identificação", "Pesagens", "Motivo"};
inline constexpr const char* kPeriodCompare = "Comparar:";
inline constexpr const char* kPeriodAnd = "e";
inline constexpr const char* kPeriodFrom = "De:";
inline constexpr const char* kPeriodTo = "Até:";
inline constexpr const char* kPeriodLot = "Lote:";
inline constexpr const char* kPeriodNoWeighing = "Nenhuma pesagem no período.";
inline constexpr const char* kPeriodDates = "Período: %1 a %2";
inline constexpr const char* kPeriodLotLine = "Lote: %1";
inline constexpr const char* kPeriodAllLots = "todos os lotes";
inline constexpr const char* kPeriodMinimumInterval = "Intervalo mínimo para o GMD: %1";
inline constexpr const char* kPeriodOutlierMark = "sim";
// %1 takes the count and %2 the minimum interval, already worded with its unit, such as
// kPeriodDays.
inline constexpr const char* kPeriodWithoutGmdTitle =
    "Sem GMD no período: %1 (o GMD precisa de %2 entre a primeira e a última pesagem)";
inline constexpr const char* kPeriodGmdChart = "GMD dos animais";
inline constexpr const char* kPeriodGmdAxis = "GMD (kg/dia)";
inline constexpr const char* kPeriodNobodyWithGmd = "Nenhum animal com GMD no período.";
inline constexpr const char* kPeriodChooseAndCalculate = "Escolha o período e clique em Calcular.";
inline constexpr const char* kPeriodUsualSeries = "Animais";
inline constexpr const char* kPeriodOutlierSeries = "Fora do padrão";
inline constexpr const char* kPeriodMean = "Média do lote: %1 kg/dia";
inline constexpr const char* kPeriodWeightsChart = "Distribuição de peso em duas pesagens";
inline constexpr const char* kPeriodWeightAxis = "Peso (kg)";
inline constexpr const char* kPeriodGmdTable = "GMD do período";
inline constexpr const char* kPeriodReasonColumn = "Motivo";
inline constexpr const char* kPeriodWithoutGmdTable = "Sem GMD no período";
inline constexpr const char* kPeriodReportTitle = "Rebanho – GMD do período";
inline constexpr const char* kGrowthChooseAnimal = "Escolha um animal na lista";
inline constexpr const char* kGrowthFitted = "Reta ajustada: GMD %1 kg/dia";
// The text calls the target line dashed, so it must follow any change in how the chart draws the
// target.
inline constexpr const char* kGrowthTarget = "Meta (tracejada): %1 kg/dia";
inline constexpr const char* kGrowthOneDay = "Sem GMD: pesagens de um só dia";
inline constexpr const char* kGrowthWeightLabel = "%1 kg";

} // namespace vezu
