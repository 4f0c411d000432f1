/*
 * The herd tab for gain over a period. The user picks a date range and, optionally, a lot;
 * calculate queries the herd store through the guard callback, keeps the records and fills a table
 * with one row per animal's GMD, a summary line and a GMD histogram with the outliers stacked on
 * top. The weighing days found in those records fill two combo boxes, whose choices drive a second
 * chart comparing weight classes on the two days. The same table, summary lines and charts feed
 * the CSV, the PNG, the printed report and the PDF.
 */
#include "app/herd_period_tab.hpp"

#include <cmath>
#include <map>

#include <QBuffer>
#include <QGridLayout>
#include <QHeaderView>
#include <QPdfWriter>
#include <QSplitter>
#include <QVBoxLayout>

#include "app/drawing_files.hpp"
#include "app/herd_format.hpp"
#include "app/shown_table.hpp"
#include "app/whole_text.hpp"
#include "commands/table_files.hpp"
#include "herd/gain_engine.hpp"

namespace vezu {
namespace {

// The first two colours are for the histogram's usual and outlier series; the other two are for
// the first and second compared day.
const QColor kUsualColour(70, 120, 180);
const QColor kOutlierColour(0xc0, 0x39, 0x2b);
const QColor kFirstDayColour(0x1f, 0x4e, 0x9a);
const QColor kSecondDayColour(0xe6, 0x7e, 0x22);

// Counts days from 1970-01-01, as dayText does, so 1970-01-11 gives 10.
std::int64_t herdDay(const QDate& date) {
    return QDate(1970, 1, 1).daysTo(date);
}

// Numbers are right-aligned and text is left-aligned, each centred vertically.
QTableWidgetItem* cell(const QString& text, bool right) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return item;
}

QString dayWithAnimals(const WeighingDay& day) {
    return QStringLiteral("%1 (%2 animais)").arg(dayText(day.day)).arg(day.animals);
}

} // namespace

// The guard runs the herd query and returns false when it did not complete, and the tab then
// leaves its previous results untouched.
HerdPeriodTab::HerdPeriodTab(HerdStore& herd, QString decimalSeparator,
                             std::function<bool(const std::function<void()>&)> guarded,
                             QWidget* parent)
    : QWidget(parent), herd_(herd), separator_(std::move(decimalSeparator)),
      guarded_(std::move(guarded)), from_(new QDateEdit(this)), to_(new QDateEdit(this)),
      lot_(new QLineEdit(this)), calculate_(new QPushButton(QStringLiteral("&Calcular"), this)),
      summary_(new QLabel(this)), animals_(new QTableWidget(this)), firstDay_(new QComboBox(this)),
      secondDay_(new QComboBox(this)),
      histogram_(new ClassChartView(QStringLiteral("HistogramaGMD"), this)),
      weights_(new ClassChartView(QStringLiteral("DistribuicaoPeso"), this)),
      split_(new QSplitter(Qt::Horizontal, this)), fileRow_(new QHBoxLayout) {
    for (QDateEdit* date : {from_, to_}) {
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        date->setCalendarPopup(true);
        fitDateBox(*date);
    }
    from_->setObjectName(QStringLiteral("De"));
    to_->setObjectName(QStringLiteral("Ate"));
    // Until the user calculates, the range defaults to the last three months; proposeDays may
    // replace it.
    to_->setDate(QDate::currentDate());
    from_->setDate(QDate::currentDate().addMonths(-3));
    lot_->setObjectName(QStringLiteral("Lote"));
    lot_->setPlaceholderText(QStringLiteral("Todos os lotes"));
    calculate_->setAutoDefault(false);
    connect(calculate_, &QPushButton::clicked, this, [this] { calculate(); });
    summary_->setObjectName(QStringLiteral("Resumo"));
    summary_->setWordWrap(true);

    animals_->setObjectName(QStringLiteral("GMDs"));
    animals_->setColumnCount(4);
    animals_->setHorizontalHeaderLabels({QStringLiteral("Identificação"),
                                         QStringLiteral("Pesagens"), QStringLiteral("GMD (kg/dia)"),
                                         QStringLiteral("Fora do padrão")});
    animals_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    animals_->verticalHeader()->hide();
    animals_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    animals_->horizontalHeader()->setStretchLastSection(true);

    firstDay_->setObjectName(QStringLiteral("PrimeiraPesagem"));
    secondDay_->setObjectName(QStringLiteral("SegundaPesagem"));
    for (QComboBox* day : {firstDay_, secondDay_}) {
        day->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // Changing either selected day redraws only the weight chart.
        connect(day, &QComboBox::currentIndexChanged, this, [this] { showWeights(); });
    }
    // These first drawings run before any calculation, so datesChosen_ is still false and both
    // charts show the prompt to choose the period.
    showHistogram({});
    showWeights();

    auto* dayRow = new QHBoxLayout;
    dayRow->addWidget(new QLabel(QStringLiteral("Comparar:"), this));
    dayRow->addWidget(firstDay_);
    dayRow->addWidget(new QLabel(QStringLiteral("e"), this));
    dayRow->addWidget(secondDay_);
    dayRow->addStretch();
    auto* chartBox = new QWidget(this);
    auto* charts = new QVBoxLayout(chartBox);
    charts->setContentsMargins(0, 0, 0, 0);
    charts->addWidget(histogram_, 1);
    charts->addLayout(dayRow);
    charts->addWidget(weights_, 1);
    split_->addWidget(animals_);
    split_->addWidget(chartBox);
    split_->setStretchFactor(0, 0);
    split_->setStretchFactor(1, 1);
    fitAnimalsPane();
    fileRow_->addStretch();

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("De:"), this), 0, 0);
    layout->addWidget(from_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Até:"), this), 0, 2);
    layout->addWidget(to_, 0, 3);
    layout->addWidget(new QLabel(QStringLiteral("Lote:"), this), 0, 4);
    layout->addWidget(lot_, 0, 5);
    layout->addWidget(calculate_, 0, 6);
    layout->addWidget(summary_, 1, 0, 1, 7);
    layout->addWidget(split_, 2, 0, 1, 7);
    layout->addLayout(fileRow_, 3, 0, 1, 7);
    layout->setColumnStretch(5, 1);
    layout->setRowStretch(2, 1);
}

