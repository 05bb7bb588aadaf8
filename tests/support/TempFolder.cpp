/*
 * Creates numbered folders under TestRoot for test cases and removes them, read-only entries
 * included, when the object goes. It also reads and writes files in them as UTF-8 paths, and waits
 * for and splits NUL-separated argument records.
 */
#include "TempFolder.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "TestEnvironment.h"
#include "utf8path.h"

namespace fq::test {

using platform::PathFromUtf8;
using platform::Utf8FromPath;

TempFolder::TempFolder() {
    // The counter numbers folders case-1, case-2 and so on across all TempFolders in this program.
    static int counter = 0;
    path_ = TestRoot() / ("case-" + std::to_string(++counter));
    // Whatever already sits at that name is cleared, so each folder starts empty.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

// RemoveTree reports nothing, so a folder that cannot be fully removed does not fail the test.
TempFolder::~TempFolder() { RemoveTree(path_); }

std::string TempFolder::operator/(const std::string& name) const {
    // make_preferred turns "/" into the system separator, so on Windows "a/b" becomes
    // "case-1\a\b".
    return Utf8FromPath((path_ / PathFromUtf8(name)).make_preferred());
}

std::string TempFolder::MakeFolder(const std::string& name) const {
    // An existing folder is accepted.
    std::filesystem::create_directories(PathFromUtf8(*this / name));
    return *this / name;
}

std::string TempFolder::WriteFile(const std::string& name, const std::string& contents) const {
    const std::string file = *this / name;
    // Binary mode keeps "\n" from becoming "\r\n" on Windows; the check after writing covers both
    // opening and writing.
    std::ofstream out(PathFromUtf8(file), std::ios::binary);
    out << contents;
    if (!out) throw std::runtime_error("cannot write " + file);
    return file;
}

std::string TempFolder::ReadFile(const std::string& name) const { return ReadBytes(*this / name); }

std::vector<std::string> TempFolder::EntryNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(Utf8FromPath(entry.path().filename()));
    // directory_iterator gives no set order, so the names are sorted by byte.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> RecordedArguments(const std::string& record, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!std::filesystem::exists(PathFromUtf8(record))) {
        // The deadline is checked before sleeping, so zero patience fails at once when the file is
        // missing.
        if (std::chrono::steady_clock::now() >= deadline)
            throw std::runtime_error("nothing was recorded in " + record + " within " +
                                     std::to_string(patience.count()) + " ms");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string bytes = ReadBytes(record);
    std::vector<std::string> arguments;
    // Each NUL ends an argument: "a\0\0b\0" gives "a", "" and "b", and bytes after the last NUL
    // are dropped.
    for (std::size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
        arguments.push_back(bytes.substr(start, end - start));
    return arguments;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    // A file that cannot be opened raises an error naming the path rather than reading as empty.
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

void RemoveTree(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
    if (!error) return;
    // Something read-only in the way (on Windows a read-only file cannot be
    // deleted): make everything writable and try again.
    using std::filesystem::perm_options;
    using std::filesystem::perms;
    // The root is made writable and listable first, so its entries can be reached.
    std::filesystem::permissions(path, perms::owner_all, perm_options::add, error);
    for (auto entry = std::filesystem::recursive_directory_iterator(path, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        // Errors on single entries are ignored, and the loop goes on with the rest.
        std::filesystem::permissions(entry->path(), perms::owner_all, perm_options::add, ignored);
    }
    // Whatever still fails here is left in place without a report.
    std::filesystem::remove_all(path, error);
}

}  // namespace fq::test
