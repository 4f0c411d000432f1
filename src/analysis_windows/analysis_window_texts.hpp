#pragma once

namespace vezu {

// Texts of the statistics, histogram and comparison window of a lot, byte
// for byte; the comparison's own table and summary are in analysis/.
inline constexpr const char* kFigureRows[] = {
    "Animais", "Total",  "Média",         "Mediana",
    "Mínimo",  "Máximo", "Desvio padrão", "Coeficiente de variação"};
inline constexpr const char* kWeightInKg = "Peso (kg)";
inline constexpr const char* kGainInKg = "Ganho (kg)";
inline constexpr const char* kValueHeading = "Valor";
inline constexpr const char* kClassWidthLabel = "Largura da classe:";
inline constexpr const char* kClassWidthSuffix = " kg";
inline constexpr const char* kCompareWithEarlier = "Comparar com pesagem anterior…";
inline constexpr const char* kEarlierListingTitle = "Pesagem anterior";
inline constexpr const char* kPrintHistogram = "Imprimir histograma…";
inline constexpr const char* kSaveHistogramPng = "Salvar PNG…";
inline constexpr const char* kSaveHistogramPdf = "Salvar PDF…";
inline constexpr const char* kPrintComparison = "Imprimir comparação…";
inline constexpr const char* kSaveComparisonCsv = "Salvar comparação CSV…";
inline constexpr const char* kSaveComparisonPdf = "Salvar comparação PDF…";
// The lot as titles name it: its number, then its name when it has one.
inline constexpr const char* kLotNumber = "Lote %1";
inline constexpr const char* kLotNumberAndName = "%1 – %2";
inline constexpr const char* kStatisticsTitle = "Estatísticas – %1";
inline constexpr const char* kWeightDistributionTitle = "Distribuição de peso – %1";
inline constexpr const char* kComparisonTitle = "Comparação – %1";
inline constexpr const char* kNoAnimalInLot = "Nenhum animal no lote.";
inline constexpr const char* kLotNoLongerLoaded = "O lote não está mais carregado.";
// The names the save dialogs offer; %1 is the lot's number, %2 the extension.
inline constexpr const char* kHistogramFileName = "Histograma lote %1.%2";
inline constexpr const char* kComparisonFileName = "Comparação lote %1.%2";
inline constexpr const char* kAnalysisPngFilter = "Imagem PNG (*.png)";
inline constexpr const char* kAnalysisPdfFilter = "Documento PDF (*.pdf)";
inline constexpr const char* kAnalysisCsvFilter = "Arquivo CSV (*.csv)";

} // namespace vezu
