#pragma once
// Where the running copies of one user's program meet: a local socket that
// only that user can reach, one per application-data folder (so per plan).
// On Linux a socket in the user's private runtime folder, which nobody else
// can enter; on Windows a named pipe, whose name anybody could take first,
// so a copy also checks who listens before it hands anything over.
#include <QString>

class QLocalSocket;

namespace fq {

// The name to listen on and connect to; empty when there is no private place.
QString HandoffServerName();

// "fennquill-" and a digest of the user's application-data folder: the part
// of the name that says whose plan the copies serve, on every system.
QString PlansHandoffName();

// Whether the copy at the other end of a connected socket runs as this user.
bool RunsAsThisUser(const QLocalSocket& socket);

}  // namespace fq
