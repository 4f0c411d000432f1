/*
 * A top-level window over the herd with four tabs: animals with their history and growth chart,
 * the period, the weighing sessions, and the duplicate pairs with a retag form. Every read or
 * change goes through HerdWait. refresh() reads all the contents in one call, and showRead()
 * stores records_, sessionInfos_ and pairs_. The show* methods rebuild the tables from those
 * vectors, so a table row is its vector index. Remove, link and retag run through onHerd and end
 * by telling the user and rereading. A refresh asked for while a call waits is put off through
 * refreshAgain_ and run from HerdWait's idle callback.
 */
#include "herd_windows/herd_window.hpp"

#include <memory>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include "commands/error_report.hpp"
#include "commands/herd_manage.hpp"
#include "commands/user_interaction.hpp"
#include "herd/gain_engine.hpp"
#include "herd/herd_key.hpp"
#include "herd_windows/herd_format.hpp"
#include "herd_windows/herd_window_texts.hpp"
#include "report_windows/screen_fit.hpp"
#include "widgets/drawing_files.hpp"

namespace vezu {
namespace {

// Used both for the initial resize and for placement at the first show.
constexpr QSize kPreferredSize{900, 600};

// Builds a read-only table with single whole-row selection, columns sized to their contents and
// the last one stretched to fill.
QTableWidget* table(const QString& name, const QStringList& headings, QWidget* parent) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(name);
    grid->setColumnCount(static_cast<int>(headings.size()));
    grid->setHorizontalHeaderLabels(headings);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// Right alignment is the default, for numbers; text columns pass false.
void put(QTableWidget& grid, int row, int column, const QString& text, bool right = true) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    grid.setItem(row, column, item);
}

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Identifications, lots and file names with their control characters
// visible, as the converter prints them.
QString visible(const std::string& text) {
    return utf8(visibleText(text));
}

// Foreground for a GMD whose interval is below the minimum.
const QColor kShortIntervalColour(0x80, 0x80, 0x80);

} // namespace

HerdWindow::HerdWindow(HerdWait& herd, UserInteraction& ui, FormatSettings fs, QWidget* parent)
    : QWidget(parent, Qt::Window), herd_(herd), ui_(ui, this), fs_(std::move(fs)),
      today_(herdToday()), tabs_(new QTabWidget(this)) {
    setObjectName(QStringLiteral("HerdWindow"));
    setWindowTitle(QStringLiteral("Rebanho"));
    // Closing this window does not, by itself, end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(kPreferredSize);
    tabs_->addTab(buildAnimalsTab(), QStringLiteral("Animais"));
    // The period tab reads the herd through onHerd, so its reads share the same one-at-a-time wait
    // and input hold. Its `then` runs only when the read ended Done.
    period_ = new HerdPeriodTab(
        [this](std::function<void(HerdStore&)> read, std::function<void()> then) {
            onHerd([read = std::move(read)](HerdStore& herd, HerdCallContext&) { read(herd); },
                   std::move(then));
        },
        separator(), tabs_);
    tabs_->addTab(period_, QStringLiteral("Período"));
    // Added after the tab exists because the buttons call back into period_ and into this window's
    // print and save helpers.
    addPeriodFileButtons();
    tabs_->addTab(buildSessionsTab(), QStringLiteral("Pesagens"));
    tabs_->addTab(buildDuplicatesTab(), QString::fromUtf8(kHerdDuplicatesTab));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    installSaveDialog();
    // A refresh turned away while a call waited is run now that none is waiting.
    herd_.setIdle([this] {
        if (refreshAgain_) {
            refresh();
        }
    });
}

HerdWindow::~HerdWindow() {
    // The idle callback is cleared first, so HerdWait does not call into a window being destroyed.
    // A call of this window's own is given up without a word.
    herd_.setIdle(nullptr);
    if (waiting()) {
        herd_.giveUp();
    }
}

// `then` runs only on Done: a failure was already reported through ui_, and a cancel is told to no
// one.
void HerdWindow::onHerd(HerdCalls::StoreCall call, std::function<void()> then) {
    herd_.run(this, ui_, std::move(call), [then = std::move(then)](HerdWaitEnd end) {
        if (end == HerdWaitEnd::Done && then) {
            then();
        }
    });
}

