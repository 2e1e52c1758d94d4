/*
 * Plays sessions in forked processes and hands their records to the caller in the order of
 * `indices`, however the workers' timing falls. Each worker writes a JSON line per session to its
 * own pipe; the parent polls the pipes, keeps records that come early and passes them on when
 * their turn comes. An error or a stop signal makes the parent end the workers, and it still
 * drains the pipes and reaps the processes before it throws.
 */
#include "tools/adcfg/simulate_workers.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace adcfg {
namespace {

bool write_all(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // A pipe may take part of the text, so the rest is sent in further rounds; an interrupted
        // call is repeated.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// "VmRSS" and "VmHWM" of this process, in KiB.
std::pair<long, long> resident_kib() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    long rss = -1, peak = -1;
    if (!f) return {rss, peak};
    char line[256];
    // A line that does not match leaves both numbers alone, so -1 means the entry was not found.
    while (std::fgets(line, sizeof line, f)) {
        std::sscanf(line, "VmRSS: %ld", &rss);
        std::sscanf(line, "VmHWM: %ld", &peak);
    }
    std::fclose(f);
    return {rss, peak};
}

[[noreturn]] void work(int fd, const std::vector<long>& indices, std::size_t first,
                       std::size_t step, const SessionJob& job, long memory_every) {
    int status = 0;
    long played = 0;
    // With 3 workers, the second (first = 1, step = 3) plays indices[1], indices[4], indices[7]
    // and so on.
    for (std::size_t k = first; k < indices.size(); k += step) {
        std::string line;
        try {
            line = record_line(job(indices[k]));
        } catch (const std::exception& e) {
            // Sent in place of a record, for parse_record in the parent to throw with this text;
            // it has to be written before the loop ends.
            line =
                nlohmann::json{{"error", "session " + std::to_string(indices[k]) + ": " + e.what()}}
                    .dump();
            status = 1;
        }
        if (!write_all(fd, line + "\n") || status != 0) break;
        if (memory_every > 0 && ++played % memory_every == 0) {
            const auto [rss, peak] = resident_kib();
            std::fprintf(stderr, "worker %zu: %ld sessions, resident %ld KiB, peak %ld KiB\n",
                         first + 1, played, rss, peak);
        }
    }
    ::close(fd);
    // Not exit(): the parent's buffers and exit handlers are not this process's to run.
    std::_Exit(status);
}

// Set by SIGINT or SIGTERM: the workers are ended and the run fails as it would if they had
// crashed, so the caller still removes its scratch folder.
volatile std::sig_atomic_t stop_asked = 0;

extern "C" void ask_stop(int) {
    stop_asked = 1;
}

// Records a worker may send ahead of its turn before it is read no more.
constexpr std::size_t kWindow = 16;

// The parent's end of one worker: `fd` is -1 once closed, and `pending` holds received bytes that
// do not yet make a whole line.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
};

}  // namespace

int worker_count(std::size_t sessions, int jobs) {
    // One worker at least, even for no sessions or for jobs of 0 or less, and otherwise no more
    // than sessions: 8 jobs for 3 sessions give 3.
    return static_cast<int>(std::max<std::size_t>(
        1, std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), sessions)));
}

