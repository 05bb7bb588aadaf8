// A task's and a folder's longer texts, read side by side into shared
// blocks: each reads, compares and is assigned as the text it was given, and
// stays whatever becomes of the reader, the plan, the list or the thread
// that held it before, and of the copies made of it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PlanBuilder.h"
#include "ItemCopies.h"
#include "ProjectFileReading.h"
#include "SharedText.h"
#include "TempFolder.h"
#include "uProject.h"

namespace fq {
namespace {

using test::TempFolder;

// Texts as users write them, without a NUL: several scripts, a line break,
// a lone control character, markup characters and four-byte characters.
const std::vector<std::string> kTexts = {
    "Check the drawings against the survey,\r\nthen send them on.",
    "/home/anna/Projekte/Größenänderung/Übersicht.ods",
    "\xd0\x9f\xd0\xbb\xd0\xb0\xd0\xbd \xd0\xbd\xd0\xb0 \xd0\xbd\xd0\xb5\xd0\xb4\xd0\xb5\xd0\xbb\xd1\x8e",  // Russian
    "\xe8\xa8\x88\xe7\x94\xbb\xe6\x9b\xb8 \xe2\x80\x94 \xe6\x9c\x80\xe7\xb5\x82\xe7\x89\x88",            // Japanese
    "emoji \xf0\x9f\x93\x81\xf0\x9f\x93\x84 and a tab\there",
    "a < b & \"c\" > d \x01",
    "x",
};

// Many texts through one set of blocks, in a scope of their own so that the
// blocks' maker is gone before any text is read.
std::vector<SharedText> KeptThroughBlocks(const std::vector<std::string>& texts) {
    std::vector<SharedText> kept;
    SharedTextBlocks blocks;
    for (const std::string& text : texts) kept.push_back(blocks.Keep(text));
    return kept;
}

TEST(SharedText, KeptTextsReadAsGivenAfterTheirMakerIsGone) {
    std::vector<std::string> texts = kTexts;
    texts.emplace_back();
    // Past one block, and one text longer than a block keeps for others.
    for (int i = 0; i < 5000; ++i) texts.push_back(kTexts[static_cast<std::size_t>(i) % kTexts.size()] + std::to_string(i));
    texts.push_back(std::string(100000, 'L'));
    texts.push_back("after the long one");

    const std::vector<SharedText> kept = KeptThroughBlocks(texts);
    ASSERT_EQ(kept.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kept[i], texts[i]);
        EXPECT_EQ(kept[i].size(), texts[i].size());
        EXPECT_EQ(kept[i].empty(), texts[i].empty());
        EXPECT_EQ(kept[i].c_str()[texts[i].size()], '\0');
        EXPECT_EQ(std::string(kept[i].c_str()), texts[i]);
    }
}

// Each way a text comes to be: empty, assigned, or kept in a block with
// other texts around it.
enum class Made { Empty, Assigned, Kept };

std::string PrintMade(const testing::TestParamInfo<Made>& made) {
    switch (made.param) {
        case Made::Empty: return "Empty";
        case Made::Assigned: return "Assigned";
        case Made::Kept: return "Kept";
    }
    return "";
}

class SharedTextMade : public testing::TestWithParam<Made> {
protected:
    static constexpr const char* kOriginal = "the original description, of some length";

    SharedText Make() {
        switch (GetParam()) {
            case Made::Empty: return {};
            case Made::Assigned: return SharedText(std::string(kOriginal));
            case Made::Kept: {
                neighbours_.push_back(blocks_.Keep("before"));
                SharedText kept = blocks_.Keep(kOriginal);
                neighbours_.push_back(blocks_.Keep("after"));
                return kept;
            }
        }
        return {};
    }
    std::string Original() const { return GetParam() == Made::Empty ? "" : kOriginal; }

