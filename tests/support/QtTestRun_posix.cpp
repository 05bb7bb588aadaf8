/*
 * Passes the test object and arguments straight to QTest::qExec.
 */
#include <QTest>

#include "QtTestRun.h"

namespace fq::test {

int RunQtTests(QObject& tests, int argc, char** argv) { return QTest::qExec(&tests, argc, argv); }

}  // namespace fq::test
