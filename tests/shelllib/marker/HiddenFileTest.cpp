// The .hidden that keeps desktop.ini out of the file managers' sight while a
// folder is marked: the line marking adds and unmarking takes out again, as
// GIO reads it (for GNOME Files, Nemo and Thunar); the user's own lines,
// which stay byte for byte; and what someone may put in its place.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "MarkerAttempts.h"
#include "MarkerFile.h"
#include "PictureInstallation.h"
#include "PlantedFiles_posix.h"
#include "StatusPictures.h"
#include "TempFolder.h"
#include "fileattributes.h"
#include "profile.h"

namespace fennquill {
namespace {

using namespace fennquill::test;
using namespace fq::test;

// Whether GIO leaves the file out of a folder's listing, as GNOME Files,
// Nemo and Thunar do with what it calls hidden. GIO's local file system
// reads .hidden itself and needs no session. It keeps what it read of a
// folder for a while: each folder is asked once.
bool GioHides(const std::string& path) {
    GFile* file = g_vfs_get_file_for_path(g_vfs_get_local(), path.c_str());
    GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_IS_HIDDEN, G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS,
                                        nullptr, nullptr);
    const bool hidden = info != nullptr && g_file_info_get_attribute_boolean(info, G_FILE_ATTRIBUTE_STANDARD_IS_HIDDEN);
    if (info != nullptr) g_object_unref(info);
    g_object_unref(file);
    return hidden;
}

class HiddenFile : public testing::Test {
protected:
    std::string File() const { return notes + "/.hidden"; }
    std::string DolphinsIcon() const {
        return platform::ReadProfileValue(notes + "/.directory", "Desktop Entry", "Icon", "<none>");
    }

