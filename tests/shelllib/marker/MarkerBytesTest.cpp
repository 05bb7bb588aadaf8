// The bytes marking leaves in desktop.ini and .directory, for the files a
// user's folder may already hold there: none, an earlier marker, keys and
// sections of the user's own, UTF-16 and UTF-8 with a byte-order mark, odd
// formatting, and files marking refuses or cannot finish. The expected bytes
// are what the marker wrote when every key was still written on its own
// (three rewrites of desktop.ini per folder): marking a folder in one write
// must come to the same file.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "MarkerAttempts.h"
#include "PictureInstallation.h"
#include "StatusPictures.h"
#include "TempFolder.h"
#include "profile.h"

namespace fennquill {
namespace {

using namespace fennquill::test;
using fq::test::ReadBytes;
using fq::test::TempFolder;

// A file's bytes before marking (none: no file), and after.
struct MarkerCase {
    // Shown by SCOPED_TRACE, so a failing comparison names its case.
    const char* name;
    // With no value the folder gets no file before marking; an empty string writes an empty file,
    // which is how the "empty" case differs from "none".
    std::optional<std::string> before;
    // The exact bytes expected after marking; a .directory case may hold @PICTURE@, which is
    // swapped for the picture's path before comparing.
    std::string after;
};

std::string Utf16Le(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Ends in a separator because the icon file is this folder with res.icl appended, as the expected
// IconFile=/opt/fennquill/bin/res.icl shows.
const char kProgram[] = "/opt/fennquill/bin/";
// Priority 4 at 70 % is status icon 40.
constexpr int kPriority = 4;
constexpr int kProgress = 7;
// The three marker lines with CR LF ends, in the order marking appends them when the section holds
// none of them.
const char kMarkerKeys[] = "IconFile=/opt/fennquill/bin/res.icl\r\nIconIndex=40\r\nTaskId=0123456789ABCDEF0123456789ABCDEF\r\n";
const char16_t kMarkerKeys16[] =
    u"IconFile=/opt/fennquill/bin/res.icl\r\nIconIndex=40\r\nTaskId=0123456789ABCDEF0123456789ABCDEF\r\n";

// A marker section whose comment lines leave room for IconFile and IconIndex
// within the size limit, but not for TaskId.
std::string NearTheLimit() {
    std::string text = "[.ShellCLassInfo]\r\n";
    // 37 and 14 are the byte lengths of the IconFile and IconIndex lines in kMarkerKeys. After
    // both lines the file is 20 bytes short of the limit, fewer than the 41 bytes the TaskId line
    // needs.
    const std::size_t size = platform::kProfileFileLimit - 37 - 14 - 20;
    // Each filler line is 64 bytes: a semicolon, 61 dashes and CR LF.
    const std::string comment = ";" + std::string(61, '-') + "\r\n";
    while (text.size() + comment.size() <= size) text += comment;
    // The last line takes what remains; its semicolon and CR LF count as 3 bytes, so the text is
    // exactly size bytes long.
    return text + ";" + std::string(size - text.size() - 3, '-') + "\r\n";
}

// EachFileIsWrittenOnceAMarking takes entries 0, 3 and 5 by index, so reordering these cases
// changes what that test covers.
const std::vector<MarkerCase>& DesktopIniCases() {
    // These cases pin the rules. Keys already in the first matching section are rewritten in
    // place, keeping their spelling and the file's line ends. Missing keys follow that section's
    // last non-blank line in IconFile, IconIndex, TaskId order. With no such section, one is
    // appended at the end, after a line end is added to an unfinished last line. The line end used
    // is the first line's. Other sections, comments and later duplicates stay untouched.
    static const std::vector<MarkerCase> cases = {
        {"none", std::nullopt, std::string("[.ShellCLassInfo]\r\n") + kMarkerKeys},
        {"empty", "", std::string("[.ShellCLassInfo]\r\n") + kMarkerKeys},
        {"blank lines", "  \r\n\r\n\t\r\n", std::string("  \r\n\r\n\t\r\n[.ShellCLassInfo]\r\n") + kMarkerKeys},
        {"an earlier marker", "[.ShellCLassInfo]\r\nIconFile=/old/bin/res.icl\r\nIconIndex=3\r\nTaskId=ABCDEF\r\n",
         std::string("[.ShellCLassInfo]\r\n") + kMarkerKeys},
        {"an earlier marker, LF and other case", "[.shellclassinfo]\nTASKID=ABCDEF\niconindex=3\nIconFile=/old/bin/res.icl\n",
         "[.shellclassinfo]\nTASKID=0123456789ABCDEF0123456789ABCDEF\niconindex=40\nIconFile=/opt/fennquill/bin/res.icl\n"},
        {"the user's keys and sections",
         "[.ShellClassInfo]\r\nLocalizedResourceName=@%SystemRoot%\\system32\\shell32.dll,-21770\r\n"
         "InfoTip=Plans for the spring\r\nIconResource=C:\\Windows\\system32\\imageres.dll,-3\r\n"
         "[ViewState]\r\nMode=\r\nVid=\r\nFolderType=Documents\r\n",
         std::string("[.ShellClassInfo]\r\nLocalizedResourceName=@%SystemRoot%\\system32\\shell32.dll,-21770\r\n"
                     "InfoTip=Plans for the spring\r\nIconResource=C:\\Windows\\system32\\imageres.dll,-3\r\n") +
             kMarkerKeys + "[ViewState]\r\nMode=\r\nVid=\r\nFolderType=Documents\r\n"},
        {"another section only, no last line end", "[ViewState]\nFolderType=Pictures",
         "[ViewState]\nFolderType=Pictures\n[.ShellCLassInfo]\nIconFile=/opt/fennquill/bin/res.icl\nIconIndex=40\n"
         "TaskId=0123456789ABCDEF0123456789ABCDEF\n"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF[.ShellClassInfo]\r\nInfoTip=Notizen f\xC3\xBCr M\xC3\xA4rz\r\n",
         std::string("\xEF\xBB\xBF[.ShellClassInfo]\r\nInfoTip=Notizen f\xC3\xBCr M\xC3\xA4rz\r\n") + kMarkerKeys},
        {"UTF-16", Utf16Le(u"[.ShellClassInfo]\r\nInfoTip=\u00DCbersicht \u2713 \U0001F4C1\r\nIconIndex=2\r\n[ViewState]\r\nMode=4\r\n"),
         Utf16Le(u"[.ShellClassInfo]\r\nInfoTip=\u00DCbersicht \u2713 \U0001F4C1\r\nIconIndex=40\r\n"
                 u"IconFile=/opt/fennquill/bin/res.icl\r\nTaskId=0123456789ABCDEF0123456789ABCDEF\r\n[ViewState]\r\nMode=4\r\n")},
        {"UTF-16, a lone surrogate and an odd last byte", Utf16Le(u"[.ShellClassInfo]\r\nInfoTip=a\xD800z\r\nTaskId=OLD\r\n") + "A",
         Utf16Le(u"[.ShellClassInfo]\r\nInfoTip=a\xD800z\r\nTaskId=0123456789ABCDEF0123456789ABCDEF\r\n"
                 u"IconFile=/opt/fennquill/bin/res.icl\r\nIconIndex=40\r\n") + "A"},
        {"UTF-16 big-endian, read as bytes", std::string("\xFE\xFF\0[\0.\0S\0h\0e\0l\0l\0C\0l\0a\0s\0s\0I\0n\0f\0o\0]\0\r\0\n", 40),
         std::string("\xFE\xFF\0[\0.\0S\0h\0e\0l\0l\0C\0l\0a\0s\0s\0I\0n\0f\0o\0]\0\r\0\n", 40) +
             "[.ShellCLassInfo]\rIconFile=/opt/fennquill/bin/res.icl\rIconIndex=40\rTaskId=0123456789ABCDEF0123456789ABCDEF\r"},
        {"blanks around names and values, hidden and repeated keys",
         "  [ .ShellCLassInfo ]  ; a comment\r\n  iconfile =  old  \r\n\tICONINDEX\t=\t9\t\r\n; TaskId=commented\r\n"
         "TaskId\r\n=empty name\r\n TaskId = first \r\nTaskId=second\r\n",
         "  [ .ShellCLassInfo ]  ; a comment\r\niconfile=/opt/fennquill/bin/res.icl\r\nICONINDEX=40\r\n; TaskId=commented\r\n"
         "TaskId=0123456789ABCDEF0123456789ABCDEF\r\n=empty name\r\n TaskId = first \r\nTaskId=second\r\n"},
        {"the section twice", "[.ShellClassInfo]\nInfoTip=a\n[Other]\nk=v\n[.ShellClassInfo]\nTaskId=second\nIconIndex=1\n",
         "[.ShellClassInfo]\nInfoTip=a\nIconFile=/opt/fennquill/bin/res.icl\nIconIndex=40\nTaskId=0123456789ABCDEF0123456789ABCDEF\n"
         "[Other]\nk=v\n[.ShellClassInfo]\nTaskId=second\nIconIndex=1\n"},
        {"keys before any section, lines without =", "orphan=1\njust text\n[.ShellClassInfo]\nnot a key\n\n\n[Next]\nx=y\n",
         "orphan=1\njust text\n[.ShellClassInfo]\nnot a key\nIconFile=/opt/fennquill/bin/res.icl\nIconIndex=40\n"
         "TaskId=0123456789ABCDEF0123456789ABCDEF\n\n\n[Next]\nx=y\n"},
        {"bare CR line ends", "[.ShellClassInfo]\rInfoTip=x\r[Other]\rk=v\r",
         "[.ShellClassInfo]\rInfoTip=x\rIconFile=/opt/fennquill/bin/res.icl\rIconIndex=40\r"
         "TaskId=0123456789ABCDEF0123456789ABCDEF\r[Other]\rk=v\r"},
        {"mixed line ends, the section last without a line end", "[A]\r\na=1\nb=2\r[.ShellCLassInfo]",
         std::string("[A]\r\na=1\nb=2\r[.ShellCLassInfo]\r\n") + kMarkerKeys},
        {"NUL and bytes that are not UTF-8", std::string("[.ShellClassInfo]\nInfoTip=\xFF\x80\0x\xC3\n", 29),
         std::string("[.ShellClassInfo]\nInfoTip=\xFF\x80\0\nIconFile=/opt/fennquill/bin/res.icl\nIconIndex=40\n"
                     "TaskId=0123456789ABCDEF0123456789ABCDEF\n", 119)},
    };
    return cases;
}

// Marks each case's folder in turn, as a marking pass does; each error is
// kept with its folder.
class MarkedCases {
public:
    // Every folder and before file is made first and the folders are marked in a second loop.
    // Folder i is "case<i>" and holds the i-th case's file under the given name.
    MarkedCases(const std::vector<MarkerCase>& cases, const std::string& file, const std::string& program) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const std::string name = "case" + std::to_string(i);
            folders_.push_back(temp_.MakeFolder(name));
            if (cases[i].before) temp_.WriteFile(name + "/" + file, *cases[i].before);
        }
        for (const std::string& folder : folders_) errors_.push_back(MarkingError(folder, program, kPriority, kProgress));
    }
    // i must be less than the number of cases given to the constructor.
    const std::string& Folder(std::size_t i) const { return folders_[i]; }
    const std::string& Error(std::size_t i) const { return errors_[i]; }

private:
    TempFolder temp_;
    std::vector<std::string> folders_;
    std::vector<std::string> errors_;
};

// Bytes compared as escaped text, so that a difference shows where it is.
std::string Escaped(const std::string& bytes) {
    std::string text;
    for (unsigned char c : bytes) {
        // Printable ASCII other than the backslash passes through. Anything else, the backslash
        // included, becomes \xHH, so CR LF shows as \x0D\x0A and a literal backslash cannot be
        // taken for an escape.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            text += static_cast<char>(c);
        } else {
            // Room for the four characters of \xHH and the terminating NUL.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            text += escape;
        }
    }
    return text;
}

