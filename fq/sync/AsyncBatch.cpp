#include "AsyncBatch.h"

#include <QTimer>

#include <algorithm>

namespace fq::sync {
namespace {

struct Batch {
    int count = 0;
    int next = 0;
    int running = 0;
    bool stopped = false;
    std::function<Async<bool>(int)> work;
    std::coroutine_handle<> waiting;
};

// The batch outlives its workers: ForEachAtOnce waits for the last. That
// one resumes it from the event loop, once the worker itself has ended.
Detached Worker(Batch* batch) {
    while (!batch->stopped && batch->next < batch->count) {
        const int index = batch->next++;
        if (!co_await batch->work(index)) batch->stopped = true;
    }
    if (--batch->running == 0 && batch->waiting)
        QTimer::singleShot(0, [waiting = std::exchange(batch->waiting, {})] { waiting.resume(); });
}

struct AllEnded {
    Batch* batch;
    bool await_ready() const noexcept { return batch->running == 0; }
    void await_suspend(std::coroutine_handle<> waiting) noexcept { batch->waiting = waiting; }
    void await_resume() const noexcept {}
};

}  // namespace

Async<bool> ForEachAtOnce(int count, int width, std::function<Async<bool>(int)> work) {
    Batch batch;
    batch.count = count;
    batch.work = std::move(work);
    const int workers = std::clamp(width, 1, std::max(count, 1));
    batch.running = workers;
    for (int i = 0; i < workers; ++i) Worker(&batch);
    co_await AllEnded{&batch};
    co_return !batch.stopped;
}

}  // namespace fq::sync
