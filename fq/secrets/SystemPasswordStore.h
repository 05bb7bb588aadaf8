#pragma once
// The desktop's secret store: on Linux the Secret Service through QtKeychain,
// on Windows the user's credential store; never a file of the program's.
#include "PasswordStore.h"

namespace fq {

class SystemPasswordStore : public PasswordStore {
public:
    // The entries are kept under this service name.
    explicit SystemPasswordStore(QString service = QStringLiteral("Fennquill"));

    void Read(const QString& account, PasswordDone done) override;
    void Write(const QString& account, const QString& password, PasswordDone done) override;
    void Remove(const QString& account, PasswordDone done) override;

private:
    QString service_;
};

}  // namespace fq
