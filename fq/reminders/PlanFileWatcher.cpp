/*
 * Calls changed once the plan file's folder has stayed quiet for 100 ms after its last change.
 */
#include "PlanFileWatcher.h"

#include <QFileInfo>

namespace fq {
namespace {

constexpr int kSettleMilliseconds = 100;

}  // namespace

PlanFileWatcher::PlanFileWatcher(const std::string& planFile, std::function<void()> changed, QObject* parent)
    : QObject(parent) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, std::move(changed));
    // Each change restarts the single-shot timer, so a burst of changes within 100 ms produces one
    // call.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_, qOverload<>(&QTimer::start));
    watcher_.addPath(QFileInfo(QString::fromStdString(planFile)).absolutePath());
}

}  // namespace fq
