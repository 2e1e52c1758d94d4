#pragma once
// What every target needs beyond the sanitizers: a broken promise stops the run like a crash,
// so libFuzzer keeps the input that broke it.
#include <cstdlib>

namespace fuzz {

inline void require(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace fuzz
