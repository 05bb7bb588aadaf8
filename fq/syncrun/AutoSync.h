#pragma once
// When the window syncs by itself: a while after the last save (saves in a
// burst make one sync) and every few minutes. Never two at once: a sync
// asked for while one runs runs once after it.
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace fq {

class AutoSync : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kAfterSave{5'000};
    static constexpr std::chrono::milliseconds kEvery{5 * 60'000};

    // start begins a sync and is told nothing back: Finished says it ended.
    // setUp says whether there is anything to sync with at all.
    AutoSync(std::function<void()> start, std::function<bool()> setUp, QObject* parent = nullptr);

    // A save happened: a sync follows after the quiet interval.
    void Saved();
    // A sync now, or right after the one under way.
    void Request();
    // The sync begun by start has ended.
    void Finished();
    bool Running() const { return running_; }

    void SetAfterSaveInterval(std::chrono::milliseconds interval) { afterSave_.setInterval(interval); }
    QTimer& AfterSaveTimer() { return afterSave_; }
    QTimer& PeriodicTimer() { return periodic_; }

private:
    std::function<void()> start_;
    std::function<bool()> setUp_;
    QTimer afterSave_;
    QTimer periodic_;
    bool running_ = false;
    bool again_ = false;
};

}  // namespace fq
