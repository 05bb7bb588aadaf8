// A to-do's text, whatever a server hands over: it reads as a task or as an
// error with a message; a task it reads writes back into it as the very
// same bytes, and written anew reads back as the same task; a renamed task
// written into it reads back renamed and otherwise the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "TodoReading.h"
#include "TodoWriting.h"

namespace {

using fq::fuzz::Require;

const std::string kProjectId = "0123456789ABCDEF0123456789ABCDEF";
constexpr std::time_t kNow = 1767225600;

bool SameFolders(const fq::TSFTask& a, const fq::TSFTask& b) {
    if (a.Folders.Count() != b.Folders.Count()) return false;
    for (int i = 0; i < a.Folders.Count(); ++i) {
        const fq::TSFFolder& x = a.Folders.Items(i);
        const fq::TSFFolder& y = b.Folders.Items(i);
        if (x.ID != y.ID || x.Name != y.Name || x.Path != y.Path || x.ParentID != y.ParentID || x.Files != y.Files ||
            x.TaskID != y.TaskID)
            return false;
    }
    return true;
}

bool SameTask(const fq::TSFTask& a, const fq::TSFTask& b) {
    return a.ID == b.ID && a.TaskName == b.TaskName && a.Description == b.Description && a.Priority == b.Priority &&
           a.Progress == b.Progress && a.StartDate == b.StartDate && a.EndDate == b.EndDate &&
           a.ParentID == b.ParentID && a.Files == b.Files && SameFolders(a, b);
}

fq::sync::TodoResult<fq::TSFTask> Reread(const fq::sync::TodoResult<std::string>& text) {
    Require(text.Ok(), "a task read from a to-do is written: " + (text.Ok() ? "" : text.Error().message));
    return fq::sync::ReadTodo(text.Value(), kProjectId);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fq::sync::TodoResult<fq::TSFTask> task = fq::sync::ReadTodo(text, kProjectId);
    if (!task.Ok()) {
        Require(!task.Error().message.empty(), "an error says what is wrong");
        return 0;
    }

    const fq::sync::TodoResult<std::string> unchanged =
        fq::sync::UpdatedTodoText(text, task.Value(), kProjectId, kNow);
    Require(unchanged.Ok() && unchanged.Value() == text, "a task written into its own to-do leaves it as it was");

    const fq::sync::TodoResult<fq::TSFTask> anew = Reread(fq::sync::NewTodoText(task.Value(), kProjectId, kNow));
    Require(anew.Ok() && SameTask(anew.Value(), task.Value()), "a task written anew reads back the same");

    fq::TSFTask renamed = std::move(task.Value());
    renamed.TaskName = "Renamed, by the fuzzer; (" + renamed.TaskName.substr(0, 16) + ")";
    const fq::sync::TodoResult<fq::TSFTask> edited =
        Reread(fq::sync::UpdatedTodoText(text, renamed, kProjectId, kNow));
    Require(edited.Ok() && SameTask(edited.Value(), renamed), "a renamed task reads back renamed, the rest the same");
    return 0;
}
