// Random command runs: thousands of random operations on the plan, through
// the model's own operations and the plan store, and the same operations on
// a small reference written here. After every step the model and the
// reference hold the same plan, and the folders on disk carry the markers
// the plan says: every attached folder its task's identifier and picture,
// every other folder none. A folder belongs to one task at a time here, as
// a marker shows one task.
//
// The seeds are fixed; a failing run names its seed and its last
// operations, and FQ_RANDOM_RUN_SEED=<seed> runs that seed alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "DateTime.h"
#include "DesktopPicture.h"
#include "PlanStore.h"
#include "ReferencePlan.h"
#include "ShellLibraryMarker.h"
#include "TempFolder.h"
#include "profile.h"

namespace fq {
namespace {

using test::DesktopPictureMismatch;
using test::RefFolder;
using test::RefProject;
using test::RefTask;
using test::ReferencePlan;

// Each seed gets its own RandomRun of kStepsPerSeed steps; SeedsToRun replaces the whole list with
// one seed when FQ_RANDOM_RUN_SEED is set.
const unsigned kSeeds[] = {1, 2, 3, 4};
constexpr int kStepsPerSeed = 1'000;
// ChooseOperation adds a project only below this count and a task only below kMostTasksPerProject;
// at either limit the same roll deletes instead.
constexpr int kMostProjects = 5;
constexpr int kMostTasksPerProject = 30;

// Uppercases byte by byte. The unsigned char parameter keeps bytes above 127 from reaching toupper
// as negative values. Applied to a whole path, the temporary folder's part is uppercased too.
std::string AsciiUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The picture of a marked folder, as the icon library orders them.
std::string ExpectedIconIndex(const RefTask& task) { return std::to_string((task.priority - 1) * 11 + task.progress); }

// Holds a model plan with its store and a reference plan, over a temporary folder with eight
// folders and three file paths. Each Step chooses an operation from the reference's state and
// applies it to both plans; then compares the plans and every folder's marker. The callbacks given
// to the store and the model capture this, so the object must stay where it was built.
class RandomRun {
public:
    // The folder names mix upper and lower case and one holds a space. Only notes.txt is written;
    // the other two file paths name nothing on disk. FileName is where the store saves and loads.
    explicit RandomRun(unsigned seed) : random_(seed) {
        for (const char* name : {"alpha", "Beta", "gamma dir", "delta", "Epsilon", "zeta", "eta", "theta"})
            folders_.push_back(disk_.MakeFolder(name));
        files_ = {disk_.WriteFile("notes.txt", "x"), disk_ / "missing.ods", disk_ / "Plan.ODS"};
        plan_->FileName = disk_ / "Fennquill.xml";
    }
    // Copying is deleted, and with it the implicit move, because the store's callback and every
    // Operation capture this.
    RandomRun(const RandomRun&) = delete;
    RandomRun& operator=(const RandomRun&) = delete;

    // Runs one random operation on both plans; the description of the first
    // disagreement after it, or an empty text.
    std::string Step() {
        // The operation and its description are fixed before anything is applied. Remember runs
        // first, so a failing operation is the last line of the history.
        Operation operation = ChooseOperation();
        Remember(operation.what);
        // Counts by the description's first word: "AddItem folder ..." counts as AddItem.
        // "SetTaskName,SetDescription" has no space; find gives npos, so the whole text is the
        // key.
        ++operationsRun[operation.what.substr(0, operation.what.find(' '))];
        operation.apply();
        return Disagreement();
    }

    // The kept operations, oldest first, one indented line each.
    std::string LastOperations() const {
        std::string lines;
        for (const std::string& line : history_) lines += "    " + line + "\n";
        return lines;
    }

    // Grows by one for each folder inspected in each step; the test sums it across seeds.
    int markersChecked = 0;
    std::map<std::string, int> operationsRun;

private:
    // what is the history line; apply changes the model and the reference. Every value it needs is
    // captured when the operation is chosen.
    struct Operation {
        std::string what;
        std::function<void()> apply;
    };

    // Uniform in 0..count-1. Callers pass only a positive count, because an empty range would have
    // a low bound above its high bound.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // Chance(30) is true when Pick(100) yields 0..29, which is 30 of the 100 values.
    bool Chance(int percent) { return Pick(100) < percent; }

