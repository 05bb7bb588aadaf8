#include "SvgDocument.h"

#include <QBuffer>
#include <QFont>
#include <QSvgGenerator>
#include <stdexcept>

namespace fq {
namespace {

// The generator states the natural size in millimetres; at the resolution
// that CSS and the SVG renderers take for a pixel, that is size pixels.
constexpr int kCssPixelsPerInch = 96;
constexpr int kDocumentFontPoints = 12;

}  // namespace

QByteArray SvgDocument(const PictureRoutine& picture, int size, const QString& title, const QString& description) {
    QBuffer buffer;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setResolution(kCssPixelsPerInch);
    generator.setSize(QSize(size, size));
    generator.setViewBox(QRect(0, 0, size, size));
    generator.setTitle(title);
    generator.setDescription(description);
    QPainter painter;
    if (!painter.begin(&generator)) throw std::runtime_error("cannot draw the SVG document " + title.toStdString());
    // The generator writes the painter's font into every group; without an
    // application its size is unset (-1), which SVG readers complain about.
    painter.setFont(QFont(QString(), kDocumentFontPoints));
    picture(painter, size);
    painter.end();
    return buffer.data();
}

}  // namespace fq
