#include "platform/engine/delayed_call_queue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/component.h"

namespace engine {

namespace {
// Calls due within this much of the frame's time run in it: float delays added to a double
// clock must not miss their frame by a rounding.
constexpr double kDueSlack = 1e-9;
constexpr float kMinPeriod = 1e-4f;

// A due time the orders can hold: NaN would break them, and a call due at NaN never runs anyway.
double orderable(double due) {
    return std::isnan(due) ? std::numeric_limits<double>::infinity() : due;
}
}  // namespace

void DelayedCallQueue::schedule(Component* owner, std::string key, std::function<void()> call,
                                double now, float delay, float period) {
    const double due = orderable(now + std::max(0.0f, delay));
    const std::uint64_t seq = ++seq_;
    calls_.emplace(Id{owner, seq}, Call{owner, std::move(key), due, period, std::move(call)});
    by_due_.emplace(due, seq, owner);
}

void DelayedCallQueue::erase(std::map<Id, Call>::iterator it) {
    by_due_.erase(DueKey{it->second.due, it->first.second, it->first.first});
    calls_.erase(it);
}

void DelayedCallQueue::cancel(const Component* owner, const std::string* key) {
    auto it = calls_.lower_bound(Id{owner, 0});
    while (it != calls_.end() && it->first.first == owner) {
        auto next = std::next(it);
        if (!key || it->second.key == *key) erase(it);
        it = next;
    }
}

bool DelayedCallQueue::has_pending(const Component* owner, const std::string& key) const {
    for (auto it = calls_.lower_bound(Id{owner, 0}); it != calls_.end() && it->first.first == owner;
         ++it)
        if (it->second.key == key) return true;
    return false;
}

void DelayedCallQueue::run_due(double now, const Runner& runner) {
    // Taken before any call runs: what they schedule or cancel changes the queue under us.
    std::vector<Id> due;
    for (const auto& [when, seq, owner] : by_due_) {
        if (when > now + kDueSlack) break;
        due.emplace_back(owner, seq);
    }
    for (const Id& id : due) {
        auto it = calls_.find(id);
        if (it == calls_.end()) continue;  // cancelled by a call before it
        Call& call = it->second;
        if (call.owner->is_destroyed()) continue;
        Component& owner = *call.owner;
        std::function<void()> fn;
        if (call.period >= 0) {
            fn = call.fn;
            by_due_.erase(DueKey{call.due, id.second, id.first});
            call.due = orderable(call.due + std::max(call.period, kMinPeriod));
            by_due_.emplace(call.due, id.second, id.first);
        } else {
            fn = std::move(call.fn);
            erase(it);
        }
        runner(owner, fn);
    }
}

}  // namespace engine
