// What a folder's marker says, read as the main window's folder list and
// "Task Properties" read it: only a status icon of the icon library counts.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "MarkerFile.h"
#include "TempFolder.h"

namespace fennquill {
namespace {

using fq::test::TempFolder;

// One table row: what names the case in failure output, desktopIni is the exact text written to
// the folder's desktop.ini, and the last two fields are the expected readings.
struct MarkerCase {
    const char* what;
    const char* desktopIni;  // nullptr: the folder holds none
    std::optional<int> iconIndex;
    std::string taskId;
};

class MarkerReading : public testing::TestWithParam<MarkerCase> {};

// Each row gets a fresh temporary folder "Notes", so no row sees another's marker; desktop.ini is
// written only when the row gives text.
TEST_P(MarkerReading, GivesTheStatusIconAndTheTask) {
    SCOPED_TRACE(GetParam().what);
    const TempFolder disk;
    const std::string folder = disk.MakeFolder("Notes");
    if (GetParam().desktopIni != nullptr) disk.WriteFile("Notes/desktop.ini", GetParam().desktopIni);
    EXPECT_EQ(MarkedIconIndex(folder), GetParam().iconIndex);
    EXPECT_EQ(MarkedTaskId(folder), GetParam().taskId);
}

// The two readings are independent: TaskId is read even when IconFile names another file, while
// IconIndex needs IconFile ending in res.icl and 0 <= index < 55, so 54 passes and 55 fails. A
// section name differing only in its ending yields neither value.
INSTANTIATE_TEST_SUITE_P(
    Table, MarkerReading,
    testing::Values(
        MarkerCase{"marked", "[.ShellCLassInfo]\r\nIconFile=/opt/fq/res.icl\r\nIconIndex=27\r\nTaskId=T1\r\n", 27, "T1"},
        MarkerCase{"the last status icon", "[.ShellCLassInfo]\r\nIconFile=res.icl\r\nIconIndex=54\r\n", 54, ""},
        MarkerCase{"no desktop.ini", nullptr, std::nullopt, ""},
        MarkerCase{"another icon file", "[.ShellCLassInfo]\r\nIconFile=C:\\icons.dll\r\nIconIndex=3\r\nTaskId=T1\r\n",
                   std::nullopt, "T1"},
        MarkerCase{"past the status icons", "[.ShellCLassInfo]\r\nIconFile=res.icl\r\nIconIndex=55\r\n", std::nullopt, ""},
        MarkerCase{"a negative index", "[.ShellCLassInfo]\r\nIconFile=res.icl\r\nIconIndex=-1\r\n", std::nullopt, ""},
        MarkerCase{"no number", "[.ShellCLassInfo]\r\nIconFile=res.icl\r\nIconIndex=seven\r\n", std::nullopt, ""},
        MarkerCase{"another section", "[.ShellClassInfo2]\r\nIconFile=res.icl\r\nIconIndex=3\r\nTaskId=T1\r\n",
                   std::nullopt, ""}));

// The path is never created, so both readers stop at the directory check and give their empty
// results.
TEST(MarkerReading, AFolderThatIsNotThereIsNotMarked) {
    const TempFolder disk;
    EXPECT_EQ(MarkedIconIndex(disk / "missing"), std::nullopt);
    EXPECT_EQ(MarkedTaskId(disk / "missing"), "");
}

}  // namespace
}  // namespace fennquill
