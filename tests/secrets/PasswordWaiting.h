#pragma once
// Running the stores' calls to their answer in a test.
#include <QTest>

#include <optional>
#include <stdexcept>

#include "SyncPasswords.h"

namespace fq::test {

// Only a guard against a store that never answers.
constexpr int kStorePatienceMs = 60000;

// What call gave its done; raises std::runtime_error (a failed test) when
// it never did.
template <class Answer, class Call>
Answer Awaited(Call call) {
    std::optional<Answer> answer;
    call([&](const Answer& given) { answer = given; });
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, kStorePatienceMs))
        throw std::runtime_error("the secret store never answered");
    return *answer;
}

template <class Call>
PasswordOutcome AnswerOf(Call call) {
    return Awaited<PasswordOutcome>(call);
}

inline ObtainedPassword Obtained(SyncPasswords& passwords, const QString& account) {
    return Awaited<ObtainedPassword>([&](auto done) { passwords.Obtain(account, done); });
}

// The user's side of the question: answers with the password given, or
// gives none; counts the questions.
struct ScriptedUser {
    std::optional<QString> answer;
    int asked = 0;
    PasswordQuestion Question() {
        return [this](const QString&) {
            ++asked;
            return answer;
        };
    }
};

}  // namespace fq::test
