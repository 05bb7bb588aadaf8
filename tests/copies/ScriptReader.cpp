#include "ScriptReader.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

namespace fq::test {

ScriptReader::ScriptReader() {
    // Runs until the process ends; a line read after this object has gone is dropped.
    std::thread([self = QPointer<ScriptReader>(this)] {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, text = QString::fromStdString(line)] {
                    if (self) self->Take(text);
                },
                Qt::QueuedConnection);
        }
        // The test has gone: a copy left behind must not wait for it.
        std::_Exit(3);
    }).detach();
}

void ScriptReader::Take(const QString& line) {
    lines_.push_back(line);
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
