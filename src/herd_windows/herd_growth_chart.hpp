#pragma once

#include <optional>
#include <vector>

#include <QPainter>
#include <QString>
#include <QWidget>

#include "herd/animal_record.hpp"

namespace vezu {

// An animal's growth: its weighings as points over the days, the
// least-squares line through them and, when given, the line of a target
// GMD from its first weighing. On any paint device, as the histogram.
void paintGrowthChart(QPainter& painter, const QRectF& area,
                      const std::vector<AnimalWeighing>& weighings, std::optional<double> targetGmd,
                      const QString& title, const QString& decimalSeparator);

class GrowthChartView : public QWidget {
public:
    explicit GrowthChartView(QWidget* parent = nullptr);

    void setChart(std::vector<AnimalWeighing> weighings, QString title);
    void setTargetGmd(std::optional<double> target);
    void setDecimalSeparator(QString separator) { separator_ = std::move(separator); }
    const std::vector<AnimalWeighing>& weighings() const { return weighings_; }
    std::optional<double> targetGmd() const { return target_; }
    const QString& title() const { return title_; }

    QSize sizeHint() const override { return {420, 240}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<AnimalWeighing> weighings_;
    std::optional<double> target_;
    QString title_;
    QString separator_ = QStringLiteral(",");
};

} // namespace vezu
