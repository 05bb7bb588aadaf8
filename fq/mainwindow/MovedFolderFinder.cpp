#include "MovedFolderFinder.h"

#include <QThread>

#include <utility>

namespace fq {

MovedFolderFinder::MovedFolderFinder(FolderSearchPlaces places, Found found, QObject* parent)
    : QObject(parent), places_(std::move(places)), found_(std::move(found)) {}

MovedFolderFinder::~MovedFolderFinder() {
    if (worker_ == nullptr) return;
    stop_ = true;
    worker_->wait();
    delete worker_;
}

void MovedFolderFinder::Look(const std::vector<MissingFolder>& folders, const PlanFolderPaths& attachedPaths) {
    bool added = false;
    for (const MissingFolder& folder : folders)
        if (lookedFor_.count(folder) == 0) {
            waiting_.push_back(folder);
            added = true;
        }
    if (!added) return;
    attached_ = attachedPaths();
    if (worker_ == nullptr) StartWaiting();
}

// The search gets copies of everything it reads; it reaches this object
// only to post its outcome, which the object's own thread then takes (and
// drops, if the object is gone by then).
void MovedFolderFinder::StartWaiting() {
    worker_ = QThread::create([this, folders = std::exchange(waiting_, {}), paths = std::exchange(attached_, {}),
                               places = places_]() mutable {
        KeepMissing(folders, stop_);
        const AttachedPaths attached(paths.begin(), paths.end());
        FolderSearchOutcome outcome = SearchMovedFolders(folders, attached, places, stop_);
        QMetaObject::invokeMethod(
            this, [this, outcome = std::move(outcome)] { Finish(outcome); }, Qt::QueuedConnection);
    });
    worker_->start(QThread::LowPriority);
}

void MovedFolderFinder::Finish(const FolderSearchOutcome& outcome) {
    worker_->wait();
    delete std::exchange(worker_, nullptr);
    for (const FolderCandidates& folder : outcome.folders) lookedFor_.insert(folder.missing);
    found_(outcome.folders);
    if (worker_ == nullptr && !waiting_.empty()) StartWaiting();
    emit searchFinished();
}

}  // namespace fq