    // Between zero and seven pieces, so the text can be empty. XML-significant characters, line
    // breaks, tabs, non-ASCII text and a character-reference-like text must survive Save,Load
    // unchanged, since the reference keeps them as given.
    std::string RandomText() {
        static const char* const kPieces[] = {"Plan", "x", " ", "\t", "\r\n", "\n", "<", ">", "&", "\"", "'",
                                              "ä", "日本", "😀", "%", "\\", "=", ";", "&#10;"};
        std::string text;
        // The sizeof quotient is the number of pieces, so every piece can be picked.
        for (int i = Pick(8); i > 0; --i) text += kPieces[Pick(sizeof kPieces / sizeof kPieces[0])];
        return text;
    }

    // Capping the day at 28 makes every year and month valid; the last field is always 0.
    TDateTime RandomDate() {
        return EncodeDateTime({Between(1, 9999), Between(1, 12), Between(1, 28), Between(0, 23), Between(0, 59),
                               Between(0, 59), 0});
    }

    // The model's project and task at the reference's positions (both keep
    // the same order).
    TSFProject& ModelProject(int p) { return plan_->Projects.Items(p); }
    TSFTask& ModelTask(int p, int t) { return ModelProject(p).Tasks.Items(t); }

    // p comes from Pick over the reference's size, so the cast never sees a negative value.
    RefProject& ReferenceProject(int p) { return reference_.projects[static_cast<std::size_t>(p)]; }
    RefTask& ReferenceTask(int p, int t) { return ReferenceProject(p).tasks[static_cast<std::size_t>(t)]; }

    // One of the items, at random.
    template <class Item>
    const Item& AnyOf(const std::vector<Item>& items) {
        // Only for non-empty lists; each caller checks emptiness first.
        return items[static_cast<std::size_t>(Pick(static_cast<int>(items.size())))];
    }

    // The task that holds the folder, if any.
    const RefTask* HolderOf(const std::string& path) const {
        for (const RefProject& project : reference_.projects)
            for (const RefTask& task : project.tasks)
                for (const RefFolder& folder : task.folders)
                    if (folder.path == path) return &task;
        return nullptr;
    }

    // One roll out of 100 picks the kind. For example, roll 42 on a project with tasks attaches a
    // file, and roll 90 saves. The project and task positions stay valid because apply runs
    // straight after.
    Operation ChooseOperation() {
        const int projects = static_cast<int>(reference_.projects.size());
        if (projects == 0) return AddProject();
        const int p = Pick(projects);
        const int tasks = static_cast<int>(ReferenceProject(p).tasks.size());
        const int roll = Pick(100);
        if (roll < 5) return projects < kMostProjects ? AddProject() : DeleteProject();
        if (roll < 8) return DeleteProject();
        // A project without tasks always gets AddTask here, whatever the roll past 8, since 0 is
        // under the limit.
        if (roll < 20 || tasks == 0) return tasks < kMostTasksPerProject ? AddTask(p) : DeleteTask(p);
        // Picked only once the project is known to have tasks, so Pick never sees zero.
        const int t = Pick(tasks);
        if (roll < 25) return DeleteTask(p);
        if (roll < 27) return DeleteTaskTree(p);
        if (roll < 40) return AttachFolder(p, t);
        if (roll < 45) return AttachFile(p, t);
        if (roll < 49) return AddFolderAgain(p, t);
        if (roll < 55) return RemoveFolder(p, t);
        if (roll < 59) return RemoveFile(p, t);
        if (roll < 66) return SetPriority(p, t);
        if (roll < 73) return SetProgress(p, t);
        if (roll < 75) return MarkFolders(p, t);
        if (roll < 80) return SetTexts(p, t);
        if (roll < 84) return SetDates(p, t);
        if (roll < 87) return SetParent(p, t);
        if (roll < 94) return Save();
        return SaveAndLoad();
    }

    Operation AddProject() {
        const std::string name = RandomText();
        const TDateTime start = RandomDate();
        // The model appends the project, so its StartDate is set on the last one. The reference
        // takes the identifier the model returned.
        return {"AddProject", [this, name, start] {
                    const std::string id = plan_->AddProject(name);
                    plan_->Projects.Items(plan_->Projects.Count() - 1).StartDate = start;
                    reference_.projects.push_back({id, name, start, {}});
                }};
    }

