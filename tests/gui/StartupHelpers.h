#pragma once
// What the start-up tests share: a plan with one task, the files the program
// writes, a second copy of the program, and an object whose event handler
// throws as a faulty command would.
#include <QDialog>
#include <QObject>
#include <QProcess>
#include <QStringList>

#include <string>

namespace fq::test {

inline constexpr char kTask[] = "0123456789ABCDEF0123456789ABCDEF";
inline constexpr char kProject[] = "FEDCBA9876543210FEDCBA9876543210";
// How long a test waits for a second copy to end: only a guard against one
// that hangs, well inside the test's time limit; on a loaded machine (the
// sanitizer tree, parallel builds, Wine) a healthy copy may take seconds to start.
inline constexpr int kHangGuardMs = 60000;

// The plan: project kProject "Website" with task kTask "Layout" at progress 2.
void WritePlan();
// A file's bytes, or "<missing>".
std::string ReadFile(const std::string& path);
int SavedProgress();
// The registry value naming the program, as the file manager's handler reads it.
std::string AppPath();
// The error log's lines.
QStringList LogLines();

// Answers the task dialog by moving its progress bar to 7 and pressing OK.
int SetProgressSevenAndAccept(QDialog& dialog);

// The program started again, as the file manager starts it; ended at the
// latest when the test ends, whatever the test found.
struct SecondCopy {
    explicit SecondCopy(const QStringList& arguments);
    ~SecondCopy();
    QProcess process;
};

// Throws from its event handler, as a faulty command would.
class FaultyObject : public QObject {
public:
    std::string message;
    bool abort = false;
    bool event(QEvent* event) override;
};

}  // namespace fq::test
