/*
 * Merges a finished sync's report into the live plan through sync::ApplySync, then walks the
 * report's changes to mark or unmark folders. Each changed task is looked up again in the plan
 * after merging, so its folders are marked from the task as it stands now. A removed task's
 * folders are unmarked only when the plan no longer holds that task. Marking failures are gathered
 * per folder, and the two status lines sum up a success or a failure.
 */
#include "SyncApply.h"

#include <filesystem>
#include <system_error>

#include "folders.h"

namespace fq {
namespace {

// symlink_status does not follow a link, so a link to a directory counts as no directory; a
// failing query sets error instead of throwing and gives no directory. The path's bytes are taken
// as UTF-8 through u8string.
bool IsDirectoryHere(const std::string& path) {
    std::error_code error;
    return std::filesystem::symlink_status(std::filesystem::path(std::u8string(path.begin(), path.end())), error).type() ==
           std::filesystem::file_type::directory;
}

// Stops at the first project with that ID: nullptr when there is none, or when that project lacks
// the task.
const TSFTask* FindTask(const TSFProjectCollection& plan, const std::string& projectId, const std::string& taskId) {
    for (int p = 0; p < plan.Count(); ++p) {
        const TSFProject& project = plan.Items(p);
        if (project.ID != projectId) continue;
        const int index = project.Tasks.IndexOfTask(taskId);
        return index < 0 ? nullptr : &project.Tasks.Items(index);
    }
    return nullptr;
}

MarkingFailures MarkFoldersHere(const TSFTask& task, FolderMarker& marker) {
    std::vector<std::string> folders;
    for (int i = 0; i < task.Folders.Count(); ++i)
        if (IsDirectoryHere(task.Folders.Items(i).Path)) folders.push_back(task.Folders.Items(i).Path);
    MarkingFailures failures;
    if (folders.empty()) return failures;
    const auto causes = marker.SetFolderIcons(folders, task.ID, platform::ProgramDirectory(), task.Priority,
                                              task.Progress);
    // Causes line up with folders by index; only as many as both vectors hold are reported.
    for (std::size_t i = 0; i < folders.size() && i < causes.size(); ++i)
        for (const std::string& cause : causes[i]) failures.Add({folders[i], cause});
    return failures;
}

// A task the server removed leaves its folders unmarked, as removing it here does.
void UnmarkFoldersHere(const TSFTask& task, FolderMarker& marker) {
    for (int i = 0; i < task.Folders.Count(); ++i)
        if (IsDirectoryHere(task.Folders.Items(i).Path)) UnmarkFolder(task.Folders.Items(i), marker);
}

}  // namespace

AppliedSync ApplyFinishedSync(const sync::SyncReport& report, TSFProjectCollection& plan, FolderMarker& marker) {
    AppliedSync applied;
    applied.planChanged = sync::ApplySync(report, plan);
    for (const sync::TaskChange& change : report.changes) {
        if (change.after) {
            if (const TSFTask* live = FindTask(plan, change.projectId, change.after->ID))
                applied.markingFailures.Add(MarkFoldersHere(*live, marker));
        } else if (change.before && FindTask(plan, change.projectId, change.before->ID) == nullptr) {
            UnmarkFoldersHere(*change.before, marker);
        }
    }
    return applied;
}

QString SyncSucceededLine(const FinishedSync& finished, QTime at) {
    QString line = QStringLiteral("Synced %1 — %2 received, %3 sent")
                       .arg(at.toString(QStringLiteral("HH:mm")))
                       .arg(finished.report.fetched)
                       .arg(finished.counts.puts);
    const std::vector<QString>& problems = finished.report.problems;
    if (problems.empty()) return line;
    // The first says what kind; the log holds them all.
    return line + QStringLiteral("; %1 left for the next sync: %2").arg(problems.size()).arg(problems.front());
}

QString SyncFailedLine(const sync::SyncError& error) { return QStringLiteral("Sync failed: ") + error.message; }

}  // namespace fq
