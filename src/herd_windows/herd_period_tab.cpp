/*
 * Widget for one period's gains: date and lot fields, the per-animal tables, the GMD histogram and
 * a two-day weight chart. Calculating hands a read of the herd to readHerd_, which runs off the
 * event loop, and showPeriod then fills the tables, summary, report lines and histogram on the
 * loop. fillDays refills the two day combos, which redraws the weight chart. records_,
 * reportLines_ and the class vectors keep the last calculation, and the print, PDF, PNG and CSV
 * exports read it back from the tables and chart views. datesChosen_ turns true on the first
 * calculation; it stops proposeDays from moving the dates and changes the empty charts' text.
 */
#include "herd_windows/herd_period_tab.hpp"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include <QBuffer>
#include <QGridLayout>
#include <QHeaderView>
#include <QPdfWriter>
#include <QSplitter>
#include <QVBoxLayout>

#include "commands/table_files.hpp"
#include "herd/gain_engine.hpp"
#include "herd/period_chart_places.hpp"
#include "herd/period_counts.hpp"
#include "herd/shown_identifications.hpp"
#include "herd_windows/herd_format.hpp"
#include "herd_windows/herd_window_texts.hpp"
#include "widgets/drawing_files.hpp"
#include "widgets/shown_table.hpp"
#include "widgets/whole_text.hpp"

