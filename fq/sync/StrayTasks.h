#pragma once
// A task whose parent is no task of its project is out of sight: the tree
// shows a task under its parent only. A sync never leaves one so. A task
// whose parent went (deleted on one side while the other gave it a subtask,
// or a to-do naming a parent no list holds) moves up to where its parent
// stood, the nearest ancestor that stays, else into the project; tasks that
// name each other as parents in a ring (as other clients may write them)
// are broken apart by moving the ring's least identifier into the project.
#include <map>
#include <string>

namespace fq::sync {

// Task to its parent's identifier.
using Parents = std::map<std::string, std::string>;

// staying: the tasks of the project after the sync, with their parents;
// gone: tasks gone in the sync, with the parent each had. The tasks of
// staying whose parent must change, with their new parents.
Parents NewParentsOfStrays(const std::string& projectId, const Parents& staying, const Parents& gone);

}  // namespace fq::sync
