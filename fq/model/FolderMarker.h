#pragma once
// The model's road to the folder markers on disk. The model marks and
// unmarks folders only through the two functions at the bottom; the marker
// behind them can be exchanged, so that tests can record the calls.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fq {

class TSFTask;
class TSFFolder;

class FolderMarker {
public:
    virtual ~FolderMarker() = default;
    // Marks the folder with the status icon of priority and progress and
    // records the task's identifier. May raise an error when the marker
    // cannot be written.
    virtual void SetFolderIcon(const std::string& folder, const std::string& taskId,
                               const std::string& programDirectory, int priority, int progress) = 0;
    // Removes the folder's marker; reports nothing.
    virtual void ClearFolder(const std::string& folder) = 0;
    // Asks the file manager to redraw its icons. True when the whole refresh ran.
    virtual bool RefreshScreenIcons() = 0;
};

// The marker in use. nullptr restores the default one.
void SetFolderMarker(std::shared_ptr<FolderMarker> marker);
FolderMarker& CurrentFolderMarker();

// Folders of a marking pass that could not be marked: one line per folder,
// each the marker's own message ("Unable to write to ...").
class MarkingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The failures of several marking passes, collected so that the work after
// each pass goes on; Lines gives them together, each folder once.
class MarkingFailures {
public:
    template <class Pass>
    void Collect(Pass pass) {
        try {
            pass();
        } catch (const MarkingError& error) {
            Add(error.what());
        }
    }
    // One line per folder, as a MarkingError says them; empty when every
    // folder was marked.
    std::string Lines() const;

private:
    void Add(const std::string& lines);

    std::vector<std::string> lines_;
};

// The marking pass of a task: every folder, from the first, with the task's
// current priority and progress and the program directory taken afresh for
// each. A folder that cannot be marked does not stop the pass: every folder
// is tried, and then a MarkingError names those that failed.
void MarkTaskFolders(const TSFTask& task);

// Unmarking one folder, always before it leaves the model.
void UnmarkFolder(const TSFFolder& folder);

}  // namespace fq
