// Where the status pictures are found from the program's folder, and which
// paths name one of them.
#include <gtest/gtest.h>

#include <string>

#include "StatusPictures.h"

namespace fennquill {
namespace {

// StatusPictureFile goes one level up from the program's folder into
// share/icons/hicolor/scalable/apps and writes the index as two digits, so 7 becomes "07". The
// "./bin/" case shows that a "." segment is dropped, so the parent of bin is "build".
TEST(StatusPictureFile, LiesInTheIconThemeBesideTheProgramsFolder) {
    EXPECT_EQ(StatusPictureFile("/opt/fq/bin/", 0), "/opt/fq/share/icons/hicolor/scalable/apps/fennquill-status-00.svg");
    EXPECT_EQ(StatusPictureFile("/opt/fq/bin/", 7), "/opt/fq/share/icons/hicolor/scalable/apps/fennquill-status-07.svg");
    EXPECT_EQ(StatusPictureFile("/usr/local/bin/", 54), "/usr/local/share/icons/hicolor/scalable/apps/fennquill-status-54.svg");
    EXPECT_EQ(StatusPictureFile("/home/me/fq/build/./bin/", 27),
              "/home/me/fq/build/share/icons/hicolor/scalable/apps/fennquill-status-27.svg");
}

// One row of the table: a path, and whether IsStatusPictureFile must accept it.
struct PathCase {
    const char* path;
    bool isStatusPicture;
};

class StatusPicturePath : public testing::TestWithParam<PathCase> {};

// The path is streamed so that a failing row names itself.
TEST_P(StatusPicturePath, IsRecognisedWhereverInstalled) {
    EXPECT_EQ(IsStatusPictureFile(GetParam().path), GetParam().isStatusPicture) << GetParam().path;
}

// Accepted: the scalable apps folder of the hicolor theme under any share folder, even a relative
// one or one reached through "..", with a two-digit index from 00 to 54. Rejected: other folders,
// sizes or formats, a "myshare" folder that only ends in "share", and indexes that are out of
// range, not two digits, or followed by more text after ".svg".
INSTANTIATE_TEST_SUITE_P(
    Table, StatusPicturePath,
    testing::Values(PathCase{"/opt/fq/bin/../share/icons/hicolor/scalable/apps/fennquill-status-27.svg", true},
                    PathCase{"/usr/share/icons/hicolor/scalable/apps/fennquill-status-00.svg", true},
                    PathCase{"/home/me/.local/share/icons/hicolor/scalable/apps/fennquill-status-54.svg", true},
                    PathCase{"share/icons/hicolor/scalable/apps/fennquill-status-10.svg", true},
                    // the user's own pictures and icon names
                    PathCase{"folder-red", false}, PathCase{"", false},
                    PathCase{"/home/me/Pictures/fennquill-status-27.svg", false},
                    PathCase{"/usr/share/icons/hicolor/scalable/apps/fennquill.svg", false},
                    PathCase{"/usr/share/icons/hicolor/48x48/apps/fennquill-status-27.png", false},
                    PathCase{"/x/myshare/icons/hicolor/scalable/apps/fennquill-status-27.svg", false},
                    // no such status picture
                    PathCase{"/usr/share/icons/hicolor/scalable/apps/fennquill-status-55.svg", false},
                    PathCase{"/usr/share/icons/hicolor/scalable/apps/fennquill-status-7.svg", false},
                    PathCase{"/usr/share/icons/hicolor/scalable/apps/fennquill-status-007.svg", false},
                    PathCase{"/usr/share/icons/hicolor/scalable/apps/fennquill-status-2x.svg", false},
                    PathCase{"/usr/share/icons/hicolor/scalable/apps/fennquill-status-27.svg.bak", false}));

// Ties the two functions together: every index from 0 to 54 that StatusPictureFile builds must be
// recognised, and 55 is the first index the table above rejects.
TEST(StatusPicturePath, EveryPictureTheMarkerNamesIsRecognised) {
    for (int index = 0; index < 55; ++index) EXPECT_TRUE(IsStatusPictureFile(StatusPictureFile("/p/bin/", index)));
}

}  // namespace
}  // namespace fennquill
