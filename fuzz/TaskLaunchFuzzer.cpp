// "Task Properties" on a folder whose desktop.ini holds anything at all,
// through the decision fennquill-open and the Windows handler share: either
// nothing starts, or the registered program starts once with one argument,
// the marker's TaskId, which holds no control character and no quote; and
// quoted for a Windows command line it is again exactly that one argument.
// A TaskId that is fit to hand over is always handed over, and the file
// managers' item menus offer "Task Properties" exactly then.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "OpenTask.h"
#include "TaskLaunch.h"
#include "inidocument.h"
#include "registry.h"

namespace {

using fq::fuzz::Require;

const char kProgram[] = "/opt/fennquill/bin/FQ";

struct Start {
    std::string program;
    std::string argument;
};

bool FitToHandOver(const std::string& taskId) {
    if (taskId.empty()) return false;
    for (unsigned char c : taskId)
        if (c < 0x20 || c == 0x7F || c == '"') return false;
    return true;
}

// A Windows command line's arguments after the program, as
// CommandLineToArgvW splits them: blanks separate arguments outside quotes;
// 2n backslashes before a quote are n backslashes and the quote opens or
// closes, 2n+1 are n and a quote of the text; other backslashes are text.
std::vector<std::string> WindowsArguments(const std::string& line) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false, quoted = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument) arguments.push_back(current);
            current.clear();
            inArgument = false;
            continue;
        }
        inArgument = true;
        if (c == '\\') {
            std::size_t count = 0;
            while (at < line.size() && line[at] == '\\') ++count, ++at;
            if (at < line.size() && line[at] == '"') {
                current.append(count / 2, '\\');
                if (count % 2 == 1) current += '"';
                else quoted = !quoted;
            } else {
                current.append(count, '\\');
                --at;
            }
            continue;
        }
        if (c == '"') quoted = !quoted;
        else current += c;
    }
    if (inArgument) arguments.push_back(current);
    return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string config = fq::fuzz::FuzzFolder() / "config";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    platform::RegistryKey key("Software\\Fennquill\\OS Data", platform::RegistryKey::Opening::CreateIfMissing);
    Require(key.WriteString("AppPath", kProgram), "the program's registration is written");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string marker(reinterpret_cast<const char*>(data), size);
    const std::string folder = fq::fuzz::FuzzFolder().Path().string();
    fq::fuzz::FuzzFolder().WriteFile("desktop.ini", marker);

    std::vector<Start> starts;
    const fennquill::OpenOutcome outcome =
        fennquill::OpenTaskOf({folder}, [&starts](const std::string& program, const std::string& argument) {
            starts.push_back({program, argument});
            return true;
        });

    const std::string taskId =
        platform::IniDocument::FromBytes(marker).Value(".ShellCLassInfo", "TaskId").value_or(std::string());
    const bool started = outcome == fennquill::OpenOutcome::Started;
    const fennquill::TaskOffer offer = fennquill::TaskOfferFor({folder});
    Require(offer.Offered() == started, "the item menu offers Task Properties exactly when it would start");
    Require(started == !starts.empty(), "the outcome says whether the program started");
    Require(started == FitToHandOver(taskId), "the program starts exactly when the marker's TaskId is fit to hand over");
    if (!started) return 0;
    Require(starts.size() == 1, "the program starts once");
    Require(starts.front().program == kProgram, "the registered program starts");
    Require(starts.front().argument == taskId, "its one argument is the marker's TaskId");
    Require(offer.taskId == taskId, "the offer names the TaskId that is handed over");
    Require(WindowsArguments(fennquill::QuotedArgument(taskId)) == std::vector<std::string>{taskId},
            "on a Windows command line the TaskId is again exactly one argument: " + fennquill::QuotedArgument(taskId));
    return 0;
}
