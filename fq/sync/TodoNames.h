#pragma once
// How the to-dos of one task list name their tasks. A to-do the plan made
// carries its task's identifier as its UID; a to-do another client made
// carries a UID of its own, which is never changed, and its task an
// identifier of the plan's. The same goes for a parent a to-do names.
#include <optional>
#include <string>
#include <unordered_map>

namespace fq::sync {

class TodoNames {
public:
    // Open: every UID that is an identifier of the plan's names the task of
    // that identifier, as the plan writes them.
    TodoNames() = default;
    // Closed: only the UIDs added name tasks.
    static TodoNames Closed();

    // The to-do of the UID is the task's; false, changing nothing, when
    // either is named otherwise already.
    bool Add(const std::string& uid, const std::string& taskId);

    // The task the to-do of the UID holds; nothing for a UID not known.
    std::optional<std::string> TaskOf(const std::string& uid) const;
    // The UID of the task's to-do: its identifier for a task not added.
    std::string UidOf(const std::string& taskId) const;
    bool NamesTask(const std::string& taskId) const { return uids_.count(taskId) != 0; }

private:
    bool closed_ = false;
    std::unordered_map<std::string, std::string> tasks_;
    std::unordered_map<std::string, std::string> uids_;
};

}  // namespace fq::sync
