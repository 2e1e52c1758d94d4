#pragma once
// The progress bar of a long run, on standard error: sessions done, the rate
// and the time left, redrawn in place a few times a second.
#include <chrono>
#include <cstdio>
#include <string>

namespace adcfg {

class Progress {
  public:
    /// Draws nothing unless `on`.
    Progress(long total, bool on, std::FILE* out = stderr);
    void update(long done);
    /// Draws the last state and ends the line.
    void finish();
    /// The bar's line for `done` of `total` after `seconds`: "[####....] 10/40 sessions ...".
    static std::string line(long done, long total, double seconds);

  private:
    long total_;
    bool on_;
    std::FILE* out_;
    long done_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point drawn_{};
};

}  // namespace adcfg
