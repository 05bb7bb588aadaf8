#pragma once
// A limit on the size of the files a process may write, where the system has
// one.
#include <QProcess>

namespace fq::test {

// Sets the process, before it starts, to write no file larger than bytes (a
// larger write fails instead of ending the process). False where the system
// has no such limit; the process is then left as it was.
bool LimitFileSizes(QProcess& process, qint64 bytes);

}  // namespace fq::test
