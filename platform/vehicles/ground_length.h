#pragma once
// The length of a ground-plane vector, as the C library's hypotf gives it, without the call.
// Traffic measures distances many thousands of times a step; seeded runs were recorded with
// hypotf, so the inline form must give the same bits. glibc's hypotf squares and adds in double
// (exactly, for the squares: 24-bit mantissas fit in 53) and rounds the square root once to
// float; for finite inputs so does this. Anything not finite goes to the library, which has
// rules of its own for infinities and NaNs. The build keeps the compiler from fusing the
// multiply-add (-ffp-contract=off), which would round differently.
#include <cmath>

namespace vehicles {

inline float ground_length(float dx, float dz) {
    if (!std::isfinite(dx) || !std::isfinite(dz)) [[unlikely]]
        return std::hypot(dx, dz);
    const double x = dx, z = dz;
    return static_cast<float>(std::sqrt(x * x + z * z));
}

}  // namespace vehicles
