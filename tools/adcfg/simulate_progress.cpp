/*
 * Draws a one-line progress bar in place on a terminal. Redraws are held to one per 200 ms until
 * the total is reached, and a finishing call draws the last state once more and ends the line.
 */
#include "tools/adcfg/simulate_progress.h"

#include <string>

namespace adcfg {
namespace {

constexpr int kWidth = 30;

std::string clock_text(double seconds) {
    // Rounds to the nearest second: 59.6 becomes 60 and prints as 1:00.
    const long s = static_cast<long>(seconds + 0.5);
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

}  // namespace

Progress::Progress(long total, bool on, std::FILE* out) : total_(total), on_(on), out_(out) {}

std::string Progress::line(long done, long total, double seconds) {
    const double share = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1;
    // Rounds down: 10 of 40 fills 7 of the 30 cells. `done` must not pass `total`, or the number
    // of dots would go below zero.
    const int filled = static_cast<int>(share * kWidth);
    std::string bar = "[" + std::string(filled, '#') + std::string(kWidth - filled, '.') + "]";
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    char text[160];
    std::snprintf(text, sizeof text, "%s %ld/%ld sessions  %.1f/s  %s left", bar.c_str(), done,
                  total, rate,
                  rate > 0 ? clock_text(static_cast<double>(total - done) / rate).c_str() : "?");
    return text;
}

void Progress::update(long done) {
    done_ = done;
    if (!on_) return;
    const auto now = std::chrono::steady_clock::now();
    if (done < total_ && now - drawn_ < std::chrono::milliseconds(200)) return;
    drawn_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    std::fprintf(out_, "\r%s\033[K", line(done, total_, seconds).c_str());
    std::fflush(out_);
}

void Progress::finish() {
    if (!on_) return;
    // Back to the clock's epoch, so the throttle in update() lets this last draw through even when
    // the run ended short of its total.
    drawn_ = {};
    update(done_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

}  // namespace adcfg
