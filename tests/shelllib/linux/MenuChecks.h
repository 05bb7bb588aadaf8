#pragma once
// What every file manager's "Task Properties" must do, checked through the
// host's own interface: each host's test says how to ask its menu for the
// items and how to choose a menu item, and runs these checks.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NotificationRecorder_posix.h"
#include "ScopedEnvironmentVariable_posix.h"
#include "TempFolder.h"

namespace fq::test {

// The menu items an extension gave for some items, as the host holds them.
class ShownMenu {
public:
    virtual ~ShownMenu() = default;
    virtual std::vector<std::string> Labels() const = 0;
    // Chooses the item at index, as the host does when the user clicks it.
    virtual void Choose(std::size_t index) = 0;
};

// Asks the host's menu for the extension's items for these paths.
using ShowMenu = std::function<std::unique_ptr<ShownMenu>(const std::vector<std::string>& items)>;

// Marked folders, a recorder of its arguments registered as the main
// program, and a private session bus for the whole test program.
class MenuChecks : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // One item "Task Properties" for one marked folder; none for an unmarked
    // folder, a file, two marked folders, a folder whose TaskId is unsafe.
    void OffersOnlyOneMarkedFolder(const ShowMenu& show);
    // Choosing it starts the registered program with the TaskId as its only argument.
    void ChoosingStartsTheTask(const ShowMenu& show);
    // When nothing can start, the user is told in a desktop notification.
    void FailuresAreNotified(const ShowMenu& show);

    std::string Marked(const std::string& name, const std::string& taskId);
    static void RegisterProgram(const std::string& program);
    // The recorder's arguments once it wrote them.
    std::vector<std::string> Recorded() const;

    TempFolder disk;
    const std::string record = disk / "recorded";
    const ScopedEnvironmentVariable recordTo_{"FQ_RECORD_TO", record};
};

}  // namespace fq::test
