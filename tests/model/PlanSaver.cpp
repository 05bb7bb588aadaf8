// plan_saver PLAN DESCRIPTION: one save as the program makes it, for the
// crash injection test to kill. Loads the plan through the plan store, gives
// its first project the description and saves it through the store, saying
// "saving" on its standard output just before the save and "saved" after it.
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <string>

#include "PlanStore.h"

namespace {

bool Say(const char* line) {
    const auto length = static_cast<ssize_t>(std::strlen(line));
    return write(STDOUT_FILENO, line, static_cast<std::size_t>(length)) == length;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    std::setlocale(LC_ALL, "");
    fq::TSFProjectManager plan;
    plan.FileName = argv[1];
    fq::PlanStore store(plan, [](const std::string&) {});
    store.Load();
    plan.Projects.Items(0).Description = argv[2];
    if (!Say("saving\n")) return 3;
    if (store.Save().failure) return 4;
    return Say("saved\n") ? 0 : 3;
}