    // Its neighbours stay as they were whatever is done to the text.
    void ExpectNeighboursIntact() const {
        for (std::size_t i = 0; i < neighbours_.size(); ++i) EXPECT_EQ(neighbours_[i], i % 2 == 0 ? "before" : "after");
    }

private:
    SharedTextBlocks blocks_;
    std::vector<SharedText> neighbours_;
};

TEST_P(SharedTextMade, TakesALongerShorterOrEmptyValue) {
    const std::string original = Original();
    for (const std::string& value : {original + " and a good deal more besides, in another script: \xd0\x9f\xd0\xbb\xd0\xb0\xd0\xbd",
                                    original.substr(0, original.size() / 2), std::string(), std::string("\xe2\x80\x94")}) {
        SCOPED_TRACE(value);
        SharedText text = Make();
        text = value;
        EXPECT_EQ(text, value);
        EXPECT_EQ(text.size(), value.size());
        EXPECT_EQ(text.c_str()[value.size()], '\0');
        text = std::string_view(value).substr(0, 1);
        EXPECT_EQ(text, value.substr(0, 1));
        ExpectNeighboursIntact();
    }
}

TEST_P(SharedTextMade, TakesAPartOfItself) {
    SharedText text = Make();
    const std::string original = Original();
    text = text.View().substr(original.size() / 3);
    EXPECT_EQ(text, original.substr(original.size() / 3));
    SharedText& self = text;
    text = self;
    EXPECT_EQ(text, original.substr(original.size() / 3));
    ExpectNeighboursIntact();
}

TEST_P(SharedTextMade, CopiesAreIndependentOfTheOriginal) {
    SharedText original = Make();
    const SharedText copy(original);
    SharedText assignedCopy("something to be replaced");
    assignedCopy = original;

    original = "a new value";
    EXPECT_EQ(copy, Original());
    EXPECT_EQ(assignedCopy, Original());
    original.clear();
    EXPECT_EQ(copy, Original());

    SharedText second(copy);
    second = "edited";
    EXPECT_EQ(copy, Original());
    EXPECT_EQ(second, "edited");
    ExpectNeighboursIntact();
}

TEST_P(SharedTextMade, MovesLeaveTheEmptyText) {
    SharedText original = Make();
    SharedText moved(std::move(original));
    EXPECT_EQ(moved, Original());
    EXPECT_TRUE(original.empty());  // NOLINT(bugprone-use-after-move): what a move leaves is part of the type
    EXPECT_EQ(std::string(original.c_str()), "");

    SharedText target("a text to be replaced by the move");
    target = std::move(moved);
    EXPECT_EQ(target, Original());
    EXPECT_TRUE(moved.empty());  // NOLINT(bugprone-use-after-move)
    ExpectNeighboursIntact();
}

INSTANTIATE_TEST_SUITE_P(Ways, SharedTextMade, testing::Values(Made::Empty, Made::Assigned, Made::Kept), PrintMade);

TEST(SharedText, ComparesOrdersAndJoinsAsItsText) {
    const std::vector<SharedText> kept = KeptThroughBlocks({"b/file", "a/file", ""});
    EXPECT_EQ(kept[0], std::string("b/file"));
    EXPECT_EQ(std::string("b/file"), kept[0]);
    EXPECT_EQ(kept[0], "b/file");
    EXPECT_EQ(kept[0], std::string_view("b/file"));
    EXPECT_NE(kept[0], std::string("b/file "));
    EXPECT_NE(kept[0], kept[1]);
    EXPECT_EQ(kept[2], std::string());
    EXPECT_LT(kept[1], kept[0]);
    EXPECT_LT(kept[2], kept[1]);
    EXPECT_GT(kept[0], std::string("a/file"));
    EXPECT_LT(kept[0], std::string("b/file2"));
    EXPECT_EQ(SharedText("b/file"), kept[0]);

    EXPECT_EQ("[" + kept[0] + "]", "[b/file]");
    EXPECT_EQ(kept[1] + std::string("!"), "a/file!");
    EXPECT_EQ(static_cast<std::string>(kept[0]), "b/file");
    EXPECT_EQ(std::hash<SharedText>{}(kept[0]), std::hash<std::string_view>{}("b/file"));

    EXPECT_EQ(kept, (std::vector<std::string>{"b/file", "a/file", ""}));
    EXPECT_NE(kept, (std::vector<std::string>{"b/file", "a/file"}));
    EXPECT_NE(kept, (std::vector<std::string>{"b/file", "a/file", "c"}));
}

// Copies dropped on other threads, in any order, with the block's maker
// gone: the block goes with the last of them, whichever thread that is.
TEST(SharedText, CopiesLiveAndDieOnAnyThread) {
    std::vector<SharedText> kept = KeptThroughBlocks(kTexts);
    std::vector<std::thread> threads;
    std::vector<std::vector<std::string>> seen(4);
    for (std::size_t t = 0; t < seen.size(); ++t) {
        threads.emplace_back([copies = kept, &seen = seen[t]]() mutable {
            for (int round = 0; round < 1000; ++round) {
                std::vector<SharedText> more = copies;
                more.swap(copies);
            }
            for (const SharedText& copy : copies) seen.push_back(copy);
        });
    }
    kept.clear();
    for (std::thread& thread : threads) thread.join();
    for (const std::vector<std::string>& texts : seen) EXPECT_EQ(texts, kTexts);
}

// A plan of projects of a hundred tasks each, which hold the texts: every
// third task has a folder, every task two files.
void SavePlanOfTexts(const std::string& fileName, int taskCount) {
    TSFProjectManager plan;
    plan.FileName = fileName;
    for (int t = 0; t < taskCount; ++t) {
        const std::string projectId = "P" + std::to_string(t / 100);
        if (t % 100 == 0) test::AddProject(plan.Projects, projectId, "texts");
        TSFProject& project = plan.Projects.Items(plan.Projects.Count() - 1);
        const std::string id = "T" + std::to_string(t);
        TSFTask& task = test::AddTask(project, id, "task " + std::to_string(t), projectId);
        const std::string& text = kTexts[static_cast<std::size_t>(t) % kTexts.size()];
        task.Description = text + " " + std::to_string(t);
        task.Files = {text + "/one", text + "/two"};
        if (t % 3 != 0) continue;
        TSFFolder& folder = task.Folders.Add();
        folder.Initialize();
        folder.Path = "/folders/" + text;
        folder.TaskID = id;
        folder.Files = {text + "/in the folder"};
    }
    plan.Save();
}

struct PlanTexts {
    std::vector<SharedText> descriptions;
    std::vector<SharedText> paths;
    std::vector<std::vector<SharedText>> files;
};

PlanTexts TextsOf(const TSFProjectCollection& projects) {
    PlanTexts texts;
    for (int p = 0; p < projects.Count(); ++p)
        for (int t = 0; t < projects.Items(p).Tasks.Count(); ++t) {
            const TSFTask& task = projects.Items(p).Tasks.Items(t);
            texts.descriptions.push_back(task.Description);
            texts.files.push_back(task.Files);
            for (int f = 0; f < task.Folders.Count(); ++f) {
                texts.paths.push_back(task.Folders.Items(f).Path);
                texts.files.push_back(task.Folders.Items(f).Files);
            }
        }
    return texts;
}

void ExpectTextsOfPlan(const PlanTexts& texts, int taskCount) {
    ASSERT_EQ(texts.descriptions.size(), static_cast<std::size_t>(taskCount));
    std::size_t folder = 0;
    std::size_t files = 0;
    for (int t = 0; t < taskCount; ++t) {
        SCOPED_TRACE(t);
        const std::string& text = kTexts[static_cast<std::size_t>(t) % kTexts.size()];
        EXPECT_EQ(texts.descriptions[static_cast<std::size_t>(t)], text + " " + std::to_string(t));
        ASSERT_LT(files, texts.files.size());
        EXPECT_EQ(texts.files[files++], (std::vector<std::string>{text + "/one", text + "/two"}));
        if (t % 3 != 0) continue;
        ASSERT_LT(folder, texts.paths.size());
        EXPECT_EQ(texts.paths[folder++], "/folders/" + text);
        ASSERT_LT(files, texts.files.size());
        EXPECT_EQ(texts.files[files++], std::vector<std::string>{text + "/in the folder"});
    }
    EXPECT_EQ(folder, texts.paths.size());
    EXPECT_EQ(files, texts.files.size());
}

// Read whole, and in pieces each built on the thread that reads the file.
struct Reading {
    const char* name;
    std::size_t pieceSize;
    PieceCut cut;
};

void PrintTo(const Reading& reading, std::ostream* out) { *out << reading.name; }

class SharedTextsOfAPlan : public testing::TestWithParam<Reading> {
protected:
    static constexpr int kTasks = 3000;

