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

// The period tab, its report and the animal's growth chart.
inline constexpr const char* kPeriodOneDay = "1 dia";
inline constexpr const char* kPeriodDays = "%1 dias";
inline constexpr const char* kPeriodOneAnimal = "1 animal";
inline constexpr const char* kPeriodAnimals = "%1 animais";
// "3 sem GMD no período (2 com uma pesagem, 1 com intervalo curto)".
inline constexpr const char* kPeriodReasonCount = "%1 com %2";
inline constexpr const char* kPeriodWithoutGmdCount = "%1 sem GMD no período (%2)";
inline constexpr const char* kPeriodNobodyHasGmd = "Nenhum animal tem GMD no período";
inline constexpr const char* kPeriodMeanGmd = "GMD médio: %1 kg/dia de %2";
inline constexpr const char* kPeriodDeviation = " (desvio padrão amostral %1)";
inline constexpr const char* kPeriodOutlierCount = "%1 fora do padrão";
inline constexpr const char* kPeriodCalculate = "&Calcular";
inline constexpr const char* kPeriodAllLotsHint = "Todos os lotes";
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
inline constexpr const char* kGrowthTarget = "Meta (tracejada): %1 kg/dia";
inline constexpr const char* kGrowthOneDay = "Sem GMD: pesagens de um só dia";
inline constexpr const char* kGrowthWeightLabel = "%1 kg";

} // namespace vezu
