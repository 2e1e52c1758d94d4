#pragma once
#include <functional>

namespace engine {

/// Class-wide state of the system lives for a run. Each class with such state
/// registers a reset restoring its starting values; a test that builds a run
/// calls reset_run_state() first. A new process starts clean anyway.
void register_run_state_reset(std::function<void()> reset);
void reset_run_state();

/// Registers a reset at static-initialisation time:
///   static inline RunStateReset reset_{[] { instance = nullptr; }};
struct RunStateReset {
    explicit RunStateReset(std::function<void()> reset) {
        register_run_state_reset(std::move(reset));
    }
};

}  // namespace engine
