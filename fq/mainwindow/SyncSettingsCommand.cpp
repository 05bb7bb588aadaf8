#include "SyncSettingsCommand.h"

#include <QEventLoop>

#include <algorithm>
#include <exception>
#include <optional>
#include <variant>

#include "PasswordStore.h"
#include "SyncRun.h"
#include "SyncSettings.h"
#include "SyncSettingsOptions.h"
#include "SyncSettingsText.h"
#include "uMain.h"

namespace fq {
namespace {

constexpr char kCommand[] = "FQ --sync-settings: ";

// The secret store's answer to one call, the event loop running until it
// comes (the store answers every call, at the latest when its bus gives up).
PasswordOutcome Await(const std::function<void(PasswordDone)>& call) {
    std::optional<PasswordOutcome> answer;
    QEventLoop loop;
    call([&](const PasswordOutcome& given) {
        answer = given;
        loop.quit();
    });
    if (!answer) loop.exec();
    return *answer;
}

// Why the store did not do what it was asked.
std::string StoreFailure(const PasswordOutcome& outcome) {
    const std::string said = outcome.error.isEmpty() ? std::string() : ": " + outcome.error.toStdString();
    return (outcome.kind == PasswordOutcome::Kind::Unreachable ? "no secret store answers on this desktop"
                                                               : "the secret store refused") +
           said;
}

bool NamesProjects(const SyncSettingsRequest& request) {
    return !request.projectsToSync.empty() || !request.projectsToStop.empty();
}

bool ShowsSettings(const SyncSettingsRequest& request) {
    return request.show || (!request.ChangesState() && !request.passwordFromInput);
}

// False once it said why the plan could not be read. Only read: a plan that
// cannot be understood is kept aside by the window or `FQ --sync`, not here.
bool LoadPlan(TSFProjectManager& plan, std::ostream& errors) {
    try {
        plan.Load();
        return true;
    } catch (const std::exception& error) {
        errors << kCommand << error.what() << '\n';
        return false;
    }
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) joined += (joined.empty() ? "" : ", ") + text;
    return joined;
}

// The identifier of the project given by its identifier or by its name.
std::variant<std::string, ArgumentError> ProjectNamed(const TSFProjectCollection& plan, const std::string& given) {
    if (const int index = plan.IndexOfProject(given); index >= 0) return plan.Items(index).ID;
    std::vector<std::string> named;
    for (int p = 0; p < plan.Count(); ++p)
        if (plan.Items(p).ProjectName == given) named.push_back(plan.Items(p).ID);
    if (named.empty()) return ArgumentError{"no project of the plan has the name or the identifier \"" + given + "\""};
    if (named.size() > 1)
        return ArgumentError{"several projects are named \"" + given +
                             "\"; give one of their identifiers: " + Joined(named)};
    return named.front();
}

std::variant<std::vector<std::string>, ArgumentError> ProjectsNamed(const TSFProjectCollection& plan,
                                                                    const std::vector<std::string>& given) {
    std::vector<std::string> ids;
    for (const std::string& name : given) {
        auto found = ProjectNamed(plan, name);
        if (const ArgumentError* error = std::get_if<ArgumentError>(&found)) return *error;
        ids.push_back(std::get<std::string>(found));
    }
    return ids;
}

std::optional<ArgumentError> ApplyProjects(const SyncSettingsRequest& request, const TSFProjectCollection& plan,
                                           sync::SyncState& state) {
    auto starting = ProjectsNamed(plan, request.projectsToSync);
    if (const ArgumentError* error = std::get_if<ArgumentError>(&starting)) return *error;
    auto stopping = ProjectsNamed(plan, request.projectsToStop);
    if (const ArgumentError* error = std::get_if<ArgumentError>(&stopping)) return *error;
    const auto& toStart = std::get<std::vector<std::string>>(starting);
    const auto& toStop = std::get<std::vector<std::string>>(stopping);
    for (const std::string& id : toStart)
        if (std::find(toStop.begin(), toStop.end(), id) != toStop.end())
            return ArgumentError{"the project " + id +
                                 " is both to sync (--sync-project) and to stop (--stop-project)"};
    for (const std::string& id : toStart) StartSyncing(state, id);
    for (const std::string& id : toStop) StopSyncing(state, id);
    return std::nullopt;
}

// The request made in the state; what it names wrongly.
std::optional<ArgumentError> Apply(const SyncSettingsRequest& request, const TSFProjectCollection& plan,
                                   sync::SyncState& state) {
    if (request.server || request.user)
        SetSyncServer(state, request.server.value_or(state.server), request.user.value_or(state.user));
    // After the server, whose change forgets the certificate accepted before.
    if (request.certificate) state.certificate = *request.certificate;
    if (std::optional<ArgumentError> refused = ApplyProjects(request, plan, state)) return refused;
    for (const std::string& url : request.listsToAdd) AddListByAddress(state, url);
    for (const std::string& url : request.listsToDecline) DeclineList(state, url);
    if (request.passwordFromInput && !SyncIsSetUp(state))
        return ArgumentError{
            "--password-stdin: the password is kept for a server and a user: give --server and --user"};
    return std::nullopt;
}

std::string PasswordStatus(const sync::SyncState& state, PasswordStore& passwords) {
    if (!SyncIsSetUp(state)) return "(no server and user to keep one for)";
    const QString account = SyncAccountOf(state);
    const PasswordOutcome read = Await([&](PasswordDone done) { passwords.Read(account, std::move(done)); });
    if (read.kind == PasswordOutcome::Kind::Found) return "in the secret store";
    if (read.kind == PasswordOutcome::Kind::NotFound) return "not in the secret store";
    return "unknown: " + StoreFailure(read);
}

// Says on errors, in one line, why the command ends with that exit code.
int Ended(std::ostream& errors, const std::string& why, int exitCode) {
    errors << kCommand << why << '\n';
    return exitCode;
}

// Reads the password line and keeps it in the store for the state's
// account; the exit code, said on errors, when it could not.
std::optional<int> KeepPassword(const sync::SyncState& state, const PasswordInput& readPassword, std::ostream& out,
                                std::ostream& errors, PasswordStore& passwords) {
    const PasswordLine line = readPassword();
    if (!line.password) return Ended(errors, line.problem, kArgumentsRefused);
    const QString account = SyncAccountOf(state);
    const PasswordOutcome stored =
        Await([&](PasswordDone done) { passwords.Write(account, *line.password, std::move(done)); });
    if (stored.kind != PasswordOutcome::Kind::Stored)
        return Ended(errors,
                     "the password could not be kept for " + account.toStdString() + ": " + StoreFailure(stored) +
                         ". The settings are unchanged.",
                     kPasswordNotKept);
    out << "The password for " << account.toStdString() << " is in the secret store.\n";
    return std::nullopt;
}

}  // namespace

