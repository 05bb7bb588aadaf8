/*
 * Helpers shared by the GUI tests. They write a plan with one task and read back the saved plan,
 * the error log and plain files. They also answer a task dialog, start the program as a second
 * process, and give an object whose event handler throws.
 */
#include "StartupHelpers.h"

#include <QCoreApplication>
#include <QSlider>

#include <filesystem>
#include <stdexcept>

#include "ErrorLog.h"
#include "PlanBuilder.h"
#include "TempFolder.h"
#include "registry.h"
#include "uMain.h"
#include "uTask.h"

namespace fq::test {

void WritePlan() {
    TSFProjectManager plan;
    plan.FileName = ProjectFilePath();
    AddTask(AddProject(plan.Projects, kProject, "Website"), kTask, "Layout", kProject).Progress = 2;
    plan.Save();
}

std::string ReadFile(const std::string& path) {
    // A missing file reads as "<missing>", so a comparison shows it is absent instead of showing
    // empty text.
    return std::filesystem::exists(path) ? ReadBytes(path) : std::string("<missing>");
}

// Reads the first task of the first project, the one WritePlan writes with progress 2.
int SavedProgress() { return LoadedPlan(ProjectFilePath()).Projects.Items(0).Tasks.Items(0).Progress; }

std::string AppPath() {
    return platform::RegistryKey("Software\\Fennquill\\OS Data", platform::RegistryKey::Opening::ExistingOnly)
        .ReadString("AppPath");
}

QStringList LogLines() {
    const QString text = QString::fromStdString(ReadFile(ErrorLogPath()));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Log lines end in CRLF, so the split leaves a trailing empty piece, which is dropped; a
    // missing log yields the single line "<missing>".
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}

int SetProgressSevenAndAccept(QDialog& dialog) {
    auto* task = dynamic_cast<TfrmTask*>(&dialog);
    // Any dialog other than the task dialog is rejected unchanged.
    if (task == nullptr) return QDialog::Rejected;
    task->TrackBar1->setValue(7);
    return QDialog::Accepted;
}

// The program lies beside its tests.
SecondCopy::SecondCopy(const QStringList& arguments) {
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/" FQ_PROGRAM_NAME), arguments);
}

SecondCopy::~SecondCopy() {
    // The process is killed only if it still runs, then waited on for up to 2000 ms so it is gone
    // before the next test.
    if (process.state() == QProcess::NotRunning) return;
    process.kill();
    process.waitForFinished(2000);
}

bool FaultyObject::event(QEvent* event) {
    // Only User events throw: AbortError when abort is set, otherwise runtime_error carrying
    // message; every other event goes to QObject as usual.
    if (event->type() != QEvent::User) return QObject::event(event);
    if (abort) throw AbortError();
    throw std::runtime_error(message);
}

}  // namespace fq::test
