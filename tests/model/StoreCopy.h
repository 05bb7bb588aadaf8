#pragma once
// One running copy of the program in the store's tests: its plan, its store
// and what it reported.
#include <chrono>
#include <string>
#include <vector>

#include "PlanStore.h"
#include "uProject.h"

namespace fq::test {

struct Copy {
    explicit Copy(const std::string& fileName, std::chrono::milliseconds patience = PlanStore::kLockPatience)
        : store(plan, [this](const std::string& message) { reports.push_back(message); }, patience) {
        plan.FileName = fileName;
    }

    TSFTask& FirstTask() { return plan.Projects.Items(0).Tasks.Items(0); }

    TSFProjectManager plan;
    std::vector<std::string> reports;
    PlanStore store;
};

}  // namespace fq::test
