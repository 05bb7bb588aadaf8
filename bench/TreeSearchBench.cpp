// Typing in the search field above the tree of a 100 000-task plan: a text
// that finds one task, one that finds every task (all descriptions hold it),
// and clearing the field again, each from the whole tree as at start. The
// window is the program's own, on the offscreen platform, in a temporary
// home.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Dialogs.h"
#include "FennquillApplication.h"
#include "PlanGenerator.h"
#include "ProjectTreeModel.h"
#include "ShellLibraryMarker.h"
#include "uMain.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTasks = 100000;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The main window on the plan, opened once for every benchmark.
fq::TfrmMain& Window() {
    static fq::ShellLibraryMarker marker;
    static fq::QtDialogs dialogs;
    static std::unique_ptr<fq::TfrmMain> window = [] {
        auto opened = std::make_unique<fq::TfrmMain>(QStringList(), fq::WindowServices{marker, dialogs});
        opened->show();
        QCoreApplication::processEvents();
        return opened;
    }();
    return *window;
}

// Typing the text (the field takes it at once, as pasted) and then clearing
// the field: both timed, with the events they leave processed.
void BM_Search(benchmark::State& state, const QString& text) {
    fq::TfrmMain& window = Window();
    double typeMs = 0, clearMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        window.edtFind->setText(text);
        QCoreApplication::processEvents();
        const double searched = MillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        window.edtFind->clear();
        QCoreApplication::processEvents();
        const double cleared = MillisecondsSince(start);
        typeMs += searched;
        clearMs += cleared;
        state.SetIterationTime((searched + cleared) / 1000.0);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["search_ms"] = typeMs / iterations;
    state.counters["clear_ms"] = clearMs / iterations;
    state.counters["nodes_made"] = window.TreeModel->MadeNodeCount();
}

BENCHMARK_CAPTURE(BM_Search, finds_one_task, QStringLiteral("Task 99999"))->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, finds_every_task, QStringLiteral("survey"))->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// A home, data and configuration folder of this run, the plan in it.
void MakeHome() {
    const fs::path home = fq::bench::WorkFolder();
    for (const char* folder : {"data", "config"}) fs::create_directories(home / folder);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    fq::bench::WritePlan((home / "data" / "Fennquill.xml").string(), kTasks);
}

}  // namespace

int main(int argc, char** argv) {
    MakeHome();
    fq::FennquillApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(fq::bench::WorkFolder());
    return 0;
}
