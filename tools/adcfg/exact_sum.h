#pragma once
// A sum of doubles that comes out the same in any order of its terms: each term
// is rounded once to a fixed point of 2^-62 and added as a 128-bit integer,
// which no order can round differently. A run's figures are added this way as
// its sessions come in, from workers or shard files in whatever order, and a
// merge of shards equals the single run to the last bit. Terms up to 2^60 and
// sums up to 2^64 fit, far beyond any figure of a run.
#include <cmath>
#include <cstdint>

namespace adcfg {

// GCC's and Clang's 128-bit integers; __extension__ keeps -Wpedantic quiet about them.
__extension__ typedef __int128 ExactSumInt;
__extension__ typedef unsigned __int128 ExactSumUInt;

class ExactSum {
  public:
    ExactSum() = default;
    void add(double x) { value_ += to_fixed(x); }
    ExactSum& operator+=(const ExactSum& o) {
        value_ += o.value_;
        return *this;
    }
    ExactSum& operator-=(const ExactSum& o) {
        value_ -= o.value_;
        return *this;
    }
    friend ExactSum operator+(ExactSum a, const ExactSum& b) { return a += b; }
    friend ExactSum operator-(ExactSum a, const ExactSum& b) { return a -= b; }
    ExactSum twice() const {
        ExactSum out;
        out.value_ = value_ * 2;
        return out;
    }
    /// The sum, rounded once to the nearest double.
    double value() const {
        const bool negative = value_ < 0;
        const ExactSumUInt m = negative ? -static_cast<ExactSumUInt>(value_)
                                             : static_cast<ExactSumUInt>(value_);
        const double whole = static_cast<double>(static_cast<std::uint64_t>(m >> kBits));
        const double part =
            std::ldexp(static_cast<double>(static_cast<std::uint64_t>(m & kMask)), -kBits);
        const double out = whole + part;
        return negative ? -out : out;
    }
    bool operator==(const ExactSum&) const = default;

  private:
    static constexpr int kBits = 62;
    static constexpr ExactSumUInt kMask = (static_cast<ExactSumUInt>(1) << kBits) - 1;
    static ExactSumInt to_fixed(double x) {
        if (!std::isfinite(x)) return 0;
        const double whole = std::trunc(x);
        const double part = x - whole;  // exact
        return (static_cast<ExactSumInt>(static_cast<std::int64_t>(whole)) << kBits) +
               static_cast<ExactSumInt>(std::llround(std::ldexp(part, kBits)));
    }
    ExactSumInt value_ = 0;
};

}  // namespace adcfg
