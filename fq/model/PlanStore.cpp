/*
 * Keeps the plan and its file in step across running copies. Load reads the file through a held
 * handle kept as base_. Save takes the shared lock, merges in whatever another copy wrote since
 * (BringInOthersChanges, against the plan read back from base_), then writes, and HoldSavedFile
 * makes the written file the next base. A file that cannot be read is copied aside under a stamped
 * name before anything may replace it; when no copy can be made, savingRefused_ stays set for the
 * rest of the run and every Save returns kSavingRefused. Refresh merges the same way but leaves an
 * unreadable file alone and turns errors into false.
 */
#include "PlanStore.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "PlanMerge.h"
#include "ProjectFileReading.h"
#include "datetext.h"
#include "fileattributes.h"
#include "fileio.h"
#include "filelock.h"
#include "utf8path.h"

namespace fq {
namespace {

const char kSavingRefused[] =
    "The project file could not be read and could not be kept aside either; this run does not save over it";

std::string Stamp() {
    const platform::CivilDateTime now = platform::LocalNow();
    char text[32];
    // The stamp is a four-digit year, then month and day, a dash, then hour, minute and second,
    // each zero-padded.
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                  now.second);
    return text;
}

// A copy beside the plan, named prefix and a stamp, that holds contents;
// empty when there is none.
std::string CopyHolding(const std::string& prefix, std::string_view contents) {
    std::error_code error;
    // Only the plan's own directory is searched; with the error_code overload a directory that
    // cannot be listed gives no match instead of raising.
    for (const auto& entry : std::filesystem::directory_iterator(platform::PathFromUtf8(prefix).parent_path(), error)) {
        const std::string path = platform::Utf8FromPath(entry.path());
        // Symbolic links are skipped and not followed when read, so only a regular file beside the
        // plan can count as the copy.
        if (!path.starts_with(prefix) || !entry.is_regular_file(error) || entry.is_symlink(error)) continue;
        try {
            if (platform::ReadFileBytes(path, {platform::Links::NotFollowed, contents.size()}).View() == contents)
                return path;
        } catch (const platform::FileError&) {
            // Not the same: another copy, or one that cannot be read.
        }
    }
    return {};
}

// A new copy holding contents, named prefix and a stamp; empty when none
// could be made. Raises FileError when writing fails.
std::string NewCopy(const std::string& prefix, std::string_view contents) {
    const std::string stamp = Stamp();
    for (int attempt = 1; attempt < 100; ++attempt) {
        // With stamp S the names tried are prefix+S, then prefix+S-2, prefix+S-3 and so on up to
        // prefix+S-99, each used only when the earlier ones exist.
        const std::string copy = prefix + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : "");
        if (platform::PathExists(copy)) continue;
        // The atomic writer leaves either a copy holding all of contents or none; a write failure
        // raises through to KeepAside.
        platform::AtomicFileWriter writer(copy, platform::Links::NotFollowed);
        writer.Write(contents.data(), contents.size());
        writer.Commit();
        return copy;
    }
    // All 99 names were taken: KeepAside treats this as no copy and refuses saving.
    return {};
}

}  // namespace

PlanStore::PlanStore(TSFProjectManager& plan, Report report, std::chrono::milliseconds lockPatience)
    : plan_(plan), report_(std::move(report)), lockPatience_(lockPatience) {}

std::string PlanStore::LockFileOf(const std::string& fileName) {
    const std::size_t separator = fileName.find_last_of("/\\");
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    // "dir/work.fq" becomes "dir/.work.fq.lock" and a bare "work.fq" becomes ".work.fq.lock"; a
    // backslash counts as a separator too.
    return fileName.substr(0, nameStart) + "." + fileName.substr(nameStart) + ".lock";
}

void PlanStore::Load() {
    base_ = {};
    baseUnderstood_ = true;  // no file: the plan that holds nothing
    if (!platform::PathExists(plan_.FileName)) return;
    // The plan is cleared only once a file exists, so a fault below leaves just what the reader
    // got through.
    plan_.Projects.Clear();
    // Stays false unless the read completes, so ReadBase never merges against a half-read base.
    baseUnderstood_ = false;
    ProjectFileNotes notes;
    try {
        base_ = platform::HeldFile::Open(plan_.FileName);
        ReadProjectFile([this](const platform::ReadProgress& progress) { return base_.ReadAll(progress); }, plan_.FileName,
                        plan_.Projects, notes);
    } catch (const platform::FileError& error) {
        report_(error.what());
        // The held file itself could not be read, so no copy of it can be made: saving is refused
        // here directly rather than through KeepAside.
        savingRefused_ = true;
        report_("The project file could not be kept aside; this run does not save the plan over it.");
        throw ProjectFileError(error.what());
    } catch (const ProjectFileError& error) {
        report_(error.what());
        KeepAside(base_, "unreadable", "could not be read");
        throw;
    }
    baseUnderstood_ = true;
    for (const std::string& note : notes.datesReset) report_(note);
    // Reset dates would be saved as now, so the file as it was is kept aside before any save
    // replaces it.
    if (!notes.datesReset.empty()) KeepAside(base_, "unread-dates", "holds dates that could not be read");
}