QWidget* HerdWindow::buildAnimalsTab() {
    auto* page = new QWidget(tabs_);
    search_ = new QLineEdit(page);
    search_->setObjectName(QStringLiteral("Busca"));
    search_->setPlaceholderText(QString::fromUtf8(kHerdSearchHint));
    search_->setClearButtonEnabled(true);
    connect(search_, &QLineEdit::textChanged, this, [this] { filterAnimals(); });

    animals_ =
        table(QStringLiteral("Animais"),
              {QStringLiteral("Identificação"), QString::fromUtf8(kHerdLastWeighingHeader),
               QString::fromUtf8(kHerdLastWeightHeader), QStringLiteral("Pesagens"),
               QString::fromUtf8(kHerdLastIntervalGmdHeader),
               QString::fromUtf8(kHerdPeriodGmdHeader), QString::fromUtf8(kHerdDaysOnFarmHeader)},
              page);
    // currentCellChanged passes the new row first, which is all showAnimal needs.
    connect(animals_, &QTableWidget::currentCellChanged, this,
            [this](int row) { showAnimal(row); });

    history_ =
        table(QStringLiteral("Historico"),
              {QStringLiteral("Data"), QString::fromUtf8(kHerdWeightHeader), QStringLiteral("@"),
               QStringLiteral("Dias"), QString::fromUtf8(kHerdPreviousGmdHeader),
               QString::fromUtf8(kHerdTotalGmdHeader), QStringLiteral("Lote")},
              page);
    history_->setSelectionMode(QAbstractItemView::NoSelection);
    history_->setToolTip(QString::fromUtf8(kHerdHistoryTip));

    chart_ = new GrowthChartView(page);
    chart_->setDecimalSeparator(separator());
    target_ = new QDoubleSpinBox(page);
    target_->setObjectName(QStringLiteral("MetaGMD"));
    target_->setRange(0, 5);
    target_->setDecimals(3);
    target_->setSingleStep(0.1);
    target_->setSpecialValueText(QString::fromUtf8(kHerdNoTarget));
    target_->setSuffix(QString::fromUtf8(kHerdTargetSuffix));
    // The minimum, 0, shows the special text and clears the chart's target. A value such as 0.8
    // becomes the target GMD.
    connect(target_, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        chart_->setTargetGmd(value > 0 ? std::optional<double>(value) : std::nullopt);
    });

    auto* chartRow = new QHBoxLayout;
    chartRow->addWidget(new QLabel(QString::fromUtf8(kHerdTargetLabel), page));
    chartRow->addWidget(target_);
    chartRow->addStretch();
    // The files under the target: side by side they would squeeze the history.
    auto* fileRow = new QHBoxLayout;
    fileRow->addStretch();
    // The chart prints in landscape; the period report prints in portrait.
    fileButton(page, fileRow, QStringLiteral("Imprimir…"), [this] {
        printThroughDialog(*this, QPageLayout::Landscape,
                           [this](QPrinter& printer) { printChart(printer); });
    });
    fileButton(page, fileRow, QStringLiteral("PNG…"), [this] {
        saveWith(QString::fromUtf8(kHerdChartPngName), QString::fromUtf8(kHerdPngFilter),
                 [this](const QString& path) { saveChartPng(path); });
    });
    fileButton(page, fileRow, QStringLiteral("PDF…"), [this] {
        saveWith(QString::fromUtf8(kHerdChartPdfName), QString::fromUtf8(kHerdPdfFilter),
                 [this](const QString& path) { saveChartPdf(path); });
    });
    fileButton(page, fileRow, QStringLiteral("CSV…"), [this] {
        saveWith(QString::fromUtf8(kHerdAnimalsCsvName), QString::fromUtf8(kHerdCsvFilter),
                 [this](const QString& path) { saveAnimalsCsv(path); });
    });

    auto* chartBox = new QWidget(page);
    auto* chartLayout = new QVBoxLayout(chartBox);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addWidget(chart_, 1);
    chartLayout->addLayout(chartRow);
    chartLayout->addLayout(fileRow);

    auto* lower = new QSplitter(Qt::Horizontal, page);
    lower->addWidget(history_);
    lower->addWidget(chartBox);
    auto* upper = new QWidget(page);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addWidget(search_);
    upperLayout->addWidget(animals_);
    // The history's columns first: the chart takes what is left.
    lower->setStretchFactor(0, 0);
    lower->setStretchFactor(1, 1);
    lower->setSizes({520, 360});
    auto* split = new QSplitter(Qt::Vertical, page);
    split->addWidget(upper);
    split->addWidget(lower);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(split);
    return page;
}