TEST(MarkerBytes, DesktopIniAsEveryKeyWrittenOnItsOwnLeftIt) {
    const std::vector<MarkerCase>& cases = DesktopIniCases();
    const MarkedCases marked(cases, "desktop.ini", kProgram);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(marked.Error(i), "");
        EXPECT_EQ(Escaped(ReadBytes(IniOf(marked.Folder(i)))), Escaped(cases[i].after));
    }
}

// The keys written before the one that would make the file too large stay,
// and the marking fails.
TEST(MarkerBytes, AKeyThatWouldPassTheSizeLimitEndsTheMarkingAfterTheKeysBeforeIt) {
    // The after bytes are the before bytes plus the IconFile and IconIndex lines, the two writes
    // that fit. The TaskId line, which would pass the limit, is not written.
    const std::vector<MarkerCase> cases = {
        {"room for two keys", NearTheLimit(), NearTheLimit() + "IconFile=/opt/fennquill/bin/res.icl\r\nIconIndex=40\r\n"}};
    const MarkedCases marked(cases, "desktop.ini", kProgram);
    EXPECT_EQ(marked.Error(0), "Unable to write to " + IniOf(marked.Folder(0)) + ": it would grow larger than 65536 bytes");
    EXPECT_EQ(Escaped(ReadBytes(IniOf(marked.Folder(0)))), Escaped(cases[0].after));
}

