#pragma once
// "Task Properties" from a file manager on Linux: the decisions the
// Windows handler makes before it starts the main program, for the items
// the file manager hands over.
#include <functional>
#include <string>
#include <vector>

namespace fennquill {

// The menu item every file manager shows.
inline constexpr char kTaskPropertiesLabel[] = "Task Properties";
inline constexpr char kTaskPropertiesTip[] = "Open the task this folder is marked with in Fennquill";
inline constexpr char kTaskPropertiesIcon[] = "fennquill";

// Also the exit codes of fennquill-open.
enum class OpenOutcome : int {
    Started = 0,
    NotOneItem = 2,    // none, or more than one item
    NotAFolder = 3,    // the item is no existing folder
    NotMarked = 4,     // no desktop.ini, or no TaskId in it
    UnsafeTaskId = 5,  // the TaskId is not fit to be handed over
    NoProgram = 6,     // the main program never registered itself (AppPath)
    StartFailed = 7,   // the program could not be started
};

// What "Task Properties" is offered for: exactly one existing folder marked
// with a TaskId that is safe to hand over. The file managers' extensions show
// the item only then.
struct TaskOffer {
    std::string taskId;                            // empty when nothing is offered
    OpenOutcome refusal = OpenOutcome::Started;    // why nothing is offered
    bool Offered() const { return !taskId.empty(); }
};
TaskOffer TaskOfferFor(const std::vector<std::string>& items);

// Starts program with argument as its only argument; true when it started.
using StartProgram = std::function<bool(const std::string& program, const std::string& argument)>;

// The task on offer for the items, and a registered main program: then the
// program is started with the TaskId as its only argument.
OpenOutcome OpenTaskOf(const std::vector<std::string>& items, const StartProgram& start);

// Shows the user one line, in a desktop notification; false when it could
// not be shown.
using TellUser = std::function<bool(const std::string& message)>;

// "Task Properties" chosen on the items: opens their task, and otherwise
// tells the user why nothing opened.
OpenOutcome ChooseTaskProperties(const std::vector<std::string>& items, const StartProgram& start, const TellUser& tell);

// One line saying why nothing was started ("" when it was).
std::string OutcomeText(OpenOutcome outcome);

// Starts the program detached in a session of its own, without a shell,
// leaving no child of the caller behind (no zombie for a host that never
// reaps): the argument reaches it as exactly one argument whatever it holds.
// False when it could not be started.
bool StartDetached(const std::string& program, const std::string& argument);

}  // namespace fennquill