    void SetUp() override {
        fileName_ = folder_ / "Fennquill.xml";
        SavePlanOfTexts(fileName_, kTasks);
    }

    void Read(TSFProjectCollection& projects) const {
        ProjectFileNotes notes;
        ReadProjectFile([&](const platform::ReadProgress& progress) {
            return platform::ReadFileBytes(fileName_, {platform::Links::Follow, platform::kNoSizeLimit}, progress);
        }, fileName_, projects, notes, GetParam().pieceSize, GetParam().cut);
    }

    TempFolder folder_;
    std::string fileName_;
};

TEST_P(SharedTextsOfAPlan, OutliveTheReaderAndThePlan) {
    std::optional<TSFProjectManager> plan(std::in_place);
    Read(plan->Projects);
    const PlanTexts texts = TextsOf(plan->Projects);
    plan.reset();
    ExpectTextsOfPlan(texts, kTasks);
}

// A copy of a task, as the sync's copy of the plan holds, outlives the plan
// and is not changed by edits to the task it was copied from.
TEST_P(SharedTextsOfAPlan, CopiedTasksAreTheirOwn) {
    std::optional<TSFProjectManager> plan(std::in_place);
    Read(plan->Projects);
    TSFTask& task = plan->Projects.Items(0).Tasks.Items(0);
    TSFTask copy;
    CopyTask(task, copy);
    task.Description = "edited";
    task.Files.clear();
    task.Folders.Items(0).Path = "/elsewhere";
    plan.reset();
    EXPECT_EQ(copy.Description, kTexts[0] + " 0");
    EXPECT_EQ(copy.Files, (std::vector<std::string>{kTexts[0] + "/one", kTexts[0] + "/two"}));
    ASSERT_EQ(copy.Folders.Count(), 1);
    EXPECT_EQ(copy.Folders.Items(0).Path, "/folders/" + kTexts[0]);
}

// Tasks and folders handed out of the plan that read them into another,
// the plan gone; then edited there, which leaves the first copies alone.
TEST_P(SharedTextsOfAPlan, StayWithItemsHandedBetweenLists) {
    std::optional<TSFProjectManager> plan(std::in_place);
    Read(plan->Projects);
    TSFProjectManager other;
    other.Projects.Adopt(plan->Projects.TakeAll());
    TSFTask& first = other.Projects.Items(0).Tasks.Items(0);
    TSFFolderCollection folders;
    folders.Adopt(first.Folders.TakeAll());
    first.Folders.Adopt(folders.TakeAll());
    plan.reset();
    ExpectTextsOfPlan(TextsOf(other.Projects), kTasks);

    const PlanTexts before = TextsOf(other.Projects);
    first.Description = "edited";
    first.Files[0] = "a file of another name";
    first.Folders.Items(0).Path.clear();
    ExpectTextsOfPlan(before, kTasks);
    EXPECT_EQ(first.Description, "edited");
    EXPECT_EQ(first.Files[0], "a file of another name");
    EXPECT_EQ(first.Folders.Items(0).Path, "");
}

INSTANTIATE_TEST_SUITE_P(Ways, SharedTextsOfAPlan,
                         testing::Values(Reading{"Whole", 0, PieceCut::Scanned},
                                         Reading{"InPieces", 4096, PieceCut::Scanned},
                                         Reading{"BuiltOnTheReadingThread", 4096, PieceCut::GuessedAllBuiltAside}),
                         [](const testing::TestParamInfo<Reading>& reading) { return std::string(reading.param.name); });

}  // namespace
}  // namespace fq
