// To-dos that other clients made name their tasks and parents by UIDs of
// their own: read and written through a list's names, the UIDs stay as the
// to-dos have them and the tasks carry identifiers of the plan's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TodoNames.h"
#include "TodoReading.h"
#include "TodoTexts.h"
#include "TodoWriting.h"

namespace fq::sync::test {
namespace {

using Lines = std::vector<std::string>;

const std::string kOtherUid = "6d9f382711f84b9bb6cf49edac78dae9@vm";
const std::string kOtherParentUid = "3f2b8a1e-7c4d-4e9a-b1f0-5a6c7d8e9f01";

// The names of a list holding the two to-dos made elsewhere.
TodoNames ListNames() {
    TodoNames names = TodoNames::Closed();
    names.Add(kOtherUid, kTaskId);
    names.Add(kOtherParentUid, kParentId);
    return names;
}

TEST(TodoNames, OpenNamesTakeTheUidsThePlanWrites) {
    const TodoNames open;
    EXPECT_EQ(open.TaskOf(kTaskId), std::optional<std::string>(kTaskId));
    EXPECT_EQ(open.TaskOf(kOtherUid), std::nullopt);
    EXPECT_EQ(open.UidOf(kTaskId), kTaskId);
    const TodoNames closed = TodoNames::Closed();
    EXPECT_EQ(closed.TaskOf(kTaskId), std::nullopt);
}

TEST(TodoNames, AUidOrATaskIsNamedOnce) {
    TodoNames names = ListNames();
    EXPECT_FALSE(names.Add(kOtherUid, kFolderId));
    EXPECT_FALSE(names.Add("another@vm", kTaskId));
    EXPECT_EQ(names.TaskOf(kOtherUid), std::optional<std::string>(kTaskId));
    EXPECT_EQ(names.UidOf(kTaskId), kOtherUid);
    EXPECT_EQ(names.UidOf(kFolderId), kFolderId);
}

TEST(TodoNames, AToDoMadeElsewhereIsReadAsItsTaskNestedUnderItsParentsTask) {
    const std::string text = Calendar({"UID:" + kOtherUid, "SUMMARY:Buy bread", "RELATED-TO:" + kOtherParentUid});
    const TodoResult<TSFTask> task = ReadTodo(text, kProjectId, ListNames());
    ASSERT_TRUE(task.Ok()) << Described(task);
    EXPECT_EQ(task.Value().ID, kTaskId);
    EXPECT_EQ(task.Value().ParentID, kParentId);
    // Without the list's names it is no task of the plan's.
    const TodoResult<TSFTask> unnamed = ReadTodo(text, kProjectId);
    ASSERT_FALSE(unnamed.Ok());
    EXPECT_EQ(unnamed.Error().fault, TodoFault::NotAnIdentifier);
}

TEST(TodoNames, AParentTheListDoesNotHoldLeavesTheTaskDirectlyInItsProject) {
    const std::string text = Calendar({"UID:" + kOtherUid, "SUMMARY:Buy bread", "RELATED-TO:elsewhere@vm"});
    TSFTask task = ReadBack(Calendar({std::string("UID:") + kTaskId, "RELATED-TO:elsewhere@vm"}));
    EXPECT_EQ(task.ParentID, kProjectId);
    TodoResult<TSFTask> named = ReadTodo(text, kProjectId, ListNames());
    ASSERT_TRUE(named.Ok()) << Described(named);
    EXPECT_EQ(named.Value().ParentID, kProjectId);
    // An edit of another field keeps the relation as the to-do has it.
    TSFTask& renamed = named.Value();
    renamed.TaskName = "Buy rye bread";
    const TodoResult<std::string> written = UpdatedTodoText(text, renamed, kProjectId, kNow, ListNames());
    ASSERT_TRUE(written.Ok()) << Described(written);
    EXPECT_EQ(LinesNamed(written.Value(), "RELATED-TO"), Lines{"RELATED-TO:elsewhere@vm"});
    EXPECT_EQ(LinesNamed(written.Value(), "SUMMARY"), Lines{"SUMMARY:Buy rye bread"});
}

TEST(TodoNames, AnEditIsWrittenUnderTheToDosOwnUidAndItsParentsUid) {
    const std::string text = Calendar({"UID:" + kOtherUid, "SUMMARY:Buy bread"});
    TSFTask task = SampleTask();
    const TodoResult<std::string> written = UpdatedTodoText(text, task, kProjectId, kNow, ListNames());
    ASSERT_TRUE(written.Ok()) << Described(written);
    EXPECT_EQ(LinesNamed(written.Value(), "UID"), Lines{"UID:" + kOtherUid});
    EXPECT_EQ(LinesNamed(written.Value(), "RELATED-TO"), Lines{"RELATED-TO;RELTYPE=PARENT:" + kOtherParentUid});
    const TodoResult<TSFTask> back = ReadTodo(written.Value(), kProjectId, ListNames());
    ASSERT_TRUE(back.Ok()) << Described(back);
    ExpectSameTask(back.Value(), task);
    // Another task's identifier is not written into it.
    task.ID = kFolderId;
    const TodoResult<std::string> other = UpdatedTodoText(text, task, kProjectId, kNow, ListNames());
    ASSERT_FALSE(other.Ok());
    EXPECT_EQ(other.Error().fault, TodoFault::UidMismatch);
}

TEST(TodoNames, ANewToDoNamesItsParentByTheParentsUid) {
    TSFTask task = SampleTask();
    task.ID = kFolderId;
    const TodoResult<std::string> text = NewTodoText(task, kProjectId, kNow, ListNames());
    ASSERT_TRUE(text.Ok()) << Described(text);
    EXPECT_EQ(LinesNamed(text.Value(), "UID"), Lines{std::string("UID:") + kFolderId});
    EXPECT_EQ(LinesNamed(text.Value(), "RELATED-TO"), Lines{"RELATED-TO;RELTYPE=PARENT:" + kOtherParentUid});
}

}  // namespace
}  // namespace fq::sync::test
