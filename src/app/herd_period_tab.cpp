#include "app/herd_period_tab.hpp"

#include <QGridLayout>
#include <QHeaderView>

#include "app/herd_format.hpp"
#include "herd/gain_engine.hpp"

namespace vezu {
namespace {

std::int64_t herdDay(const QDate& date) {
    return QDate(1970, 1, 1).daysTo(date);
}

QTableWidgetItem* cell(const QString& text, bool right) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return item;
}

} // namespace

HerdPeriodTab::HerdPeriodTab(HerdStore& herd, QString decimalSeparator,
                             std::function<bool(const std::function<void()>&)> guarded,
                             QWidget* parent)
    : QWidget(parent), herd_(herd), separator_(std::move(decimalSeparator)),
      guarded_(std::move(guarded)), from_(new QDateEdit(this)), to_(new QDateEdit(this)),
      lot_(new QLineEdit(this)), calculate_(new QPushButton(QStringLiteral("&Calcular"), this)),
      summary_(new QLabel(this)), animals_(new QTableWidget(this)) {
    for (QDateEdit* date : {from_, to_}) {
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        date->setCalendarPopup(true);
    }
    from_->setObjectName(QStringLiteral("De"));
    to_->setObjectName(QStringLiteral("Ate"));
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

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("De:"), this), 0, 0);
    layout->addWidget(from_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Até:"), this), 0, 2);
    layout->addWidget(to_, 0, 3);
    layout->addWidget(new QLabel(QStringLiteral("Lote:"), this), 0, 4);
    layout->addWidget(lot_, 0, 5);
    layout->addWidget(calculate_, 0, 6);
    layout->addWidget(summary_, 1, 0, 1, 7);
    layout->addWidget(animals_, 2, 0, 1, 7);
    layout->setColumnStretch(5, 1);
}

void HerdPeriodTab::proposeDays(std::int64_t first, std::int64_t last) {
    if (datesChosen_) {
        return;
    }
    from_->setDate(QDate(1970, 1, 1).addDays(first));
    to_->setDate(QDate(1970, 1, 1).addDays(last));
}

void HerdPeriodTab::calculate() {
    datesChosen_ = true;
    const std::int64_t fromDay = herdDay(from_->date());
    const std::int64_t toDay = herdDay(to_->date());
    const QString lotName = lot_->text().trimmed();
    std::vector<AnimalRecord> records;
    if (!guarded_([&] {
            records = herd_.period(fromDay, toDay,
                                   lotName.isEmpty() ? std::nullopt
                                                     : std::optional(lotName.toStdString()));
        })) {
        return;
    }
    const GroupGain group = groupGain(records, fromDay, toDay);
    animals_->setRowCount(0);
    animals_->setRowCount(static_cast<int>(group.animals.size()));
    for (int row = 0; row < animals_->rowCount(); ++row) {
        const AnimalGmd& animal = group.animals[static_cast<std::size_t>(row)];
        animals_->setItem(row, 0, cell(QString::fromStdString(animal.key), false));
        animals_->setItem(row, 1, cell(QString::number(animal.weighings), true));
        animals_->setItem(row, 2, cell(gmdText(animal.gmd, separator_), true));
        animals_->setItem(row, 3, cell(animal.outlier ? QStringLiteral("sim") : QString(), false));
    }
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
}

} // namespace vezu
