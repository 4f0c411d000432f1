/*
 * Turns a drawing callback into a PNG image, a PDF page or a printout. The file savers paint into
 * memory first and hand the finished bytes to the atomic writer, so the file is replaced only once
 * all the bytes are written.
 */
#include "widgets/drawing_files.hpp"

#include <QBuffer>
#include <QImage>
#include <QPdfWriter>
#include <QPrintDialog>

#include "base/atomic_file.hpp"

namespace vezu {

void printThroughDialog(QWidget& owner, QPageLayout::Orientation orientation,
                        const std::function<void(QPrinter&)>& print) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(orientation);
    QPrintDialog dialog(&printer, &owner);
    if (dialog.exec() == QDialog::Accepted) {
        print(printer);
    }
}

void writeFileAtomically(const QString& path, const QByteArray& bytes) {
    AtomicFileWriter file(path.toStdString());
    file.write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // Reached only when the write did not throw.
    file.commit();
}

void saveDrawingPng(const QString& path, const Drawing& draw) {
    QImage image(1200, 700, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        QFont font = painter.font();
        font.setPixelSize(18);
        painter.setFont(font);
        draw(painter, image.rect());
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    writeFileAtomically(path, bytes);
}

void saveDrawingPdf(const QString& path, const QString& title, const Drawing& draw) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setTitle(title);
        QPainter painter(&pdf);
        QFont font = painter.font();
        font.setPointSize(10);
        painter.setFont(font);
        // The area is the whole page, in the writer's device units.
        draw(painter, QRectF(0, 0, pdf.width(), pdf.height()));
    }
    writeFileAtomically(path, bytes);
}

} // namespace vezu
