/*
 * Climbs from a start document by one change at a time, playing challengers and incumbent on the
 * same session numbers. Each round of run_search builds its challengers from the incumbent's
 * knobs, requests sessions through Evaluations, ranks the challengers with score_of and better,
 * and halves them until the budget or the cap stops it. Sessions are requested with need before
 * paired_fold reads them. The documents seen, the sessions asked for and the amount spent carry
 * over between rounds, while scores belong to one round.
 */
#include "tools/adcfg/tune_search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "tools/adcfg/simulate_compare.h"

namespace adcfg {
namespace {

// `plain` is the text the next round's changes are applied to; `doc` is the identifier
// add_document returned, under which the sessions are looked up.
struct Candidate {
    std::string plain, doc;
    std::vector<KnobChange> path;  // from the start document
    std::string change;            // this round's change, "" for the incumbent
};

struct Score {
    bool feasible = true;
    double breach = 0;  // summed, each relative to its bound
    std::vector<std::string> broken;
    Difference vs_start;
};

// The fold is told these rows up front because score_of later asks it for the objective's moments
// and limit_breach for those of a limit.
std::vector<Row> extra_rows(const SearchSettings& s) {
    std::vector<Row> rows = {s.objective};
    for (const Limit& l : s.limits) rows.push_back(l.row);
    return rows;
}

// Scores the candidate against the start document, not the incumbent, over sessions 0 to n - 1, so
// scores made with the same n can be ranked together.
Score score_of(const Evaluations& ev, const std::string& start, const Candidate& c, long n,
               const SearchSettings& s) {
    const RunFold fold = paired_fold(ev, start, c.doc, 0, n, extra_rows(s));
    Score out;
    out.vs_start = compare_row(s.objective, fold.moments(s.objective), n, fold.totals_a(),
                               fold.totals_b());
    for (const Limit& l : s.limits) {
        const double breach = limit_breach(l, fold);
        if (breach <= 0) continue;
        out.feasible = false;
        out.broken.push_back(l.text());
        const auto start_value = row_value(l.row, fold.totals_a());
        // Dividing by the larger of bound and start value lets breaches in different units be
        // added: 0.2 over a bound of 1, with a start value of 0.8, counts as 0.2. The floor
        // prevents division by zero when both are 0; a breach of 0.001 then counts as 1000.
        const double scale = std::max({l.value ? std::fabs(*l.value) : 0.0,
                                       start_value ? std::fabs(*start_value) : 0.0, 1e-6});
        out.breach += breach / scale;
    }
    return out;
}

// Better first: keeping the limits, then the objective, then the smaller breach.
bool better(const Score& x, const Score& y) {
    // Strict comparisons make equal scores rank as equal, as sorting requires, and stable_sort
    // then leaves them in the order they were generated.
    if (x.feasible != y.feasible) return x.feasible;
    if (x.feasible) return x.vs_start.change > y.vs_start.change;
    return x.breach < y.breach;
}

std::string interval_text(const Difference& d) {
    char text[96];
    std::snprintf(text, sizeof text, "%+.6f [%+.6f, %+.6f]", d.change, d.low, d.high);
    return text;
}

}  // namespace

// Puts both documents' results for the same session number into one record, which is what makes
// the comparison paired. `first` allows a range other than the one the search ranks on.
RunFold paired_fold(const Evaluations& ev, const std::string& a, const std::string& b, long first,
                    long count, const std::vector<Row>& extra) {
    RunFold fold(true, extra);
    for (long i = first; i < first + count; ++i) {
        SessionRecord r;
        r.index = i;
        r.a = ev.at({a, i});
        r.b = ev.at({b, i});
        fold.take(r);
    }
    return fold;
}

SearchResult run_search(const std::string& start_plain, const SearchSettings& s,
                        Evaluations& ev, const LintCheck& lint,
                        const std::function<std::string(const std::string&)>& encipher) {
    SearchResult result;
    const std::string start = ev.add_document(start_plain, encipher(start_plain));
    Candidate incumbent{start_plain, start, {}, ""};
    // Keeps the search from going back: once a flag has been turned, the next round's proposal to
    // turn it again yields the earlier document, which is found here and skipped.
    std::set<std::string> seen = {start};
    auto keys_for = [](const std::vector<Candidate*>& cs, long from, long to) {
        std::vector<EvaluationKey> keys;
        for (long i = from; i < to; ++i)
            for (const Candidate* c : cs) keys.push_back({c->doc, i});
        return keys;
    };
    // What the search has asked for, whether played now or read from the trace: the budget
    // is spent alike either way, so a resumed run takes the same path.
    std::set<EvaluationKey> asked;
    // Only counts the keys not asked for before and records nothing, so a rung that turns out too
    // expensive leaves the set unchanged.
    auto ask = [&](const std::vector<EvaluationKey>& keys) {
        long fresh = 0;
        for (const auto& k : keys) fresh += asked.count(k) == 0;
        return fresh;
    };
    for (int round = 1;; ++round) {
        std::vector<Candidate> challengers;
        // The knobs are read again each round, since the steps depend on the values the incumbent
        // has now.
        for (const KnobChange& change : near_changes(document_knobs(incumbent.plain, s.knobs))) {
            Candidate c;
            c.plain = apply_change(incumbent.plain, change);
            c.path = incumbent.path;
            c.path.push_back(change);
            c.change = change.text();
            // The lint comes before add_document, so a refused document costs no sessions. It is
            // not entered in `seen` either, and can be refused again in a later round.
            const std::string problem = lint(c.plain);
            if (!problem.empty()) {
                result.trace.push_back({round, c.change, "", 0, 0, 0, 0, {}, "refused", problem});
                continue;
            }
            c.doc = ev.add_document(c.plain, encipher(c.plain));
            if (!seen.insert(c.doc).second) continue;  // played in an earlier round
            challengers.push_back(std::move(c));
        }
        if (challengers.empty()) {
            result.ended = "no document one change away is left to try";
            break;
        }
        std::vector<Candidate*> alive;
        // These pointers, also the keys of `scores`, refer into `challengers`, which must not grow
        // or be reordered from here to the end of the round.
        for (Candidate& c : challengers) alive.push_back(&c);
        std::map<Candidate*, Score> scores;
        long n = 0;
        // Each rung plays only sessions n to next - 1. With 10 challengers and a first rung of 16,
        // round one pays 11 * 16 = 176; the 5 left and the incumbent then pay 6 * 16 = 96 for
        // sessions 16 to 31.
        for (long next = s.first_sessions;; next *= 2) {
            std::vector<Candidate*> all = alive;
            // The incumbent is played and scored with the others but is not in `alive`, so sorting
            // and halving cannot remove it.
            all.insert(all.begin(), &incumbent);
            const std::vector<EvaluationKey> keys = keys_for(all, n, next);
            const long cost = ask(keys);
            // Tested before anything is played, so `spent` cannot pass the budget, and n stays at
            // the last rung that was paid for.
            if (result.spent + cost > s.budget || next > s.most_sessions) break;
            ev.need(keys);
            for (const auto& k : keys) asked.insert(k);
            result.spent += cost;
            n = next;
            for (Candidate* c : all) scores[c] = score_of(ev, start, *c, n, s);
            std::stable_sort(alive.begin(), alive.end(),
                             [&](Candidate* x, Candidate* y) { return better(scores[x], scores[y]); });
            // The worse half leaves here; the last one left goes on doubling against the
            // incumbent while the budget and the cap allow, for a surer last comparison.
            const std::size_t keep = (alive.size() + 1) / 2;
            // Rounding up keeps at least one challenger: 5 go to 3, 2, 1 and then stay at 1.
            for (std::size_t i = keep; i < alive.size(); ++i) {
                const Score& sc = scores[alive[i]];
                result.trace.push_back({round, alive[i]->change, alive[i]->doc, n,
                                        sc.vs_start.change, sc.vs_start.low, sc.vs_start.high,
                                        sc.broken, "dropped", ""});
            }
            alive.resize(keep);
        }
        // No rung was played, so there are no scores to compare, and the incumbent stands.
        if (n == 0) {
            result.ended = "the budget cannot pay another round's first rung";
            for (Candidate* c : alive)
                result.trace.push_back({round, c->change, c->doc, 0, 0, 0, 0, {}, "not played", ""});
            break;
        }
        const Score& inc = scores[&incumbent];
        // In the first round the incumbent is the start document itself.
        if (round == 1) result.start_broken = inc.broken;
        Candidate* best = alive.front();
        const Score& top = scores[best];
        bool take = false;
        std::string note;
        // Two changes against the start document give no interval for the difference between their
        // documents, so the best challenger and the incumbent are paired directly here. When
        // either breaks a limit, the limits decide and the objective is not consulted.
        if (top.feasible && inc.feasible) {
            const RunFold fold = paired_fold(ev, incumbent.doc, best->doc, 0, n, extra_rows(s));
            const Difference d = compare_row(s.objective, fold.moments(s.objective), n,
                                             fold.totals_a(), fold.totals_b());
            // A marked difference can also be a loss, hence the test of the sign.
            take = d.marked && d.change > 0;
            note = "against the incumbent over " + std::to_string(n) + " sessions: " +
                   interval_text(d);
        } else if (top.feasible) {
            take = true;
            note = "keeps the limits the incumbent breaks";
        } else if (!inc.feasible && top.breach < inc.breach) {
            take = true;
            note = "breaks the limits less than the incumbent";
        } else {
            note = "breaks a limit the incumbent keeps, or no less";
        }
        // More than one challenger can be left when the budget or the cap stopped the halving
        // early; only the front one can be taken, and only it carries the note.
        for (Candidate* c : alive) {
            const Score& sc = scores[c];
            const bool taken = take && c == best;
            result.trace.push_back({round, c->change, c->doc, n, sc.vs_start.change,
                                    sc.vs_start.low, sc.vs_start.high, sc.broken,
                                    taken ? "taken" : "kept out", c == best ? note : ""});
        }
        result.trace.push_back({round, "", incumbent.doc, n, inc.vs_start.change,
                                inc.vs_start.low, inc.vs_start.high, inc.broken, "incumbent", ""});
        if (!take) {
            result.ended = "no challenger of round " + std::to_string(round) +
                           " beats the incumbent on the same sessions";
            break;
        }
        // Copied while `challengers` still exists. The path stays, so the next round's changes
        // extend it, and the label is cleared because an empty one stands for the incumbent.
        incumbent = *best;
        incumbent.change.clear();
    }
    // When no challenger was ever taken, this is the start document with an empty list of changes.
    result.best_plain = incumbent.plain;
    result.changes = incumbent.path;
    return result;
}

}  // namespace adcfg
