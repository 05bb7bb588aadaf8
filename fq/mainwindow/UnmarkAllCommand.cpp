/*
 * Loads the plan from its usual file, removes the folder marker from each of its folders through a
 * ShellLibraryMarker, and reports the outcome on the two streams with a matching exit code.
 */
#include "UnmarkAllCommand.h"

#include <exception>

#include "PlanStore.h"
#include "ShellLibraryMarker.h"
#include "UnmarkAll.h"
#include "uMain.h"

namespace fq {

int RunUnmarkAll(std::ostream& out, std::ostream& errors) {
    TSFProjectManager plan;
    PlanStore store(plan, [&errors](const std::string& message) { errors << message << '\n'; });
    try {
        plan.FileName = ProjectFilePath();
        store.Load();
    } catch (const ProjectFileError&) {
        return 2;  // the store has said why
    } catch (const std::exception& error) {
        errors << error.what() << '\n';
        return 2;
    }
    // Only reached after a successful load; a failed load has already returned 2 before any folder
    // is touched.
    ShellLibraryMarker marker;
    const UnmarkingOutcome outcome = UnmarkAllFolders(plan, marker);
    out << "Folders without a marker now: " << outcome.unmarked << '\n';
    for (const std::string& folder : outcome.stillMarked) errors << "Still marked: " << folder << '\n';
    // Any folder still marked gives 1, even when others were unmarked.
    return outcome.stillMarked.empty() ? 0 : 1;
}

}  // namespace fq