// @PICTURE@ stands for the status picture's path.
const std::vector<MarkerCase>& DirectoryFileCases() {
    // In every case Icon ends up naming the picture. The user's earlier Icon value moves to
    // X-Fennquill-UserIcon, trimmed of blanks. An earlier status picture is replaced while the
    // saved user icon stays. A missing Desktop Entry group is appended at the end, after a line
    // end is added to an unfinished last line. An unfinished last line in another group is left as
    // it is.
    static const std::vector<MarkerCase> cases = {
        {"none", std::nullopt, "[Desktop Entry]\nIcon=@PICTURE@\n"},
        {"the user's icon", "[Desktop Entry]\nIcon=folder-blue\n",
         "[Desktop Entry]\nIcon=@PICTURE@\nX-Fennquill-UserIcon=folder-blue\n"},
        {"an earlier status picture",
         "[Desktop Entry]\nIcon=/old/share/icons/hicolor/scalable/apps/fennquill-status-03.svg\nX-Fennquill-UserIcon=folder-red\n",
         "[Desktop Entry]\nIcon=@PICTURE@\nX-Fennquill-UserIcon=folder-red\n"},
        {"other groups and keys, CR LF",
         "[Dolphin]\r\nTimestamp=2024,1,2,3,4,5\r\nViewMode=1\r\n\r\n[Desktop Entry]\r\nComment=notes\r\n"
         "Icon = folder-green \r\n[Settings]\r\nHiddenFilesShown=true",
         "[Dolphin]\r\nTimestamp=2024,1,2,3,4,5\r\nViewMode=1\r\n\r\n[Desktop Entry]\r\nComment=notes\r\n"
         "Icon=@PICTURE@\r\nX-Fennquill-UserIcon=folder-green\r\n[Settings]\r\nHiddenFilesShown=true"},
        {"no Desktop Entry group", "[Dolphin]\nPreviewsShown=false\n",
         "[Dolphin]\nPreviewsShown=false\n[Desktop Entry]\nIcon=@PICTURE@\n"},
        {"empty", "", "[Desktop Entry]\nIcon=@PICTURE@\n"},
        {"one line without its end", "[Dolphin]", "[Dolphin]\n[Desktop Entry]\nIcon=@PICTURE@\n"},
    };
    return cases;
}

