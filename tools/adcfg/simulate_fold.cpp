#include "tools/adcfg/simulate_fold.h"

#include <set>
#include <stdexcept>

namespace adcfg {
namespace {

double get(const Figures& f, const std::string& key) {
    if (key.empty()) return 0;
    auto it = f.find(key);
    return it == f.end() ? 0.0 : it->second;
}

}  // namespace

void RunFold::take(const SessionRecord& r) {
    if (compared_ && !r.b)
        throw std::runtime_error("session " + std::to_string(r.index) +
                                 " has no figures of the compared documents");
    ++sessions_;
    for (const auto& [k, v] : r.a) a_[k].add(v);
    if (!compared_) return;
    for (const auto& [k, v] : *r.b) b_[k].add(v);
    // The rows this session's own figures call for. A row they do not call for has a
    // numerator or a denominator of 0 in this session (a row is shown for the figures it
    // reads), so its products here are 0 and nothing is missed.
    Figures both = r.a;
    add_figures(both, *r.b);
    std::vector<Row> rows = table_rows(both);
    std::set<std::string> counted;
    rows.insert(rows.end(), extra_.begin(), extra_.end());
    for (const Row& row : rows) {
        if (row.numerator.empty()) continue;
        const double xa = get(r.a, row.numerator), xb = get(*r.b, row.numerator);
        const double ya = get(r.a, row.denominator), yb = get(*r.b, row.denominator);
        // Rows that read the same two figures (revenue per session and per daily user)
        // share their products: counted once a session.
        if (!counted.insert(pair_key(row)).second) continue;
        PairMoments& m = moments_[pair_key(row)];
        m.xa_xa.add(xa * xa);
        m.xb_xb.add(xb * xb);
        m.xa_xb.add(xa * xb);
        m.ya_ya.add(ya * ya);
        m.yb_yb.add(yb * yb);
        m.ya_yb.add(ya * yb);
        m.xa_ya.add(xa * ya);
        m.xb_yb.add(xb * yb);
        m.xa_yb.add(xa * yb);
        m.xb_ya.add(xb * ya);
    }
}

const PairMoments* RunFold::moments(const Row& row) const {
    auto it = moments_.find(pair_key(row));
    return it == moments_.end() ? nullptr : &it->second;
}

Figures RunFold::doubles(const std::map<std::string, ExactSum>& sums) {
    Figures out;
    for (const auto& [k, v] : sums) out.emplace_hint(out.end(), k, v.value());
    return out;
}

}  // namespace adcfg
