/*
 * Counts the pixels at which two same-sized images clearly differ and returns them as a share of
 * all pixels. Both images are first converted to premultiplied ARGB, so that each pixel reads as
 * one QRgb whatever the source format.
 */
#include "PictureDifference.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace fq::test {
namespace {

// A pixel counts only when some channel differs by more than 64 of 255.
constexpr int kClearDifference = 64;

int LargestChannelDifference(QRgb first, QRgb second) {
    return std::max({std::abs(qAlpha(first) - qAlpha(second)), std::abs(qRed(first) - qRed(second)),
                     std::abs(qGreen(first) - qGreen(second)), std::abs(qBlue(first) - qBlue(second))});
}

}  // namespace

double ShareOfDifferingPixels(const QImage& first, const QImage& second) {
    // Refusing a null first image also keeps the division at the end away from zero pixels, since
    // the second image then has the same non-empty size.
    if (first.size() != second.size() || first.isNull()) throw std::invalid_argument("images of different sizes");
    const QImage a = first.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = second.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) differing += LargestChannelDifference(rowA[x], rowB[x]) > kClearDifference ? 1 : 0;
    }
    // For example, 10 differing pixels in a 32 by 32 image give 10 / 1024, about 0.0098.
    return static_cast<double>(differing) / (a.width() * a.height());
}

}  // namespace fq::test