// Replaces only the first @PICTURE@ and returns text without one unchanged; each case holds it at
// most once.
std::string WithPicture(std::string text, const std::string& picture) {
    const std::string placeholder = "@PICTURE@";
    const std::size_t at = text.find(placeholder);
    return at == std::string::npos ? text : text.replace(at, placeholder.size(), picture);
}

TEST(MarkerBytes, DirectoryFileAsEveryKeyWrittenOnItsOwnLeftIt) {
    const std::vector<MarkerCase>& cases = DirectoryFileCases();
    // Marked with the installed program folder, because Icon has to name a status picture file
    // inside it.
    const MarkedCases marked(cases, ".directory", InstalledProgramFolder());
    // Icon 40 matches kPriority and kProgress, the pair every case is marked with.
    const std::string picture = StatusPictureFile(InstalledProgramFolder(), 40);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(marked.Error(i), "");
        EXPECT_EQ(Escaped(ReadBytes(marked.Folder(i) + "/.directory")), Escaped(WithPicture(cases[i].after, picture)));
    }
}

// How often each file of a folder was written, as an inotify watch on the
// folder sees it: every write makes a temporary file beside its target
// (".<name>.XXXXXX"), which is then renamed over it. The temporaries are
// counted, as their names differ where the kernel may merge the renames.
class Writes {
public:
    // Only creations inside the folder are watched, so each temporary file a write makes is one
    // event. Renames into the folder are not reported.
    explicit Writes(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(fd_, folder.c_str(), IN_CREATE);
    }
    ~Writes() { close(fd_); }
    Writes(const Writes&) = delete;
    Writes& operator=(const Writes&) = delete;