// Once the user has calculated, the chosen range is kept, and later proposals are ignored.
void HerdPeriodTab::proposeDays(std::int64_t first, std::int64_t last) {
    if (datesChosen_) {
        return;
    }
    from_->setDate(QDate(1970, 1, 1).addDays(first));
    to_->setDate(QDate(1970, 1, 1).addDays(last));
}

void HerdPeriodTab::calculate() {
    // The flag is set before the query, so even a failed calculation stops proposeDays from
    // changing the dates.
    datesChosen_ = true;
    const std::int64_t fromDay = herdDay(from_->date());
    const std::int64_t toDay = herdDay(to_->date());
    const QString lotName = lot_->text().trimmed();
    std::vector<AnimalRecord> records;
    // The lot filter is empty (all lots) when the field holds only spaces.
    if (!guarded_([&] {
            records = herd_.period(fromDay, toDay,
                                   lotName.isEmpty() ? std::nullopt
                                                     : std::optional(lotName.toStdString()));
        })) {
        return;
    }
    records_ = std::move(records);
    const GroupGain group = groupGain(records_, fromDay, toDay);
    showAnimals(group);
    fitAnimalsPane();
    // An outlier is counted only among the animals that have a GMD; animals with a single weighing
    // are in leftOut instead.
    std::size_t outliers = 0;
    for (const AnimalGmd& animal : group.animals) {
        outliers += animal.outlier ? 1 : 0;
    }
    summary_->setText(
        QStringLiteral("GMD médio: %1 kg/dia de %2 animais (desvio padrão %3); %4 fora do padrão; "
                       "%5 sem GMD no período (uma pesagem só).")
            .arg(gmdText(group.mean, separator_))
            .arg(group.animals.size())
            .arg(gmdText(group.standardDeviation, separator_))
            .arg(outliers)
            .arg(group.leftOut.size()));
    // These lines head the printed report, and joined by spaces they become the table note in the
    // CSV.
    reportLines_ = {QStringLiteral("Período: %1 a %2").arg(dayText(fromDay), dayText(toDay)),
                    QStringLiteral("Lote: %1")
                        .arg(lotName.isEmpty() ? QStringLiteral("todos os lotes") : lotName),
                    summary_->text()};
    showHistogram(group);
    fillDays();
}

