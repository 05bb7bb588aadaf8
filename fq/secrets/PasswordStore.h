#pragma once
// Where a password for a server is kept between runs: never in a file of the
// program's, but in the desktop's secret store. Every call answers later,
// through done, on the thread that made it (an event loop must run).
#include <QString>

#include <functional>
#include <optional>

namespace fq {

struct PasswordOutcome {
    enum class Kind {
        Found,        // password holds it (for a read)
        Stored,       // a write or a removal took effect
        NotFound,     // the store is there and holds nothing for the account
        Unreachable,  // no secret store answers on this desktop
        Refused,      // the store is there but said no (locked, denied, failed)
    };
    Kind kind = Kind::Unreachable;
    QString password;
    QString error;  // what the store said, for the log, when it did not do it
};

using PasswordDone = std::function<void(const PasswordOutcome&)>;

class PasswordStore {
public:
    virtual ~PasswordStore() = default;
    // account names the server and the user, e.g. "user@https://host/dav/".
    virtual void Read(const QString& account, PasswordDone done) = 0;
    virtual void Write(const QString& account, const QString& password, PasswordDone done) = 0;
    virtual void Remove(const QString& account, PasswordDone done) = 0;
};

}  // namespace fq
