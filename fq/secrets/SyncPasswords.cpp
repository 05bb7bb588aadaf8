/*
 * Obtain tries the passwords held in memory for this run first, then the store. If the store holds
 * none, the user is asked and the answer is written to the store. On any other store outcome, the
 * answer is kept in memory for the rest of the run.
 */
#include "SyncPasswords.h"

#include <utility>

namespace fq {

SyncPasswords::SyncPasswords(PasswordStore& store, PasswordQuestion ask) : store_(store), ask_(std::move(ask)) {}

void SyncPasswords::Obtain(const QString& account, std::function<void(const ObtainedPassword&)> done) {
    // thisRun_ holds only passwords the store could not keep, so checking it first stops the user
    // being asked again on every sync.
    if (const auto kept = thisRun_.constFind(account); kept != thisRun_.constEnd())
        return done(ObtainedPassword{*kept, {}});
    store_.Read(account, [this, account, done = std::move(done)](const PasswordOutcome& outcome) {
        switch (outcome.kind) {
        case PasswordOutcome::Kind::Found: return done(ObtainedPassword{outcome.password, {}});
        case PasswordOutcome::Kind::NotFound: return AskAndStore(account, done);
        // Unreachable, Refused and any other outcome come here.
        default: return AskForThisRun(account, outcome.error, done);
        }
    });
}

void SyncPasswords::Forget(const QString& account, PasswordDone done) {
    // Cleared from memory too, so the next Obtain cannot return the refused password.
    thisRun_.remove(account);
    store_.Remove(account, std::move(done));
}

void SyncPasswords::AskAndStore(const QString& account, std::function<void(const ObtainedPassword&)> done) {
    const std::optional<QString> password = ask_(account);
    // The user gave none: done gets no password and an empty storeProblem, and nothing is written.
    if (!password) return done(ObtainedPassword{});
    store_.Write(account, *password,
                 [this, account, password = *password, done = std::move(done)](const PasswordOutcome& outcome) {
                     if (outcome.kind == PasswordOutcome::Kind::Stored) return done(ObtainedPassword{password, {}});
                     // The write failed, so the password is kept for this run, and the store's
                     // error goes to done.
                     thisRun_.insert(account, password);
                     done(ObtainedPassword{password, outcome.error});
                 });
}

void SyncPasswords::AskForThisRun(const QString& account, const QString& storeProblem,
                                  const std::function<void(const ObtainedPassword&)>& done) {
    const std::optional<QString> password = ask_(account);
    if (password) thisRun_.insert(account, *password);
    done(ObtainedPassword{password, storeProblem});
}

}  // namespace fq
