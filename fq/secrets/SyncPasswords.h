#pragma once
// The password a sync needs for an account: from the secret store; when the
// store holds none, asked of the user and put there; when no store can keep
// it, asked once a run and kept in this run's memory only.
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

#include "PasswordStore.h"

namespace fq {

// Asks the user for the account's password; nothing when they would not say.
using PasswordQuestion = std::function<std::optional<QString>(const QString& account)>;

struct ObtainedPassword {
    std::optional<QString> password;  // nothing: the user gave none
    // Why the password is not (or no longer) in the store, for the log;
    // empty when it came from or went into the store.
    QString storeProblem;
};

class SyncPasswords {
public:
    SyncPasswords(PasswordStore& store, PasswordQuestion ask);

    void Obtain(const QString& account, std::function<void(const ObtainedPassword&)> done);
    // The server refused the password: the next Obtain asks again.
    void Forget(const QString& account, PasswordDone done);

private:
    void AskAndStore(const QString& account, std::function<void(const ObtainedPassword&)> done);
    void AskForThisRun(const QString& account, const QString& storeProblem,
                       const std::function<void(const ObtainedPassword&)>& done);

    PasswordStore& store_;
    PasswordQuestion ask_;
    QHash<QString, QString> thisRun_;
};

}  // namespace fq