namespace vezu {
namespace {

const QColor kUsualColour(70, 120, 180);
const QColor kOutlierColour(0xc0, 0x39, 0x2b);
const QColor kFirstDayColour(0x1f, 0x4e, 0x9a);
const QColor kSecondDayColour(0xe6, 0x7e, 0x22);
constexpr QSize kChartSize{420, 260};
constexpr QSize kSmallestChart{240, 140};

// Days since 1970-01-01, the same count proposeDays adds back to that date; earlier dates give
// negative numbers.
std::int64_t herdDay(const QDate& date) {
    return QDate(1970, 1, 1).daysTo(date);
}

QTableWidgetItem* cell(const QString& text, bool right) {
    auto* item = new QTableWidgetItem(text);
    // Numbers are right-aligned, text left.
    item->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return item;
}

QString utf8(std::string_view text) {
    // The explicit length means the text need not end in a null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString daysText(std::int64_t count) {
    // Only a count of exactly 1 takes the singular text.
    return count == 1 ? utf8(kPeriodOneDay) : utf8(kPeriodDays).arg(count);
}

QString animalsText(std::size_t count) {
    return count == 1 ? utf8(kPeriodOneAnimal) : utf8(kPeriodAnimals).arg(count);
}

QString dayWithAnimals(const WeighingDay& day) {
    return QStringLiteral("%1 (%2)").arg(dayText(day.day), animalsText(day.animals));
}

QStringList headings(std::span<const char* const> texts) {
    QStringList list;
    for (const char* text : texts) {
        list << utf8(text);
    }
    return list;
}

// "3 sem GMD no período (2 com uma pesagem, 1 com intervalo curto)".
QString withoutGmdText(const GroupGain& group, const PeriodCounts& counts) {
    QStringList reasons;
    for (const auto& [count, reason] :
         {std::pair(counts.oneWeighing, NoGmdReason::OneWeighing),
          std::pair(counts.shortInterval, NoGmdReason::ShortInterval)}) {
        if (count > 0) {
            reasons << utf8(kPeriodReasonCount).arg(count).arg(utf8(noGmdReasonText(reason)));
        }
    }
    return utf8(kPeriodWithoutGmdCount)
        .arg(group.withoutGmd.size())
        .arg(reasons.join(QStringLiteral(", ")));
}

// The summary says plainly when no animal has a GMD, never a mean of none.
QString summaryText(const GroupGain& group, const QString& separator) {
    // The outlier and no-GMD counts come from the whole group, computed once for both parts.
    const PeriodCounts counts = periodCounts(group);
    QStringList parts;
    if (group.animals.empty()) {
        parts << utf8(kPeriodNobodyHasGmd);
    } else {
        QString mean = utf8(kPeriodMeanGmd)
                           .arg(gmdText(group.mean, separator), animalsText(group.animals.size()));
        // The deviation is added only when the group has one.
        if (group.standardDeviation) {
            mean += utf8(kPeriodDeviation).arg(gmdText(*group.standardDeviation, separator));
        }
        parts << mean << utf8(kPeriodOutlierCount).arg(counts.outliers);
    }
    if (!group.withoutGmd.empty()) {
        parts << withoutGmdText(group, counts);
    }
    // The parts are joined with semicolons and end in a full stop.
    return parts.join(QStringLiteral("; ")) + QStringLiteral(".");
}

} // namespace

HerdPeriodTab::HerdPeriodTab(ReadHerd readHerd, QString decimalSeparator, QWidget* parent)
    : QWidget(parent), readHerd_(std::move(readHerd)), separator_(std::move(decimalSeparator)),
      from_(new QDateEdit(this)), to_(new QDateEdit(this)), lot_(new QLineEdit(this)),
      calculate_(new QPushButton(utf8(kPeriodCalculate), this)), summary_(new QLabel(this)),
      animals_(new QTableWidget(this)), withoutGmdTitle_(new QLabel(this)),
      withoutGmd_(new QTableWidget(this)), firstDay_(new QComboBox(this)),
      secondDay_(new QComboBox(this)),
      histogram_(
          new ClassChartView(QStringLiteral("HistogramaGMD"), kChartSize, kSmallestChart, this)),
      weights_(
          new ClassChartView(QStringLiteral("DistribuicaoPeso"), kChartSize, kSmallestChart, this)),
      split_(new QSplitter(Qt::Horizontal, this)), fileRow_(new QHBoxLayout) {
    for (QDateEdit* date : {from_, to_}) {
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        date->setCalendarPopup(true);
        fitDateBox(*date);
    }
    from_->setObjectName(QStringLiteral("De"));
    to_->setObjectName(QStringLiteral("Ate"));
    // Until proposeDays or the user sets them, the range is the last three months up to today.
    to_->setDate(QDate::currentDate());
    from_->setDate(QDate::currentDate().addMonths(-3));
    lot_->setObjectName(QStringLiteral("Lote"));
    lot_->setPlaceholderText(utf8(kPeriodAllLotsHint));
    calculate_->setAutoDefault(false);
    // The lambda drops clicked's argument, so calculate runs with no follow-up.
    connect(calculate_, &QPushButton::clicked, this, [this] { calculate(); });
    summary_->setObjectName(QStringLiteral("Resumo"));
    summary_->setWordWrap(true);

    animals_->setObjectName(QStringLiteral("GMDs"));
    animals_->setColumnCount(static_cast<int>(std::size(kPeriodGmdHeadings)));
    animals_->setHorizontalHeaderLabels(headings(kPeriodGmdHeadings));
    withoutGmd_->setObjectName(QStringLiteral("SemGMD"));
    withoutGmd_->setColumnCount(static_cast<int>(std::size(kPeriodWithoutGmdHeadings)));
    withoutGmd_->setHorizontalHeaderLabels(headings(kPeriodWithoutGmdHeadings));
    for (QTableWidget* list : {animals_, withoutGmd_}) {
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->verticalHeader()->hide();
        // Columns fit their contents, and the last one takes any spare width.
        list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        list->horizontalHeader()->setStretchLastSection(true);
    }
    withoutGmdTitle_->setObjectName(QStringLiteral("TituloSemGMD"));
    withoutGmdTitle_->setWordWrap(true);

    firstDay_->setObjectName(QStringLiteral("PrimeiraPesagem"));
    secondDay_->setObjectName(QStringLiteral("SegundaPesagem"));
    for (QComboBox* day : {firstDay_, secondDay_}) {
        day->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // A change in either combo redraws the weight chart.
        connect(day, &QComboBox::currentIndexChanged, this, [this] { showWeights(); });
    }
    // Both charts start empty, and while datesChosen_ is false they show the prompt to choose
    // dates and calculate.
    showHistogram({});
    showWeights();

    auto* dayRow = new QHBoxLayout;
    dayRow->addWidget(new QLabel(utf8(kPeriodCompare), this));
    dayRow->addWidget(firstDay_);
    dayRow->addWidget(new QLabel(utf8(kPeriodAnd), this));
    dayRow->addWidget(secondDay_);
    dayRow->addStretch();
    auto* chartBox = new QWidget(this);
    auto* charts = new QVBoxLayout(chartBox);
    charts->setContentsMargins(0, 0, 0, 0);
    charts->addWidget(histogram_, 1);
    charts->addLayout(dayRow);
    charts->addWidget(weights_, 1);
    split_->addWidget(buildLists());
    split_->addWidget(chartBox);
    split_->setStretchFactor(0, 0);
    // Only the charts' pane grows with the window.
    split_->setStretchFactor(1, 1);
    // Called again in showPeriod once the tables hold rows.
    fitAnimalsPane();
    // The stretch comes first, so buttons the window adds afterwards sit at the right.
    fileRow_->addStretch();

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(utf8(kPeriodFrom), this), 0, 0);
    layout->addWidget(from_, 0, 1);
    layout->addWidget(new QLabel(utf8(kPeriodTo), this), 0, 2);
    layout->addWidget(to_, 0, 3);
    layout->addWidget(new QLabel(utf8(kPeriodLot), this), 0, 4);
    layout->addWidget(lot_, 0, 5);
    layout->addWidget(calculate_, 0, 6);
    layout->addWidget(summary_, 1, 0, 1, 7);
    layout->addWidget(split_, 2, 0, 1, 7);
    layout->addLayout(fileRow_, 3, 0, 1, 7);
    layout->setColumnStretch(5, 1);
    layout->setRowStretch(2, 1);
}

