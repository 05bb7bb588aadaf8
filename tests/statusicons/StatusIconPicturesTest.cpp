// What the status pictures show, judged from their pixels: each one is
// different, the priority badge in the bottom right corner stays the same
// while the folder fills from the bottom up in equal steps.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <vector>

#include "ApplicationIcon.h"
#include "StatusIcons.h"

namespace fq {
namespace {

// The badge and colour tests use only these sizes; the shape, distinctness and fill-step tests run
// over every size in kAllSizes.
const int kShownSizes[] = {16, 32, 48};
const int kAllSizes[] = {16, 24, 32, 48, 64};

// Tests pass priorities 1 to 5 and progress 0 to 10, and StatusIconIndex turns each pair into one
// of the indices.
QImage Picture(int priority, int progress, int size) { return StatusIconImage(StatusIconIndex(priority, progress), size); }

// These are the raw bytes, row padding included, so two equal arrays mean identical pixels. The
// array serves as a set key for counting distinct pictures.
QByteArray Pixels(const QImage& image) {
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}

// The middle of the round badge, which is nine sixteenths wide and sits in
// the bottom right corner: a square of six sixteenths around its centre.
QImage BadgeMiddle(const QImage& picture) {
    const double unit = picture.width() / 16.0;
    const double centre = picture.width() - 4.5 * unit;
    // At 32 px the unit is 2 and the centre is 23, so the square runs from 17 to 29, 12 pixels
    // wide. At 48 px the half-pixel centre of 34.5 rounds outward, from 25 to 44.
    const int from = static_cast<int>(std::floor(centre - 3 * unit));
    const int to = static_cast<int>(std::ceil(centre + 3 * unit));
    return picture.copy(from, from, to - from, to - from);
}

// Gives one flag per pixel, row by row, telling whether its grey level is at least 128. Two marks
// compare equal only when every pixel has the same lightness.
std::vector<bool> LightPixels(const QImage& area) {
    std::vector<bool> light;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) light.push_back(qGray(area.pixel(x, y)) >= 128);
    }
    return light;
}

// A column through the folder's left part, clear of the badge.
int FolderColumn(int size) { return size * 3 / 16; }

// Other covers outline, edge-smoothing and background pixels, which match neither colour exactly.
enum class Shade { Fill, Empty, Other };

// Classifies each row of the folder column, from top to bottom, by exact match against the fill
// colour and the empty colour.
std::vector<Shade> ColumnShades(const QImage& picture, QRgb fill, QRgb empty) {
    std::vector<Shade> shades;
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb pixel = picture.pixel(FolderColumn(picture.width()), y);
        shades.push_back(pixel == fill ? Shade::Fill : pixel == empty ? Shade::Empty : Shade::Other);
    }
    return shades;
}

int CountOf(const std::vector<Shade>& shades, Shade wanted) {
    int count = 0;
    for (Shade shade : shades) count += shade == wanted ? 1 : 0;
    return count;
}

// Fails as soon as an Empty row appears after the first Fill row. Other rows do not matter, and a
// column without any fill passes.
bool FillLiesBelowTheEmptyPart(const std::vector<Shade>& shades) {
    bool seenFill = false;
    for (Shade shade : shades) {
        if (shade == Shade::Fill) seenFill = true;
        if (shade == Shade::Empty && seenFill) return false;
    }
    return true;
}

// Samples the fully filled picture (progress 10) halfway down the folder column; the fill-step
// test reads the empty colour at the same pixel at progress 0.
QRgb FillColourOf(int priority, int size) {
    return Picture(priority, 10, size).pixel(FolderColumn(size), size / 2);
}

// This is the Euclidean distance in RGB, with alpha ignored. Black to white is about 441, so the
// bound of 80 used below asks for clearly distinct colours.
double ColourDistance(QRgb first, QRgb second) {
    return std::hypot(qRed(first) - qRed(second), qGreen(first) - qGreen(second), qBlue(first) - qBlue(second));
}

TEST(StatusIconPictures, AreSquareWithATransparentBackgroundAroundAnOpaqueFolder) {
    for (int size : kAllSizes) {
        for (int index = 0; index < kStatusIconCount; ++index) {
            SCOPED_TRACE(testing::Message() << "size " << size << " index " << index);
            const QImage picture = StatusIconImage(index, size);
            ASSERT_EQ(picture.size(), QSize(size, size));
            // The bottom right corner, where the badge lies, is not checked.
            EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
            EXPECT_EQ(qAlpha(picture.pixel(size - 1, 0)), 0);
            EXPECT_EQ(qAlpha(picture.pixel(0, size - 1)), 0);
            // The middle of the folder column must be fully opaque.
            EXPECT_EQ(qAlpha(picture.pixel(FolderColumn(size), size / 2)), 255);
        }
    }
}

TEST(StatusIconPictures, AllFiftyFiveDifferAtEverySize) {
    for (int size : kAllSizes) {
        std::set<QByteArray> seen;
        // Byte-identical pictures collapse into one set entry, so 55 entries mean that no two
        // indices draw the same pixels at this size.
        for (int index = 0; index < kStatusIconCount; ++index) seen.insert(Pixels(StatusIconImage(index, size)));
        EXPECT_EQ(seen.size(), 55u) << "size " << size;
    }
}

TEST(StatusIconPictures, ThePriorityBadgeStaysTheSameWhileProgressGrows) {
    for (int size : kShownSizes) {
        for (int priority = 1; priority <= 5; ++priority) {
            // The badge middle at progress 0 is the reference that every higher progress must
            // match pixel for pixel.
            const QImage badge = BadgeMiddle(Picture(priority, 0, size));
            for (int progress = 1; progress <= 10; ++progress) {
                EXPECT_EQ(BadgeMiddle(Picture(priority, progress, size)), badge)
                    << "size " << size << " priority " << priority << " progress " << progress;
            }
        }
    }
}

