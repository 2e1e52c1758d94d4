#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform {
struct WebRequest;
}

namespace engine {

/// What a suspended routine waits for. Each awaitable names its clock: game
/// time stands still while the time scale is 0, real time does not.
struct WaitState {
    enum class Kind { Frame, EndOfFrame, GameTime, RealTime, Predicate, Web, Child };
    Kind kind = Kind::Frame;
    double until = 0;  // GameTime / RealTime: clock value to reach
    long frame = 0;    // the frame in which the routine suspended
    std::function<bool()> predicate;
    platform::WebRequest* request = nullptr;  // kept alive by the waiting routine
    std::shared_ptr<bool> child_done;
};

/// A timed routine: a member function returning Routine, started with
/// Component::start_routine. It lives with its object: hiding or destroying
/// the object destroys the coroutine frame.
class Routine {
  public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    /// Hands the coroutine frame to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    struct ChildAwaiter;
    /// `co_await child()` runs the child routine under the same owner and
    /// resumes when it has finished.
    ChildAwaiter operator co_await() &&;

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    std::shared_ptr<bool> done;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this), nullptr};
}

/// Identifies a started routine, for stop_routine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
void suspend_on(Routine::Handle h, WaitState state);
}

/// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes at the end of this frame, after the interface pass.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes once `seconds` of game time have passed.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes once `seconds` of real time have passed.
struct WaitForRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the first frame in which `predicate` holds (checked once per frame).
/// The awaiter keeps only the callable given; capture by reference or pointer
/// (see the note on awaiters below).
template <class F>
struct WaitUntil {
    F predicate;
    bool await_ready() { return predicate(); }
    void await_suspend(Routine::Handle h) {
        detail::suspend_on(
            h, {.kind = WaitState::Kind::Predicate, .predicate = std::function<bool()>(predicate)});
    }
    void await_resume() const noexcept {}
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

/// Resumes once the web request has completed (no time limit of its own). The
/// routine keeps the request alive (hold it in a local); the awaiter only points at it.
struct WaitForRequest {
    explicit WaitForRequest(const std::shared_ptr<platform::WebRequest>& r) : request(r.get()) {}
    platform::WebRequest* request;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// A note on awaiters: g++ 12 may destroy a temporary awaiter of a co_await
// expression twice when it has a non-trivial destructor, so every awaiter here
// holds only trivially destructible members; what a wait needs to keep goes
// into the routine's WaitState.

}  // namespace engine
