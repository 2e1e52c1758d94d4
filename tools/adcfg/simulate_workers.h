#pragma once
// Sessions spread over worker processes. Each worker is forked from the tool,
// before any thread is started, and plays its share of the sessions one after
// another (the class-wide state reset between them); its records come back as
// JSON lines on a pipe, the same lines a shard file holds. A crash or a leak
// in one session cannot reach another worker, and the parent holds nothing of
// the game.
#include <functional>
#include <vector>

#include "tools/adcfg/simulate_shard.h"

namespace adcfg {

using SessionJob = std::function<SessionRecord(long index)>;

using RecordSink = std::function<void(SessionRecord&& record)>;

/// The workers a run of `sessions` sessions over `jobs` asked for uses.
int worker_count(std::size_t sessions, int jobs);

/// Runs `job` for every index of `indices` in `jobs` workers (session k of the list in
/// worker k mod jobs) and hands each record to `take` in the order of `indices`, however
/// the workers' pace differs: records that come early wait in a window of a few per
/// worker, and a worker that runs that far ahead is read no more until the others catch
/// up (its pipe fills and it waits), so the parent's memory stays the same for any number
/// of sessions. Throws std::runtime_error when a worker fails: the first error a session
/// reported, or how the worker ended. With `memory_every` > 0 each worker prints its
/// resident and peak memory on standard error after every that many sessions.
void run_in_workers(const std::vector<long>& indices, int jobs, const SessionJob& job,
                    const RecordSink& take, long memory_every = 0);

}  // namespace adcfg
