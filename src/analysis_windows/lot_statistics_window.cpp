/*
 * A window for one lot of a loaded listing, showing its summary figures, a weight histogram with
 * an adjustable class width and, on request, a comparison with an earlier listing read from disk.
 * All data lives in State. refresh looks the lot up again by number and redraws figures, histogram
 * and comparison, so a lot that has gone shows a message instead. The comparison appears only
 * after compareWith has read an earlier listing. Its table and summary serve the screen, printing
 * and saving alike. Every file dialog and error box goes through the function members that the
 * constructor sets.
 */
#include "analysis_windows/lot_statistics_window.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QScrollArea>
#include <QVBoxLayout>

#include "analysis/comparison_table.hpp"
#include "analysis/daily_gain.hpp"
#include "analysis/lot_statistics.hpp"
#include "analysis/store_access.hpp"
#include "analysis_windows/analysis_window_texts.hpp"
#include "analysis_windows/weight_class_chart.hpp"
#include "base/error.hpp"
#include "base/number_format.hpp"
#include "commands/command_texts.hpp"
#include "commands/earlier_comparison.hpp"
#include "commands/error_report.hpp"
#include "commands/file_names.hpp"
#include "commands/table_files.hpp"
#include "report/table_pages.hpp"
#include "report_windows/message_box.hpp"
#include "report_windows/report_printing.hpp"
#include "report_windows/screen_fit.hpp"
#include "widgets/drawing_files.hpp"
#include "widgets/widget_texts.hpp"