// The animals with a GMD over those without, who are there only when some are.
QWidget* HerdPeriodTab::buildLists() {
    auto* apart = new QWidget(this);
    auto* apartLayout = new QVBoxLayout(apart);
    apartLayout->setContentsMargins(0, 0, 0, 0);
    apartLayout->addWidget(withoutGmdTitle_);
    apartLayout->addWidget(withoutGmd_, 1);
    // The lower box stays hidden until showAnimals finds animals without a GMD.
    apart->hide();
    auto* lists = new QSplitter(Qt::Vertical, this);
    lists->addWidget(animals_);
    lists->addWidget(apart);
    lists->setStretchFactor(0, 3);
    lists->setStretchFactor(1, 1);
    return lists;
}

void HerdPeriodTab::proposeDays(std::int64_t first, std::int64_t last) {
    // Once a calculation has run, the user's dates are kept.
    if (datesChosen_) {
        return;
    }
    from_->setDate(QDate(1970, 1, 1).addDays(first));
    to_->setDate(QDate(1970, 1, 1).addDays(last));
}

void HerdPeriodTab::calculate(std::function<void()> then) {
    // Set before the read starts, so even a failed read stops later proposals.
    datesChosen_ = true;
    const std::int64_t fromDay = herdDay(from_->date());
    const std::int64_t toDay = herdDay(to_->date());
    const QString lotName = lot_->text().trimmed();
    const std::optional<std::string> lot =
        lotName.isEmpty() ? std::nullopt : std::optional(lotName.toStdString());
    // Shared so the read callback can fill the vector off the loop and the follow-up, holding the
    // same pointer, can move it out.
    auto records = std::make_shared<std::vector<AnimalRecord>>();
    readHerd_([records, fromDay, toDay,
               lot](HerdStore& herd) { *records = herd.period(fromDay, toDay, lot); },
              [this, records, fromDay, toDay, lotName, then = std::move(then)] {
                  showPeriod(std::move(*records), fromDay, toDay, lotName);
                  if (then) {
                      then();
                  }
              });
}

void HerdPeriodTab::showPeriod(std::vector<AnimalRecord> records, std::int64_t fromDay,
                               std::int64_t toDay, const QString& lotName) {
    records_ = std::move(records);
    // minimumInterval_ is read here, which is why a change takes effect only at the next
    // calculation.
    const GroupGain group = groupGain(records_, fromDay, toDay, minimumInterval_);
    showAnimals(group);
    fitAnimalsPane();
    // The summary's text also becomes the last report line below.
    summary_->setText(records_.empty() ? utf8(kPeriodNoWeighing) : summaryText(group, separator_));
    // A non-empty reportLines_ is what calculateOnce takes as proof that a calculation has
    // happened.
    reportLines_ = {utf8(kPeriodDates).arg(dayText(fromDay), dayText(toDay)),
                    utf8(kPeriodLotLine).arg(lotName.isEmpty() ? utf8(kPeriodAllLots) : lotName),
                    utf8(kPeriodMinimumInterval).arg(daysText(minimumInterval_)), summary_->text()};
    // The histogram goes before fillDays, which ends by redrawing the weight chart from the new
    // records_.
    showHistogram(group);
    fillDays();
}

void HerdPeriodTab::calculateOnce(std::function<void()> then) {
    if (reportLines_.isEmpty()) {
        calculate(std::move(then));
    } else if (then) {
        then();
    }
}