    // A project's identifier, one of its tasks' (which names the project),
    // or one nobody has.
    Operation DeleteProject() {
        // With tasks, rolls 0-6 give the project's id and 7-9 a task's id. Without tasks, rolls
        // 0-8 give the project's id and 9 gives "NOBODY", which must leave both plans unchanged.
        const RefProject& project = AnyOf(reference_.projects);
        const int roll = Pick(10);
        const std::string id = roll < 7 || project.tasks.empty()
                                   ? (roll < 9 ? project.id : "NOBODY")
                                   : AnyOf(project.tasks).id;
        return {"DeleteProject " + id, [this, id] {
                    // Passing the marker lets the model clear the markers of the deleted tasks'
                    // folders, which MarkerDisagreement then expects bare.
                    plan_->DeleteProject(id, marker_);
                    reference_.DeleteProject(id);
                }};
    }

    Operation AddTask(int p) {
        const RefProject& project = ReferenceProject(p);
        // Rolls 0-1 give an empty parent and roll 2 the project's id. Rolls 3-9 give an existing
        // task's id, or the project's id when there are none. An existing task always sits before
        // the new one.
        const int roll = Pick(10);
        const std::string parent = roll < 3 || project.tasks.empty()
                                       ? (roll < 2 ? "" : project.id)
                                       : AnyOf(project.tasks).id;
        const std::string name = RandomText();
        const TDateTime start = RandomDate(), end = RandomDate();
        return {"AddTask in project " + std::to_string(p) + " under '" + parent + "'", [=, this] {
                    const std::string id = ModelProject(p).AddTask(name, parent);
                    TSFTask& task = ModelTask(p, ModelProject(p).Tasks.Count() - 1);
                    task.SetStartDate(start);
                    task.SetEndDate(end);
                    RefTask added;
                    added.id = id;
                    added.name = name;
                    // An empty parent must come out of the model as the project's identifier,
                    // since TaskDifference compares ParentID with this.
                    added.parent = parent.empty() ? ReferenceProject(p).id : parent;
                    added.start = start;
                    added.end = end;
                    ReferenceProject(p).tasks.push_back(added);
                }};
    }

    // "NOBODY" one time in ten, or whenever the project has no tasks. Both plans must ignore it.
    std::string SomeTaskOrNobody(int p) {
        const RefProject& project = ReferenceProject(p);
        if (project.tasks.empty() || Chance(10)) return "NOBODY";
        return AnyOf(project.tasks).id;
    }

    // Deleting a task with child tasks asks first; the answer is random.
    Operation DeleteTask(int p) {
        const std::string id = SomeTaskOrNobody(p);
        const bool answer = Chance(50);
        return {"DeleteTask " + id + (answer ? " answering yes" : " answering no"), [=, this] {
                    const RefProject& project = ReferenceProject(p);
                    const bool hasChildren = project.HasChildren(id);
                    answer_ = answer;
                    asked_ = false;
                    ModelProject(p).DeleteTask(
                        id,
                        [this](const std::string&) {
                            asked_ = true;
                            return answer_;
                        },
                        marker_);
                    // The reference is still updated, so later steps can run; Disagreement reports
                    // mismatch_ before anything else.
                    if (asked_ != hasChildren) mismatch_ = asked_ ? "a question without child tasks" : "no question";
                    ReferenceProject(p).DeleteTask(id, answer);
                }};
    }

    Operation DeleteTaskTree(int p) {
        const std::string id = SomeTaskOrNobody(p);
        return {"DeleteTaskTree " + id, [=, this] {
                    // No question here: the task and all its descendants go, or nothing for an
                    // unknown id.
                    ModelProject(p).Tasks.DeleteTaskTree(id, marker_);
                    ReferenceProject(p).DeleteSubtree(id);
                }};
    }