// The first successful calculate fills reportLines_, so this runs the query only while no result
// exists yet.
void HerdPeriodTab::calculateOnce() {
    if (reportLines_.isEmpty()) {
        calculate();
    }
}

// Each animal as the listings showed it: its last weighing's identification.
void HerdPeriodTab::showAnimals(const GroupGain& group) {
    // Records are looked up by animal key. operator[] inserts a null pointer for a key that is not
    // found, and that case falls back to showing the key itself.
    std::map<std::string, const AnimalRecord*> byKey;
    for (const AnimalRecord& record : records_) {
        byKey[record.key] = &record;
    }
    // Clearing to zero rows first deletes the items of the previous result before the new rows are
    // sized.
    animals_->setRowCount(0);
    animals_->setRowCount(static_cast<int>(group.animals.size()));
    for (int row = 0; row < animals_->rowCount(); ++row) {
        const AnimalGmd& animal = group.animals[static_cast<std::size_t>(row)];
        const AnimalRecord* record = byKey[animal.key];
        const std::string& shown = record != nullptr && !record->weighings.empty()
                                       ? record->weighings.back().shownId
                                       : animal.key;
        animals_->setItem(row, 0, cell(QString::fromStdString(shown), false));
        animals_->setItem(row, 1, cell(QString::number(animal.weighings), true));
        animals_->setItem(row, 2, cell(gmdText(animal.gmd, separator_), true));
        animals_->setItem(row, 3, cell(animal.outlier ? QStringLiteral("sim") : QString(), false));
    }
}

// The list as wide as its columns, every heading whole; the charts take the
// rest, and the user may still move the divider.
void HerdPeriodTab::fitAnimalsPane() {
    // Example: with the panes at 400 and 600 and a wanted width of 300, the sizes become 300 and
    // 700. If the total is less than twice the wanted width, both panes are given the wanted width
    // and the splitter scales them to fit.
    const int wanted = wholeTableWidth(*animals_);
    const QList<int> sizes = split_->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    split_->setSizes({wanted, std::max(total - wanted, wanted)});
}

void HerdPeriodTab::showHistogram(const GroupGain& group) {
    gmdClasses_ = vezu::gmdClasses(group.animals);
    ClassChart chart;
    chart.title = QStringLiteral("GMD dos animais");
    chart.axisTitle = QStringLiteral("GMD (kg/dia)");
    chart.stacked = true;
    chart.empty = datesChosen_ ? QStringLiteral("Nenhum animal com GMD no período.")
                               : QStringLiteral("Escolha o período e clique em Calcular.");
    chart.series = {{QStringLiteral("Animais"), kUsualColour, {}},
                    {QStringLiteral("Fora do padrão"), kOutlierColour, {}}};
    // Each class adds its lower limit, and after the loop one more limit closes the last class, so
    // there is one more limit than there are bars. The two stacked counts add up to the class's
    // total.
    for (const GmdClass& c : gmdClasses_) {
        chart.limits.push_back(decimalsText(c.from, 2, separator_));
        chart.series[0].counts.push_back(c.count - c.outliers);
        chart.series[1].counts.push_back(c.outliers);
    }
    if (!gmdClasses_.empty()) {
        chart.limits.push_back(decimalsText(gmdClasses_.back().to, 2, separator_));
    }
    // This is the first lower limit as a whole number of class widths: classes 0.10 wide starting
    // at 0.40 give 4.
    if (!gmdClasses_.empty()) {
        const double width = gmdClasses_.front().to - gmdClasses_.front().from;
        chart.firstLimit = std::llround(gmdClasses_.front().from / width);
    }
    // The mean is placed in class widths from the first limit: a mean of 0.63 with classes
    // starting at 0.40, each 0.10 wide, gives 2.3.
    if (group.mean && !gmdClasses_.empty()) {
        const double width = gmdClasses_.front().to - gmdClasses_.front().from;
        chart.mark = (*group.mean - gmdClasses_.front().from) / width;
        chart.markName =
            QStringLiteral("Média do lote: %1 kg/dia").arg(gmdText(*group.mean, separator_));
    }
    histogram_->setChart(std::move(chart));
}

