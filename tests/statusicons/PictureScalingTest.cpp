// Drawn at 16 px and at any multiple of it, a picture has the same shapes,
// so that one drawing as vectors serves every size.
#include <gtest/gtest.h>

#include "NamedPictures.h"
#include "PaintedImage.h"
#include "PictureDifference.h"

namespace fq {
namespace {

TEST(PictureScaling, AtEveryMultipleOfSixteenPixelsAPictureIsTheSixteenPixelOneEnlarged) {
    for (int factor : {2, 3, 4, 6, 8, 16}) {
        for (const test::NamedPicture& picture : test::NamedPictures()) {
            const QImage drawn = PaintedImage(picture.draw, 16 * factor);
            const QImage enlarged = PaintedImage(
                [&](QPainter& painter, int) {
                    painter.scale(factor, factor);
                    picture.draw(painter, 16);
                },
                16 * factor);
            EXPECT_LE(test::ShareOfDifferingPixels(drawn, enlarged), test::kSameDrawing)
                << picture.name.toStdString() << " at " << 16 * factor << " px";
        }
    }
}

}  // namespace
}  // namespace fq