int RunSyncSettingsCommand(const std::vector<std::string>& arguments, const PasswordInput& readPassword,
                           std::ostream& out, std::ostream& errors, PasswordStore& passwords) {
    auto parsed = ParseSyncSettings(arguments);
    if (const ArgumentError* error = std::get_if<ArgumentError>(&parsed))
        return Ended(errors, error->message, kArgumentsRefused);
    const SyncSettingsRequest& request = std::get<SyncSettingsRequest>(parsed);

    TSFProjectManager plan;
    std::string stateFile;
    try {
        plan.FileName = ProjectFilePath();
        stateFile = sync::SyncStateFileOf(plan.FileName);
    } catch (const std::exception& error) {
        return Ended(errors, error.what(), kSettingsUnreadable);
    }
    // An unreadable plan does not stand in the way of settings that name no project.
    if ((NamesProjects(request) || ShowsSettings(request)) && !LoadPlan(plan, errors)) return kSettingsUnreadable;
    sync::SyncResult<sync::SyncState> loaded = sync::LoadSyncState(stateFile);
    if (!loaded.Ok()) return Ended(errors, loaded.Error().message.toStdString(), kSettingsUnreadable);
    sync::SyncState& state = loaded.Value();
    if (const std::optional<ArgumentError> refused = Apply(request, plan.Projects, state))
        return Ended(errors, refused->message, kArgumentsRefused);

    // The password first: when the store cannot keep it, nothing is set.
    if (request.passwordFromInput)
        if (const std::optional<int> failed = KeepPassword(state, readPassword, out, errors, passwords)) return *failed;
    if (request.ChangesState()) {
        if (const std::optional<sync::SyncError> failure = sync::SaveSyncState(state, stateFile))
            return Ended(errors, failure->message.toStdString(), kSettingsNotSaved);
        out << "The sync settings are saved in " << stateFile << ".\n";
    }
    if (ShowsSettings(request)) out << SyncSettingsText(state, plan.Projects, PasswordStatus(state, passwords));
    return kSettingsDone;
}

}  // namespace fq
