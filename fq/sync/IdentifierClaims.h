#pragma once
// The identifiers a sync gives what comes in from the server: a task for
// each to-do made elsewhere, a project for each list made elsewhere. The
// plan never holds an identifier twice: a UID that is an identifier of the
// plan's and free becomes the task's own; any other gets one derived from
// the list's address and the UID, the same at every sync and on every
// machine, so that a sync ended before its state was saved, or another
// plan syncing the same list, names the to-do's task alike.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "SyncState.h"
#include "TodoNames.h"
#include "uProject.h"

namespace fq::sync {

// 32 upper-case hex digits derived from the two texts.
std::string DerivedIdentifier(const std::string& scope, const std::string& name);

class IdentifierClaims {
public:
    // Every identifier the plan and the state hold is taken.
    IdentifierClaims(const TSFProjectCollection& plan, const SyncState& state);

    // The identifier of the task of a to-do in the list of the project,
    // claimed for that project; none of the tasks the list's names name
    // already.
    std::string ClaimTask(const std::string& projectId, const std::string& listUrl, const std::string& uid,
                          const TodoNames& listNames);
    // The identifier of a project for the list at the address; preferred is
    // the one its address suggests. A project of the plan that no list
    // syncs may be the list's.
    std::string ClaimProject(const std::string& listUrl, const std::string& preferred);

private:
    bool TakenElsewhere(const std::string& id, const std::string& projectId) const;
    bool FreeForProject(const std::string& id) const;

    // Identifier to the project holding it; empty for a project's own.
    std::unordered_map<std::string, std::string> owners_;
    std::unordered_set<std::string> syncedProjects_;
};

}  // namespace fq::sync
