#pragma once
// The model's road to the folder markers on disk. Every operation of the
// model that marks or unmarks folders is handed the marker to use: the
// program's is the shell library's (ShellLibraryMarker.h), a test's records
// the calls.
#include <string>
#include <vector>

namespace fq {

class TSFTask;
class TSFFolder;

class FolderMarker {
public:
    virtual ~FolderMarker() = default;
    // Marks the folder with the status icon of priority and progress and
    // records the task's identifier. Why the marker could not be written,
    // one cause each (each names the file it concerns); empty when it was.
    virtual std::vector<std::string> SetFolderIcon(const std::string& folder, const std::string& taskId,
                                                   const std::string& programDirectory, int priority,
                                                   int progress) = 0;
    // Marks each folder of one task as SetFolderIcon does, in order; the
    // causes of each folder, in the same order. A folder that fails does not
    // stop the others. This one calls SetFolderIcon for each folder in turn;
    // a marker that can do the pass at once does it so.
    virtual std::vector<std::vector<std::string>> SetFolderIcons(const std::vector<std::string>& folders,
                                                                 const std::string& taskId,
                                                                 const std::string& programDirectory, int priority,
                                                                 int progress);
    // Removes the folder's marker; reports nothing.
    virtual void ClearFolder(const std::string& folder) = 0;
    // Asks the file manager to redraw its icons. True when the whole refresh ran.
    virtual bool RefreshScreenIcons() = 0;
};

// A folder that could not be marked, and why.
struct MarkingFailure {
    std::string folder;
    std::string cause;
    bool operator==(const MarkingFailure&) const = default;
};

// The failures of one or more marking passes, in the order they arose; a
// folder that failed twice for the same cause is listed once.
class MarkingFailures {
public:
    void Add(const MarkingFailure& failure);
    void Add(const MarkingFailures& more);
    bool Empty() const { return failures_.empty(); }
    const std::vector<MarkingFailure>& Items() const { return failures_; }

private:
    std::vector<MarkingFailure> failures_;
};

// The marking pass of a task: every folder, from the first, with the task's
// current priority and progress and the program directory, in one
// SetFolderIcons. A folder that cannot be marked does not stop the pass:
// every folder is tried, and those that failed are given back.
[[nodiscard]] MarkingFailures MarkTaskFolders(const TSFTask& task, FolderMarker& marker);

// Unmarking one folder, always before it leaves the model.
void UnmarkFolder(const TSFFolder& folder, FolderMarker& marker);

}  // namespace fq
