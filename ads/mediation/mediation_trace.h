#pragma once
// What the last mediation call did, step by step, for the window's inspector
// and for tests: the networks asked (ready or not, a load started or not),
// the house-ad fallback stages tried, and who was asked to show. Recording
// changes nothing the controller decides.
#include <string>
#include <vector>

struct MediationTrace {
    struct Try {
        std::string token;
        bool ready = false;
        bool load_started = false;
        bool operator==(const Try&) const = default;
    };
    /// Steps past this many are counted but not kept; a call's walk is bounded
    /// by its configuration, which a bad document could make long.
    static constexpr size_t kMaxTries = 64;

    std::string call;  ///< "exit", "selection", "gp", "splash"; "" before any call
    bool round_robin = false;
    std::vector<Try> tries;
    size_t tries_dropped = 0;
    /// The house-ad stages tried, 1 StartApp, 2 GIF house ad, 3 full-screen house ad.
    std::vector<int> fallback_stages;
    /// The token asked to show ("gif", "fullscreen" for a house ad), or "".
    std::string shown;

    void start(std::string name, bool rotating) {
        *this = MediationTrace{};
        call = std::move(name);
        round_robin = rotating;
    }
    void tried(const std::string& token, bool is_ready, bool load, bool showed) {
        if (tries.size() < kMaxTries)
            tries.push_back({token, is_ready, load});
        else
            ++tries_dropped;
        if (showed) shown = token;
    }
    void fallback(int stage, bool showed, const char* what) {
        if (fallback_stages.size() < kMaxTries) fallback_stages.push_back(stage);
        if (showed) shown = what;
    }
};
