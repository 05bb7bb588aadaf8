#include "HiddenFile_posix.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "FolderMarking.h"
#include "MarkerFile.h"
#include "UsersTextFile_posix.h"
#include "fileattributes.h"
#include "fileio.h"
#include "profile.h"

namespace fennquill {
namespace {

// The file managers read .hidden through GIO, which ends a line at LF alone
// and takes a CR before it for part of the name: "desktop.ini\r" would hide
// nothing. The line is therefore ended with LF in a file of CR LF lines too.
const std::string kMarkerLine = std::string(kMarkerFileName) + "\n";

// Calls visit(name, line) for each line of the text: the name it lists (the
// line without its LF) and the whole line.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::size_t next = std::min(end + 1, text.size());
        visit(text.substr(at, end - at), text.substr(at, next - at));
        at = next;
    }
}

bool ListsMarkerFile(std::string_view text) {
    bool listed = false;
    ForEachLine(text, [&](std::string_view name, std::string_view) { listed = listed || name == kMarkerFileName; });
    return listed;
}

std::string WithoutMarkerFile(std::string_view text) {
    std::string kept;
    ForEachLine(text, [&](std::string_view name, std::string_view line) {
        if (name != kMarkerFileName) kept += line;
    });
    return kept;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\v\f\r\n") == std::string_view::npos; }

// A read-only file is refused without a cause, as the profile functions
// refuse one.
void RequireWritable(const std::string& file) {
    if (platform::IsReadOnly(file)) FailToChange(file, "");
}

// Writes text in one step, replacing whatever is at the name rather than
// writing through it; never larger than the file may be read back.
void Replace(const std::string& file, const std::string& text) {
    if (text.size() > platform::kProfileFileLimit)
        FailToChange(file, "it would grow larger than " + std::to_string(platform::kProfileFileLimit) + " bytes");
    try {
        platform::AtomicFileWriter writer(file, platform::Links::NotFollowed, platform::Durability::NotFlushed);
        writer.Write(text.data(), text.size());
        writer.Commit();
    } catch (const platform::FileError& error) {
        FailToChange(file, error.Cause());
    }
}

void Remove(const std::string& file) {
    if (!platform::DeleteFileAt(file)) FailToChange(file, "it cannot be removed");
}

}  // namespace

std::string HiddenFileOf(const std::string& folder) { return folder + "/.hidden"; }

// The line goes first: taking it out again gives the user's bytes back
// exactly, a last line without its line end included.
void HideMarkerFile(const std::string& folder) {
    const std::string file = HiddenFileOf(folder);
    const std::optional<std::string> list = ReadUsersTextFile(file);
    RequireWritable(file);
    if (list && ListsMarkerFile(*list)) return;
    Replace(file, kMarkerLine + list.value_or(""));
}

void UnhideMarkerFile(const std::string& folder) {
    const std::string file = HiddenFileOf(folder);
    const std::optional<std::string> list = ReadUsersTextFile(file);
    if (!list || !ListsMarkerFile(*list)) return;
    RequireWritable(file);
    const std::string rest = WithoutMarkerFile(*list);
    if (IsBlank(rest)) {
        Remove(file);
    } else {
        Replace(file, rest);
    }
}

}  // namespace fennquill
