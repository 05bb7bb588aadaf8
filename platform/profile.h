#pragma once
// Ini files with the semantics of the Windows private profile functions
// (inilines.h has how a line reads): section and key names match without
// regard to case and to the blanks around the names passed in, the first
// match wins, and a write creates the file, the section or the key as needed
// and keeps every other line as it was. Texts are UTF-8 (on Windows they go
// to the wide API). A UTF-8 byte-order mark at the start of a file is kept.
// A line added ends as the file's lines do, and with CR LF in a file that has
// no line end yet (profile_posix.h has the calls for files whose programs
// write LF).
//
// Where this differs from the Windows functions, on purpose:
// - Every call drops the blanks around the names passed in. The Windows
//   functions do so when they read or write a value, but take the names as
//   given when they remove a key or a section or list a section's keys.
// - A key whose name is empty ("=value") is not listed, and the keys after
//   it are. The Windows functions' list of key names ends at such a key, and
//   is empty when it is the section's first: the section would look empty to
//   a caller, who might then remove it with the user's keys.
// On Windows these calls are made so that they behave as described here.
//
// Profile files lie in the user's folders (a marked folder's desktop.ini),
// where anyone who can write may have put something else in their place.
// Only a regular file of at most kProfileFileLimit bytes is read or changed,
// never through a symbolic link (on Windows also a junction or mount point);
// a FIFO or a device there is refused without waiting on it. A refused file
// reads as missing and is left as it is.
//
// A change replaces the file whole (readers see the old file or the new),
// but, on Linux, is not waited on to reach the disk: these files can be made
// again from the plan, and a folder's marker costs no disk flush.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A desktop.ini holds a few short keys, in practice far under 1 KiB; 64 KiB
// leaves room for long tips and many localized names, and bounds what a file
// planted there costs: it is read whole.
inline constexpr std::size_t kProfileFileLimit = 64 * 1024;

// What a change to a profile file came to: true when it was made, or when
// there was nothing to change. A failure tells its cause when one is known
// (a link in the file's place, a file too large, a system error); a
// read-only file is refused without one, as the profile functions refuse it.
class ProfileResult {
public:
    explicit ProfileResult(bool done, std::string cause = {}) : done_(done), cause_(std::move(cause)) {}
    explicit operator bool() const { return done_; }
    const std::string& Cause() const { return cause_; }

private:
    bool done_;
    std::string cause_;
};

// The value of key in section, or defaultValue when the file, section or key
// is missing. Blanks around the value are dropped.
std::string ReadProfileValue(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& defaultValue);

// Writes key=value into section. False when the file cannot be written (a
// read-only file included) or is refused; the file is then as it was.
ProfileResult WriteProfileValue(const std::string& file, const std::string& section, const std::string& key,
                                const std::string& value);

// Keys and their values, in the order they are written.
using ProfileEntries = std::vector<std::pair<std::string, std::string>>;

// Writes each key=value into section in order, as one WriteProfileValue
// call each would, and comes to the same file. On Windows it is those calls;
// elsewhere the file is replaced once, with every entry. An entry that cannot
// be written (the file would grow past the limit) ends the writing, and the
// entries before it stay written.
ProfileResult WriteProfileValues(const std::string& file, const std::string& section, const ProfileEntries& entries);

// Removes the key's line; true also when there was nothing to remove.
ProfileResult DeleteProfileKey(const std::string& file, const std::string& section, const std::string& key);

// Removes the section with all its lines; true also when there was none.
ProfileResult DeleteProfileSection(const std::string& file, const std::string& section);

// True when the file has the section.
bool ProfileHasSection(const std::string& file, const std::string& section);

// The names of the sections, in file order.
std::vector<std::string> ProfileSectionNames(const std::string& file);

// The names of the keys of a section, in file order: lines with "=" that
// are no comment (a line without "=" is no key).
std::vector<std::string> ProfileKeyNames(const std::string& file, const std::string& section);

// True when the file holds nothing but blanks (and perhaps a byte-order mark):
// no section, no key, no comment. A missing file is blank; a refused one is
// not.
bool ProfileIsBlank(const std::string& file);

}  // namespace platform