namespace vezu {
namespace {

// Wanted on a large screen; a smaller one gets what it has, with scroll bars.
constexpr QSize kPreferredSize{900, 620};

// The length is passed explicitly, so the view need not be null-terminated.
QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList texts(std::span<const char* const> list) {
    QStringList shown;
    for (const char* text : list) {
        shown << utf8(text);
    }
    return shown;
}

// The "###,###.#" figures of the program, with "0" where that pattern
// leaves a blank or a bare separator.
QString oneDecimal(double value, const FormatSettings& fs) {
    // Empty text becomes "0". Text that begins with the separator, after an optional minus, gets a
    // leading zero; with a comma separator, "-,5" becomes "-0,5".
    const QString text = utf8(formatGroupedOneDecimal(value, fs));
    if (text.isEmpty()) {
        return QStringLiteral("0");
    }
    const qsizetype digits = text.front() == QLatin1Char('-') ? 1 : 0;
    if (text.mid(digits).startsWith(utf8(fs.decimalSeparator))) {
        return text.left(digits) + QLatin1Char('0') + text.mid(digits);
    }
    return text;
}

// Money figures arrive as ten-thousandths in a double (means and deviations are fractional) and
// are rounded to a whole Currency unit count before formatting.
QString money(double tenThousandths, const FormatSettings& fs) {
    return utf8(formatMoney(Currency{std::llround(tenThousandths)}, fs));
}

// The mean gain stays on one line with its figure and unit: the summary
// breaks only at the wide gap before it or between the words before that.
QString keptTogether(const std::string& summary) {
    // lastIndexOf finds the wide gap before "GMD médio". Every space after it becomes a no-break
    // space, so word wrap can break only at or before the gap. Without a double space the text is
    // unchanged.
    QString shown = utf8(summary);
    const qsizetype gap = shown.lastIndexOf(QStringLiteral("  "));
    if (gap >= 0) {
        for (qsizetype i = gap + 2; i < shown.size(); ++i) {
            if (shown[i] == QLatin1Char(' ')) {
                shown[i] = QChar::Nbsp;
            }
        }
    }
    return shown;
}

// Right-aligned for figures. The table takes ownership once the item is set.
QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

// The store is referenced, not owned, and must outlive the window. view and statistics are rebuilt
// by refresh. gain stays absent until a comparison exists. earlier owns the compared listing.
struct LotStatisticsWindow::State {
    const WeighingStore& store;
    ListingModel model;
    std::int32_t lot;
    FormatSettings fs;
    std::optional<LotView> view;
    LotStatistics statistics;
    std::optional<LotGain> gain;
    std::unique_ptr<WeighingStore> earlier;
    QString earlierName;
    // The comparison's summary as written to files; empty before a comparison.
    std::string summary;
    QString earlierFolder;
    QString saveFolder;
};

LotStatisticsWindow::LotStatisticsWindow(const WeighingStore& store, ListingModel model,
                                         std::int32_t lot, FormatSettings fs, QWidget* parent)
    : QWidget(parent, Qt::Window),
      state_(new State{store, model, lot, std::move(fs), {}, {}, {}, {}, {}, {}, {}, {}}),
      figures_(new QTableWidget(this)), classWidth_(new QSpinBox(this)),
      histogram_(new ClassChartView(QStringLiteral("Histograma"), {520, 300}, {320, 200}, this)),
      compare_(new QPushButton(utf8(kCompareWithEarlier), this)),
      comparisonSummary_(new QLabel(this)), comparison_(new QTableWidget(this)),
      comparisonButtons_(new QWidget(this)) {
    setObjectName(QStringLiteral("LotStatisticsWindow"));
    // Closing this window alone never ends the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(kPreferredSize);

    figures_->setObjectName(QStringLiteral("Figuras"));
    figures_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row 0 holds the animal count; rows 1 onward hold the figures in kFigureRows order.
    figures_->setRowCount(static_cast<int>(std::size(kFigureRows)));
    figures_->setVerticalHeaderLabels(texts(kFigureRows));
    const bool kr20 = model == ListingModel::Kr20;
    // KR-20 has weight, gain and value columns, KR-10 only weight. showFigures treats column index
    // 2 as money.
    figures_->setColumnCount(kr20 ? 3 : 1);
    figures_->setHorizontalHeaderLabels(
        kr20 ? QStringList{utf8(kWeightInKg), utf8(kGainInKg), utf8(kValueHeading)}
             : QStringList{utf8(kWeightInKg)});
    figures_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    figures_->horizontalHeader()->setStretchLastSection(true);
    figures_->setWordWrap(false);

    classWidth_->setObjectName(QStringLiteral("LarguraClasse"));
    classWidth_->setRange(1, 10000);
    classWidth_->setValue(static_cast<int>(kDefaultClassWidth));
    classWidth_->setSuffix(utf8(kClassWidthSuffix));
    // A new class width redraws only the histogram; the figures and comparison do not depend on
    // it.
    connect(classWidth_, &QSpinBox::valueChanged, this, [this] { showClasses(); });

    auto* print = new QPushButton(utf8(kPrintHistogram), this);
    auto* png = new QPushButton(utf8(kSaveHistogramPng), this);
    auto* pdf = new QPushButton(utf8(kSaveHistogramPdf), this);
    connect(compare_, &QPushButton::clicked, this, [this] { chooseAndCompare(); });
    connect(print, &QPushButton::clicked, this, [this] { printClicked(); });
    connect(png, &QPushButton::clicked, this, [this] { saveClicked(QStringLiteral("png")); });
    connect(pdf, &QPushButton::clicked, this, [this] { saveClicked(QStringLiteral("pdf")); });

    comparison_->setObjectName(QStringLiteral("Comparacao"));
    comparison_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList headings;
    // The headings come from comparisonTable run on an empty LotGain, so screen, CSV and PDF share
    // one column list. Each row showComparison fills has as many cells.
    for (const TextTable::Column& column : vezu::comparisonTable({}, state_->fs).columns) {
        headings << utf8(column.heading);
    }
    comparison_->setColumnCount(static_cast<int>(headings.size()));
    comparison_->setHorizontalHeaderLabels(headings);
    comparison_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    comparison_->verticalHeader()->hide();
    comparison_->setMinimumHeight(100);
    // The table and its buttons stay hidden until showComparison has something to show.
    comparison_->hide();
    comparisonSummary_->setObjectName(QStringLiteral("ResumoComparacao"));
    comparisonSummary_->setWordWrap(true);

    comparisonButtons_->setObjectName(QStringLiteral("BotoesComparacao"));
    auto* printComparison = new QPushButton(utf8(kPrintComparison), comparisonButtons_);
    auto* csvComparison = new QPushButton(utf8(kSaveComparisonCsv), comparisonButtons_);
    auto* pdfComparison = new QPushButton(utf8(kSaveComparisonPdf), comparisonButtons_);
    connect(printComparison, &QPushButton::clicked, this, [this] { printComparisonClicked(); });
    connect(csvComparison, &QPushButton::clicked, this,
            [this] { saveComparisonClicked(QStringLiteral("csv")); });
    connect(pdfComparison, &QPushButton::clicked, this,
            [this] { saveComparisonClicked(QStringLiteral("pdf")); });
    auto* comparisonRow = new QHBoxLayout(comparisonButtons_);
    comparisonRow->setContentsMargins(0, 0, 0, 0);
    comparisonRow->addWidget(printComparison);
    comparisonRow->addWidget(csvComparison);
    comparisonRow->addWidget(pdfComparison);
    comparisonButtons_->hide();

    auto* widthRow = new QHBoxLayout;
    widthRow->addWidget(new QLabel(utf8(kClassWidthLabel), this));
    widthRow->addWidget(classWidth_);
    widthRow->addStretch();
    auto* histogramColumn = new QVBoxLayout;
    histogramColumn->addLayout(widthRow);
    histogramColumn->addWidget(histogram_, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(figures_);
    top->addLayout(histogramColumn, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(compare_);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(png);
    buttons->addWidget(pdf);
    // On a small screen the content scrolls instead of being cut off.
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->addLayout(top, 3);
    layout->addLayout(buttons);
    // The comparison's own buttons beside its summary, in sight above the table.
    auto* summaryRow = new QHBoxLayout;
    summaryRow->addWidget(comparisonSummary_, 1);
    summaryRow->addWidget(comparisonButtons_);
    layout->addLayout(summaryRow);
    layout->addWidget(comparison_, 2);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("Rolagem"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    // Returns none when the dialog is cancelled, so chooseAndCompare does nothing.
    chooseEarlierListing = [this]() -> std::optional<QString> {
        const QString name =
            QFileDialog::getOpenFileName(this, utf8(kEarlierListingTitle), state_->earlierFolder,
                                         QString::fromUtf8(kListingFilter));
        return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
    };
    chooseSaveFile = [this](const QString& name, const QString& filter) -> std::optional<QString> {
        // The dialog adds the extension itself, so its question about
        // replacing a file is asked of the name that will be written.
        const QString start =
            state_->saveFolder.isEmpty() ? name : QDir(state_->saveFolder).filePath(name);
        QFileDialog dialog(this, QString(), start, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The suffix of the offered name becomes the default, so a name typed without an extension
        // gets one.
        dialog.setDefaultSuffix(QFileInfo(name).suffix());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return dialog.selectedFiles().constFirst();
    };
    showError = [this](const QString& text) {
        showMessageBox(this, QMessageBox::Critical, QString::fromUtf8(kAppTitle),
                       QString::fromStdString(withFullStop(text.toStdString())), QMessageBox::Ok,
                       QMessageBox::NoButton);
    };
    // Called last, after every widget it fills exists.
    refresh();
}

LotStatisticsWindow::~LotStatisticsWindow() = default;

QString LotStatisticsWindow::lotTitle() const {
    const QString name = state_->view ? utf8(state_->view->name) : QString();
    const QString number = utf8(kLotNumber).arg(state_->lot);
    return name.isEmpty() ? number : utf8(kLotNumberAndName).arg(number, name);
}

void LotStatisticsWindow::refresh() {
    // Reset first, so if no lot has this number any more view stays empty and the statistics fall
    // back to their defaults.
    state_->view.reset();
    for (LotView& lot : lotsOf(state_->store, state_->model)) {
        if (lot.number == state_->lot) {
            state_->view = std::move(lot);
        }
    }
    state_->statistics = state_->view ? lotStatistics(*state_->view) : LotStatistics{};
    setWindowTitle(utf8(kStatisticsTitle).arg(lotTitle()));
    showFigures();
    showClasses();
    showComparison();
}

void LotStatisticsWindow::showFigures() {
    const FormatSettings& fs = state_->fs;
    const LotStatistics& s = state_->statistics;
    figures_->clearContents();
    figures_->setItem(0, 0, cell(QString::number(s.animals)));
    // Indexed by column. With KR-10 the column count is 1, so only the weight is read.
    const std::optional<FieldFigures>* columns[] = {&s.peso, &s.ganho, &s.valor};
    for (int c = 0; c < figures_->columnCount(); ++c) {
        const auto& f = *columns[c];
        if (!f) {
            continue;
        }
        // The value column is in ten-thousandths and shown as money; weight and gain use one
        // decimal.
        const bool isMoney = c == 2;
        const auto number = [&](double v) { return isMoney ? money(v, fs) : oneDecimal(v, fs); };
        // Listed in kFigureRows order from "Total" on. Row 0's count was set above.
        const QString values[] = {number(static_cast<double>(f->total)),
                                  number(f->mean),
                                  number(f->median),
                                  number(static_cast<double>(f->minimum)),
                                  number(static_cast<double>(f->maximum)),
                                  number(f->standardDeviation),
                                  f->coefficientOfVariation
                                      ? oneDecimal(*f->coefficientOfVariation, fs) +
                                            QStringLiteral(" %")
                                      : QString()};
        for (int r = 1; r < figures_->rowCount(); ++r) {
            figures_->setItem(r, c, cell(values[r - 1]));
        }
    }
    // Wide enough for every figure: a large lot's total value is not cut.
    int width = figures_->verticalHeader()->sizeHint().width() + 2 * figures_->frameWidth() + 4;
    for (int c = 0; c < figures_->columnCount(); ++c) {
        int column = std::max(figures_->horizontalHeader()->sectionSizeHint(c), 80);
        for (int r = 0; r < figures_->rowCount(); ++r) {
            if (const QTableWidgetItem* item = figures_->item(r, c)) {
                column = std::max(column, figures_->fontMetrics().horizontalAdvance(item->text()) +
                                              figures_->fontMetrics().averageCharWidth() * 2);
            }
        }
        width += column;
    }
    figures_->setMinimumWidth(width);
}

void LotStatisticsWindow::showClasses() {
    const QString title = utf8(kWeightDistributionTitle).arg(lotTitle());
    // Cleared first, so a missing lot or a failed computation draws an empty chart carrying the
    // message. Otherwise the default message covers an empty lot.
    classes_.clear();
    QString message = utf8(kNoAnimalInLot);
    if (!state_->view) {
        message = utf8(kLotNoLongerLoaded);
    } else {
        try {
            // Errors from weightClasses become the chart's message instead of reaching the caller.
            classes_ = weightClasses(fieldUnits(*state_->view->table, state_->view->pesoField),
                                     classWidth_->value());
        } catch (const Error& e) {
            message = QString::fromUtf8(e.what());
        }
    }
    histogram_->setChart(weightClassChart(classes_, title, message));
}

void LotStatisticsWindow::showComparison() {
    // Nothing to compare before an earlier listing has been read.
    if (!state_->earlier) {
        return;
    }
    // The index of the earlier listing is rebuilt on each call, so after a refresh the comparison
    // follows the current store. A missing lot gives an empty comparison.
    state_->gain = state_->view
                       ? compareLot(*state_->view, EarlierWeighing(*state_->earlier, state_->model))
                       : LotGain{};
    const TextTable table = vezu::comparisonTable(*state_->gain, state_->fs);
    comparison_->setRowCount(static_cast<int>(table.rows.size()));
    for (int r = 0; r < comparison_->rowCount(); ++r) {
        const std::vector<std::string>& cells = table.rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < comparison_->columnCount(); ++c) {
            const QString text = utf8(cells[static_cast<std::size_t>(c)]);
            comparison_->setItem(r, c,
                                 table.columns[static_cast<std::size_t>(c)].alignRight
                                     ? cell(text)
                                     : new QTableWidgetItem(text));
        }
    }
    state_->summary =
        vezu::comparisonSummary(*state_->gain, state_->earlierName.toStdString(), state_->fs);
    // state_->summary keeps the plain text for files; only the label gets the no-break spaces.
    comparisonSummary_->setText(keptTogether(state_->summary));
    comparison_->show();
    comparisonButtons_->show();
}

TextTable LotStatisticsWindow::comparisonTable() const {
    // Before any comparison this gives a table with no rows and an empty note.
    TextTable table = vezu::comparisonTable(state_->gain.value_or(LotGain{}), state_->fs);
    table.title = utf8(kComparisonTitle).arg(lotTitle()).toStdString();
    table.note = state_->summary;
    return table;
}

void LotStatisticsWindow::compareWith(const QString& listing) {
    try {
        // Read by the lot's own model, as vezu-convert reads --compare.
        state_->earlier = readComparedListing(listing.toStdString(), state_->model, state_->fs);
        // The file name is the part after the last slash, as Qt writes paths with '/'.
        state_->earlierName = listing.section(QLatin1Char('/'), -1);
    } catch (const Error& e) {
        showError(QString::fromUtf8(e.what()));
        return;
    }
    showComparison();
}

void LotStatisticsWindow::setEarlierFolder(const QString& folder) {
    state_->earlierFolder = folder;
}

void LotStatisticsWindow::setSaveFolder(const QString& folder) {
    state_->saveFolder = folder;
}

const QString& LotStatisticsWindow::saveFolder() const {
    return state_->saveFolder;
}

void LotStatisticsWindow::chooseAndCompare() {
    if (const auto listing = chooseEarlierListing()) {
        compareWith(*listing);
    }
}

void LotStatisticsWindow::printHistogram(QPrinter& printer) const {
    QPainter painter(&printer);
    QFont font = painter.font();
    font.setPointSize(10);
    painter.setFont(font);
    // The printable area in device pixels. The chart takes its full width and the upper 60% of its
    // height.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    paintClassChart(painter, QRectF(0, 0, page.width(), page.height() * 0.6), histogram_->chart());
}

void LotStatisticsWindow::saveHistogramPng(const QString& path) const {
    saveDrawingPng(path, [this](QPainter& painter, const QRectF& area) {
        paintClassChart(painter, area, histogram_->chart());
    });
}

void LotStatisticsWindow::saveHistogramPdf(const QString& path) const {
    saveDrawingPdf(path, histogram_->chart().title, [this](QPainter& painter, const QRectF& area) {
        paintClassChart(painter, area, histogram_->chart());
    });
}

void LotStatisticsWindow::printComparison(QPrinter& printer) const {
    PreparedPages pages;
    addTablePages(comparisonTable(), pages);
    printPages(pages, printer, 0, pages.count() - 1);
}

void LotStatisticsWindow::printComparisonClicked() {
    // The comparison table prints in portrait, the histogram in landscape.
    printThroughDialog(*this, QPageLayout::Portrait,
                       [this](QPrinter& printer) { printComparison(printer); });
}

void LotStatisticsWindow::saveComparisonClicked(const QString& suffix) {
    const bool csv = suffix == QStringLiteral("csv");
    // %1 takes the lot number and %2 the suffix, such as "Comparação lote 3.csv".
    saveWith(utf8(kComparisonFileName).arg(state_->lot).arg(suffix),
             csv ? utf8(kAnalysisCsvFilter) : utf8(kAnalysisPdfFilter),
             [this, csv](const QString& path) {
                 if (csv) {
                     // The table is rebuilt at write time, with the current title and summary.
                     saveTableCsv(comparisonTable(), path.toStdString());
                 } else {
                     saveTablePdf(comparisonTable(), path.toStdString());
                 }
             });
}

void LotStatisticsWindow::saveWith(const QString& name, const QString& filter,
                                   const std::function<void(const QString&)>& write) {
    // A cancelled dialog writes nothing. A writer's Error is shown in a message box instead of
    // propagating.
    const auto chosen = chooseSaveFile(name, filter);
    if (!chosen) {
        return;
    }
    try {
        write(*chosen);
    } catch (const Error& e) {
        showError(QString::fromUtf8(e.what()));
    }
}

// Escape reaches the window from whichever of its parts has the focus,
// none of which has a use for it.
void LotStatisticsWindow::keyPressEvent(QKeyEvent* event) {
    // Only a plain Escape closes; with modifiers it goes on to QWidget's handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LotStatisticsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // placed_ makes the window place itself only on its first showing, so later showings keep
    // where the user moved it.
    if (placed_) {
        return;
    }
    placed_ = true;
    placeAtFirstShow(*this, kPreferredSize);
}

void LotStatisticsWindow::printClicked() {
    printThroughDialog(*this, QPageLayout::Landscape,
                       [this](QPrinter& printer) { printHistogram(printer); });
}

void LotStatisticsWindow::saveClicked(const QString& suffix) {
    const bool png = suffix == QStringLiteral("png");
    saveWith(utf8(kHistogramFileName).arg(state_->lot).arg(suffix),
             png ? utf8(kAnalysisPngFilter) : utf8(kAnalysisPdfFilter),
             [this, png, suffix](const QString& chosen) {
                 // The chosen path gets the pressed button's extension through withExtension
                 // before the drawing is written.
                 const QString path = QString::fromStdString(withExtension(
                     chosen.toStdString(), (QStringLiteral(".") + suffix).toStdString()));
                 if (png) {
                     saveHistogramPng(path);
                 } else {
                     saveHistogramPdf(path);
                 }
             });
}

} // namespace vezu
