/*
 * Keeps one class-wide list of dialog-complete subscriptions and calls them in the order they were
 * added.
 */
#include "platform/native_popup.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/engine/run_state.h"

namespace platform {
namespace {

using Subscription = std::pair<const void*, NativePopup::CompleteHandler>;

std::vector<Subscription>& subscriptions() {
    // Built on first use, so code that subscribes during static initialisation finds a ready list.
    static std::vector<Subscription> all;
    return all;
}

const engine::RunStateReset reset{[] { subscriptions().clear(); }};

}  // namespace

void NativePopup::subscribe_dialog_complete(const void* owner, CompleteHandler handler) {
    subscriptions().emplace_back(owner, std::move(handler));
}

void NativePopup::unsubscribe_dialog_complete(const void* owner) {
    auto& all = subscriptions();
    // Searching backwards finds the newest match: with owners A, B, A the third entry goes.
    // std::next(it).base() is the forward iterator to the element `it` names.
    auto it = std::find_if(all.rbegin(), all.rend(),
                           [owner](const Subscription& s) { return s.first == owner; });
    if (it != all.rend()) all.erase(std::next(it).base());
}

std::size_t NativePopup::dialog_complete_subscribers() {
    return subscriptions().size();
}

void NativePopup::raise_dialog_complete(int state) {
    // A handler unsubscribed midway is still called this round.
    const std::vector<Subscription> now = subscriptions();
    for (const auto& [owner, handler] : now) handler(state);
}

}  // namespace platform
