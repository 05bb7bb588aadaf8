#pragma once
// The folder marker: desktop.ini written and removed, and with it what the
// file managers of the desktop read (DesktopForms.h).
#include <stdexcept>
#include <string>
#include <vector>

#include "MarkerFile.h"
#include "profile.h"

namespace fennquill {

// What of a marker could not be written, one cause for each file; the causes
// of one call travel together and cross the library's boundary as the lines
// of one message.
class MarkerError : public std::runtime_error {
public:
    explicit MarkerError(const std::string& cause) : MarkerError(std::vector<std::string>{cause}) {}
    explicit MarkerError(std::vector<std::string> causes);
    const std::vector<std::string>& Causes() const { return causes_; }

private:
    std::vector<std::string> causes_;
};

// Writes IconFile, IconIndex and TaskId in that order (on Linux in one
// replacement of desktop.ini), then makes desktop.ini and the folder exactly
// SYSTEM, then shows the status picture of the same index to the desktop's
// file managers (DesktopForms.h). Raises
// MarkerError "Unable to write to <desktop.ini>" when a key cannot be
// written, followed by ": " and the cause when one is known: a symbolic link
// in desktop.ini's place, a FIFO or device, a file over the profile size
// limit. Such a desktop.ini is left as it is, and so is what a link names;
// nothing is shown to the desktop then.
void MarkFolder(const std::string& folder, const std::string& taskId, const std::string& programDirectory,
                int priority, int progress);

// MarkFolder for each folder, in order, with the desktop's forms of all of
// them shown in one StatusPicturePass. The causes of each folder, in the
// order given, instead of raising them: a folder that fails does not stop
// the others. What fails the whole pass (a lack of memory) still raises.
std::vector<std::vector<std::string>> MarkFolders(const std::vector<std::string>& folders, const std::string& taskId,
                                                  const std::string& programDirectory, int priority, int progress);

// Removes the three keys (and the section when they were all it held). The
// file goes, and the folder's attributes become NORMAL, only when nothing
// else is left in it: sections and keys of the user's own, such as a
// localized name, keep working. Then what marking showed to the desktop is
// removed. A desktop.ini that cannot be changed (a link, a FIFO, read-only)
// stays as it is, with the folder's attributes and what the desktop shows,
// and raises MarkerError as MarkFolder does.
void UnmarkFolder(const std::string& folder);

// A change to a file the marker keeps in a folder (desktop.ini, .directory)
// that failed: raises MarkerError "Unable to write to <file>", followed by
// ": " and the cause when one is known.
void RequireChanged(const platform::ProfileResult& result, const std::string& file);
[[noreturn]] void FailToChange(const std::string& file, const std::string& cause);

}  // namespace fennquill
