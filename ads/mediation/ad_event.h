#pragma once
// A class-wide event of the ad layer (`crossbtn`, `videocomplete`): handlers
// keyed by their owner, called with no sender and empty arguments.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

/// The empty arguments every ad-layer event carries.
struct AdEventArgs {};

/// Handlers in subscription order; the same owner may subscribe more than once
/// and is then called once per subscription.
class AdEvent {
  public:
    using Handler = std::function<void(const void* sender, const AdEventArgs& args)>;

    /// Adds `handler` for `owner`.
    void subscribe(const void* owner, Handler handler) {
        handlers_.emplace_back(owner, std::move(handler));
    }
    /// Removes the latest subscription of `owner`; nothing happens when it has none.
    void unsubscribe(const void* owner) {
        auto it = std::find_if(handlers_.rbegin(), handlers_.rend(),
                               [owner](const auto& h) { return h.first == owner; });
        if (it != handlers_.rend()) handlers_.erase(std::next(it).base());
    }
    /// Drops every subscription.
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }

    /// Calls every handler once. A handler may subscribe or unsubscribe while it
    /// runs; the call goes to the subscribers as they stood when it began.
    void raise() const {
        const auto now = handlers_;
        const AdEventArgs args;
        for (const auto& [owner, handler] : now) handler(nullptr, args);
    }

  private:
    std::vector<std::pair<const void*, Handler>> handlers_;
};
