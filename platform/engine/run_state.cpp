/*
 * Collects reset callbacks in a function-local static list, so registration during static
 * initialisation finds it already built, and runs them in registration order.
 */
#include "platform/engine/run_state.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> all;
    return all;
}
}  // namespace

void register_run_state_reset(std::function<void()> reset) {
    resets().push_back(std::move(reset));
}

void reset_run_state() {
    for (auto& r : resets()) r();
}

}  // namespace engine