    // A folder no other task holds, added with AddItem as the drop and the
    // Add Folder command add it: a new one, or one the task holds already.
    Operation AttachFolder(int p, int t) {
        const RefTask& task = ReferenceTask(p, t);
        // Folders held by no task or by this one keep the rule that a folder belongs to one task.
        // When every folder is taken, a file is attached instead.
        std::vector<std::string> free;
        for (const std::string& folder : folders_)
            if (const RefTask* holder = HolderOf(folder); holder == nullptr || holder == &task) free.push_back(folder);
        if (free.empty()) return AttachFile(p, t);
        const std::string path = AnyOf(free);
        return {"AddItem folder " + path + " to task " + task.id, [=, this] {
                    TSFTask& model = ModelTask(p, t);
                    Marked(model.AddItem(path, "name", marker_));
                    RefTask& ref = ReferenceTask(p, t);
                    // The check ignores case. Already held means the model must add nothing.
                    // Otherwise the reference copies the ID the model gave its last folder, and
                    // RepeatedIdentifier still checks that ID is unique.
                    if (ref.IndexOfFolder(path) >= 0) return;
                    ref.folders.push_back({model.Folders.Items(model.Folders.Count() - 1).ID, "name", path});
                }};
    }

    // A file, or a folder's path in other letters where that names nothing
    // (a file system that tells letters apart) and so is attached as a file.
    Operation AttachFile(int p, int t) {
        std::string path = AnyOf(files_);
        // On a file system that ignores case, the uppercased path exists and the drawn file is
        // kept. The reference appends the path even when the task already lists it.
        if (Chance(30)) {
            const std::string otherLetters = AsciiUpper(AnyOf(folders_));
            if (!std::filesystem::exists(otherLetters)) path = otherLetters;
        }
        return {"AddItem file " + path, [=, this] {
                    Marked(ModelTask(p, t).AddItem(path, "name", marker_));
                    ReferenceTask(p, t).files.push_back(path);
                }};
    }

    // AddFolder with the path of a folder the task holds, in other letters:
    // refused, nothing marked.
    Operation AddFolderAgain(int p, int t) {
        const RefTask& task = ReferenceTask(p, t);
        // Without folders there is nothing to repeat, so this falls back to AttachFolder. The
        // reference never changes, so the model must add nothing, and marking failures still
        // count.
        if (task.folders.empty()) return AttachFolder(p, t);
        const std::string path = AsciiUpper(AnyOf(task.folders).path);
        return {"AddFolder again " + path, [=, this] { Marked(ModelTask(p, t).AddFolder(path, "again", marker_)); }};
    }

    // Any index, one outside the list included, which changes nothing.
    Operation RemoveFolder(int p, int t) {
        const int count = static_cast<int>(ReferenceTask(p, t).folders.size());
        // With two folders, the index is one of -1, 0, 1 or 2; two of the four change nothing.
        const int index = Between(-1, count);
        return {"RemoveFolder " + std::to_string(index), [=, this] {
                    ModelTask(p, t).RemoveFolder(index, marker_);
                    auto& folders = ReferenceTask(p, t).folders;
                    if (index >= 0 && index < count) folders.erase(folders.begin() + index);
                }};
    }

    // Any index; one outside the list is an error and removes nothing.
    Operation RemoveFile(int p, int t) {
        // Only std::out_of_range is caught. Any other exception leaves Step and fails the test.
        const int count = static_cast<int>(ReferenceTask(p, t).files.size());
        const int index = Between(-1, count);
        return {"RemoveFile " + std::to_string(index), [=, this] {
                    const bool inside = index >= 0 && index < count;
                    bool raised = false;
                    try {
                        ModelTask(p, t).RemoveFile(index);
                    } catch (const std::out_of_range&) {
                        raised = true;
                    }
                    // Equal flags are the bad case: a throw for an index inside the list, or none
                    // for an index outside it.
                    if (raised == inside) mismatch_ = inside ? "an index inside the list raised" : "an index outside the list did not raise";
                    auto& files = ReferenceTask(p, t).files;
                    if (inside) files.erase(files.begin() + index);
                }};
    }

    Operation SetPriority(int p, int t) {
        // Values outside 1..5 leave the reference unchanged. Priority and progress set the
        // expected picture: priority 2 with progress 4 gives (2-1)*11+4 = 15.
        const int value = Between(-1, 7);
        return {"SetPriority " + std::to_string(value), [=, this] {
                    Marked(ModelTask(p, t).SetPriority(value, marker_));
                    if (value >= 1 && value <= 5) ReferenceTask(p, t).priority = value;
                }};
    }

