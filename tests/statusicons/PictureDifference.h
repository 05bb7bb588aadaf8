#pragma once
// Whether two renderings show the same drawing: the same shapes smoothed at
// their edges by two renderers, or drawn at one size and scaled, differ only
// a little in a few edge pixels, while a different picture (one tenth more
// progress, say) differs clearly in a band of pixels.
#include <QImage>

namespace fq::test {

// The share of the pixels of two equally large images whose colour or
// opacity (premultiplied) differ by more than a quarter of the full range.
double ShareOfDifferingPixels(const QImage& first, const QImage& second);

// At most this share differs between renderings of the same drawing; one
// tenth of progress more changes about two percent of a picture.
inline constexpr double kSameDrawing = 0.005;

}  // namespace fq::test