// Without colour, the light mark on the dark badge still tells every
// priority from every other.
TEST(StatusIconPictures, EachPriorityHasItsOwnMarkShapeEvenWithoutColour) {
    for (int size : kShownSizes) {
        std::vector<std::vector<bool>> marks;
        for (int priority = 1; priority <= 5; ++priority) {
            // Only lightness is kept, so the five marks must differ in shape and not merely in
            // colour.
            const std::vector<bool> light = LightPixels(BadgeMiddle(Picture(priority, 0, size)));
            const auto lightCount = std::count(light.begin(), light.end(), true);
            // A mark that is empty or fills the whole square would leave only uniform areas to
            // compare.
            EXPECT_GT(lightCount, 0) << "size " << size << " priority " << priority;
            EXPECT_LT(lightCount, static_cast<long>(light.size())) << "size " << size << " priority " << priority;
            marks.push_back(light);
        }
        // Every unordered pair of the five priorities is checked, giving ten comparisons per size.
        for (std::size_t a = 0; a < marks.size(); ++a) {
            for (std::size_t b = a + 1; b < marks.size(); ++b) {
                EXPECT_NE(marks[a], marks[b]) << "size " << size << " priorities " << a + 1 << " and " << b + 1;
            }
        }
    }
}

TEST(StatusIconPictures, EachPriorityFillsTheFolderWithAClearlyDifferentColour) {
    for (int size : kShownSizes) {
        for (int a = 1; a <= 5; ++a) {
            for (int b = a + 1; b <= 5; ++b) {
                // The fill colours of each pair of priorities must lie more than 80 apart in RGB.
                EXPECT_GT(ColourDistance(FillColourOf(a, size), FillColourOf(b, size)), 80)
                    << "size " << size << " priorities " << a << " and " << b;
            }
        }
    }
}

// The application icon is drawn in the same style, with a fill colour and a
// mark apart from every priority's, so that it is never read as a status.
TEST(StatusIconPictures, TheApplicationIconHasAColourAndAMarkOfItsOwn) {
    for (int size : kShownSizes) {
        const QImage icon = ApplicationIconImage(size);
        // The icon's fill is sampled three quarters of the way down the folder column; at 32 px
        // that is column 6, row 24.
        const QRgb fill = icon.pixel(FolderColumn(size), size * 3 / 4);
        const std::vector<bool> mark = LightPixels(BadgeMiddle(icon));
        for (int priority = 1; priority <= 5; ++priority) {
            EXPECT_GT(ColourDistance(fill, FillColourOf(priority, size)), 80) << "size " << size << " priority " << priority;
            EXPECT_NE(mark, LightPixels(BadgeMiddle(Picture(priority, 0, size)))) << "size " << size << " priority " << priority;
        }
    }
}

TEST(StatusIconPictures, TheFolderFillsFromTheBottomByEqualStepsOfProgress) {
    for (int size : kAllSizes) {
        for (int priority = 1; priority <= 5; ++priority) {
            SCOPED_TRACE(testing::Message() << "size " << size << " priority " << priority);
            const QRgb fill = FillColourOf(priority, size);
            const QRgb empty = Picture(priority, 0, size).pixel(FolderColumn(size), size / 2);
            // Unless the halfway pixel changes between progress 0 and 10, fill rows and empty rows
            // could not be told apart.
            ASSERT_NE(fill, empty);

            // At progress 0, the rows of the folder column in the empty colour give the height of
            // the interior; at progress 10, every one of them must be fill.
            const int interiorRows = CountOf(ColumnShades(Picture(priority, 0, size), fill, empty), Shade::Empty);
            const int fullRows = CountOf(ColumnShades(Picture(priority, 10, size), fill, empty), Shade::Fill);
            EXPECT_GE(fullRows, 10);
            EXPECT_EQ(fullRows, interiorRows);
            for (int progress = 0; progress <= 10; ++progress) {
                const std::vector<Shade> shades = ColumnShades(Picture(priority, progress, size), fill, empty);
                // Filled rows must be exactly progress tenths of the full height, so fullRows must
                // be a multiple of ten. For example, with 20 interior rows, progress 3 needs 6
                // filled rows.
                EXPECT_EQ(CountOf(shades, Shade::Fill) * 10, progress * fullRows) << "progress " << progress;
                // At every progress, each interior row is either fill or empty, so no row shows a
                // partly filled state.
                EXPECT_EQ(CountOf(shades, Shade::Fill) + CountOf(shades, Shade::Empty), interiorRows) << "progress " << progress;
                EXPECT_TRUE(FillLiesBelowTheEmptyPart(shades)) << "progress " << progress;
            }
        }
    }
}

TEST(StatusIconPictures, RefuseAnIndexOutsideTheFiftyFiveAndSizesBelowSixteen) {
    // An index out of range and a size that is too small raise different exception types.
    EXPECT_THROW(StatusIconImage(-1, 32), std::out_of_range);
    EXPECT_THROW(StatusIconImage(55, 32), std::out_of_range);
    EXPECT_THROW(StatusIconImage(0, 15), std::invalid_argument);
    // Index 54 at 16 px, the largest index at the smallest size, must still be accepted.
    EXPECT_EQ(StatusIconImage(54, 16).size(), QSize(16, 16));
}

}  // namespace
}  // namespace fq