    // Drains every queued event. The descriptor is non-blocking, so read returns -1 once the queue
    // is empty and the loop ends instead of waiting.
    std::map<std::string, int> Counted() const {
        std::map<std::string, int> counts;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;)
            for (const char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                const std::string temporary = event->name;
                // Strips the leading dot and the 7-character ".XXXXXX" suffix. A 19-byte
                // ".desktop.ini.XXXXXX" gives substr(1, 11), "desktop.ini", and "..hidden.XXXXXX"
                // gives ".hidden".
                ++counts[temporary.substr(1, temporary.size() - 8)];
                // Each record is a fixed header followed by len bytes of NUL-padded name.
                at += sizeof(inotify_event) + event->len;
            }
        return counts;
    }

private:
    int fd_;
};

// Marking writes each of the folder's files once, whether it makes the file,
// changes an earlier marking's, or keeps the user's icon aside.
TEST(MarkerBytes, EachFileIsWrittenOnceAMarking) {
    // No file, an earlier marker and the user's keys for desktop.ini are paired by index with no
    // file, the user's icon and an earlier status picture for .directory.
    const std::vector<MarkerCase> desktopInis = {DesktopIniCases()[0], DesktopIniCases()[3], DesktopIniCases()[5]};
    const std::vector<MarkerCase> directoryFiles = {DirectoryFileCases()[0], DirectoryFileCases()[1], DirectoryFileCases()[2]};
    TempFolder temp;
    for (std::size_t i = 0; i < desktopInis.size(); ++i) {
        SCOPED_TRACE(std::string(desktopInis[i].name) + ", .directory " + directoryFiles[i].name);
        const std::string name = "folder" + std::to_string(i);
        const std::string folder = temp.MakeFolder(name);
        if (desktopInis[i].before) temp.WriteFile(name + "/desktop.ini", *desktopInis[i].before);
        if (directoryFiles[i].before) temp.WriteFile(name + "/.directory", *directoryFiles[i].before);
        // The watch starts after the before files are written, so only the marking's writes are
        // counted.
        const Writes writes(folder);
        ASSERT_EQ(MarkingError(folder, InstalledProgramFolder(), kPriority, kProgress), "");
        // .hidden is counted once too, although none of these layouts writes one beforehand.
        EXPECT_EQ(writes.Counted(), (std::map<std::string, int>{{".directory", 1}, {".hidden", 1}, {"desktop.ini", 1}}));
    }
}

}  // namespace
}  // namespace fennquill
