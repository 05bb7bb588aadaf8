#pragma once
// Runs a Qt Test object as a test program's main does, its report on
// standard output on every system, where CTest's log takes it.
#include <QObject>

namespace fq::test {

int RunQtTests(QObject& tests, int argc, char** argv);

}  // namespace fq::test
