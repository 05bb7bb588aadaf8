/*
 * Lays each case out twice, marks the one copy one folder at a time through MarkingError and the
 * other in one MarkingPass, and collects each way's folders and messages in case order. Pass
 * messages are rewritten to name the one-by-one folders, so both lists compare directly. StateAt
 * snapshots what is at a path without following links, recursively for folders, for comparison
 * with == and printing with <<.
 */
#include "MarkedBothWays.h"

#include <filesystem>

#include "Fennquill.h"
#include "MarkerAttempts.h"
#include "utf8path.h"
#include "fileattributes.h"
#include "folders.h"

namespace fennquill::test {
namespace {

namespace fs = std::filesystem;

// Every occurrence is replaced; the search resumes past the inserted text, so a replacement that
// contains from is not matched again. For example, "T/one-pass/a" with from "T/one-pass" becomes
// "T/one-by-one/a".
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A file's or folder's attributes; nothing else is asked, so that nothing
// else is opened.
unsigned AttributesOf(const std::string& path, const fs::file_status& status) {
    // Links, FIFOs, other kinds and missing paths get 0 without GetFileAttributesOf being called
    // on them.
    return fs::is_regular_file(status) || fs::is_directory(status) ? platform::GetFileAttributesOf(path) : 0;
}

}  // namespace

void PrintTo(const FolderCase& folderCase, std::ostream* out) { *out << folderCase.name; }

MarkedBothWays MarkBothWays(const fq::test::TempFolder& temp, const std::vector<FolderCase>& cases,
                            const std::string& programDirectory) {
    MarkedBothWays marked;
    temp.MakeFolder("one-by-one");
    temp.MakeFolder("one-pass");
    // Both copies of every case are laid out before any marking starts.
    for (const FolderCase& folderCase : cases) {
        for (const char* way : {"one-by-one", "one-pass"})
            folderCase.layOut(temp, std::string(way) + platform::kPathSeparator + folderCase.name);
        marked.oneByOne.push_back(temp / (std::string("one-by-one") + platform::kPathSeparator + folderCase.name));
        marked.onePass.push_back(temp / (std::string("one-pass") + platform::kPathSeparator + folderCase.name));
    }
    for (const std::string& folder : marked.oneByOne)
        marked.oneByOneMessages.push_back(MarkingError(folder, programDirectory));
    const PassOutcome pass = MarkingPass(marked.onePass, programDirectory);
    for (const std::string& message : pass.messages)
        marked.onePassMessages.push_back(Replaced(message, temp / "one-pass", temp / "one-by-one"));
    return marked;
}

PathState StateAt(const std::string& path) {
    const fs::path at = platform::PathFromUtf8(path);
    std::error_code error;
    // With an error_code nothing throws: a path whose status cannot be read falls through to
    // "missing".
    const fs::file_status status = fs::symlink_status(at, error);
    PathState state;
    if (fs::is_symlink(status)) {
        state.kind = "link";
        state.contents = platform::Utf8FromPath(fs::read_symlink(at, error));
    } else if (fs::is_regular_file(status)) {
        state.kind = "file";
        state.contents = fq::test::ReadBytes(path);
    } else if (fs::is_directory(status)) {
        state.kind = "folder";
        // An unreadable folder gives no entries; the map keeps entries by name, so the directory's
        // order does not matter.
        for (const fs::directory_entry& entry : fs::directory_iterator(at, error))
            state.entries[platform::Utf8FromPath(entry.path().filename())] =
                StateAt(platform::Utf8FromPath(entry.path()));
    } else {
        state.kind = fs::exists(status) ? "other" : "missing";
    }
    state.attributes = AttributesOf(path, status);
    return state;
}

std::ostream& operator<<(std::ostream& out, const PathState& state) {
    out << state.kind << " attributes " << state.attributes;
    if (state.kind == "file") out << " \"" << state.contents << "\"";
    if (state.kind == "link") out << " to " << state.contents;
    // Entries print recursively after "; ", so nested folders show inline in one line.
    for (const auto& [name, entry] : state.entries) out << "; " << name << ": " << entry;
    return out;
}

}  // namespace fennquill::test
