#include "FileSizeLimit.h"

namespace fq::test {

// Windows limits no process's file sizes.
bool LimitFileSizes(QProcess&, qint64) { return false; }

}  // namespace fq::test
