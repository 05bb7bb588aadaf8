/*
 * Both timers end in Request, which calls start unless a sync runs; then it only sets again_, and
 * Finished asks once more. Saved restarts the single-shot timer, so saves in a burst make one
 * request.
 */
#include "AutoSync.h"

#include <utility>

namespace fq {

AutoSync::AutoSync(std::function<void()> start, std::function<bool()> setUp, QObject* parent)
    : QObject(parent), start_(std::move(start)), setUp_(std::move(setUp)) {
    afterSave_.setSingleShot(true);
    afterSave_.setInterval(kAfterSave);
    periodic_.setInterval(kEvery);
    connect(&afterSave_, &QTimer::timeout, this, &AutoSync::Request);
    connect(&periodic_, &QTimer::timeout, this, &AutoSync::Request);
    periodic_.start();
}

void AutoSync::Saved() {
    if (setUp_()) afterSave_.start();
}

void AutoSync::Request() {
    if (running_) {
        // A flag, not a count: any number of requests during one run make just one more.
        again_ = true;
        return;
    }
    if (!setUp_()) return;
    running_ = true;
    start_();
}

void AutoSync::Finished() {
    running_ = false;
    if (!again_) return;
    again_ = false;
    // Later, from the event loop: the sync that ended may still be on the stack.
    QTimer::singleShot(0, this, &AutoSync::Request);
}

}  // namespace fq
