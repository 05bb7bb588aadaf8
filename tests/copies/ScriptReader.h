#pragma once
// The script a test writes to a copy's standard input, one line at a time.
// A line that somebody waits for (a modal dialog wanting its answer) goes to
// them; any other line is a command for the copy as a whole.
#include <QObject>
#include <QString>

#include <deque>

namespace fq::test {

class ScriptReader : public QObject {
    Q_OBJECT
public:
    // Starts reading standard input on a thread of its own, which hands each
    // line to this object's thread; when the input ends (the test has gone),
    // the copy ends too rather than wait for it.
    ScriptReader();

    // The next line, running events meanwhile, as a modal dialog does.
    QString WaitForLine();

signals:
    // A line that nobody waited for.
    void command(const QString& line);

private:
    void Take(const QString& line);
    // Hands the lines nobody waits for to the copy, in order.
    void DispatchCommands();

    std::deque<QString> lines_;
    int waiting_ = 0;
};

// Tells the test what happened: one line on standard output.
void Say(const QString& event);

}  // namespace fq::test
