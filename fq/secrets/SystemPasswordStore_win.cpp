/*
 * Windows store: each call reads, writes or deletes a generic credential named by service and
 * account, right away, through the Win32 credential functions. The outcome is then posted to done
 * through the event loop, so callers get a later answer here just as they do on Linux.
 */
#include "SystemPasswordStore.h"

#include <windows.h>
#include <wincred.h>

#include <QTimer>

#include <utility>

#include "widetext_win.h"

namespace fq {
namespace {

// A generic credential of the user's, named by the service and the account.
std::wstring TargetName(const QString& service, const QString& account) {
    return (service + QLatin1Char('/') + account).toStdWString();
}

PasswordOutcome FailureOf(DWORD error) {
    PasswordOutcome outcome;
    // A missing credential is NotFound, which leads SyncPasswords to ask and store; no logon
    // session is Unreachable; anything else is Refused.
    outcome.kind = error == ERROR_NOT_FOUND ? PasswordOutcome::Kind::NotFound
                   : error == ERROR_NO_SUCH_LOGON_SESSION ? PasswordOutcome::Kind::Unreachable
                                                          : PasswordOutcome::Kind::Refused;
    outcome.error = QString::fromStdString(platform::win::SystemErrorText(error));
    return outcome;
}

PasswordOutcome Stored() {
    PasswordOutcome outcome;
    outcome.kind = PasswordOutcome::Kind::Stored;
    return outcome;
}

// The credential store answers at once; done is still called later, from
// the event loop, as the other systems' stores answer.
void AnswerLater(PasswordDone done, PasswordOutcome outcome) {
    // A zero delay runs done only after the current call has returned and the event loop is
    // running.
    QTimer::singleShot(0, [done = std::move(done), outcome = std::move(outcome)] { done(outcome); });
}

PasswordOutcome ReadCredential(const std::wstring& target) {
    CREDENTIALW* credential = nullptr;
    if (!CredReadW(target.c_str(), CRED_TYPE_GENERIC, 0, &credential)) return FailureOf(GetLastError());
    PasswordOutcome outcome;
    outcome.kind = PasswordOutcome::Kind::Found;
    // The blob holds UTF-16 as written by WriteCredential, so its size in bytes is halved into
    // characters; 10 bytes give 5.
    outcome.password = QString::fromUtf16(reinterpret_cast<const char16_t*>(credential->CredentialBlob),
                                           static_cast<qsizetype>(credential->CredentialBlobSize / sizeof(char16_t)));
    // Freed only after the password has been copied into the QString.
    CredFree(credential);
    return outcome;
}

// target is taken by value because the credential needs a non-const pointer to it, as it does to
// user and blob.
PasswordOutcome WriteCredential(std::wstring target, const QString& account, const QString& password) {
    std::wstring user = account.toStdWString();
    std::u16string blob = password.toStdU16String();
    CREDENTIALW credential{};
    credential.Type = CRED_TYPE_GENERIC;
    credential.TargetName = target.data();
    credential.UserName = user.data();
    credential.CredentialBlob = reinterpret_cast<BYTE*>(blob.data());
    // The size is in bytes, with no terminator.
    credential.CredentialBlobSize = static_cast<DWORD>(blob.size() * sizeof(char16_t));
    // Local-machine persistence keeps the credential for later logons on this computer.
    credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
    if (!CredWriteW(&credential, 0)) return FailureOf(GetLastError());
    return Stored();
}

PasswordOutcome RemoveCredential(const std::wstring& target) {
    // Removing a credential that is not there ends as NotFound through FailureOf.
    if (!CredDeleteW(target.c_str(), CRED_TYPE_GENERIC, 0)) return FailureOf(GetLastError());
    return Stored();
}

}  // namespace

SystemPasswordStore::SystemPasswordStore(QString service) : service_(std::move(service)) {}

void SystemPasswordStore::Read(const QString& account, PasswordDone done) {
    AnswerLater(std::move(done), ReadCredential(TargetName(service_, account)));
}

void SystemPasswordStore::Write(const QString& account, const QString& password, PasswordDone done) {
    AnswerLater(std::move(done), WriteCredential(TargetName(service_, account), account, password));
}

void SystemPasswordStore::Remove(const QString& account, PasswordDone done) {
    AnswerLater(std::move(done), RemoveCredential(TargetName(service_, account)));
}

}  // namespace fq
