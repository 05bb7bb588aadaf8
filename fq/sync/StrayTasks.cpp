#include "StrayTasks.h"

#include <algorithm>
#include <set>
#include <vector>

namespace fq::sync {
namespace {

// Where a task whose parent is missing goes: up through the parents the
// gone tasks had, to the first that stays. Each gone task's answer is kept
// in settled, so that every one is walked up once.
std::string NearestStaying(const std::string& projectId, std::string parent, const Parents& staying,
                           const Parents& gone, Parents& settled) {
    std::vector<std::string> passed;
    std::set<std::string> seen;
    while (parent != projectId && staying.count(parent) == 0) {
        if (const auto known = settled.find(parent); known != settled.end()) {
            parent = known->second;
            break;
        }
        const auto up = gone.find(parent);
        if (up == gone.end() || !seen.insert(parent).second) {
            parent = projectId;
            break;
        }
        passed.push_back(parent);
        parent = up->second;
    }
    for (const std::string& task : passed) settled[task] = parent;
    return parent;
}

// Each ring among the parents is broken at its least identifier, which
// moves into the project. Every task is walked up once: a walk stops at a
// task an earlier walk passed.
void BreakRings(const std::string& projectId, Parents& parents, Parents& moved) {
    std::set<std::string> reached;
    for (const auto& [start, ignored] : parents) {
        std::vector<std::string> path;
        std::set<std::string> onPath;
        std::string current = start;
        while (current != projectId && reached.count(current) == 0 && !onPath.count(current)) {
            path.push_back(current);
            onPath.insert(current);
            current = parents.at(current);
        }
        if (onPath.count(current) != 0) {
            const auto ringStart = std::find(path.begin(), path.end(), current);
            const std::string least = *std::min_element(ringStart, path.end());
            moved[least] = parents[least] = projectId;
        }
        reached.insert(path.begin(), path.end());
    }
}

}  // namespace

Parents NewParentsOfStrays(const std::string& projectId, const Parents& staying, const Parents& gone) {
    Parents moved;
    Parents parents = staying;
    Parents settled;
    for (auto& [task, parent] : parents) {
        const std::string nearest = NearestStaying(projectId, parent, staying, gone, settled);
        if (nearest != parent) moved[task] = parent = nearest;
    }
    BreakRings(projectId, parents, moved);
    return moved;
}

}  // namespace fq::sync