    Operation SetProgress(int p, int t) {
        // Only 0..10 is kept, which gives eleven pictures per priority.
        const int value = Between(-2, 12);
        return {"SetProgress " + std::to_string(value), [=, this] {
                    Marked(ModelTask(p, t).SetProgress(value, marker_));
                    if (value >= 0 && value <= 10) ReferenceTask(p, t).progress = value;
                }};
    }

    // Marking again changes no plan data, but the markers on disk must still match.
    Operation MarkFolders(int p, int t) {
        return {"MarkFolders", [=, this] { Marked(ModelTask(p, t).MarkFolders(marker_)); }};
    }

    // Texts take no marker, since neither text is part of a marker.
    Operation SetTexts(int p, int t) {
        const std::string name = RandomText(), description = RandomText();
        return {"SetTaskName,SetDescription", [=, this] {
                    ModelTask(p, t).SetTaskName(name);
                    ModelTask(p, t).SetDescription(description);
                    RefTask& ref = ReferenceTask(p, t);
                    ref.name = name;
                    ref.description = description;
                }};
    }

    Operation SetDates(int p, int t) {
        // The end may come before the start. The reference keeps both as given, so the model must
        // neither swap nor reject them.
        const TDateTime start = RandomDate(), end = RandomDate();
        return {"SetStartDate,SetEndDate", [=, this] {
                    ModelTask(p, t).SetStartDate(start);
                    ModelTask(p, t).SetEndDate(end);
                    RefTask& ref = ReferenceTask(p, t);
                    ref.start = start;
                    ref.end = end;
                }};
    }

    // The project, or a task before this one: a parent always comes first.
    Operation SetParent(int p, int t) {
        const RefProject& project = ReferenceProject(p);
        // The project itself for the first task or 30% of the time; otherwise one of tasks 0..t-1.
        // For t = 3 that is task 0, 1 or 2, so no task can become its own ancestor.
        const std::string parent = t == 0 || Chance(30) ? project.id : project.tasks[static_cast<std::size_t>(Pick(t))].id;
        return {"SetParentID " + parent, [=, this] {
                    ModelTask(p, t).SetParentID(parent);
                    ReferenceTask(p, t).parent = parent;
                }};
    }

    Operation Save() {
        return {"Save", [this] { SaveThroughTheStore(); }};
    }

    // Saving, then loading the file into a new plan in place of the old.
    Operation SaveAndLoad() {
        // The reference stays as it was, so the loaded plan must equal it.
        return {"Save,Load", [this] {
                    SaveThroughTheStore();
                    auto loaded = std::make_unique<TSFProjectManager>();
                    loaded->FileName = plan_->FileName;
                    auto store = std::make_unique<PlanStore>(*loaded, [this](const std::string& message) { mismatch_ = message; });
                    store->Load();
                    // The old store is replaced while the old plan still exists. Swapping the plan
                    // first would leave the old store pointing at a destroyed plan while it was
                    // destroyed.
                    store_ = std::move(store);
                    plan_ = std::move(loaded);
                }};
    }

    // Nothing here makes a save fail, and no other copy saves.
    void SaveThroughTheStore() {
        // With one store on the file, changes coming in from elsewhere count as a mismatch too.
        const SaveOutcome outcome = store_->Save();
        if (outcome.failure)
            mismatch_ = "the save failed: " + outcome.failure->cause;
        else if (outcome.othersChangesCameIn)
            mismatch_ = "saving brought in changes nobody else made";
    }

    void Remember(const std::string& what) {
        history_.push_back(what);
        // Keeps the 25 most recent descriptions.
        if (history_.size() > 25) history_.pop_front();
    }

    // A recorded mismatch comes first and is cleared, so it is reported only once. Then the plans
    // are compared, then the markers.
    std::string Disagreement() {
        if (!mismatch_.empty()) return std::exchange(mismatch_, {});
        if (std::string difference = reference_.DifferenceFrom(plan_->Projects); !difference.empty()) return difference;
        return MarkerDisagreement();
    }

