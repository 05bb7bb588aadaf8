#include <windows.h>

#include <QLocalSocket>

#include <memory>
#include <vector>

#include "HandoffPlace.h"

namespace fq {
namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

// The user a process runs as, as its token tells it; empty when it cannot be told.
std::vector<BYTE> TokenUserOf(HANDLE process) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
    const OwnedHandle ownedToken(token);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> user(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size)) return {};
    return user;
}

bool SameUser(const std::vector<BYTE>& one, const std::vector<BYTE>& other) {
    if (one.empty() || other.empty()) return false;
    return EqualSid(reinterpret_cast<const TOKEN_USER*>(one.data())->User.Sid,
                    reinterpret_cast<const TOKEN_USER*>(other.data())->User.Sid) != FALSE;
}

}  // namespace

// Pipes share one name space for every user of the machine: the name says
// whose plan it serves, and the check on the other end says who listens.
QString HandoffServerName() { return PlansHandoffName(); }

bool RunsAsThisUser(const QLocalSocket& socket) {
    ULONG serverProcessId = 0;
    if (!GetNamedPipeServerProcessId(reinterpret_cast<HANDLE>(socket.socketDescriptor()), &serverProcessId))
        return false;
    const OwnedHandle server(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, serverProcessId));
    if (!server) return false;
    return SameUser(TokenUserOf(server.get()), TokenUserOf(GetCurrentProcess()));
}

}  // namespace fq