// Both lists, each animal as the listings showed it: its last weighing's
// identification.
void HerdPeriodTab::showAnimals(const GroupGain& group) {
    // The identifications come from every record of the period, so each animal shows its last
    // weighing's identification.
    const ShownIdentifications identifications(records_);
    const auto shown = [&identifications](const std::string& key) {
        return QString::fromStdString(identifications.of(key));
    };
    // Setting the count to 0 first discards the previous calculation's items.
    animals_->setRowCount(0);
    animals_->setRowCount(static_cast<int>(group.animals.size()));
    for (int row = 0; row < animals_->rowCount(); ++row) {
        const AnimalGmd& animal = group.animals[static_cast<std::size_t>(row)];
        animals_->setItem(row, 0, cell(shown(animal.key), false));
        animals_->setItem(row, 1, cell(QString::number(animal.weighings), true));
        animals_->setItem(row, 2, cell(gmdText(animal.gmd, separator_), true));
        animals_->setItem(row, 3,
                          cell(animal.outlier ? utf8(kPeriodOutlierMark) : QString(), false));
    }
    withoutGmd_->setRowCount(0);
    withoutGmd_->setRowCount(static_cast<int>(group.withoutGmd.size()));
    for (int row = 0; row < withoutGmd_->rowCount(); ++row) {
        const AnimalWithoutGmd& animal = group.withoutGmd[static_cast<std::size_t>(row)];
        withoutGmd_->setItem(row, 0, cell(shown(animal.key), false));
        withoutGmd_->setItem(row, 1, cell(QString::number(animal.weighings), true));
        withoutGmd_->setItem(row, 2, cell(utf8(noGmdReasonText(animal.reason)), false));
    }
    withoutGmdTitle_->setText(
        utf8(kPeriodWithoutGmdTitle)
            .arg(animalsText(group.withoutGmd.size()), daysText(minimumInterval_)));
    // When nobody has a GMD the list of those without takes the room.
    animals_->setVisible(!group.animals.empty() || group.withoutGmd.empty());
    // The title's parent is the box from buildLists that also holds the table, so both show or
    // hide together.
    withoutGmdTitle_->parentWidget()->setVisible(!group.withoutGmd.empty());
}

// The lists as wide as their columns, every heading whole; the charts take
// the rest, and the user may still move the divider.
void HerdPeriodTab::fitAnimalsPane() {
    const int wanted = std::max(wholeTableWidth(*animals_), wholeTableWidth(*withoutGmd_));
    const QList<int> sizes = split_->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // The charts' pane never gets less than the lists: a total of 900 with 300 wanted gives 300
    // and 600, and a total of 400 gives 300 and 300.
    split_->setSizes({wanted, std::max(total - wanted, wanted)});
}

void HerdPeriodTab::showHistogram(const GroupGain& group) {
    // Kept for gmdClasses(); the chart below is built from it.
    gmdClasses_ = vezu::gmdClasses(group.animals);
    ClassChart chart;
    chart.title = utf8(kPeriodGmdChart);
    chart.axisTitle = utf8(kPeriodGmdAxis);
    chart.stacked = true;
    chart.empty = datesChosen_ ? utf8(kPeriodNobodyWithGmd) : utf8(kPeriodChooseAndCalculate);
    chart.series = {{utf8(kPeriodUsualSeries), kUsualColour, {}},
                    {utf8(kPeriodOutlierSeries), kOutlierColour, {}}};
    for (const GmdClass& c : gmdClasses_) {
        // Each class adds its lower limit, and the last class's upper limit is added after the
        // loop, so there is one limit more than there are classes.
        chart.limits.push_back(decimalsText(c.from, 2, separator_));
        // The stacked series are the usual animals under the outliers, which add up to each
        // class's total.
        chart.series[0].counts.push_back(c.usual());
        chart.series[1].counts.push_back(c.outliers);
    }
    if (!gmdClasses_.empty()) {
        chart.limits.push_back(decimalsText(gmdClasses_.back().to, 2, separator_));
    }
    chart.firstLimit = firstLimitStep(gmdClasses_);
    // The mean is marked only where meanPlace gives a place for it, and only then is it named in
    // the legend.
    chart.mark = meanPlace(gmdClasses_, group.mean);
    if (chart.mark) {
        chart.markName = utf8(kPeriodMean).arg(gmdText(*group.mean, separator_));
    }
    histogram_->setChart(std::move(chart));
}

