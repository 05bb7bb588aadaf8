/*
 * Records, for every identifier that the plan and the saved state hold, the project owning it
 * (empty for a project's own identifier), and hands out task and project identifiers that clash
 * with none of them. Each claim tries the preferred identifier, then one hashed from the list
 * address, then a fresh NewIdentifier. The winner is recorded, so later claims in any list sharing
 * this object see it.
 */
#include "IdentifierClaims.h"

#include <QCryptographicHash>

#include "Identifiers.h"

namespace fq::sync {

std::string DerivedIdentifier(const std::string& scope, const std::string& name) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The scope's length prefix keeps the pairs apart: ("ab","c") hashes "2:ab" then "c", and
    // ("a","bc") hashes "1:a" then "bc".
    hash.addData(QByteArray::fromStdString(std::to_string(scope.size()) + ':' + scope));
    hash.addData(QByteArray::fromStdString(name));
    // The first 16 of SHA-256's 32 bytes give 32 upper-case hex digits, which IsPlanIdentifier
    // accepts.
    return hash.result().left(16).toHex().toUpper().toStdString();
}

IdentifierClaims::IdentifierClaims(const TSFProjectCollection& plan, const SyncState& state) {
    for (int p = 0; p < plan.Count(); ++p) {
        const TSFProject& project = plan.Items(p);
        // emplace keeps the first owner, so the plan's owner wins over the state's.
        owners_.emplace(project.ID, std::string());
        for (int t = 0; t < project.Tasks.Count(); ++t) owners_.emplace(project.Tasks.Items(t).ID, project.ID);
    }
    for (const ListState& list : state.lists) {
        owners_.emplace(list.projectId, std::string());
        syncedProjects_.insert(list.projectId);
        for (const TodoState& todo : list.todos) owners_.emplace(todo.task, list.projectId);
    }
}

bool IdentifierClaims::TakenElsewhere(const std::string& id, const std::string& projectId) const {
    const auto owner = owners_.find(id);
    // An identifier owned by this same project counts as free, so a UID already naming one of its
    // tasks is reused.
    return owner != owners_.end() && owner->second != projectId;
}

bool IdentifierClaims::FreeForProject(const std::string& id) const {
    // An identifier any list already syncs is never handed out again.
    if (!IsPlanIdentifier(id) || syncedProjects_.count(id) != 0) return false;
    const auto owner = owners_.find(id);
    return owner == owners_.end() || owner->second.empty();
}

std::string IdentifierClaims::ClaimTask(const std::string& projectId, const std::string& listUrl,
                                        const std::string& uid, const TodoNames& listNames) {
    const auto taken = [&](const std::string& id) { return TakenElsewhere(id, projectId) || listNames.NamesTask(id); };
    std::string id = uid;
    if (!IsPlanIdentifier(id) || taken(id)) id = DerivedIdentifier(listUrl, uid);
    if (taken(id)) id = NewIdentifier();
    owners_.emplace(id, projectId);
    return id;
}

std::string IdentifierClaims::ClaimProject(const std::string& listUrl, const std::string& preferred) {
    std::string id = preferred;
    // An empty name makes the derived identifier depend on the list address alone.
    if (!FreeForProject(id)) id = DerivedIdentifier(listUrl, std::string());
    if (!FreeForProject(id)) id = NewIdentifier();
    owners_.emplace(id, std::string());
    syncedProjects_.insert(id);
    return id;
}

}  // namespace fq::sync