bool PlanStore::KeepAside(const platform::HeldFile& file, const std::string& what, const std::string& why) {
    try {
        const platform::FileBytes contents = file.ReadAll();
        const std::string prefix = plan_.FileName + "." + what + "-";
        // A file not saved over since it was kept, started again, is kept once.
        std::string copy = CopyHolding(prefix, contents.View());
        if (copy.empty()) copy = NewCopy(prefix, contents.View());
        if (!copy.empty()) {
            report_("The project file " + why + "; it is kept unchanged as " + copy + ".");
            return true;
        }
    } catch (const platform::FileError& error) {
        report_(error.what());
    }
    // Reached when no copy was found or made, or when reading or writing raised.
    savingRefused_ = true;
    report_("The project file could not be kept aside; this run does not save the plan over it.");
    return false;
}

TSFProjectCollection PlanStore::ReadBase() const {
    TSFProjectCollection base;
    // An empty base keeps both sides: a missing base value never lets theirs override ours, and
    // items found on only one side stay.
    if (!baseUnderstood_ || !base_.IsOpen() || !base_.IsIntact()) return base;
    try {
        ProjectFileNotes ignored;
        ReadProjectFile([this](const platform::ReadProgress& progress) { return base_.ReadAll(progress); }, base_.Path(),
                        base, ignored);
    } catch (const std::exception&) {
        base.Clear();
    }
    return base;
}

bool PlanStore::BringInOthersChanges(Unreadable unreadable) {
    // Nothing to merge when the file is gone or base_ says it is still the file at that name.
    if (!platform::PathExists(plan_.FileName) || base_.IsStillAt(plan_.FileName)) return false;
    platform::HeldFile theirsFile = platform::HeldFile::Open(plan_.FileName);
    TSFProjectCollection theirs;
    ProjectFileNotes notes;
    try {
        ReadProjectFile([&theirsFile](const platform::ReadProgress& progress) { return theirsFile.ReadAll(progress); },
                        plan_.FileName, theirs, notes);
    } catch (const ProjectFileError& error) {
        // Refresh leaves an unreadable file for the next Save, which keeps it aside.
        if (unreadable == Unreadable::LeaveForSaving) return false;
        // Not another copy's plan: kept aside, then ours replaces it.
        report_(error.what());
        if (!KeepAside(theirsFile, "unreadable", "could not be read")) return false;
        // The unreadable file becomes the base, marked not understood, so a later merge against it
        // runs on an empty base.
        base_ = std::move(theirsFile);
        baseUnderstood_ = false;
        return false;
    }
    // ReadBase must run before base_ is replaced, since it reads the old held file that both sides
    // started from.
    const bool changed = MergePlans(ReadBase(), plan_.Projects, std::move(theirs));
    base_ = std::move(theirsFile);
    baseUnderstood_ = true;
    return changed;
}

bool PlanStore::Refresh() {
    try {
        return BringInOthersChanges(Unreadable::LeaveForSaving);
    } catch (const std::exception&) {
        return false;  // the next save tries again, and tells
    }
}

SaveOutcome PlanStore::Save() {
    if (savingRefused_) return {SaveFailure{kSavingRefused}};
    SaveOutcome outcome;
    try {
        // The lock lives to the end of the try block, covering the merge, the write and holding
        // the new file.
        const platform::FileLock lock(LockFileOf(plan_.FileName), lockPatience_);
        platform::RemoveStaleTemporaries(plan_.FileName);
        outcome.othersChangesCameIn = BringInOthersChanges(Unreadable::KeepAside);
        // What was found there may have been a file that cannot be kept aside.
        if (savingRefused_) {
            outcome.failure = SaveFailure{kSavingRefused};
            return outcome;
        }
        plan_.Save();
        HoldSavedFile();
    } catch (const std::exception& error) {
        // othersChangesCameIn keeps its value even when the write then fails, so the caller still
        // fills its views again.
        outcome.failure = SaveFailure{error.what()};
    }
    return outcome;
}

void PlanStore::HoldSavedFile() {
    try {
        base_ = platform::HeldFile::Open(plan_.FileName);
        baseUnderstood_ = true;
    } catch (const platform::FileError&) {
        base_ = {};  // the next save cannot tell others' changes from ours, and keeps both
    }
}

}  // namespace fq
