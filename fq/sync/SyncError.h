#pragma once
// What stops a sync: each a value the caller shows, never an exception. A
// sync that stops changes neither the plan nor the sync state; the next one
// starts again.
#include <QByteArray>
#include <QString>

#include <utility>
#include <variant>

namespace fq::sync {

enum class SyncFault {
    // No connection: no server at that address, no route, refused.
    Unreachable,
    // The server refused the user and password (401).
    Unauthorized,
    // A certificate the system does not trust, and not the one accepted
    // before: the error carries its SHA-256 digest for the user to accept.
    UntrustedCertificate,
    // 5xx.
    ServerError,
    // No answer within the patience given.
    NoAnswer,
    // More redirections than are followed, or one that leads back.
    TooManyRedirects,
    // An answer not of the form asked for (not a multistatus, no calendar
    // home), or larger than is read.
    BadAnswer,
    // Any other refusal of a request (a 4xx).
    Refused,
    // The sync state file cannot be read or written.
    StateFile,
};

struct SyncError {
    SyncFault fault;
    // Says what went wrong, naming the address, for the user and the log.
    QString message;
    // With UntrustedCertificate: the offered certificate's SHA-256 digest.
    QByteArray certificateDigest = {};
};

template <class T>
class SyncResult {
public:
    SyncResult(T value) : state_(std::move(value)) {}
    SyncResult(SyncError error) : state_(std::move(error)) {}

    bool Ok() const { return std::holds_alternative<T>(state_); }
    T& Value() { return std::get<T>(state_); }
    const T& Value() const { return std::get<T>(state_); }
    const SyncError& Error() const { return std::get<SyncError>(state_); }

private:
    std::variant<T, SyncError> state_;
};

}  // namespace fq::sync
