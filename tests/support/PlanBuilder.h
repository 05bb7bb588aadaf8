#pragma once
// Plans for tests: projects and tasks with their starting values and the
// identifiers and names a test gives them, and a plan read back from a file.
#include <string>

#include "uProject.h"

namespace fq::test {

// Appends a project with its starting values (Initialize), then id and name.
TSFProject& AddProject(TSFProjectCollection& projects, const std::string& id, const std::string& name);

// Appends a task with its starting values (Initialize), then id, name and parent.
TSFTask& AddTask(TSFProject& project, const std::string& id, const std::string& name, const std::string& parentId);

// The plan the file holds, loaded the way the model loads it.
TSFProjectManager LoadedPlan(const std::string& fileName);

}  // namespace fq::test
