/*
 * Builds the page of a KR-10 listing: a grid over the store's CDS1 table at a fixed place and
 * size, and to its right six labels, each a caption followed by one of the store's S1 to S6
 * strings, 30 pixels apart. On every resize each label is fitted again to the width left between
 * kLabelLeft and the page's right edge.
 */
#include "app/kr10_page.hpp"

#include <QLabel>

#include "app/label_fit.hpp"

namespace vezu {
namespace {

const std::vector<GridColumn> kColumns{
    {kr10::ID, "Identificação :", 200, true},
    {kr10::PESO, "Peso :", 150},
};

constexpr int kLabelLeft = 420;
constexpr int kLabelPointSize = 14;

} // namespace

Kr10Page::Kr10Page(WeighingStore& store, const FormatSettings& fs, UserInteraction& ui,
                   DeletedRecords& deleted, QWidget* parent)
    : QWidget(parent), model_(store.CDS1(), kColumns, fs, this),
      grid_(new WeighingGrid(model_, ui, deleted, this)) {
    // The page's object name is "Aba" followed by the store's Contador value.
    setObjectName(QStringLiteral("Aba%1").arg(store.Contador()));
    grid_->setGeometry(3, 3, 400, 393);

    const std::pair<const char*, const std::string*> labels[] = {
        {"Arquivo : ", &store.S1()},    {"Data : ", &store.S2()},
        {"Hora : ", &store.S3()},       {"Quantidade : ", &store.S4()},
        {"Peso Bruto : ", &store.S5()}, {"Peso Líquido : ", &store.S6()},
    };
    int top = 10;
    int number = 1;
    for (const auto& [caption, value] : labels) {
        auto* label = new QLabel(this);
        // Plain text, so the store's strings are shown as they are and never read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(QString::fromUtf8(caption) + QString::fromStdString(*value));
        label->setObjectName(QStringLiteral("Clabel%1").arg(number++));
        label->move(kLabelLeft, top);
        labels_.push_back(label);
        top += 30;
    }
}

void Kr10Page::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QLabel* label : labels_) {
        // The width left for a label: a page 800 pixels wide gives 800 - 420 - 3 = 377 pixels.
        fitLabel(*label, kLabelPointSize, width() - kLabelLeft - 3);
    }
}

} // namespace vezu
