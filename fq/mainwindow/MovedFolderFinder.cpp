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

void MovedFolderFinder::Look(const FolderList& folders, const PlanFolders& planFolders) {
    if (!Enqueue(folders)) return;
    attached_ = planFolders();
    if (worker_ == nullptr) StartWaiting();
}

// Alone and before any other, the folders are every folder of the plan:
// the search takes them as they are, and the attached paths from them.
void MovedFolderFinder::LookAtEvery(FolderList planFolders) {
    if (worker_ != nullptr || !waiting_.Empty() || !lookedFor_.Empty())
        return Look(planFolders, [&planFolders] { return std::move(planFolders); });
    if (planFolders.Empty()) return;
    waiting_ = std::move(planFolders);
    attached_.reset();
    StartWaiting();
}

void MovedFolderFinder::LookAtEveryWhenDue(PlanFolders planFolders) { due_ = std::move(planFolders); }

void MovedFolderFinder::TakeUpDue() {
    if (!due_) return;
    const PlanFolders planFolders = std::exchange(due_, nullptr);
    LookAtEvery(planFolders());
}

bool MovedFolderFinder::Enqueue(const FolderList& folders) {
    const std::size_t waiting = waiting_.Count();
    for (std::size_t i = 0; i < folders.Count(); ++i)
        if (!lookedFor_.Holds(folders.TaskId(i), folders.Path(i))) waiting_.Add(folders.TaskId(i), folders.Path(i));
    return waiting_.Count() > waiting;
}

// The search gets copies of everything it reads; it reaches this object
// only to post its outcome, which the object's own thread then takes (and
// drops, if the object is gone by then).
void MovedFolderFinder::StartWaiting() {
    worker_ = QThread::create([this, folders = std::exchange(waiting_, {}), plan = std::exchange(attached_, {}),
                               places = places_]() mutable {
        const AttachedPaths attached(plan ? *plan : folders);
        KeepMissing(folders, stop_);
        FolderSearchOutcome outcome = SearchMovedFolders(folders, attached, places, stop_);
        // Sorted here, so that the window's thread only merges it in.
        auto finish = [this, outcome = std::move(outcome), missing = FolderSet(std::move(folders).Compacted())]() mutable {
            Finish(outcome, std::move(missing));
        };
        QMetaObject::invokeMethod(this, std::move(finish), Qt::QueuedConnection);
    });
    worker_->start(QThread::LowPriority);
}

void MovedFolderFinder::Finish(const FolderSearchOutcome& outcome, FolderSet lookedAt) {
    worker_->wait();
    delete std::exchange(worker_, nullptr);
    lookedFor_.Insert(std::move(lookedAt));
    found_(outcome.folders);
    if (worker_ == nullptr && !waiting_.Empty()) StartWaiting();
    emit searchFinished();
}

}  // namespace fq
