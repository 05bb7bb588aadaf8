#pragma once
// Many pieces of asynchronous work, a few at a time: a server answers
// several requests at once, and one at a time would wait on each in turn.
#include <coroutine>
#include <functional>

#include "Async.h"

namespace fq::sync {

// Runs work(0) .. work(count - 1), at most width of them at once, until all
// ended or one answered false; then no more are started. True when every
// one answered true.
Async<bool> ForEachAtOnce(int count, int width, std::function<Async<bool>(int)> work);

}  // namespace fq::sync