void run_in_workers(const std::vector<long>& indices, int jobs, const SessionJob& job,
                    const RecordSink& take, long memory_every) {
    const std::size_t count = static_cast<std::size_t>(worker_count(indices.size(), jobs));
    std::vector<Worker> workers(count);
    std::fflush(nullptr);  // nothing buffered may be written twice
    stop_asked = 0;
    // Sets the handlers as it is made and puts the old ones back when it goes, on a throw as well.
    struct Handlers {
        void (*interrupt)(int) = std::signal(SIGINT, ask_stop);
        void (*terminate)(int) = std::signal(SIGTERM, ask_stop);
        ~Handlers() {
            std::signal(SIGINT, interrupt);
            std::signal(SIGTERM, terminate);
        }
    } handlers;
    bool stopped = false;
    for (std::size_t w = 0; w < count; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("cannot make a pipe for a worker");
        const pid_t pid = ::fork();
        if (pid < 0) throw std::runtime_error("cannot start a worker process");
        if (pid == 0) {
            // The fork copies ask_stop, which would merely set a flag the child does not look at;
            // with the default action the parent's SIGTERM ends it.
            std::signal(SIGINT, SIG_DFL);
            std::signal(SIGTERM, SIG_DFL);
            ::close(fds[0]);
            for (std::size_t v = 0; v < w; ++v) ::close(workers[v].fd);
            work(fds[1], indices, w, count, job, memory_every);
        }
        ::close(fds[1]);
        // The parent's write end is closed before the next fork, so later workers do not inherit
        // it and this worker's exit shows as end of file.
        workers[w].pid = pid;
        workers[w].fd = fds[0];
    }

    // Records that came before their turn, by their place in `indices`; the next to hand on
    // is `next`, which worker next % count plays.
    std::map<std::size_t, SessionRecord> early;
    std::vector<std::size_t> held(count, 0), sessions_of(count, 0);
    std::size_t next = 0;
    std::string error;
    std::size_t open = count;
    bool ended = false;
    while (open > 0) {
        if (!error.empty() && !ended) {
            ended = true;  // the run has failed: the others' sessions would be thrown away
            for (const Worker& w : workers) ::kill(w.pid, SIGTERM);
        }
        if (stop_asked && !stopped) {
            stopped = true;
            for (const Worker& w : workers) ::kill(w.pid, SIGTERM);
        }
        std::vector<pollfd> polls;
        // A worker with 16 records waiting is left unread, so its pipe fills and it blocks; after
        // an error the open pipes are all read, to drain them. One read may bring several lines,
        // so 16 can be passed.
        for (std::size_t v = 0; v < count; ++v)
            if (workers[v].fd >= 0 && (!error.empty() || held[v] < kWindow || v == next % count))
                polls.push_back({workers[v].fd, POLLIN, 0});
        // Not forever: a stop asked just before the call must not wait for the workers.
        if (::poll(polls.data(), polls.size(), 200) < 0 && errno != EINTR) break;
        for (const pollfd& p : polls) {
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            std::size_t v = 0;
            while (workers[v].fd != p.fd) ++v;
            Worker* w = &workers[v];
            char buffer[65536];
            const ssize_t n = ::read(p.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(w->fd);
                w->fd = -1;
                --open;
                continue;
            }
            w->pending.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t eol; (eol = w->pending.find('\n')) != std::string::npos;) {
                const std::string line = w->pending.substr(0, eol);
                w->pending.erase(0, eol + 1);
                if (!error.empty()) continue;  // the run has failed: only drained
                try {
                    SessionRecord r = parse_record(line);
                    // A worker plays its sessions in order: this is its next one.
                    const std::size_t k = v + count * (sessions_of[v]++);
                    // The third record of worker 1 of 3 belongs to place 1 + 3 * 2 = 7 and must
                    // carry indices[7].
                    if (k >= indices.size() || indices[k] != r.index)
                        throw std::runtime_error("a worker sent session " +
                                                 std::to_string(r.index) + " out of its turn");
                    early.emplace(k, std::move(r));
                    ++held[v];
                } catch (const std::exception& e) {
                    if (error.empty()) error = e.what();
                }
            }
        }
        for (auto it = early.find(next); it != early.end() && error.empty();
             it = early.find(next)) {
            // Done before `next` moves on, as it tells which worker the record came from.
            --held[next % count];
            SessionRecord r = std::move(it->second);
            early.erase(it);
            ++next;
            try {
                take(std::move(r));
            } catch (const std::exception& e) {
                // Kept instead of let through, so that the workers are still ended and reaped.
                error = e.what();
            }
        }
    }
    for (Worker& w : workers) {
        int status = 0;
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Workers ended by the parent's own SIGTERM must not replace the error that led to it.
        if (!error.empty()) continue;
        if (WIFSIGNALED(status))
            error = "a worker was ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
                    strsignal(WTERMSIG(status)) + ")";
        else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            error = "a worker stopped with status " + std::to_string(WEXITSTATUS(status));
    }
    // Comes before `error`, which may by now name the signal that ended the workers for this stop.
    if (stopped) throw std::runtime_error("stopped by a signal");
    if (!error.empty()) throw std::runtime_error(error);
    // Catches workers that ended with status 0 before their share was sent, as after a failed
    // write.
    if (next < indices.size())
        throw std::runtime_error("session " + std::to_string(indices[next]) + " never came back");
}

}  // namespace adcfg
