#include "RunningCopy.h"

#include <QCoreApplication>
#include <QDebug>

namespace fq::test {
namespace {

// Only a guard against a copy that hangs: a healthy copy answers at once.
constexpr int kPatienceMilliseconds = 30000;

}  // namespace

// The scripted copy lies beside its tests.
RunningCopy::RunningCopy(const QStringList& arguments, const std::function<void(QProcess&)>& prepare) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (prepare) prepare(process_);
    process_.start(QCoreApplication::applicationDirPath() + QStringLiteral("/" FQ_SCRIPTED_COPY_NAME), arguments);
    process_.waitForStarted();
}

RunningCopy::~RunningCopy() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished();
}

bool RunningCopy::Expect(const QString& event) {
    for (;;) {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(kPatienceMilliseconds)) return false;
        const QString line = QString::fromUtf8(process_.readLine()).chopped(1);
        heard << line;
        if (line.startsWith(event)) return true;
    }
}

void RunningCopy::Say(const QString& line) {
    process_.write(line.toUtf8() + '\n');
    process_.waitForBytesWritten();
}

// A copy that does not end well says why in the test's output: what it said,
// and whether it still runs or how it ended.
bool RunningCopy::EndsWell() {
    const bool ended = process_.state() == QProcess::NotRunning || process_.waitForFinished(kPatienceMilliseconds);
    heard << QString::fromUtf8(process_.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!ended) {
        qWarning() << "the copy still runs; it said:" << heard;
        return false;
    }
    if (process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0) return true;
    qWarning() << "the copy ended with" << process_.exitCode() << process_.exitStatus() << "; it said:" << heard;
    return false;
}

}  // namespace fq::test