void HerdWindow::fileButton(QWidget* page, QHBoxLayout* row, const QString& text,
                            const std::function<void()>& clicked) {
    auto* button = new QPushButton(text, page);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, clicked);
    row->addWidget(button);
}

void HerdWindow::addPeriodFileButtons() {
    QHBoxLayout* row = period_->fileRow();
    fileButton(period_, row, QStringLiteral("Imprimir…"), [this] {
        // calculateOnce runs first, and printing or saving happens in its callback, once the
        // period has been calculated.
        period_->calculateOnce([this] {
            printThroughDialog(*this, QPageLayout::Portrait,
                               [this](QPrinter& printer) { period_->printReport(printer); });
        });
    });
    // `write` is a pointer to a HerdPeriodTab member taking the chosen path, called as
    // (period_->*write)(path).
    const auto save = [this, row](const QString& caption, const QString& name,
                                  const QString& filter, auto write) {
        fileButton(period_, row, caption, [this, name, filter, write] {
            period_->calculateOnce([this, name, filter, write] {
                saveWith(name, filter,
                         [this, write](const QString& path) { (period_->*write)(path); });
            });
        });
    };
    save(QString::fromUtf8(kHerdSavePdf), QString::fromUtf8(kHerdPeriodPdfName),
         QString::fromUtf8(kHerdPdfFilter), &HerdPeriodTab::saveReportPdf);
    save(QString::fromUtf8(kHerdSavePng), QString::fromUtf8(kHerdPeriodPngName),
         QString::fromUtf8(kHerdPngFilter), &HerdPeriodTab::saveChartsPng);
    save(QString::fromUtf8(kHerdSaveCsv), QString::fromUtf8(kHerdPeriodCsvName),
         QString::fromUtf8(kHerdCsvFilter), &HerdPeriodTab::saveCsv);
}

