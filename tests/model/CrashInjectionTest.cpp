// Saves killed at random moments. A process saving a large plan the way the
// program saves it (PlanSaver.cpp) is killed with SIGKILL at a random moment
// of the save or just after it. After every kill the plan reads, and holds
// byte for byte either the plan before that save or the plan after it; and
// once the next save has been let finish, no temporary file of a save is
// left beside it. What each kill left tells where in the save it landed, and
// some must have landed while the save wrote: without them nothing was tested.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "DateTime.h"
#include "PlanBuilder.h"
#include "PlanStore.h"
#include "TempFolder.h"

extern char** environ;

namespace fq {
namespace {

using std::chrono::microseconds;
using std::chrono::steady_clock;

constexpr unsigned kSeed = 20'240'611;
constexpr int kKills = 300;
constexpr int kTasks = 2'500;
const std::string kDescriptions[] = {"the plan before", "the plan after"};

// About 1.6 MB of plan: every task with a folder, files and a description.
void WriteLargePlan(const std::string& fileName) {
    TSFProjectManager plan;
    plan.FileName = fileName;
    TSFProject& project = test::AddProject(plan.Projects, "PROJECT", "Crash test");
    project.StartDate = EncodeDateTime({2024, 6, 11, 9, 0, 0, 0});
    for (int i = 0; i < kTasks; ++i) {
        const std::string number = std::to_string(i);
        TSFTask& task = test::AddTask(project, "TASK" + number, "Task " + number, i == 0 ? "PROJECT" : "TASK" + std::to_string(i / 2));
        task.StartDate = EncodeDateTime({2024, 6, 1 + i % 28, i % 24, i % 60, 0, 0});
        task.EndDate = task.StartDate + 1.5;
        task.Description = "Line one of task " + number + "\r\nline two <with> \"quotes\" & more";
        TSFFolder& folder = task.Folders.Add();
        folder.ID = "FOLDER" + number;
        folder.TaskID = task.ID;
        folder.Name = "Folder " + number;
        folder.Path = "/home/ann/work/folder " + number;
        task.Files = {"/home/ann/work/notes " + number + ".txt", "/home/ann/work/plan " + number + ".ods"};
    }
    plan.Save();
}

// The bytes the program's save of the plan gives, with the first project's description.
std::string SavedWith(const std::string& fileName, const std::string& description) {
    TSFProjectManager plan;
    plan.FileName = fileName;
    PlanStore store(plan, [](const std::string&) {});
    store.Load();
    plan.Projects.Items(0).Description = description;
    const SaveOutcome outcome = store.Save();
    EXPECT_FALSE(outcome.failure) << outcome.failure->cause;
    return test::ReadBytes(fileName);
}

// The save that is let finish: the program's load and save of the plan.
void LoadAndSave(const std::string& fileName) {
    TSFProjectManager plan;
    plan.FileName = fileName;
    PlanStore store(plan, [](const std::string&) {});
    store.Load();
    const SaveOutcome outcome = store.Save();
    EXPECT_FALSE(outcome.failure) << outcome.failure->cause;
}

// PlanSaver running, its standard output read by the test.
class SavingProcess {
public:
    SavingProcess(const std::string& plan, const std::string& description) {
        int ends[2];
        if (pipe(ends) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        std::string program = FQ_PLAN_SAVER, file = plan, text = description;
        char* arguments[] = {program.data(), file.data(), text.data(), nullptr};
        if (posix_spawn(&pid_, FQ_PLAN_SAVER, &actions, nullptr, arguments, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        output_ = ends[0];
    }
    ~SavingProcess() {
        if (pid_ > 0) Kill();
        if (output_ >= 0) close(output_);
    }
    SavingProcess(const SavingProcess&) = delete;
    SavingProcess& operator=(const SavingProcess&) = delete;

    // Reads what the process says until it has said line; false when it
    // ended before.
    bool WaitFor(const std::string& line) {
        while (heard_.find(line + "\n") == std::string::npos)
            if (!ReadSome()) return false;
        return true;
    }

    // Kills the process and waits for its end.
    void Kill() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    bool ReadSome() {
        char buffer[256];
        const ssize_t got = read(output_, buffer, sizeof buffer);
        if (got <= 0) return false;
        heard_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    pid_t pid_ = -1;
    int output_ = -1;
    std::string heard_;
};

// How long a whole save takes here, from "saving" to "saved": the median of
// a few saves let finish.
microseconds SaveDuration(const std::string& plan) {
    std::vector<microseconds> durations;
    for (int i = 0; i < 5; ++i) {
        SavingProcess saver(plan, kDescriptions[i % 2]);
        if (!saver.WaitFor("saving")) break;
        const auto start = steady_clock::now();
        if (!saver.WaitFor("saved")) break;
        durations.push_back(std::chrono::duration_cast<microseconds>(steady_clock::now() - start));
    }
    if (durations.empty()) return microseconds{0};
    std::sort(durations.begin(), durations.end());
    return durations[durations.size() / 2];
}

// Where in the save a kill landed, as what it left shows.
enum KilledAt { kBeforeWriting, kWhileWriting, kBeforeReplacing, kAfterReplacing, kPlaces };

// The sizes of what a killed save left beside the plan: its temporary file, if any.
std::vector<std::uintmax_t> LeftoverSizes(const test::TempFolder& folder, const std::vector<std::string>& afterAFinishedSave) {
    std::vector<std::uintmax_t> sizes;
    for (const std::string& name : folder.EntryNames())
        if (std::find(afterAFinishedSave.begin(), afterAFinishedSave.end(), name) == afterAFinishedSave.end())
            sizes.push_back(std::filesystem::file_size(folder.Path() / name));
    return sizes;
}

// The old plan and no byte of the new one beside it: the save had not begun
// writing. The old plan and a part of the new one in a temporary file: it
// was writing. The old plan and the whole new one beside it: it had written,
// and had not yet put the new plan in the old one's place. The new plan: it had.
KilledAt WhereTheKillLanded(bool planReplaced, const std::vector<std::uintmax_t>& leftoverSizes, std::size_t newPlanSize) {
    if (planReplaced) return kAfterReplacing;
    const std::uintmax_t written = leftoverSizes.empty() ? 0 : leftoverSizes.front();
    if (written == 0) return kBeforeWriting;
    return written < newPlanSize ? kWhileWriting : kBeforeReplacing;
}

struct Tally {
    std::array<int, kPlaces> killedAt{};
    int temporariesLeft = 0;
};

TEST(CrashInjection, AKilledSaveLeavesTheOldPlanOrTheNewAndTheNextSaveLeavesNoTemporary) {
    const test::TempFolder folder;
    const std::string plan = folder / "Fennquill.xml";
    WriteLargePlan(plan);
    const std::string versions[] = {SavedWith(plan, kDescriptions[0]), SavedWith(plan, kDescriptions[1])};
    const microseconds saveDuration = SaveDuration(plan);
    ASSERT_GT(saveDuration.count(), 0) << "the saving process did not save";
    LoadAndSave(plan);
    const std::vector<std::string> afterAFinishedSave = folder.EntryNames();

    std::mt19937 random(kSeed);
    // A tenth more than a save takes, so that some kills come after it.
    std::uniform_int_distribution<long> delay(0, saveDuration.count() * 11 / 10);
    Tally tally;
    for (int kill = 0; kill < kKills; ++kill) {
        const std::string before = test::ReadBytes(plan);
        const int from = before == versions[0] ? 0 : 1;
        ASSERT_EQ(before, versions[from]);
        SavingProcess saver(plan, kDescriptions[1 - from]);
        ASSERT_TRUE(saver.WaitFor("saving")) << "kill " << kill;
        std::this_thread::sleep_for(microseconds(delay(random)));
        saver.Kill();

        const std::string after = test::ReadBytes(plan);
        ASSERT_TRUE(after == versions[from] || after == versions[1 - from])
            << "kill " << kill << " (seed " << kSeed << ") left a plan that is neither the old nor the new one";
        const std::vector<std::uintmax_t> leftovers = LeftoverSizes(folder, afterAFinishedSave);
        ASSERT_LE(leftovers.size(), 1u) << "kill " << kill << " left more than one save's temporary file";
        ++tally.killedAt[WhereTheKillLanded(after != versions[from], leftovers, versions[1 - from].size())];
        if (!leftovers.empty()) ++tally.temporariesLeft;

        LoadAndSave(plan);
        ASSERT_EQ(test::ReadBytes(plan), after) << "kill " << kill;
        ASSERT_EQ(folder.EntryNames(), afterAFinishedSave) << "kill " << kill << ": something is left of a save";
    }
    std::printf("%d kills (seed %u) of saves of %zu bytes taking %lld us: %d before the save wrote, %d while it "
                "wrote, %d once it had written, %d after the new plan took the old one's place; %d left a temporary "
                "file, which the next save removed\n",
                kKills, kSeed, versions[0].size(), static_cast<long long>(saveDuration.count()),
                tally.killedAt[kBeforeWriting], tally.killedAt[kWhileWriting], tally.killedAt[kBeforeReplacing],
                tally.killedAt[kAfterReplacing], tally.temporariesLeft);
    EXPECT_GT(tally.killedAt[kWhileWriting], 0) << "no kill landed while a save was writing";
}

}  // namespace
}  // namespace fq