    std::string MarkerDisagreement() {
        for (const std::string& folder : folders_) {
            const std::string ini = folder + "/desktop.ini";
            const std::string taskId = platform::ReadProfileValue(ini, ".ShellCLassInfo", "TaskId", "<none>");
            const std::string icon = platform::ReadProfileValue(ini, ".ShellCLassInfo", "IconIndex", "<none>");
            ++markersChecked;
            const RefTask* holder = HolderOf(folder);
            const std::string wantedId = holder ? holder->id : "<none>";
            const std::string wantedIcon = holder ? ExpectedIconIndex(*holder) : "<none>";
            if (taskId != wantedId || icon != wantedIcon)
                return folder + " is marked TaskId=" + taskId + " IconIndex=" + icon + ", not " + wantedId + " " + wantedIcon;
            // What the desktop is shown; and a folder no task holds keeps nothing of ours.
            if (std::string shown = DesktopPictureMismatch(folder, wantedIcon); !shown.empty()) return shown;
            // Any entry left in a folder that no task holds counts, not only desktop.ini.
            if (!holder && !std::filesystem::is_empty(folder)) return folder + " keeps a marker file after its last task";
        }
        return {};
    }

    // Every folder here can be marked: a failure is a mismatch.
    void Marked(const MarkingFailures& failures) {
        // Reports only the first failure's cause.
        if (!failures.Empty()) mismatch_ = "not marked: " + failures.Items().front().cause;
    }

    // Declared first, so it is destroyed last, after the store and plan that use its paths.
    test::TempFolder disk_;
    // Passed to each model operation that changes markers.
    ShellLibraryMarker marker_;
    std::vector<std::string> folders_;
    std::vector<std::string> files_;
    // Must stay declared before store_, whose initializer dereferences it. Members are destroyed
    // in reverse order, so the store goes before the plan.
    std::unique_ptr<TSFProjectManager> plan_ = std::make_unique<TSFProjectManager>();
    std::unique_ptr<PlanStore> store_ =
        std::make_unique<PlanStore>(*plan_, [this](const std::string& message) { mismatch_ = message; });
    ReferencePlan reference_;
    // Seeded in the constructor. A seed chooses the same operations again as long as both plans
    // behave the same.
    std::mt19937 random_;
    std::deque<std::string> history_;
    std::string mismatch_;
    // answer_ and asked_ carry the DeleteTask question's answer and record between the callback
    // and the operation.
    bool answer_ = false;
    bool asked_ = false;
};

std::vector<unsigned> SeedsToRun() {
    // A text that is not a number gives seed 0, as strtoul converts nothing.
    if (const char* replay = std::getenv("FQ_RANDOM_RUN_SEED"))
        return {static_cast<unsigned>(std::strtoul(replay, nullptr, 10))};
    return {std::begin(kSeeds), std::end(kSeeds)};
}

// Each seed runs until its first disagreement, which fails the test and ends that seed alone. The
// other seeds still run, and the counts printed at the end take in every seed.
TEST(RandomRun, TheModelTheReferenceAndTheMarkersOnDiskAgreeAfterEveryStep) {
    int steps = 0, markers = 0;
    std::map<std::string, int> operations;
    for (const unsigned seed : SeedsToRun()) {
        RandomRun run(seed);
        // steps is incremented only at the end of an iteration, so a step that disagrees is left
        // out of the total.
        for (int step = 0; step < kStepsPerSeed; ++step, ++steps) {
            const std::string disagreement = run.Step();
            if (disagreement.empty()) continue;
            ADD_FAILURE() << "Seed " << seed << ", step " << step << ": " << disagreement
                          << "\n  after these operations, the last one last:\n"
                          << run.LastOperations() << "  Replay with FQ_RANDOM_RUN_SEED=" << seed;
            break;
        }
        // Added after each seed, including one that stopped early.
        markers += run.markersChecked;
        for (const auto& [name, count] : run.operationsRun) operations[name] += count;
    }
    std::string counts;
    for (const auto& [name, count] : operations) counts += " " + name + " " + std::to_string(count);
    std::printf("%d random steps (%s ), %d folder markers checked\n", steps, counts.c_str(), markers);
}

}  // namespace
}  // namespace fq
