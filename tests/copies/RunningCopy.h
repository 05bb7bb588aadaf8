#pragma once
// One running copy of the program, started as the scripted copy, in the test
// program's own HOME and XDG folders; killed when the test is done with it.
#include <QProcess>
#include <QStringList>

#include <functional>

namespace fq::test {

class RunningCopy {
public:
    // prepare may set the process up before it starts (limits).
    explicit RunningCopy(const QStringList& arguments, const std::function<void(QProcess&)>& prepare = {});
    ~RunningCopy();
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    // Reads what the copy says until a line that starts with event; false
    // when the copy ended, or went silent for long, before saying it.
    bool Expect(const QString& event);
    void Say(const QString& line);
    // Waits for the copy to end; true when it ended with exit code 0.
    bool EndsWell();

    // Everything the copy said, in order.
    QStringList heard;

private:
    QProcess process_;
};

}  // namespace fq::test
