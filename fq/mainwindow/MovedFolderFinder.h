#pragma once
// Looks for the plan's missing folders away from the window's thread, so
// that nothing the user does waits on a walk through the disk, and hands
// what it found back on the window's thread. Each missing folder (its task
// and its old path) is looked for once while the program runs.
#include <QObject>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "MovedFolderSearch.h"

class QThread;

namespace fq {

class MovedFolderFinder : public QObject {
    Q_OBJECT
public:
    using PlanFolders = std::function<FolderList()>;
    using Found = std::function<void(const std::vector<FolderCandidates>& found)>;

    MovedFolderFinder(FolderSearchPlaces places, Found found, QObject* parent = nullptr);
    // Ends a search under way early and waits for it: nothing it found is
    // handed over.
    ~MovedFolderFinder() override;

    // Looks for those of the folders that are missing and were not looked
    // for yet; whether a folder is there is asked away from this thread too.
    // A search under way takes them when it is done. planFolders gives
    // every folder of the plan (none of them is a candidate); it is asked
    // only when there is something new to look at.
    void Look(const FolderList& folders, const PlanFolders& planFolders);
    // The same for every folder of the plan, which are then also the
    // attached ones.
    void LookAtEvery(FolderList planFolders);
    // The same, when TakeUpDue is called: the plan's folders are asked for
    // then. Until then the finder counts as searching already.
    void LookAtEveryWhenDue(PlanFolders planFolders);
    void TakeUpDue();
    bool IsSearching() const { return worker_ != nullptr || due_ != nullptr; }

signals:
    // A search ended and its findings were handed over.
    void searchFinished();

private:
    // Adds those of the folders not looked for yet to the waiting ones;
    // false when there was none.
    bool Enqueue(const FolderList& folders);
    void StartWaiting();
    void Finish(const FolderSearchOutcome& outcome, FolderSet lookedAt);

    FolderSearchPlaces places_;
    Found found_;
    FolderSet lookedFor_;
    FolderList waiting_;
    // Every folder of the plan; nothing when the folders waiting are every
    // folder of the plan.
    std::optional<FolderList> attached_;
    PlanFolders due_;
    QThread* worker_ = nullptr;
    std::atomic<bool> stop_{false};
};

}  // namespace fq