    TempFolder temp;
    std::string notes = temp.MakeFolder("Notes");
};

TEST_F(HiddenFile, ListsDesktopIniWhileTheFolderIsMarked) {
    ASSERT_EQ(MarkingError(notes), "");
    EXPECT_EQ(StateOf(File()).contents, "desktop.ini\n");
    EXPECT_TRUE(GioHides(IniOf(notes)));
    ASSERT_EQ(UnmarkingError(notes), "");
    EXPECT_TRUE(std::filesystem::is_empty(notes)) << "nothing of the marking is left";
}

// A picture missing from the installation is not shown; desktop.ini is
// hidden all the same.
TEST_F(HiddenFile, ListsDesktopIniAlsoWithoutAPicture) {
    const std::string bare = temp.MakeFolder("bare/bin") + "/";
    ASSERT_EQ(MarkingError(notes, bare), "");
    EXPECT_EQ(StateOf(File()).contents, "desktop.ini\n");
}

struct UsersList {
    const char* name;
    const char* before;
    const char* marked;
    std::optional<std::string> unmarked;  // nothing: the file goes
    const char* usersName;  // a name the user hides, or ""
};

void PrintTo(const UsersList& list, std::ostream* out) { *out << list.name; }

class UsersHiddenFile : public HiddenFile, public testing::WithParamInterface<UsersList> {};

TEST_P(UsersHiddenFile, KeepsTheUsersLinesThroughMarkingAndUnmarking) {
    temp.WriteFile("Notes/.hidden", GetParam().before);
    const std::string usersName = GetParam().usersName;
    if (!usersName.empty()) temp.WriteFile("Notes/" + usersName, "");
    ASSERT_EQ(MarkingError(notes), "");
    EXPECT_EQ(StateOf(File()).contents, GetParam().marked);
    EXPECT_TRUE(GioHides(IniOf(notes)));
    if (!usersName.empty()) {
        EXPECT_TRUE(GioHides(notes + "/" + usersName));
    }

    ASSERT_EQ(MarkingError(notes, InstalledProgramFolder(), 5, 10), "");
    EXPECT_EQ(StateOf(File()).contents, GetParam().marked) << "marking again adds nothing";

    ASSERT_EQ(UnmarkingError(notes), "");
    const FileState unmarked = StateOf(File());
    if (GetParam().unmarked) {
        EXPECT_EQ(unmarked.kind, "file");
        EXPECT_EQ(unmarked.contents, *GetParam().unmarked);
    } else {
        EXPECT_EQ(unmarked.kind, "missing");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, UsersHiddenFile,
    testing::Values(
        UsersList{"LfLines", "notes.txt\n.cache\n", "desktop.ini\nnotes.txt\n.cache\n", "notes.txt\n.cache\n", "notes.txt"},
        // GIO ends a line at LF alone: ours ends so, the user's keep CR LF.
        UsersList{"CrLfLines", "draft.txt\r\nold\r\n", "desktop.ini\ndraft.txt\r\nold\r\n", "draft.txt\r\nold\r\n", ""},
        UsersList{"NoLastLineEnd", "notes.txt", "desktop.ini\nnotes.txt", "notes.txt", "notes.txt"},
        UsersList{"NonAsciiNames", "Prüfung 日本.txt\n", "desktop.ini\nPrüfung 日本.txt\n", "Prüfung 日本.txt\n", ""},
        // The user's line cannot be told from ours: unmarking takes it out.
        UsersList{"DesktopIniListedBefore", "notes.txt\ndesktop.ini\n", "notes.txt\ndesktop.ini\n", "notes.txt\n",
                  "notes.txt"},
        // GIO reads "desktop.ini\r": a name of the user's, not desktop.ini.
        UsersList{"DesktopIniWithCrLf", "desktop.ini\r\n", "desktop.ini\ndesktop.ini\r\n", "desktop.ini\r\n", ""},
        UsersList{"BlankLinesOnly", "\n \t\n\r\n", "desktop.ini\n\n \t\n\r\n", std::nullopt, ""},
        UsersList{"Empty", "", "desktop.ini\n", std::nullopt, ""}),
    [](const testing::TestParamInfo<UsersList>& param) { return std::string(param.param.name); });

TEST_F(HiddenFile, ThatWouldGrowPastTheLimitIsLeftAsItWasWhileDesktopIniIsWritten) {
    temp.WriteFile("Notes/.hidden", std::string(platform::kProfileFileLimit - 4, '#') + "\n");
    const FileState before = StateOf(File());
    EXPECT_EQ(MarkingError(notes), "Unable to write to " + File() + ": it would grow larger than 65536 bytes");
    EXPECT_EQ(StateOf(File()), before);
    EXPECT_EQ(MarkedTaskId(notes), kTask);
    EXPECT_EQ(UnmarkingError(notes), "") << "nothing of ours to take out";
    EXPECT_EQ(StateOf(File()), before);
}

// What may be in .hidden's place: the table of .directory's.
void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
void NotUtf8(const TempFolder&, const std::string& path) { Write(path, "caf\xE9.txt\n"); }
void Utf16(const TempFolder&, const std::string& path) { Write(path, std::string("\xFF\xFEn\0o\0t\0e\0s\0\n\0", 14)); }
void NulCharacters(const TempFolder&, const std::string& path) { Write(path, std::string("notes\0.txt\n", 11)); }
// As an earlier marking left it, then made read-only.
void ReadOnly(const TempFolder&, const std::string& path) {
    Write(path, "desktop.ini\nnotes.txt\n");
    chmod(path.c_str(), 0444);
}
void Folder(const TempFolder&, const std::string& path) { std::filesystem::create_directory(path); }
void TooLarge(const TempFolder&, const std::string& path) {
    Write(path, std::string(platform::kProfileFileLimit, '#') + "\n");
}

struct InTheWay {
    const char* name;
    Plant plant;
    const char* cause;
};

void PrintTo(const InTheWay& planted, std::ostream* out) { *out << planted.name; }

class HiddenFileInTheWay : public HiddenFile, public testing::WithParamInterface<InTheWay> {};

TEST_P(HiddenFileInTheWay, IsRefusedAndLeftAsItWasWhileTheOtherFilesAreWritten) {
    GetParam().plant(temp, File());
    const FileState planted = StateOf(File());
    const FileState users = StateOf(temp / "users-notes.txt");
    const FileState fifo = StateOf(temp / "fifo");
    const std::string cause = GetParam().cause;
    const std::string message = "Unable to write to " + File() + (cause.empty() ? "" : ": " + cause);

    EXPECT_EQ(MarkingError(notes), message);
    EXPECT_EQ(MarkedTaskId(notes), kTask);
    EXPECT_EQ(DolphinsIcon(), StatusPictureFile(InstalledProgramFolder(), 27));
    EXPECT_EQ(StateOf(File()), planted);
    EXPECT_EQ(UnmarkingError(notes), message);
    EXPECT_FALSE(platform::PathExists(IniOf(notes))) << "desktop.ini goes all the same";
    EXPECT_EQ(DolphinsIcon(), "<none>");
    EXPECT_EQ(StateOf(File()), planted);
    EXPECT_EQ(StateOf(temp / "users-notes.txt"), users);
    EXPECT_EQ(StateOf(temp / "fifo"), fifo);
}

constexpr char kNotText[] = "it is not UTF-8 text";
constexpr char kLink[] = "it is a symbolic link, which is not followed";

INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenFileInTheWay,
    testing::Values(InTheWay{"NotUtf8", NotUtf8, kNotText}, InTheWay{"Utf16", Utf16, kNotText},
                    InTheWay{"NulCharacters", NulCharacters, kNotText}, InTheWay{"ReadOnly", ReadOnly, ""},
                    InTheWay{"Folder", Folder, "it is a folder, not a regular file"},
                    InTheWay{"LinkToAUsersFile", LinkToUsersFile, kLink},
                    InTheWay{"DanglingLink", LinkToNowhere, kLink}, InTheWay{"LinkToDevZero", LinkToDevZero, kLink},
                    InTheWay{"Fifo", Fifo, "it is a FIFO, not a regular file"},
                    InTheWay{"LinkToAFifo", LinkToFifo, kLink},
                    InTheWay{"TooLarge", TooLarge, "it is larger than 65536 bytes"}),
    [](const testing::TestParamInfo<InTheWay>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace fennquill
