// The program's own picture, a folder in the same style as the status
// pictures (and apart from them: StatusIconPicturesTest).
#include <gtest/gtest.h>

#include <stdexcept>

#include "ApplicationIcon.h"

namespace fq {
namespace {

TEST(ApplicationIcon, IsAnOpaqueFolderOnATransparentSquare) {
    for (int size : {16, 48, 256}) {
        const QImage icon = ApplicationIconImage(size);
        ASSERT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(icon.pixel(size - 1, 0)), 0) << size;
        EXPECT_EQ(qAlpha(icon.pixel(size / 8, size / 2)), 255) << size;
    }
}

TEST(ApplicationIcon, RefusesSizesBelowSixteen) {
    EXPECT_THROW(ApplicationIconImage(15), std::invalid_argument);
    EXPECT_EQ(ApplicationIconImage(16).size(), QSize(16, 16));
}

}  // namespace
}  // namespace fq
