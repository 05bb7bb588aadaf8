// A huge to-do is read, and edited, in memory in proportion to its text.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "TodoReading.h"
#include "TodoTexts.h"
#include "TodoWriting.h"

namespace fq::sync::test {
namespace {

// How much a child process's peak memory grew while work ran in it, and
// what work answered: the test program's own peak does not count.
struct ChildRun {
    bool ok = false;
    long growthKiB = -1;
};

ChildRun RunInChild(const std::function<bool()>& work) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        ChildRun run;
        run.ok = work();
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        run.growthKiB = after.ru_maxrss - before.ru_maxrss;
        const bool sent = write(pipeEnds[1], &run, sizeof run) == static_cast<ssize_t>(sizeof run);
        _exit(sent ? 0 : 1);
    }
    close(pipeEnds[1]);
    ChildRun run;
    if (pid > 0 && read(pipeEnds[0], &run, sizeof run) != static_cast<ssize_t>(sizeof run)) run = {};
    close(pipeEnds[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return run;
}

// libical holds a text in some five times its size; the mapping's copies add
// a few more. Anything growing faster than the text goes far past this.
constexpr long kBytesOfMemoryPerByteOfText = 16;

TEST(Malformed, AHugeDescriptionIsReadInMemoryInProportion) {
    const std::string description = HugeDescription();
    ASSERT_GT(description.size(), 20'000'000u);
    TSFTask task = SampleTask();
    task.Description = description;
    const std::string text = NewText(task);
    const ChildRun run = RunInChild([&] {
        const TodoResult<TSFTask> back = ReadTodo(text, kProjectId);
        return back.Ok() && back.Value().Description == description;
    });
    EXPECT_TRUE(run.ok);
    EXPECT_GE(run.growthKiB, 0);
    EXPECT_LT(run.growthKiB * 1024, kBytesOfMemoryPerByteOfText * static_cast<long>(text.size()))
        << run.growthKiB << " KiB for " << text.size() << " bytes";
}

TEST(Malformed, AHugeDescriptionStaysAsItWasThroughAnEdit) {
    const std::string existing = Calendar({std::string("UID:") + kTaskId, "SUMMARY:Old", "DESCRIPTION:" + HugeDescription()});
    const std::size_t at = existing.find("DESCRIPTION:");
    const std::string descriptionLines = existing.substr(at, existing.find("\r\nEND:VTODO") + 2 - at);
    const ChildRun run = RunInChild([&] {
        TodoResult<TSFTask> task = ReadTodo(existing, kProjectId);
        if (!task.Ok()) return false;
        task.Value().TaskName = "New";
        const TodoResult<std::string> written = UpdatedTodoText(existing, task.Value(), kProjectId, kNow);
        return written.Ok() && written.Value().find("SUMMARY:New\r\n" + descriptionLines) != std::string::npos;
    });
    EXPECT_TRUE(run.ok);
    EXPECT_LT(run.growthKiB * 1024, kBytesOfMemoryPerByteOfText * static_cast<long>(existing.size()))
        << run.growthKiB << " KiB for " << existing.size() << " bytes";
}

}  // namespace
}  // namespace fq::sync::test
