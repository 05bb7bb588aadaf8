// Dolphin's .directory of a marked folder, read back as KDE reads it; the
// user's own .directory, which marking keeps and clearing gives back; and
// what someone may put in its place. These run without a session bus, so
// they also show that marking skips the metadata store quietly there.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MarkerAttempts.h"
#include "PictureInstallation.h"
#include "PlantedFiles_posix.h"
#include "ProgramOutput_posix.h"
#include "StatusPictures.h"
#include "TaskLaunch.h"
#include "TempFolder.h"
#include "fileattributes.h"
#include "profile.h"

namespace fennquill {
namespace {

using namespace fennquill::test;
using namespace fq::test;

class DirectoryFile : public testing::Test {
protected:
    std::string File() const { return notes + "/.directory"; }
    std::string DolphinsIcon() const { return KdeConfigValue(File(), "Desktop Entry", "Icon"); }
    static std::string Picture(int index) { return StatusPictureFile(InstalledProgramFolder(), index); }

    TempFolder temp;
    std::string notes = temp.MakeFolder("Notes");
};

TEST_F(DirectoryFile, NamesTheStatusPictureUntilTheFolderIsCleared) {
    ASSERT_EQ(MarkingError(notes), "");
    EXPECT_EQ(DolphinsIcon(), Picture(27));
    ASSERT_EQ(MarkingError(notes, InstalledProgramFolder(), 5, 10), "");
    EXPECT_EQ(DolphinsIcon(), Picture(54));
    EXPECT_EQ(UnmarkingError(notes), "");
    EXPECT_FALSE(platform::PathExists(File()));
}

TEST_F(DirectoryFile, WithoutASessionBusTheMetadataStoreIsLeftAloneQuietly) {
    ASSERT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
    testing::internal::CaptureStderr();
    const std::string marking = MarkingError(notes);
    const std::string icon = DolphinsIcon();
    const std::string unmarking = UnmarkingError(notes);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(marking, "");
    EXPECT_EQ(icon, Picture(27));
    EXPECT_EQ(unmarking, "");
}

// A missing picture would be drawn as a blank file: what an earlier marking
// showed goes, and desktop.ini is written all the same.
TEST_F(DirectoryFile, AMissingPictureIsNotNamedAndTheEarlierPictureGoes) {
    ASSERT_EQ(MarkingError(notes), "");
    const std::string bare = temp.MakeFolder("bare/bin") + "/";
    EXPECT_EQ(MarkingError(notes, bare), "");
    EXPECT_EQ(platform::ReadProfileValue(IniOf(notes), ".ShellCLassInfo", "IconFile", ""), bare + "res.icl");
    EXPECT_EQ(MarkedTaskId(notes), kTask);
    EXPECT_FALSE(platform::PathExists(File()));
}

TEST_F(DirectoryFile, AnIconTheUserSetsAfterMarkingIsNotTakenAway) {
    ASSERT_EQ(MarkingError(notes), "");
    ASSERT_TRUE(platform::WriteProfileValue(File(), "Desktop Entry", "Icon", "folder-blue"));
    EXPECT_EQ(UnmarkingError(notes), "");
    EXPECT_EQ(DolphinsIcon(), "folder-blue");
}

struct UsersFile {
    const char* name;
    const char* contents;
};

void PrintTo(const UsersFile& file, std::ostream* out) { *out << file.name; }

class UsersDirectoryFile : public DirectoryFile, public testing::WithParamInterface<UsersFile> {};

TEST_P(UsersDirectoryFile, IsKeptWhileMarkedAndGivenBackWhenCleared) {
    const std::string before = GetParam().contents;
    temp.WriteFile("Notes/.directory", before);
    ASSERT_EQ(MarkingError(notes), "");
    EXPECT_EQ(DolphinsIcon(), Picture(27));
    const std::string marked = temp.ReadFile("Notes/.directory");
    for (std::size_t line = 0, end; line < before.size(); line = end + 1) {
        end = std::min(before.find('\n', line), before.size());
        const std::string text = before.substr(line, end - line);
        if (text.rfind("Icon=", 0) != 0) {
            EXPECT_NE(marked.find(text), std::string::npos) << text;
        }
    }
    EXPECT_EQ(UnmarkingError(notes), "");
    EXPECT_EQ(temp.ReadFile("Notes/.directory"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UsersDirectoryFile,
    testing::Values(UsersFile{"OtherGroupsOnly", "[Dolphin]\nViewMode=1\nVisibleRoles=Icons_text\n"},
                    UsersFile{"NameAndComment", "[Desktop Entry]\nName=Notes\n# kept by hand\n\n[Dolphin]\nViewMode=2\n"},
                    UsersFile{"OnlyACommentInTheGroup", "[Desktop Entry]\n# nothing but a note\n"},
                    UsersFile{"TheUsersOwnIcon", "[Desktop Entry]\nIcon=folder-red\n"},
                    UsersFile{"TheUsersOwnPictureAmongOthers", "[Dolphin]\nViewMode=1\n[Desktop Entry]\nIcon=/home/me/p.png\nName=N\n"},
                    UsersFile{"CrLfLines", "[Dolphin]\r\nViewMode=1\r\n"},
                    // KDE reads no group in the first line after a byte-order mark
                    UsersFile{"MarkAndNonAscii", "\xEF\xBB\xBF[Dolphin]\nViewMode=1\n[Desktop Entry]\nName=Prüfung 日本\n"}),
    [](const testing::TestParamInfo<UsersFile>& param) { return std::string(param.param.name); });

// What may be in .directory's place: text that is not UTF-8, a read-only
// file (with the picture of an earlier marking), a folder, links, a FIFO, a
// file over the size limit.
void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
void NotUtf8(const TempFolder&, const std::string& path) { Write(path, "[Desktop Entry]\nName=caf\xE9\n"); }
void Utf16(const TempFolder&, const std::string& path) { Write(path, std::string("\xFF\xFE[\0D\0]\0\n\0", 10)); }
void NulCharacters(const TempFolder&, const std::string& path) { Write(path, std::string("[Dolphin]\nA=\0\n", 14)); }
void ReadOnly(const TempFolder&, const std::string& path) {
    Write(path, "[Desktop Entry]\nIcon=" + StatusPictureFile(InstalledProgramFolder(), 3) + "\n");
    chmod(path.c_str(), 0444);
}
void Folder(const TempFolder&, const std::string& path) { std::filesystem::create_directory(path); }
void TooLarge(const TempFolder&, const std::string& path) {
    Write(path, "[Dolphin]\n" + std::string(platform::kProfileFileLimit, '#') + "\n");
}

struct InTheWay {
    const char* name;
    Plant plant;
    const char* cause;
};

void PrintTo(const InTheWay& planted, std::ostream* out) { *out << planted.name; }

class DirectoryFileInTheWay : public DirectoryFile, public testing::WithParamInterface<InTheWay> {};

TEST_P(DirectoryFileInTheWay, IsRefusedAndLeftAsItWasWhileDesktopIniIsWritten) {
    GetParam().plant(temp, File());
    const FileState planted = StateOf(File());
    const FileState users = StateOf(temp / "users-notes.txt");
    const std::string cause = GetParam().cause;
    const std::string message = "Unable to write to " + File() + (cause.empty() ? "" : ": " + cause);

    EXPECT_EQ(MarkingError(notes), message);
    EXPECT_EQ(MarkedTaskId(notes), kTask);
    EXPECT_EQ(StateOf(File()), planted);
    EXPECT_EQ(UnmarkingError(notes), message);
    EXPECT_FALSE(platform::PathExists(IniOf(notes))) << "desktop.ini goes all the same";
    EXPECT_EQ(StateOf(File()), planted);
    EXPECT_EQ(StateOf(temp / "users-notes.txt"), users);
}

constexpr char kNotText[] = "it is not UTF-8 text";
constexpr char kLink[] = "it is a symbolic link, which is not followed";

INSTANTIATE_TEST_SUITE_P(
    Cases, DirectoryFileInTheWay,
    testing::Values(InTheWay{"NotUtf8", NotUtf8, kNotText}, InTheWay{"Utf16", Utf16, kNotText},
                    InTheWay{"NulCharacters", NulCharacters, kNotText}, InTheWay{"ReadOnly", ReadOnly, ""},
                    InTheWay{"Folder", Folder, "it is a folder, not a regular file"},
                    InTheWay{"LinkToAUsersFile", LinkToUsersFile, kLink},
                    InTheWay{"DanglingLink", LinkToNowhere, kLink},
                    InTheWay{"Fifo", Fifo, "it is a FIFO, not a regular file"},
                    InTheWay{"TooLarge", TooLarge, "it is larger than 65536 bytes"}),
    [](const testing::TestParamInfo<InTheWay>& param) { return std::string(param.param.name); });

// What an inotify watch on the folder and on its parent sees, in order:
// "Notes changed" for the folder's own change, ".directory" for the file
// put in place or removed.
class Watch {
public:
    Watch(const std::string& parent, const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        parent_ = inotify_add_watch(fd_, parent.c_str(), IN_ATTRIB);
        inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_DELETE);
    }
    ~Watch() { close(fd_); }
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        alignas(inotify_event) char buffer[16 * 1024];
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                const std::string name = event->len > 0 ? event->name : "";
                if (event->wd == parent_) events.push_back(name + " changed");
                if (event->wd != parent_ && name == ".directory") events.push_back(name);
                at += sizeof(inotify_event) + event->len;
            }
        }
        return events;
    }

private:
    int fd_;
    int parent_;
};

// Each file manager draws a folder again when its watch on the parent sees
// the folder change; by then the picture has to be in place.
TEST_F(DirectoryFile, TheFolderChangesAfterItsPictureIsNamedAndAfterItIsRemoved) {
    for (const bool marking : {true, false}) {
        const Watch watch(temp.Path().string(), notes);
        ASSERT_EQ(marking ? MarkingError(notes) : UnmarkingError(notes), "");
        const std::vector<std::string> events = watch.Events();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), "Notes changed") << (marking ? "marking" : "clearing");
        EXPECT_NE(std::find(events.begin(), events.end(), ".directory"), events.end());
    }
}

}  // namespace
}  // namespace fennquill
