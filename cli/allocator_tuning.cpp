#include "cli/allocator_tuning.h"

#if defined(__GLIBC__) || defined(__linux__)
#include <malloc.h>
#endif

namespace cli {

void tune_allocator() {
#ifdef M_ARENA_MAX
    // glibc gives each new thread an arena of its own, reserving 64 MiB and keeping what it
    // touched; a curl resolver thread or a server worker would each pin some.
    mallopt(M_ARENA_MAX, 1);
    // Setting the threshold switches off glibc's sliding one, which after the first 2 MiB picture
    // is freed would serve every later one from the heap and keep it there.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace cli
