#include "ScriptReader.h"

#include <QCoreApplication>
#include <QTimer>
#include <unistd.h>

#include <iostream>

namespace fq::test {

ScriptReader::ScriptReader() : notifier_(STDIN_FILENO, QSocketNotifier::Read) {
    connect(&notifier_, &QSocketNotifier::activated, this, &ScriptReader::ReadAvailable);
}

void ScriptReader::ReadAvailable() {
    char chunk[4096];
    const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
    // The test has gone: a copy left behind must not wait for it.
    if (got <= 0) _exit(3);
    pending_.append(chunk, got);
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
        lines_.push_back(QString::fromUtf8(pending_.left(end)));
        pending_.remove(0, end + 1);
    }
    DispatchCommands();
}

void ScriptReader::DispatchCommands() {
    while (waiting_ == 0 && !lines_.empty()) {
        const QString line = lines_.front();
        lines_.pop_front();
        emit command(line);
    }
}

QString ScriptReader::WaitForLine() {
    ++waiting_;
    while (lines_.empty()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    --waiting_;
    const QString line = lines_.front();
    lines_.pop_front();
    // Lines that came with the answer are commands, once the answer is used.
    if (waiting_ == 0 && !lines_.empty()) QTimer::singleShot(0, this, &ScriptReader::DispatchCommands);
    return line;
}

void Say(const QString& event) { std::cout << event.toStdString() << std::endl; }

}  // namespace fq::test
