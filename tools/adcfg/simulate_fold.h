#pragma once
// A run's figures added up as its sessions come in, so that nothing of a
// session is kept once it is counted: memory stays the same for any number of
// sessions. Every sum is an ExactSum, so sessions folded in any order (workers
// at their own pace, shards in any grouping) give the same bits.
//
// A comparison needs the spread of each row's per-session differences. A
// difference is linear in the session's four figures of the row (numerator
// and denominator on each side) with weights known only at the end, so the
// fold keeps, per row, the sums of their ten pairwise products; the spread is
// taken from those (see simulate_compare.h).
#include <map>
#include <string>

#include "tools/adcfg/exact_sum.h"
#include "tools/adcfg/simulate_shard.h"
#include "tools/adcfg/simulate_table.h"

namespace adcfg {

/// Sums over the sessions of the products of a row's figures, numerator x and
/// denominator y on sides a and b (y is 0 for a row that is a plain sum).
struct PairMoments {
    ExactSum xa_xa, xb_xb, xa_xb, ya_ya, yb_yb, ya_yb, xa_ya, xb_yb, xa_yb, xb_ya;
};

class RunFold {
  public:
    /// `compared`: every record must carry the compared side too. `extra` are rows beyond
    /// the table's whose changes are asked for too.
    explicit RunFold(bool compared, std::vector<Row> extra = {})
        : compared_(compared), extra_(std::move(extra)) {}
    /// Counts one session. Throws std::runtime_error on a record with no compared side in
    /// a comparison.
    void take(const SessionRecord& record);
    long sessions() const { return sessions_; }
    bool compared() const { return compared_; }
    /// The sums over the sessions of each side.
    Figures totals_a() const { return doubles(a_); }
    Figures totals_b() const { return doubles(b_); }
    /// The row's products, or null when no session had any of its figures.
    const PairMoments* moments(const Row& row) const;

  private:
    static Figures doubles(const std::map<std::string, ExactSum>& sums);
    static std::string pair_key(const Row& row) { return row.numerator + '\n' + row.denominator; }

    bool compared_;
    std::vector<Row> extra_;
    long sessions_ = 0;
    std::map<std::string, ExactSum> a_, b_;
    std::map<std::string, PairMoments> moments_;
};

}  // namespace adcfg
