// fennquill-open: its decisions, and the real program starting the main
// program with the task as its only argument.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "OpenTask.h"
#include "PlantedFiles_posix.h"
#include "ScopedEnvironmentVariable_posix.h"
#include "TempFolder.h"
#include "registry.h"

extern char** environ;

namespace fennquill {
namespace {

using fq::test::ScopedEnvironmentVariable;
using fq::test::TempFolder;
using testing::ElementsAre;

const char kTask[] = "0123456789ABCDEF0123456789ABCDEF";

// A registry file of its own, with AppPath set unless told otherwise.
class Launcher : public testing::Test {
protected:
    void SetUp() override { RegisterProgram("/opt/fennquill/FQ"); }

    static void RegisterProgram(const std::string& program) {
        platform::RegistryKey("Software\\Fennquill\\OS Data", platform::RegistryKey::Opening::CreateIfMissing)
            .WriteString("AppPath", program);
    }
    std::string MarkedFolder(const std::string& name, const std::string& iniText) {
        const std::string folder = disk.MakeFolder(name);
        disk.WriteFile(name + "/desktop.ini", iniText);
        return folder;
    }
    std::string Marked(const std::string& name, const std::string& taskId = kTask) {
        return MarkedFolder(name, "[.ShellCLassInfo]\r\nIconFile=/opt/res.icl\r\nIconIndex=22\r\nTaskId=" + taskId + "\r\n");
    }
    OpenOutcome Open(const std::vector<std::string>& items) {
        return OpenTaskOf(items, [this](const std::string& program, const std::string& argument) {
            started.push_back(program + " | " + argument);
            return startWorks;
        });
    }

