#pragma once
// Pending delayed calls, kept in two orders: by due time (then by the order they were asked
// for, so calls due at the same moment run first-asked first) for the frame's step, and by
// owner for cancelling and asking. A frame's step costs O(d log n) for d due calls out of n
// pending; cancelling everything of one owner costs O(k log n) for its k calls.
//
// What a step guarantees:
//   - it runs the calls that are due when it begins, in due order; a call asked for while the
//     step runs (also one due at once) waits for the next frame's step;
//   - a call cancelled by an earlier call of the same step does not run;
//   - a repeating call runs at most once per step and keeps its place among equal due times.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

namespace engine {

class Component;

class DelayedCallQueue {
  public:
    /// Runs one call of `owner`; the engine guards it so that an exception ends only that call.
    using Runner = std::function<void(Component& owner, const std::function<void()>& call)>;

    /// Queues `call` for `delay` game seconds after `now` (a negative delay counts as 0). A
    /// `period` of 0 or more repeats it that often (at least every 1e-4 s); below 0 it runs once.
    void schedule(Component* owner, std::string key, std::function<void()> call, double now,
                  float delay, float period);
    /// Drops the calls of `owner` under `key`, or all of them when `key` is null.
    void cancel(const Component* owner, const std::string* key);
    bool has_pending(const Component* owner, const std::string& key) const;
    /// Runs every call due at `now`; see the guarantees above.
    void run_due(double now, const Runner& runner);
    std::size_t size() const { return calls_.size(); }

  private:
    using Id = std::pair<const Component*, std::uint64_t>;  // owner, order asked for
    struct Call {
        Component* owner;
        std::string key;
        double due;
        float period;
        std::function<void()> fn;
    };
    using DueKey = std::tuple<double, std::uint64_t, const Component*>;

    void erase(std::map<Id, Call>::iterator it);

    std::map<Id, Call> calls_;
    std::set<DueKey> by_due_;
    std::uint64_t seq_ = 0;
};

}  // namespace engine
