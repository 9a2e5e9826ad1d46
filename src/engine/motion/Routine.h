#pragma once

// Timed routines as C++20 coroutines. Everything coroutine-specific lives behind this header, so a
// platform without <coroutine> is served by the small compatibility header Coroutine.h here and nowhere else.

#include "engine/core/BlockPool.h"
#include "engine/motion/Coroutine.h"

#include <cstddef>
#include <exception>
#include <utility>

namespace engine {

class RoutineScheduler;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds } kind = Kind::NextFrame;
    double seconds = 0.0;
};

// A timed routine: `co_await Wait(s)` waits s seconds of scaled game time, `co_await WaitRealtime(s)` unscaled
// seconds, `co_await NextFrame()` one frame, and `co_await OtherRoutine()` runs another routine to its end.
// It runs at once when started, up to its first wait. A Routine owns its coroutine frame until it is started;
// destroying a started routine's frame is the scheduler's job.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        co::coroutine_handle<promise_type> parent;   // the routine awaiting this one, if any
        co::coroutine_handle<promise_type>* current = nullptr;   // the scheduler's innermost-routine slot
        bool finished = false;

        // Frames come from a pool that keeps them when routines end: a catch or a delayed call starts a
        // routine many times a second, and each start would otherwise allocate its frame.
        static void* operator new(std::size_t size) { return RoutineFramePool().Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFramePool().Free(frame, size); }

        Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> h) noexcept
            {
                promise_type& p = h.promise();
                p.finished = true;
                if (p.parent) {
                    if (p.current)
                        *p.current = p.parent;
                    return p.parent;   // the awaiting routine goes on in the same step
                }
                return co::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h), owns(true) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})), owns(std::exchange(o.owns, false)) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) {
            Release();
            handle = std::exchange(o.handle, {});
            owns = std::exchange(o.owns, false);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    // Identity of the coroutine frame, valid also after the scheduler took it over.
    const void* Address() const { return handle ? handle.address() : nullptr; }
    bool Valid() const { return static_cast<bool>(handle); }

    // Awaiting a routine runs it as a child; the parent resumes in the step in which the child ends.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    co::coroutine_handle<> await_suspend(Handle parentHandle) noexcept
    {
        promise_type& child = handle.promise();
        child.parent = parentHandle;
        child.current = parentHandle.promise().current;
        if (child.current)
            *child.current = handle;
        return handle;
    }
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    Handle Take()
    {
        owns = false;
        return handle;
    }
    void Release()
    {
        if (owns && handle)
            handle.destroy();
        handle = {};
        owns = false;
    }

    Handle handle;
    bool owns = false;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter Wait(float seconds) { return {{RoutineWait::Kind::GameSeconds, seconds}}; }
inline detail::WaitAwaiter WaitRealtime(float seconds) { return {{RoutineWait::Kind::RealSeconds, seconds}}; }
inline detail::WaitAwaiter NextFrame() { return {{RoutineWait::Kind::NextFrame, 0.0}}; }

}  // namespace engine
