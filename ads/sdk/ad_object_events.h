#pragma once
// What stands between an adapter and a client library that misbehaves the
// way networks do in the field: an answer delivered twice, an answer of an ad
// object already destroyed, an answer arriving after the adapter itself went.
//
// An adapter holds one ad object of a kind at a time. The handlers it gives
// that object come from `AdObjectEvents::handler`; they run only while that
// object is still the one held (no `next()` since) and the adapter is alive.
// Doubled answers of the object held now still arrive: each adapter's flags
// are set, not counted, and the one event that pays (a reward) is armed by
// the show it belongs to and disarmed by its payment.
#include <memory>
#include <utility>

namespace adapters {

class AdObjectEvents {
  public:
    /// Another ad object is held from now on: handlers of earlier ones fall silent.
    void next() { ++*serial_; }

    /// `fn` as a handler of the ad object held now; callable with the
    /// arguments of any client event (none, or the error text).
    template <class Fn>
    auto handler(Fn fn) const {
        return [held = std::weak_ptr<unsigned long>(serial_), mine = *serial_,
                fn = std::move(fn)](auto&&... args) {
            const std::shared_ptr<unsigned long> now = held.lock();
            if (now && *now == mine) fn(std::forward<decltype(args)>(args)...);
        };
    }

    /// `fn` as a handler that outlives later objects: it falls silent only
    /// with the adapter (the reward of a video still on screen after its
    /// adapter has moved on to the next).
    template <class Fn>
    auto lasting_handler(Fn fn) const {
        return [held = std::weak_ptr<unsigned long>(serial_), fn = std::move(fn)](auto&&... args) {
            if (!held.expired()) fn(std::forward<decltype(args)>(args)...);
        };
    }

  private:
    std::shared_ptr<unsigned long> serial_ = std::make_shared<unsigned long>(0);
};

}  // namespace adapters
