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
    if (!Enqueue(folders)) return;
    attached_ = attachedPaths();
    if (worker_ == nullptr) StartWaiting();
}

// Alone, the folders are every folder of the plan: the search takes them
// as they are, and the attached paths from them.
void MovedFolderFinder::LookAtEvery(std::vector<MissingFolder> planFolders) {
    if (worker_ != nullptr || !waiting_.empty()) return Look(planFolders, [&planFolders] { return PathsOf(planFolders); });
    std::erase_if(planFolders, [this](const MissingFolder& folder) { return lookedFor_.count(folder) != 0; });
    if (planFolders.empty()) return;
    waiting_ = std::move(planFolders);
    attached_.reset();
    StartWaiting();
}

bool MovedFolderFinder::Enqueue(const std::vector<MissingFolder>& folders) {
    bool added = false;
    for (const MissingFolder& folder : folders)
        if (lookedFor_.count(folder) == 0) {
            waiting_.push_back(folder);
            added = true;
        }
    return added;
}

namespace {

template <class Items, class PathOf>
AttachedPaths ViewsOfPaths(const Items& items, PathOf pathOf) {
    AttachedPaths views;
    views.reserve(items.size());
    for (const auto& item : items) views.insert(pathOf(item));
    return views;
}

}  // namespace

// The search gets copies of everything it reads; it reaches this object
// only to post its outcome, which the object's own thread then takes (and
// drops, if the object is gone by then).
void MovedFolderFinder::StartWaiting() {
    worker_ = QThread::create([this, folders = std::exchange(waiting_, {}), paths = std::exchange(attached_, {}),
                               places = places_] {
        const AttachedPaths attached =
            paths ? ViewsOfPaths(*paths, [](const std::string& path) -> const std::string& { return path; })
                  : ViewsOfPaths(folders, [](const MissingFolder& folder) -> const std::string& { return folder.path; });
        FolderSearchOutcome outcome = SearchMovedFolders(MissingAmong(folders, stop_), attached, places, stop_);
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