void HerdPeriodTab::fillDays() {
    // Each item shows the date and the count of animals, and its data holds the herd day that
    // weightPairClasses needs.
    const std::vector<WeighingDay> days = weighingDays(records_);
    for (QComboBox* combo : {firstDay_, secondDay_}) {
        // Blocking the signals avoids one redraw of the weight chart for each item cleared or
        // added.
        const QSignalBlocker quiet(combo);
        combo->clear();
        for (const WeighingDay& day : days) {
            combo->addItem(dayWithAnimals(day), QVariant::fromValue<qlonglong>(day.day));
        }
    }
    // The first combo is left on the earliest day and the second is moved to the last day. The
    // explicit showWeights also covers the cases where the index did not change or the list is
    // empty.
    secondDay_->setCurrentIndex(secondDay_->count() - 1);
    showWeights();
}

void HerdPeriodTab::showWeights() {
    ClassChart chart;
    chart.title = QStringLiteral("Distribuição de peso em duas pesagens");
    chart.axisTitle = QStringLiteral("Peso (kg)");
    chart.empty = datesChosen_ ? QStringLiteral("Nenhuma pesagem no período.")
                               : QStringLiteral("Escolha o período e clique em Calcular.");
    weightClasses_.clear();
    // The series exist only when both combos have a selection; otherwise weightClasses_ stays
    // empty, so the loop below never touches series.
    if (firstDay_->currentIndex() >= 0 && secondDay_->currentIndex() >= 0) {
        weightClasses_ = vezu::weightPairClasses(records_, firstDay_->currentData().toLongLong(),
                                                 secondDay_->currentData().toLongLong());
        chart.series = {{firstDay_->currentText(), kFirstDayColour, {}},
                        {secondDay_->currentText(), kSecondDayColour, {}}};
    }
    for (const WeightPairClass& c : weightClasses_) {
        chart.limits.push_back(QString::number(c.from));
        chart.series[0].counts.push_back(c.first);
        chart.series[1].counts.push_back(c.second);
    }
    if (!weightClasses_.empty()) {
        const WeightPairClass& first = weightClasses_.front();
        // For example, 20 kg classes starting at 300 give a first limit of 15.
        chart.firstLimit = first.from / (first.to - first.from);
        chart.limits.push_back(QString::number(weightClasses_.back().to));
    }
    weights_->setChart(std::move(chart));
}

TextTable HerdPeriodTab::animalsTable() const {
    // The table is built from the grid as shown, and the predicate picks columns 1 and 2 (Pesagens
    // and GMD).
    TextTable table = shownTable(*animals_, "GMD do período",
                                 [](int column) { return column == 1 || column == 2; });
    table.note = reportLines_.join(QStringLiteral(" ")).toStdString();
    return table;
}

PeriodReport HerdPeriodTab::report() const {
    return {QStringLiteral("Rebanho – GMD do período"), reportLines_, histogram_->chart(),
            weights_->chart(), animalsTable()};
}

void HerdPeriodTab::printReport(QPagedPaintDevice& device) const {
    paintPeriodReport(device, report());
}

void HerdPeriodTab::saveReportPdf(const QString& path) const {
    // The PDF is built in memory. The writer is scoped so that it is destroyed before its bytes
    // are written, and the path is written only once the document is complete. The page is A4 with
    // 15 mm margins.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        pdf.setTitle(QStringLiteral("Rebanho – GMD do período"));
        printReport(pdf);
    }
    writeFileAtomically(path, bytes);
}

// Both charts side by side in one image.
void HerdPeriodTab::saveChartsPng(const QString& path) const {
    saveDrawingPng(path, [this](QPainter& painter, const QRectF& area) {
        // The histogram fills the left half of the image and the weight chart the right half.
        const QRectF left(area.left(), area.top(), area.width() / 2, area.height());
        paintClassChart(painter, left, histogram_->chart());
        paintClassChart(painter, left.translated(left.width(), 0), weights_->chart());
    });
}

void HerdPeriodTab::saveCsv(const QString& path) const {
    // The CSV holds the same table and note as the printed report.
    saveTableCsv(animalsTable(), path.toStdString());
}

} // namespace vezu