    TempFolder disk;
    std::vector<std::string> started;
    bool startWorks = true;

private:
    const ScopedEnvironmentVariable configHome_{"XDG_CONFIG_HOME", disk / "config"};
};

TEST_F(Launcher, StartsTheRegisteredProgramWithTheMarkedTask) {
    EXPECT_EQ(Open({Marked("Notes")}), OpenOutcome::Started);
    EXPECT_THAT(started, ElementsAre(std::string("/opt/fennquill/FQ | ") + kTask));
}

TEST_F(Launcher, ReadsTheMarkerWhateverTheCaseOfItsNames) {
    EXPECT_EQ(Open({MarkedFolder("Notes", "[.shellclassinfo]\ntaskid = T1 \n")}), OpenOutcome::Started);
    EXPECT_THAT(started, ElementsAre("/opt/fennquill/FQ | T1"));
}

TEST_F(Launcher, RefusesWhatIsNotExactlyOneMarkedFolder) {
    const std::string notes = Marked("Notes");
    const std::string file = disk.WriteFile("plan.txt", "");
    const struct {
        std::vector<std::string> items;
        OpenOutcome outcome;
    } cases[] = {
        {{}, OpenOutcome::NotOneItem},
        {{notes, Marked("Other")}, OpenOutcome::NotOneItem},
        {{file}, OpenOutcome::NotAFolder},
        {{disk / "missing"}, OpenOutcome::NotAFolder},
        {{disk.MakeFolder("Unmarked")}, OpenOutcome::NotMarked},
        {{MarkedFolder("Empty", "[.ShellCLassInfo]\r\nTaskId=\r\n")}, OpenOutcome::NotMarked},
        {{MarkedFolder("Elsewhere", "[Other]\r\nTaskId=T1\r\n")}, OpenOutcome::NotMarked},
        {{Marked("Quoted", "T1\" --evil")}, OpenOutcome::UnsafeTaskId},
        {{Marked("Tabbed", "T1\t-x")}, OpenOutcome::UnsafeTaskId},
    };
    for (const auto& c : cases) EXPECT_EQ(Open(c.items), c.outcome) << (c.items.empty() ? "no items" : c.items.front());
    EXPECT_TRUE(started.empty());
}

TEST_F(Launcher, WithoutARegisteredProgramNothingStarts) {
    RegisterProgram("");
    EXPECT_EQ(Open({Marked("Notes")}), OpenOutcome::NoProgram);
    EXPECT_TRUE(started.empty());
}

TEST_F(Launcher, AStartThatFailsIsSaid) {
    startWorks = false;
    EXPECT_EQ(Open({Marked("Notes")}), OpenOutcome::StartFailed);
    EXPECT_EQ(OutcomeText(OpenOutcome::StartFailed), "Fennquill could not be started.");
}

TEST_F(Launcher, OffersWhatItWouldOpenEvenBeforeTheProgramRegistered) {
    RegisterProgram("");
    EXPECT_EQ(TaskOfferFor({Marked("Notes")}).taskId, kTask);
    EXPECT_EQ(TaskOfferFor({Marked("Quoted", "T1\"")}).refusal, OpenOutcome::UnsafeTaskId);
    EXPECT_FALSE(TaskOfferFor({disk.MakeFolder("Unmarked")}).Offered());
}

TEST_F(Launcher, ChoosingTellsWhyNothingOpened) {
    std::vector<std::string> told;
    const auto tell = [&told](const std::string& message) {
        told.push_back(message);
        return true;
    };
    const auto start = [](const std::string&, const std::string&) { return true; };
    EXPECT_EQ(ChooseTaskProperties({Marked("Notes")}, start, tell), OpenOutcome::Started);
    EXPECT_EQ(ChooseTaskProperties({disk.MakeFolder("Unmarked")}, start, tell), OpenOutcome::NotMarked);
    EXPECT_THAT(told, ElementsAre("The folder is not marked with a task."));
}

// The real fennquill-open, started as a file manager starts it, starting the
// recorder registered as the main program.
class LauncherProgram : public Launcher {
protected:
    int RunLauncher(const std::vector<std::string>& items) {
        std::vector<std::string> texts{FQ_OPEN_PROGRAM};
        texts.insert(texts.end(), items.begin(), items.end());
        std::vector<char*> arguments;
        for (std::string& text : texts) arguments.push_back(text.data());
        arguments.push_back(nullptr);
        pid_t child = 0;
        if (posix_spawn(&child, FQ_OPEN_PROGRAM, nullptr, nullptr, arguments.data(), environ) != 0) return -1;
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The recorder's arguments, once it has written them: it starts detached,
    // so it is waited for (a recorder that never writes them fails the test
    // once RecordedArguments runs out of patience).
    std::vector<std::string> Recorded() { return fq::test::RecordedArguments(record_); }
    void SetUp() override {
        Launcher::SetUp();
        RegisterProgram(FQ_RECORDER_PROGRAM);
    }

    const std::string record_ = disk / "recorded";

private:
    const ScopedEnvironmentVariable recordTo_{"FQ_RECORD_TO", record_};
};

TEST_F(LauncherProgram, HandsAnyTaskIdentifierOverAsExactlyOneArgument) {
    const std::string crafted = "A B; $(touch pwned) `id` --evil -reverse 'x' \\";
    EXPECT_EQ(RunLauncher({Marked("Notes", crafted)}), 0);
    EXPECT_THAT(Recorded(), ElementsAre(crafted));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

// Whatever someone put in desktop.ini's place, fennquill-open ends at once
// (a FIFO never holds it up, /dev/zero never fills its memory: the test's
// time limit guards both), says the folder is not marked, and starts nothing.
TEST_F(LauncherProgram, EndsAtOnceWhateverIsInTheMarkersPlace) {
    const std::string marker = std::string("[.ShellCLassInfo]\r\nTaskId=") + kTask + "\r\n";
    disk.WriteFile("elsewhere.ini", marker);
    disk.MakeFolder("Huge");
    disk.WriteFile("Huge/desktop.ini", marker + std::string(20 * 1024 * 1024, '\n'));
    const struct {
        const char* name;
        fq::test::Plant plant;
    } planted[] = {
        {"Fifo", fq::test::Fifo},
        {"DevZero", fq::test::LinkToDevZero},
        {"Dangling", fq::test::LinkToNowhere},
        {"LinkToAMarker",
         [](const TempFolder& folder, const std::string& path) { std::filesystem::create_symlink(folder / "elsewhere.ini", path); }},
    };
    for (const auto& p : planted) p.plant(disk, disk.MakeFolder(p.name) + "/desktop.ini");
    for (const char* name : {"Fifo", "DevZero", "Dangling", "LinkToAMarker", "Huge"})
        EXPECT_EQ(RunLauncher({disk / name}), 4) << name;
    EXPECT_FALSE(std::filesystem::exists(record_));
}

// The file manager's process starts the program again and again and may
// never reap a child: none is left, running or ended, after each start.
TEST_F(LauncherProgram, StartingLeavesTheCallerNoChild) {
    for (int launch = 0; launch < 3; ++launch) {
        const std::string record = disk / ("launch-" + std::to_string(launch));
        const ScopedEnvironmentVariable recordTo("FQ_RECORD_TO", record);
        ASSERT_TRUE(StartDetached(FQ_RECORDER_PROGRAM, kTask));
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child after launch " << launch;
        EXPECT_EQ(errno, ECHILD);
        EXPECT_THAT(fq::test::RecordedArguments(record), ElementsAre(kTask));
    }
    EXPECT_FALSE(StartDetached(disk / "no-such-program", kTask));
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

TEST_F(LauncherProgram, SaysWhyNothingStarted) {
    EXPECT_EQ(RunLauncher({disk.MakeFolder("Unmarked")}), 4);
    EXPECT_EQ(RunLauncher({}), 2);
    RegisterProgram(disk / "no-such-program");
    EXPECT_EQ(RunLauncher({Marked("Notes")}), 7);
    EXPECT_FALSE(std::filesystem::exists(record_));
}

// Looking up the registered program writes nothing: with a configuration
// folder that is empty or not there at all, the launcher finds no program
// and leaves the folder as it was.
TEST_F(LauncherProgram, ReadingTheRegistrationCreatesNothing) {
    const std::string marked = Marked("Notes");
    const std::string empty = disk.MakeFolder("fresh config");
    const std::string missing = disk / "no config";
    for (const std::string& config : {empty, missing}) {
        const ScopedEnvironmentVariable configHome("XDG_CONFIG_HOME", config);
        EXPECT_EQ(RunLauncher({marked}), 6) << config;
    }
    EXPECT_TRUE(std::filesystem::is_empty(empty)) << "registry.ini or its folder was created";
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(std::filesystem::exists(record_));
}

}  // namespace
}  // namespace fennquill