QWidget* HerdWindow::buildSessionsTab() {
    auto* page = new QWidget(tabs_);
    sessions_ =
        table(QStringLiteral("Sessoes"),
              {QStringLiteral("Pesagem"), QStringLiteral("Origem"), QStringLiteral("Modelo"),
               QStringLiteral("De"), QStringLiteral("Até"), QStringLiteral("Lotes"),
               QStringLiteral("Animais"), QStringLiteral("Situação")},
              page);
    remove_ = new QPushButton(QStringLiteral("Remover"), page);
    remove_->setObjectName(QStringLiteral("Remover"));
    remove_->setAutoDefault(false);
    connect(remove_, &QPushButton::clicked, this, [this] { removeClicked(); });
    restore_ = new QPushButton(QString::fromUtf8(kHerdRestoreCopyButton), page);
    restore_->setObjectName(QStringLiteral("RestaurarCopia"));
    restore_->setAutoDefault(false);
    // Hidden until setRestoreCopy supplies an action.
    restore_->setVisible(false);
    connect(restore_, &QPushButton::clicked, this, [this] {
        if (restoreCopy_) {
            restoreCopy_();
        }
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(restore_);
    buttons->addStretch();
    buttons->addWidget(remove_);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(sessions_);
    layout->addLayout(buttons);
    return page;
}

void HerdWindow::setRestoreCopy(std::function<void()> restoreCopy) {
    restoreCopy_ = std::move(restoreCopy);
    // Passing an empty function hides the button again.
    restore_->setVisible(static_cast<bool>(restoreCopy_));
}

QWidget* HerdWindow::buildDuplicatesTab() {
    auto* page = new QWidget(tabs_);
    auto* note = new QLabel(QString::fromUtf8(kHerdDuplicatesNote), page);
    note->setWordWrap(true);
    duplicates_ = table(QStringLiteral("Duplicados"),
                        {QStringLiteral("Identificação"), QStringLiteral("Identificação"),
                         QStringLiteral("Diferença")},
                        page);
    link_ = new QPushButton(QStringLiteral("Vincular"), page);
    link_->setObjectName(QStringLiteral("Vincular"));
    link_->setAutoDefault(false);
    connect(link_, &QPushButton::clicked, this, [this] { linkClicked(); });
    retag_ = new HerdRetagForm(
        [this](const QString& oldId, const QString& newId) { retag(oldId, newId); }, page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(note);
    layout->addWidget(duplicates_);
    layout->addWidget(link_, 0, Qt::AlignRight);
    layout->addWidget(retag_);
    return page;
}

QString HerdWindow::separator() const {
    return utf8(fs_.decimalSeparator);
}

// Days on farm are counted up to today_, so the animals table is rebuilt.
void HerdWindow::setToday(std::int64_t day) {
    today_ = day;
    showAnimals();
}

void HerdWindow::setMinimumInterval(std::int64_t days) {
    // The period tab always receives the value. The animals table is rebuilt only when the value
    // changed, since its GMD columns and their marks depend on it.
    period_->setMinimumInterval(days);
    if (days == minimumInterval_) {
        return;
    }
    minimumInterval_ = days;
    showAnimals();
}

// A GMD over fewer days than the minimum is shown greyed and marked, with why.
void HerdWindow::putGmd(QTableWidget& grid, int row, int column,
                        const std::optional<IntervalGmd>& gmd) const {
    // The text is put first, then grey and a tooltip are added when the engine marked the GMD's
    // interval as short. The tooltip quotes minimumInterval_, for example 14.
    put(grid, row, column, gmdText(gmd, separator()));
    if (gmd && gmd->shortInterval) {
        QTableWidgetItem* item = grid.item(row, column);
        item->setForeground(kShortIntervalColour);
        item->setToolTip(QString::fromUtf8(kHerdShortIntervalTip).arg(minimumInterval_));
    }
}

// One error box, not one per list: the others are not read after a failure.
void HerdWindow::refresh(std::function<void(bool read)> read) {
    // While any call waits, the reread is put off until the idle callback, and `read` is told
    // false at once.
    if (herd_.busy()) {
        refreshAgain_ = true;
        if (read) {
            read(false);
        }
        return;
    }
    refreshAgain_ = false;
    // Shared, so that the call's thread fills the same contents that the `then` shows.
    auto got = std::make_shared<HerdContents>();
    herd_.run(
        this, ui_, [got](HerdStore& herd, HerdCallContext&) { *got = readHerdContents(herd); },
        [this, got, read = std::move(read)](HerdWaitEnd end) {
            if (end == HerdWaitEnd::Done) {
                showRead(std::move(*got));
            }
            if (read) {
                read(end == HerdWaitEnd::Done);
            }
        });
}

void HerdWindow::showRead(HerdContents contents) {
    // Animals are always taken. Sessions are kept from before if their list failed. Pairs are
    // replaced only when neither list failed.
    records_ = std::move(contents.animals);
    if (contents.sessions.error) {
        showFailure(*contents.sessions.error);
    } else {
        sessionInfos_ = std::move(contents.sessions.items);
    }
    if (contents.pairs.error) {
        showFailure(*contents.pairs.error);
    } else if (!contents.sessions.error) {
        pairs_ = std::move(contents.pairs.items);
    }
    showAnimals();
    showSessions();
    showDuplicates();
    // Proposes the span of the session days to the period tab, when there are any.
    if (const auto days = herdSessionDays(sessionInfos_)) {
        period_->proposeDays(days->first, days->last);
    }
}

void HerdWindow::showFailure(const std::string& message) {
    ui_.showError(withFullStop(message));
}

// Returns true only for Done. A cancel says nothing, a refusal is a plain message, and a failure
// is an error.
bool HerdWindow::tell(const HerdChange& change) {
    switch (change.status) {
    case HerdChange::Status::Done:
        return true;
    case HerdChange::Status::Cancelled:
        break;
    case HerdChange::Status::Refused:
        ui_.showMessage(change.message);
        break;
    case HerdChange::Status::Failed:
        showFailure(change.message);
        break;
    }
    return false;
}

void HerdWindow::showAnimals() {
    // Clearing to zero rows first drops every old item before the table is resized.
    animals_->setRowCount(0);
    animals_->setRowCount(static_cast<int>(records_.size()));
    for (int row = 0; row < animals_->rowCount(); ++row) {
        const std::vector<AnimalWeighing>& weighings =
            records_[static_cast<std::size_t>(row)].weighings;
        // A record with no weighings keeps an empty row, so rows still line up with records_.
        if (weighings.empty()) {
            continue;
        }
        const AnimalWeighing& last = weighings.back();
        put(*animals_, row, 0, visible(last.shownId), false);
        put(*animals_, row, 1, dayText(last.day));
        put(*animals_, row, 2, QString::number(last.weight));
        put(*animals_, row, 3, QString::number(weighings.size()));
        putGmd(*animals_, row, 4, lastIntervalGmd(weighings, minimumInterval_));
        putGmd(*animals_, row, 5, wholeIntervalGmd(weighings, minimumInterval_));
        const std::optional<std::int64_t> days = daysOnFarm(weighings, today_);
        // An en dash stands in when daysOnFarm yields no count.
        put(*animals_, row, 6, days ? QString::number(*days) : QStringLiteral("–"));
    }
    filterAnimals();
    // The history and chart follow the current row; -1 leaves them empty.
    showAnimal(animals_->currentRow());
}

// Rows stay in place, hidden, so a row is always its record's.
void HerdWindow::filterAnimals() {
    const QString typed = search_->text().trimmed();
    // A row is shown when the typed text is empty, when its record key contains the normalised key
    // of the text, or when any shown id contains the text, ignoring case.
    const QString key = utf8(herdKey(typed.toStdString()));
    for (int row = 0; row < animals_->rowCount(); ++row) {
        const AnimalRecord& record = records_[static_cast<std::size_t>(row)];
        bool shown = typed.isEmpty() || utf8(record.key).contains(key);
        for (const AnimalWeighing& w : record.weighings) {
            shown = shown || utf8(w.shownId).contains(typed, Qt::CaseInsensitive);
        }
        animals_->setRowHidden(row, !shown);
    }
}

void HerdWindow::showAnimal(int row) {
    history_->setRowCount(0);
    // With no valid row, the history stays empty and the chart is cleared.
    if (row < 0 || row >= static_cast<int>(records_.size())) {
        chart_->setChart({}, QStringLiteral("Crescimento"));
        return;
    }
    const AnimalRecord& record = records_[static_cast<std::size_t>(row)];
    const std::vector<WeighingGain> gains = weighingGains(record.weighings, minimumInterval_);
    history_->setRowCount(static_cast<int>(gains.size()));
    for (int line = 0; line < history_->rowCount(); ++line) {
        const WeighingGain& gain = gains[static_cast<std::size_t>(line)];
        const QString day = dayText(gain.weighing.day);
        put(*history_, line, 0,
            gain.weighing.dayFromFile ? day + QString::fromUtf8(kHerdDayFromFile) : day);
        put(*history_, line, 1, QString::number(gain.weighing.weight));
        // The weight in arrobas, with two decimals and the window's decimal separator.
        put(*history_, line, 2, decimalsText(arrobas(gain.weighing.weight), 2, separator()));
        put(*history_, line, 3, QString::number(gain.daysSinceFirst));
        putGmd(*history_, line, 4, gain.sincePrevious);
        putGmd(*history_, line, 5, gain.sinceFirst);
        put(*history_, line, 6, visible(gain.weighing.lot), false);
    }
    // The chart is titled with the last weighing's shown id, or with the record key when there are
    // no weighings.
    const QString shown =
        record.weighings.empty() ? visible(record.key) : visible(record.weighings.back().shownId);
    chart_->setChart(record.weighings, QString::fromUtf8(kHerdChartTitlePrefix) + shown);
}

void HerdWindow::showSessions() {
    sessions_->setRowCount(0);
    sessions_->setRowCount(static_cast<int>(sessionInfos_.size()));
    for (int row = 0; row < sessions_->rowCount(); ++row) {
        const HerdSessionInfo& info = sessionInfos_[static_cast<std::size_t>(row)];
        put(*sessions_, row, 0, visible(info.sourceName), false);
        put(*sessions_, row, 1, utf8(sessionOriginText(info.source)), false);
        put(*sessions_, row, 2, utf8(sessionModelText(info.model)), false);
        put(*sessions_, row, 3, dayText(info.firstDay));
        put(*sessions_, row, 4, dayText(info.lastDay));
        put(*sessions_, row, 5, QString::number(info.lots));
        put(*sessions_, row, 6, QString::number(info.animals));
        put(*sessions_, row, 7, utf8(sessionStateText(info)), false);
    }
    // Removal is offered only when there is at least one session.
    remove_->setEnabled(!sessionInfos_.empty());
}

void HerdWindow::showDuplicates() {
    duplicates_->setRowCount(0);
    duplicates_->setRowCount(static_cast<int>(pairs_.size()));
    for (int row = 0; row < duplicates_->rowCount(); ++row) {
        const DuplicatePair& pair = pairs_[static_cast<std::size_t>(row)];
        put(*duplicates_, row, 0, visible(pair.first), false);
        put(*duplicates_, row, 1, visible(pair.second), false);
        put(*duplicates_, row, 2, utf8(duplicateKindText(pair.kind)), false);
    }
    link_->setEnabled(!pairs_.empty());
}

void HerdWindow::removeClicked() {
    const int row = sessions_->currentRow();
    if (row < 0 || row >= static_cast<int>(sessionInfos_.size())) {
        ui_.showMessage(kChooseSessionToRemove);
        return;
    }
    // The session id goes into the call by value, so the call never reads sessionInfos_, which a
    // refresh may replace.
    const std::int64_t id = sessionInfos_[static_cast<std::size_t>(row)].id;
    auto removal = std::make_shared<HerdRemoval>();
    onHerd(
        [removal, id](HerdStore& herd, HerdCallContext& context) {
            *removal = removeHerdSession(herd, context.user(), id);
        },
        [this, removal] {
            // A cancelled removal neither tells nor rereads; every other outcome is told and then
            // reread.
            if (removal->status != HerdChange::Status::Cancelled) {
                tell(*removal);
                refresh();
            }
        });
}

void HerdWindow::linkClicked() {
    const int row = duplicates_->currentRow();
    if (row < 0 || row >= static_cast<int>(pairs_.size())) {
        ui_.showMessage(kChoosePairToLink);
        return;
    }
    auto link = std::make_shared<HerdChange>();
    // The pair is copied into the call for the same reason as the session id in removeClicked.
    onHerd([link, pair = pairs_[static_cast<std::size_t>(row)]](
               HerdStore& herd, HerdCallContext&) { *link = linkHerdPair(herd, pair); },
           [this, link] {
               // Rereads after any outcome, including a failure.
               tell(*link);
               refresh();
           });
}

// The form is emptied once the link is made.
void HerdWindow::retag(const QString& oldId, const QString& newId) {
    auto retag = std::make_shared<HerdRetag>();
    onHerd(
        [retag, oldId = oldId.toStdString(),
         newId = newId.toStdString()](HerdStore& herd, HerdCallContext& context) {
            *retag = retagInHerd(herd, context.user(), oldId, newId);
        },
        [this, retag] {
            if (retag->status == HerdChange::Status::Cancelled) {
                return;
            }
            // The fields are cleared only on Done. A refusal changed nothing, so it skips the
            // reread.
            if (tell(*retag)) {
                retag_->clearIds();
            }
            if (retag->status != HerdChange::Status::Refused) {
                refresh();
            }
        });
}

// Escape closes the window from whichever part has the focus.
void HerdWindow::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape closes the window; Escape with a modifier goes to the base handler.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HerdWindow::closeEvent(QCloseEvent* event) {
    // Closing cancels this window's own call, whose `then` is then told Cancelled.
    if (waiting()) {
        herd_.cancel();
    }
    QWidget::closeEvent(event);
}

void HerdWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Placed on the screen only at the first show; later shows keep wherever the window was.
    if (placed_) {
        return;
    }
    placed_ = true;
    placeAtFirstShow(*this, kPreferredSize);
}

} // namespace vezu
