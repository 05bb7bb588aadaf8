/*
 * Sets RLIMIT_FSIZE in the child between fork and exec, so only the started copy is limited.
 */
#include <sys/resource.h>

#include <csignal>

#include "FileSizeLimit.h"

namespace fq::test {

bool LimitFileSizes(QProcess& process, qint64 bytes) {
    process.setChildProcessModifier([bytes] {
        const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
        setrlimit(RLIMIT_FSIZE, &limit);
        // Without this, SIGXFSZ would end the copy once a write passes the limit.
        std::signal(SIGXFSZ, SIG_IGN);
    });
    return true;
}

}  // namespace fq::test
