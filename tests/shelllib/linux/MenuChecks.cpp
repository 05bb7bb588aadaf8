/*
 * Shared checks that each host's test runs through its ShowMenu callback. A private session bus
 * lives for the whole suite, and SetUp registers the argument recorder as the main program before
 * each test. Marked writes a desktop.ini holding a TaskId into a new folder. Each check asks the
 * host's menu for items, may choose the first one, and then reads what the recorder and the
 * notification recorder saw. FailuresAreNotified changes the registration and the marker only
 * after the menu has shown, so choosing must read both again.
 */
#include "MenuChecks.h"

#include <gmock/gmock.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "PrivateSessionBus_posix.h"
#include "TestEnvironment.h"
#include "registry.h"

namespace fq::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// An ordinary 32-character TaskId, the case that must be accepted.
const char kTask[] = "0123456789ABCDEF0123456789ABCDEF";
const char kLabel[] = "Task Properties";

// Created in SetUpTestSuite and destroyed in TearDownTestSuite, so one bus serves every test.
std::unique_ptr<PrivateSessionBus> bus;

// The marker's lines end in CRLF, with IconFile and IconIndex entries placed before TaskId.
std::string MarkerText(const std::string& taskId) {
    return "[.ShellCLassInfo]\r\nIconFile=/opt/res.icl\r\nIconIndex=22\r\nTaskId=" + taskId + "\r\n";
}

}  // namespace

void MenuChecks::SetUpTestSuite() {
    bus = std::make_unique<PrivateSessionBus>(TestRoot() / "bus", PrivateSessionBus::Reach::AsSessionBus);
}

void MenuChecks::TearDownTestSuite() { bus.reset(); }

void MenuChecks::SetUp() {
    // Run for each test, since FailuresAreNotified overwrites AppPath.
    RegisterProgram(FQ_RECORDER_PROGRAM);
}

std::string MenuChecks::Marked(const std::string& name, const std::string& taskId) {
    const std::string folder = disk.MakeFolder(name);
    disk.WriteFile(name + "/desktop.ini", MarkerText(taskId));
    return folder;
}

void MenuChecks::RegisterProgram(const std::string& program) {
    platform::RegistryKey("Software\\Fennquill\\OS Data", platform::RegistryKey::Opening::CreateIfMissing)
        .WriteString("AppPath", program);
}

std::vector<std::string> MenuChecks::Recorded() const { return RecordedArguments(record); }

// All of the case folders exist before any menu is shown. The record file must stay absent at the
// end, since only showing a menu must never start the program.
void MenuChecks::OffersOnlyOneMarkedFolder(const ShowMenu& show) {
    const std::string notes = Marked("Notes", kTask);
    const struct {
        const char* what;
        std::vector<std::string> items;
        bool offered;
    } cases[] = {
        {"one marked folder", {notes}, true},
        {"a marked folder with a blank in its name", {Marked("Marked Notes", "T1")}, true},
        {"an unmarked folder", {disk.MakeFolder("Unmarked")}, false},
        {"a file", {disk.WriteFile("plan.txt", MarkerText(kTask))}, false},
        {"two marked folders", {notes, Marked("Other", kTask)}, false},
        {"a marked folder whose TaskId is unsafe", {Marked("Quoted", "T1\" --evil")}, false},
        {"a marker that is not a regular file", {disk.MakeFolder("Linked")}, false},
    };
    // This must come after the cases, because the "Linked" folder is only made inside the array's
    // initializer. It makes that folder's marker a symlink to the Notes marker.
    std::filesystem::create_symlink(disk / "Notes/desktop.ini", disk / "Linked/desktop.ini");
    for (const auto& c : cases) {
        // Each case gets a fresh menu, and only its labels are read.
        const std::vector<std::string> labels = show(c.items)->Labels();
        if (c.offered)
            EXPECT_THAT(labels, ElementsAre(kLabel)) << c.what;
        else
            EXPECT_THAT(labels, IsEmpty()) << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(record)) << "asking for the menu started something";
}

// The TaskId holds blanks, quotes, a backslash and shell syntax. The recorder must receive it
// unchanged as one argument, which shows that nothing split or expanded it, and a successful start
// shows no notification.
void MenuChecks::ChoosingStartsTheTask(const ShowMenu& show) {
    const std::string crafted = "A B; $(touch pwned) `id` --evil 'x' \\";
    const NotificationRecorder notifications(disk / "notifications");
    show({Marked("Notes", crafted)})->Choose(0);
    EXPECT_THAT(Recorded(), ElementsAre(crafted));
    EXPECT_THAT(notifications.Shown(), IsEmpty());
}

// An empty program stands for "never registered". The expected line has the form
// "application|icon|summary|body", as the notification recorder writes it.
void MenuChecks::FailuresAreNotified(const ShowMenu& show) {
    const std::string notes = Marked("Notes", kTask);
    const struct {
        const char* what;
        std::string program;
        std::string markerAfterTheMenuShowed;
        const char* message;
    } cases[] = {
        {"the program never ran", "", MarkerText(kTask),
         "Fennquill has not been started yet, so the program to open is not known."},
        {"the program cannot start", disk / "no-such-program", MarkerText(kTask), "Fennquill could not be started."},
        {"the TaskId became unsafe", FQ_RECORDER_PROGRAM, MarkerText("T1\t-x"),
         "The folder's task marker holds a TaskId that is not handed over."},
    };
    for (const auto& c : cases) {
        const NotificationRecorder notifications(disk / "notifications");
        std::unique_ptr<ShownMenu> menu = show({notes});
        RegisterProgram(c.program);
        disk.WriteFile("Notes/desktop.ini", c.markerAfterTheMenuShowed);
        menu->Choose(0);
        EXPECT_THAT(notifications.Shown(), ElementsAre(std::string("Fennquill|fennquill|Task Properties|") + c.message))
            << c.what;
        // The notification file and the marker are reset so that the next case sees only its own
        // line and starts from a valid marker.
        std::filesystem::remove(disk / "notifications");
        disk.WriteFile("Notes/desktop.ini", MarkerText(kTask));
    }
    // None of the failing cases may have started the recorder.
    EXPECT_FALSE(std::filesystem::exists(record));
}

}  // namespace fq::test
