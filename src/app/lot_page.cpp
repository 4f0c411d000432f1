/*
 * The page of a KR-20 lot. Its model over the lot's table exists from construction, the grid is
 * built on the first show and the summary label on the first setSummary. Both are placed by fixed
 * constants and fitted again on each resize; the summary is also fitted on every show and on new
 * text while the page is visible.
 */
#include "app/lot_page.hpp"

#include <algorithm>

#include "app/label_fit.hpp"
#include "data/weighing_store.hpp"

namespace vezu {
namespace {

const std::vector<GridColumn> kColumns{
    {kr20::ID, "Identificação :", 100, true},
    {kr20::PESO, "Peso :", 100},
    {kr20::GANHO, "Ganho :", 100},
    {kr20::VALOR, "Valor :", 150},
    {kr20::CC1, "Campo 1:", 50},
    {kr20::CC2, "Campo 2:", 50},
    {kr20::CC3, "Campo 3:", 50},
};

constexpr int kGridLeft = 3;
constexpr int kGridTop = 28;
constexpr int kGridWidth = 705;
constexpr int kGridHeight = 367;
constexpr int kSummaryPointSize = 8;

} // namespace

LotPage::LotPage(std::int32_t lot, Table& table, const FormatSettings& fs, UserInteraction& ui,
                 DeletedRecords& deleted, QList<QAction*> gridActions, QWidget* parent)
    : QWidget(parent), lot_(lot), model_(table, kColumns, fs, this), ui_(ui), deleted_(deleted),
      gridActions_(std::move(gridActions)) {
    // The page's object name is "Aba" followed by the lot number.
    setObjectName(QStringLiteral("Aba%1").arg(lot));
}

void LotPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show builds the grid; later shows fit the summary alone.
    if (grid_ == nullptr) {
        buildGrid();
    }
    fitSummary();
}

void LotPage::buildGrid() {
    grid_ = new WeighingGrid(model_, ui_, deleted_, this);
    grid_->addActions(gridActions_);
    fitGrid();
    // A child added after its parent is shown stays hidden until shown itself.
    grid_->show();
}

void LotPage::setSummary(const QString& text) {
    if (label_ == nullptr) {
        label_ = new QLabel(this);
        label_->setTextFormat(Qt::PlainText);
        label_->setObjectName(QStringLiteral("Alabel%1").arg(lot_));
        label_->move(kGridLeft, 5);
        // The label is made once and keeps its place; later summaries only change its text.
        label_->show();
    }
    label_->setText(text);
    // A hidden page keeps the new text unfitted until its next show.
    if (isVisible()) {
        fitSummary();
    }
}

// A grid wider than the page would hide its own vertical scroll bar.
void LotPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitGrid();
    fitSummary();
}

void LotPage::fitGrid() {
    if (grid_ != nullptr) {
        // The width is capped by the page: a page 600 wide gives a grid 594 wide, and a page 800
        // wide keeps 705.
        grid_->setGeometry(kGridLeft, kGridTop, std::min(kGridWidth, width() - 2 * kGridLeft),
                           kGridHeight);
    }
}

void LotPage::fitSummary() {
    if (label_ != nullptr) {
        // The label may use the page's width less the grid's margin on both sides.
        fitLabel(*label_, kSummaryPointSize, width() - 2 * kGridLeft);
    }
}

} // namespace vezu
