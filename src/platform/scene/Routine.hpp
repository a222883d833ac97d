#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace kippo::platform {

// A routine is a C++20 coroutine owned by a component:
//
//     Routine Splash::Countdown() {
//         co_await WaitForSeconds(2.5);
//         GameManager::Instance()->StartGame();
//     }
//     StartRoutine(Countdown());
//
// It runs at once up to its first co_await, then the engine resumes it in the frame's routine
// step when its wait is over. Waits count game time (scaled by the time scale). A routine ends
// with its component's object: deactivating or destroying the object drops it unresumed.
// A routine must not capture references to locals of the code that starts it.
class Routine {
public:
    enum class WaitKind { None, Seconds, Condition, NextFrame };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;               // for Seconds: game time to wait, from the suspension
        std::function<bool()> condition;  // for Condition
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Waits the given seconds of game time.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::WaitKind::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Waits until the condition holds; it is checked once a frame in the routine step.
// GCC 12 destroys a lambda written inside a co_await expression twice when it captures
// something with a destructor (a shared_ptr, a string). The project builds with clang; to stay
// safe with GCC too, name such a lambda first, or capture only pointers and plain values:
//     auto loaded = [operation] { return operation->isDone; };
//     co_await WaitUntil(loaded);
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = Routine::WaitKind::Condition;
        h.promise().condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

// Waits for the routine step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

// Names a started routine so it can be stopped; an id of 0 is no routine.
struct RoutineId {
    unsigned long long value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

}  // namespace kippo::platform
