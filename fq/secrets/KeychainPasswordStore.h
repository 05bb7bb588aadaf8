#pragma once
// The desktop's secret store (the Secret Service on Linux, the credential
// store on Windows) through QtKeychain, with no fallback to a file.
#include "PasswordStore.h"

namespace fq {

class KeychainPasswordStore : public PasswordStore {
public:
    // The entries are kept under this service name.
    explicit KeychainPasswordStore(QString service = QStringLiteral("Fennquill"));

    void Read(const QString& account, PasswordDone done) override;
    void Write(const QString& account, const QString& password, PasswordDone done) override;
    void Remove(const QString& account, PasswordDone done) override;

private:
    QString service_;
};

}  // namespace fq
