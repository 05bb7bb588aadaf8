/*
 * Keeps a two-way map between to-do UIDs and task identifiers; Add refuses any pair that would
 * name a UID or a task twice, so the two maps stay mirror images.
 */
#include "TodoNames.h"

#include "Identifiers.h"

namespace fq::sync {

TodoNames TodoNames::Closed() {
    TodoNames names;
    names.closed_ = true;
    return names;
}

bool TodoNames::Add(const std::string& uid, const std::string& taskId) {
    if (tasks_.count(uid) != 0 || uids_.count(taskId) != 0) return false;
    tasks_.emplace(uid, taskId);
    uids_.emplace(taskId, uid);
    return true;
}

std::optional<std::string> TodoNames::TaskOf(const std::string& uid) const {
    if (const auto known = tasks_.find(uid); known != tasks_.end()) return known->second;
    // A plan identifier already taken by another added UID is refused, so it cannot name two
    // to-dos.
    if (!closed_ && IsPlanIdentifier(uid) && uids_.count(uid) == 0) return uid;
    return std::nullopt;
}

std::string TodoNames::UidOf(const std::string& taskId) const {
    const auto known = uids_.find(taskId);
    return known != uids_.end() ? known->second : taskId;
}

}  // namespace fq::sync
