#pragma once
// The plan's one road to and from its file, for every window of the program
// and for every running copy of it.
//
// - Loading keeps the file open, so that what it held can still be read when
//   another copy has replaced it.
// - Saving takes a lock that every copy takes, first brings in what other
//   copies saved since this one last read or wrote the file (see
//   PlanMerge.h), and replaces the file in one step. Temporary files that
//   interrupted saves left behind are removed on the way.
// - A file that could not be understood is never replaced before it was kept
//   unchanged as a dated copy beside it; when no copy can be made, nothing
//   is saved over it. The same for a file whose dates could not be read (they
//   would be saved as set to now).
// What the log should hear of (a file kept aside, dates that were set to
// now) goes to the report given. A save that fails is not reported there: its
// cause comes back to the caller, who shows it.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "heldfile.h"
#include "uProject.h"

namespace fq {

// Why a save left the file on disk as it was: what the system or the store
// said, naming the file where there is one.
struct SaveFailure {
    std::string cause;
};

struct SaveOutcome {
    // Empty when the plan was written.
    std::optional<SaveFailure> failure;
    // What other copies saved came in and changed the plan (the views should
    // be filled again), whether the plan was then written or not.
    bool othersChangesCameIn = false;
};

class PlanStore {
public:
    using Report = std::function<void(const std::string& message)>;

    // Another copy holds the lock only while it reads, merges and writes the
    // plan: long for a very large plan, never for a user's answer.
    static constexpr std::chrono::milliseconds kLockPatience{20'000};

    PlanStore(TSFProjectManager& plan, Report report, std::chrono::milliseconds lockPatience = kLockPatience);

    TSFProjectManager& Plan() { return plan_; }

    // Replaces the plan with the file at its FileName; a missing file leaves
    // the plan as it is. Raises ProjectFileError for a file that cannot be
    // read or understood, after it was reported and kept aside; the plan then
    // holds what was read before the fault.
    void Load();

    // Brings in what other copies saved since, without writing anything.
    // True when the plan changed (the views should be filled again).
    bool Refresh();

    // Writes the plan to its FileName, having brought in what others saved.
    // Never raises: when the file cannot be locked, read or written, or when
    // a file that could not be understood cannot be kept aside (then for the
    // rest of the run), the outcome carries the cause, and the file on disk
    // stays as it was.
    [[nodiscard]] SaveOutcome Save();

    // The lock file that every copy saving to fileName takes.
    static std::string LockFileOf(const std::string& fileName);

private:
    // What to do with a file on disk that cannot be understood.
    enum class Unreadable { KeepAside, LeaveForSaving };

    // The plan file as it is on disk now, when another copy has written it
    // since: merges it into the plan and holds it as the new base. True
    // when the plan changed.
    bool BringInOthersChanges(Unreadable unreadable);
    // The plan as the held base file has it; empty when there is none or it
    // cannot be understood.
    TSFProjectCollection ReadBase() const;
    // Holds the file just written as the base of the next save.
    void HoldSavedFile();
    // A dated copy of the held file beside the plan file, named with what;
    // reported. False when none could be made: saving is then refused.
    bool KeepAside(const platform::HeldFile& file, const std::string& what, const std::string& why);

    TSFProjectManager& plan_;
    Report report_;
    std::chrono::milliseconds lockPatience_;
    platform::HeldFile base_;
    bool baseUnderstood_ = false;
    bool savingRefused_ = false;
};

}  // namespace fq
