#pragma once
// The search for the best document near the start one, by rounds of successive
// halving over the session budget.
//
// A round takes the incumbent (the start document, then the last one taken)
// and every document one change away that the lint passes and no earlier round
// played. All of them play sessions 0 ... n-1 (n = the first rung's sessions,
// 16 by default), the seeds the start document played, so each is scored by
// its paired change against the start document with a 95 % interval; the
// better half of the challengers goes on to twice the sessions, the worse half
// is dropped, until the next rung would pass the most sessions a candidate
// gets or the budget (the last challenger left goes on against the incumbent). Sessions already played are
// not played again: a rung of 2n sessions costs each survivor n more.
//
// Ranking: a candidate that keeps every limit ranks above every one that
// breaks one; among those that keep them the objective's change decides, among
// the others the smaller breach. The incumbent is never dropped, so the last
// rung compares the best challenger with it on the same sessions: it is taken
// when it keeps the limits and its paired gain over the incumbent has a 95 %
// interval above 0 (or, from an incumbent that breaks a limit, when it breaks
// less). Otherwise, or when the budget cannot pay a first rung, the search
// ends. The pick of the best of many on the same seeds is biased upward,
// which is why the caller confirms the result on fresh seeds.
#include <functional>
#include <string>
#include <vector>

#include "tools/adcfg/tune_evaluations.h"
#include "tools/adcfg/tune_knobs.h"
#include "tools/adcfg/tune_limits.h"

namespace adcfg {

struct SearchSettings {
    long budget = 20000;        ///< sessions the search may play, the start document's included
    long first_sessions = 16;   ///< sessions of a round's first rung
    long most_sessions = 512;   ///< sessions a candidate gets at most in a round
    Row objective;
    std::vector<Limit> limits;
    std::vector<std::string> knobs;  ///< attribute names to search over; empty: every knob
};

/// One candidate of one round as it left the round.
struct CandidateTrace {
    int round = 0;
    std::string change;  ///< "" for the incumbent
    std::string doc;     ///< the plain text's digest
    long sessions = 0;   ///< its sessions when it left (or at the round's end)
    double score = 0;    ///< the objective's change against the start document
    double low = 0, high = 0;
    std::vector<std::string> broken;  ///< the limits it breaks
    std::string fate;                 ///< "incumbent", "taken", "kept out", "dropped", "refused"
    std::string note;                 ///< why it was refused, or the last rung's comparison
};

struct SearchResult {
    std::string best_plain;
    std::vector<KnobChange> changes;  ///< from the start document to the best, in order
    std::vector<CandidateTrace> trace;
    long spent = 0;                   ///< sessions the search asked for
    std::string ended;                ///< why it ended
    std::vector<std::string> start_broken;  ///< limits the start document breaks
};

/// The lint's first problem of a plain full document, or "" when it passes.
using LintCheck = std::function<std::string(const std::string& plain)>;

/// Searches from `start_plain`; every document it plays is added to `evaluations` with
/// `encipher`'s text. Throws ShardDone from a shard run's batch.
SearchResult run_search(const std::string& start_plain, const SearchSettings& settings,
                        Evaluations& evaluations, const LintCheck& lint,
                        const std::function<std::string(const std::string&)>& encipher);

/// The paired comparison of documents `a` and `b` over sessions [first, first + count),
/// every figure or only the kept ones, as a fold ready for compare_row.
RunFold paired_fold(const Evaluations& evaluations, const std::string& a, const std::string& b,
                    long first, long count, const std::vector<Row>& extra);

}  // namespace adcfg
