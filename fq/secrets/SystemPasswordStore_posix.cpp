/*
 * Linux store: each call makes a QtKeychain job. Run sets the job up the same way each time, turns
 * the job's error into an outcome kind, and passes both to an answer that calls done.
 */
#include "SystemPasswordStore.h"

#include <qt6keychain/keychain.h>

#include <utility>

namespace fq {
namespace {

PasswordOutcome::Kind KindOfError(QKeychain::Error error) {
    switch (error) {
    // Success maps to Stored; Read turns it into Found, while Write and Remove pass it on as is.
    case QKeychain::NoError: return PasswordOutcome::Kind::Stored;
    case QKeychain::EntryNotFound: return PasswordOutcome::Kind::NotFound;
    // No secret store answers here at all.
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented: return PasswordOutcome::Kind::Unreachable;
    // Every other error counts as the store saying no.
    default: return PasswordOutcome::Kind::Refused;
    }
}

// Starts job, which deletes itself once it has answered through done.
template <class Job, class Answer>
void Run(Job* job, const QString& account, Answer answer) {
    job->setAutoDelete(true);
    // The password goes to the secret store or nowhere.
    job->setInsecureFallback(false);
    job->setKey(account);
    // The job is the context object, so the connection goes away with the job.
    QObject::connect(job, &QKeychain::Job::finished, job, [job, answer = std::move(answer)] {
        PasswordOutcome outcome;
        outcome.kind = KindOfError(job->error());
        // The error text is set only on failure, so it stays empty on success.
        if (job->error() != QKeychain::NoError) outcome.error = job->errorString();
        answer(*job, std::move(outcome));
    });
    // Connected before the start, so the finished signal cannot be missed.
    job->start();
}

}  // namespace

SystemPasswordStore::SystemPasswordStore(QString service) : service_(std::move(service)) {}

void SystemPasswordStore::Read(const QString& account, PasswordDone done) {
    Run(new QKeychain::ReadPasswordJob(service_), account,
        [done = std::move(done)](const QKeychain::ReadPasswordJob& job, PasswordOutcome outcome) {
            if (outcome.kind == PasswordOutcome::Kind::Stored) {
                outcome.kind = PasswordOutcome::Kind::Found;
                // The job's text is read only after a successful read.
                outcome.password = job.textData();
            }
            done(outcome);
        });
}

void SystemPasswordStore::Write(const QString& account, const QString& password, PasswordDone done) {
    auto* job = new QKeychain::WritePasswordJob(service_);
    // The password is put on the job before Run starts it.
    job->setTextData(password);
    Run(job, account, [done = std::move(done)](const QKeychain::WritePasswordJob&, const PasswordOutcome& outcome) {
        done(outcome);
    });
}

void SystemPasswordStore::Remove(const QString& account, PasswordDone done) {
    Run(new QKeychain::DeletePasswordJob(service_), account,
        [done = std::move(done)](const QKeychain::DeletePasswordJob&, const PasswordOutcome& outcome) {
            done(outcome);
        });
}

}  // namespace fq
