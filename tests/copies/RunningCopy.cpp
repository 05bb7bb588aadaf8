#include "RunningCopy.h"

#include <QCoreApplication>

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

bool RunningCopy::EndsWell() {
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(kPatienceMilliseconds)) return false;
    heard << QString::fromUtf8(process_.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

}  // namespace fq::test