void HerdPeriodTab::fillDays() {
    const std::vector<WeighingDay> days = weighingDays(records_);
    for (QComboBox* combo : {firstDay_, secondDay_}) {
        // Blocking signals keeps clear and addItem from redrawing the weight chart on every
        // change; it is redrawn once at the end.
        const QSignalBlocker quiet(combo);
        combo->clear();
        for (const WeighingDay& day : days) {
            combo->addItem(dayWithAnimals(day), QVariant::fromValue<qlonglong>(day.day));
        }
    }
    // The first combo stays on the first day and the second moves to the last; with no days both
    // indices are -1.
    secondDay_->setCurrentIndex(secondDay_->count() - 1);
    showWeights();
}

void HerdPeriodTab::showWeights() {
    ClassChart chart;
    chart.title = utf8(kPeriodWeightsChart);
    chart.axisTitle = utf8(kPeriodWeightAxis);
    chart.empty = datesChosen_ ? utf8(kPeriodNoWeighing) : utf8(kPeriodChooseAndCalculate);
    weightClasses_.clear();
    // Without a day chosen in both combos the chart has no series and no classes, so the loop
    // below does nothing.
    if (firstDay_->currentIndex() >= 0 && secondDay_->currentIndex() >= 0) {
        weightClasses_ = vezu::weightPairClasses(records_, firstDay_->currentData().toLongLong(),
                                                 secondDay_->currentData().toLongLong());
        chart.series = {{firstDay_->currentText(), kFirstDayColour, {}},
                        {secondDay_->currentText(), kSecondDayColour, {}}};
    }
    for (const WeightPairClass& c : weightClasses_) {
        // Weight limits are whole numbers.
        chart.limits.push_back(QString::number(c.from));
        chart.series[0].counts.push_back(c.first);
        chart.series[1].counts.push_back(c.second);
    }
    if (!weightClasses_.empty()) {
        chart.limits.push_back(QString::number(weightClasses_.back().to));
    }
    chart.firstLimit = firstLimitStep(weightClasses_);
    weights_->setChart(std::move(chart));
}

TextTable HerdPeriodTab::gmdTable() const {
    // Columns 1 and 2 are the weighing count and the GMD; column 3 holds the outlier mark.
    return shownTable(*animals_, kPeriodGmdTable,
                      [](int column) { return column == 1 || column == 2; });
}

TextTable HerdPeriodTab::animalsTable() const {
    TextTable table = gmdTable();
    // The note carries the report lines, period, lot, interval and summary, in one line.
    table.note = reportLines_.join(QStringLiteral(" ")).toStdString();
    // The GMD rows get an empty reason.
    table.columns.push_back({kPeriodReasonColumn, false, 1});
    for (std::vector<std::string>& row : table.rows) {
        row.emplace_back();
    }
    const TextTable apart = shownTable(*withoutGmd_, "", [](int) { return false; });
    for (const std::vector<std::string>& row : apart.rows) {
        // Rows without a GMD fill the five columns as identification, weighings, an empty GMD, an
        // empty mark and the reason.
        table.rows.push_back({row[0], row[1], "", "", row[2]});
    }
    return table;
}

PeriodReport HerdPeriodTab::report() const {
    // Both tables go in even when empty; paintPeriodReport leaves out those without rows.
    return {utf8(kPeriodReportTitle),
            reportLines_,
            histogram_->chart(),
            weights_->chart(),
            {gmdTable(), shownTable(*withoutGmd_, kPeriodWithoutGmdTable,
                                    [](int column) { return column == 1; })}};
}

void HerdPeriodTab::printReport(QPagedPaintDevice& device) const {
    paintPeriodReport(device, report());
}

void HerdPeriodTab::saveReportPdf(const QString& path) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The PDF is built in memory, and the writer's scope closes before the bytes go to the
        // file in one write.
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setTitle(utf8(kPeriodReportTitle));
        printReport(pdf);
    }
    writeFileAtomically(path, bytes);
}

// Both charts side by side in one image.
void HerdPeriodTab::saveChartsPng(const QString& path) const {
    saveDrawingPng(path, [this](QPainter& painter, const QRectF& area) {
        // Each chart gets half the image's width, the histogram on the left.
        const QRectF left(area.left(), area.top(), area.width() / 2, area.height());
        paintClassChart(painter, left, histogram_->chart());
        paintClassChart(painter, left.translated(left.width(), 0), weights_->chart());
    });
}

void HerdPeriodTab::saveCsv(const QString& path) const {
    // The CSV is animalsTable: every animal with its reason, and the report lines as the note.
    saveTableCsv(animalsTable(), path.toStdString());
}

} // namespace vezu
