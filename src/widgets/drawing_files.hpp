#pragma once

#include <functional>

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace vezu {

// Something painted into the area given, on whatever device the painter has.
using Drawing = std::function<void(QPainter& painter, const QRectF& area)>;

// The drawing as a 1200 × 700 PNG image, lettered at 18 pixels.
void saveDrawingPng(const QString& path, const Drawing& draw);
// The drawing on one A4 landscape PDF page, lettered at 10 points.
void saveDrawingPdf(const QString& path, const QString& title, const Drawing& draw);

// The print dialog over `owner`, then `print` on the printer chosen; nothing
// when the user cancels.
void printThroughDialog(QWidget& owner, QPageLayout::Orientation orientation,
                        const std::function<void(QPrinter&)>& print);

// The bytes replace the file only once they are all written; throws Error.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace vezu
