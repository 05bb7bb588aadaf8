// Where the status pictures are found from the program's folder, what they
// are called in the icon theme, and which texts name one of them.
#include <gtest/gtest.h>

#include <string>

#include "StatusPictures.h"

namespace fennquill {
namespace {

// The picture lies under share/icons/hicolor/scalable/places beside the program folder's parent,
// named by a two-digit index. For "/opt/fq/bin/" and 7 this gives
// "/opt/fq/share/.../fennquill-status-07.svg". A "." component is dropped before the parent is
// taken, and non-ASCII folder names pass through unchanged.
TEST(StatusPictureFile, LiesInTheIconThemeBesideTheProgramsFolder) {
    EXPECT_EQ(StatusPictureFile("/opt/fq/bin/", 0), "/opt/fq/share/icons/hicolor/scalable/places/fennquill-status-00.svg");
    EXPECT_EQ(StatusPictureFile("/opt/fq/bin/", 7), "/opt/fq/share/icons/hicolor/scalable/places/fennquill-status-07.svg");
    EXPECT_EQ(StatusPictureFile("/usr/local/bin/", 54),
              "/usr/local/share/icons/hicolor/scalable/places/fennquill-status-54.svg");
    EXPECT_EQ(StatusPictureFile("/home/me/fq/build/./bin/", 27),
              "/home/me/fq/build/share/icons/hicolor/scalable/places/fennquill-status-27.svg");
    EXPECT_EQ(StatusPictureFile("/home/Jürgen/Программы/bin/", 3),
              "/home/Jürgen/Программы/share/icons/hicolor/scalable/places/fennquill-status-03.svg");
}

// A name no part of which a theme knows, so that no theme's fallback stands in for it.
TEST(StatusPictureName, IsNamedByIndex) {
    // The index is zero-padded to two digits: 0 gives "00".
    EXPECT_EQ(StatusPictureName(0), "fennquill-status-00");
    EXPECT_EQ(StatusPictureName(54), "fennquill-status-54");
}

// One row of the table: a text, and whether IsStatusPicture must accept it.
struct PictureCase {
    const char* text;
    bool isStatusPicture;
};

class StatusPictureText : public testing::TestWithParam<PictureCase> {};

TEST_P(StatusPictureText, IsRecognisedByNameOrWhereverInstalled) {
    EXPECT_EQ(IsStatusPicture(GetParam().text), GetParam().isStatusPicture) << GetParam().text;
}

// IsStatusPicture accepts a bare name whose index is exactly two digits from 00 to 54. It also
// accepts an .svg of that name under share/icons/hicolor/scalable/places, after any prefix,
// including a relative one or one with "..". Names with the folder- prefix and files under apps
// instead of places are also accepted, but not both at once. It refuses other sizes than scalable,
// other extensions, a "share" that is only part of a component, index 55 and above, and indices
// that are not exactly two digits.
INSTANTIATE_TEST_SUITE_P(
    Table, StatusPictureText,
    testing::Values(PictureCase{"fennquill-status-00", true}, PictureCase{"fennquill-status-54", true},
                    PictureCase{"/opt/fq/bin/../share/icons/hicolor/scalable/places/fennquill-status-27.svg", true},
                    PictureCase{"/usr/share/icons/hicolor/scalable/places/fennquill-status-00.svg", true},
                    PictureCase{"share/icons/hicolor/scalable/places/fennquill-status-10.svg", true},
                    // as earlier versions named them
                    PictureCase{"folder-fennquill-status-00", true}, PictureCase{"folder-fennquill-status-54", true},
                    PictureCase{"/opt/fq/share/icons/hicolor/scalable/places/folder-fennquill-status-27.svg", true},
                    PictureCase{"/usr/share/icons/hicolor/scalable/apps/fennquill-status-00.svg", true},
                    PictureCase{"/home/me/.local/share/icons/hicolor/scalable/apps/fennquill-status-54.svg", true},
                    // the user's own pictures and icon names
                    PictureCase{"folder-red", false}, PictureCase{"", false}, PictureCase{"fennquill-status", false},
                    PictureCase{"folder-fennquill-status", false}, PictureCase{"fennquill", false},
                    PictureCase{"/home/me/Pictures/fennquill-status-27.svg", false},
                    PictureCase{"/usr/share/icons/hicolor/scalable/apps/fennquill.svg", false},
                    PictureCase{"/usr/share/icons/hicolor/48x48/places/fennquill-status-27.png", false},
                    PictureCase{"/x/myshare/icons/hicolor/scalable/places/fennquill-status-27.svg", false},
                    PictureCase{"/usr/share/icons/hicolor/scalable/apps/folder-fennquill-status-27.svg", false},
                    // no such status picture
                    PictureCase{"fennquill-status-55", false}, PictureCase{"fennquill-status-7", false},
                    PictureCase{"fennquill-status-007", false}, PictureCase{"folder-fennquill-status-55", false},
                    PictureCase{"/usr/share/icons/hicolor/scalable/places/fennquill-status-2x.svg", false},
                    PictureCase{"/usr/share/icons/hicolor/scalable/places/fennquill-status-27.svg.bak", false}));

// Ties the three functions together: every name and every file the marker can produce for indices
// 0 to 54 is recognised.
TEST(StatusPictureText, EveryPictureTheMarkerNamesIsRecognised) {
    for (int index = 0; index < 55; ++index) {
        EXPECT_TRUE(IsStatusPicture(StatusPictureFile("/p/bin/", index)));
        EXPECT_TRUE(IsStatusPicture(StatusPictureName(index)));
    }
}

}  // namespace
}  // namespace fennquill
