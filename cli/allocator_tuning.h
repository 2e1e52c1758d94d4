#pragma once
// How the program's allocator is set up before anything else runs.

namespace cli {

/// One malloc arena for every thread, and big blocks (a decoded picture, a download body) given
/// back to the system as soon as they are freed, so a run's peak memory is what it holds, not
/// what it once held. The game runs on one thread; the few others (name lookups, the embedded
/// server) allocate little, so sharing the arena costs nothing measurable.
void tune_allocator();

}  // namespace cli
