#pragma once

#include <cstddef>
#include <vector>

#include <QFontMetricsF>
#include <QPainter>
#include <QString>
#include <QWidget>

#include "analysis/weight_classes.hpp"

namespace vezu {

// Where the histogram's parts go in an area: one bar per class and the
// range labels, each centred under its own bar. When the labels of all
// classes do not fit side by side, only bars with animals get one, from the
// left, each that clears the one before: a label under an empty gap beside
// a narrow bar would be read as that bar's.
struct HistogramLayout {
    QRectF plot;
    std::vector<QRectF> bars; // one per class, empty ones with no height
    struct Label {
        std::size_t bar;
        QRectF box;
        QString text;
    };
    std::vector<Label> labels;
};

HistogramLayout histogramLayout(const QFontMetricsF& metrics, const QRectF& area,
                                const std::vector<WeightClass>& classes);

// Bars of the weight classes with their counts, on any paint device, so the
// screen, the printer, PNG and PDF show the same drawing. Without classes
// the message is drawn instead.
void paintHistogram(QPainter& painter, const QRectF& area, const std::vector<WeightClass>& classes,
                    const QString& title, const QString& message);

class HistogramView : public QWidget {
public:
    explicit HistogramView(QWidget* parent = nullptr);

    void setHistogram(std::vector<WeightClass> classes, QString title, QString message);
    const std::vector<WeightClass>& classes() const { return classes_; }
    const QString& title() const { return title_; }
    const QString& message() const { return message_; }

    QSize sizeHint() const override { return {520, 300}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<WeightClass> classes_;
    QString title_;
    QString message_;
};

} // namespace vezu
