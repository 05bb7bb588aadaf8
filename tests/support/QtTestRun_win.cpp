#include <QFile>
#include <QTest>

#include <cstdio>

#include "QtTestRun.h"
#include "TestEnvironment.h"

namespace fq::test {

// A program without a console of its own (one that Wine runs with its output
// in a file, say) gets Qt Test's report only as debugger messages; written
// to a file, it is passed on to standard output.
int RunQtTests(QObject& tests, int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.contains(QStringLiteral("-o"))) return QTest::qExec(&tests, arguments);
    const QString report = QString::fromStdWString((TestRoot() / L"qtest-report.txt").wstring());
    const int failed = QTest::qExec(&tests, arguments << QStringLiteral("-o") << report + QStringLiteral(",txt"));
    QFile file(report);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray text = file.readAll();
        std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
        std::fflush(stdout);
    }
    return failed;
}

}  // namespace fq::test
