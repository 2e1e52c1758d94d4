#include "host/writer_temp_files.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;

namespace host {

namespace {

constexpr std::string_view kMark = ".tmp-";
// Longer than any pid the kernel hands out (at most 2^22).
constexpr std::size_t kMaxPidDigits = 9;

bool is_running(long pid) {
    if (pid == writer_pid()) return true;
    // EPERM: it exists but belongs to someone else.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// getpid is a system call, and every write names a temporary with it; the pid changes only in
// the child of a fork, whose handler makes it read the pid afresh.
std::atomic<long> g_cached_pid{0};

void forget_pid_in_child() {
    g_cached_pid.store(0, std::memory_order_relaxed);
}

}  // namespace

long writer_pid() {
    static const bool registered = pthread_atfork(nullptr, nullptr, forget_pid_in_child) == 0;
    long pid = g_cached_pid.load(std::memory_order_relaxed);
    if (pid == 0 || !registered) {
        pid = static_cast<long>(getpid());
        if (registered) g_cached_pid.store(pid, std::memory_order_relaxed);
    }
    return pid;
}

fs::path writer_temp_path(const fs::path& target, long pid) {
    return target.parent_path() /
           ("." + target.filename().string() + std::string(kMark) + std::to_string(pid));
}

std::optional<long> writer_temp_pid(const std::string& name) {
    const std::size_t mark = name.rfind(kMark);
    // A dot, a name of at least one character, the mark, then the pid in decimal.
    if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark < 2)
        return std::nullopt;
    const std::string digits = name.substr(mark + kMark.size());
    if (digits.empty() || digits.size() > kMaxPidDigits || digits[0] == '0') return std::nullopt;
    long pid = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

int remove_leftover_temp_files(const fs::path& data_folder) {
    int removed = 0;
    std::error_code ec;
    // The iterator does not follow symlinked folders, so nothing outside is visited.
    fs::recursive_directory_iterator it(data_folder, fs::directory_options::skip_permission_denied,
                                        ec);
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        const auto pid = writer_temp_pid(it->path().filename().string());
        if (!pid || is_running(*pid)) continue;
        std::error_code status_error;
        if (!fs::is_regular_file(it->symlink_status(status_error))) continue;
        std::error_code ignored;
        if (fs::remove(it->path(), ignored)) ++removed;
    }
    return removed;
}

}  // namespace host
