#pragma once
// Work that waits for answers of the network without holding its thread: a
// coroutine that a caller co_awaits, resumed from the event loop when what
// it waits for has come. It starts when first awaited; its value is given
// back once. Failures travel in its value, not as exceptions.
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace fq::sync {

template <class T>
class [[nodiscard]] Async {
public:
    struct promise_type {
        std::optional<T> value;
        std::exception_ptr escaped;
        std::coroutine_handle<> continuation;

        Async get_return_object() { return Async(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct ResumeCaller {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> done) noexcept {
                const std::coroutine_handle<> caller = done.promise().continuation;
                return caller ? caller : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        ResumeCaller final_suspend() noexcept { return {}; }
        template <class U>
        void return_value(U&& result) {
            value.emplace(std::forward<U>(result));
        }
        // Only what the language raises (memory exhausted): the awaiting
        // caller gets it back.
        void unhandled_exception() { escaped = std::current_exception(); }
    };

    Async(Async&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Async& operator=(Async&&) = delete;
    ~Async() {
        if (handle_) handle_.destroy();
    }

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
        handle_.promise().continuation = caller;
        return handle_;
    }
    T await_resume() {
        if (handle_.promise().escaped) std::rethrow_exception(handle_.promise().escaped);
        return std::move(*handle_.promise().value);
    }

private:
    explicit Async(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

// A coroutine nobody awaits: it runs until its first wait at once, and its
// frame goes when it ends.
struct Detached {
    struct promise_type {
        Detached get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
};

// Starts the work; done hears its value when it ends.
template <class T>
Detached Launch(Async<T> work, std::function<void(T)> done) {
    done(co_await std::move(work));
}

}  // namespace fq::sync
