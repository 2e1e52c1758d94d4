/*
 * Plays sessions of documents on demand and remembers their figures, so that a session already
 * known costs nothing. Callers register a document with add_document, ask for a batch with need
 * and then read single results with at. The constructor fills the same store from the trace file,
 * which is how a restarted run skips what was played. Missing sessions go through play, which
 * hands them to worker processes and records each result in the parent, both in memory and on the
 * output stream. In a shard run need plays just its share and leaves by exception.
 */
#include "tools/adcfg/tune_evaluations.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tools/adcfg/simulate_inputs.h"
#include "tools/adcfg/simulate_shard.h"
#include "tools/adcfg/simulate_workers.h"

namespace adcfg {
namespace {

// Must stay readable by take_line, which expects the same three keys. dump() without an indent
// keeps the record on one line; the caller adds the newline.
std::string evaluation_line(const EvaluationKey& key, const Figures& f) {
    nlohmann::json figures = nlohmann::json::object();
    for (const auto& [k, v] : f) figures[k] = v;
    return nlohmann::json{{"doc", key.first}, {"session", key.second}, {"f", figures}}.dump();
}

}  // namespace

Evaluations::Evaluations(Settings settings, nlohmann::ordered_json identity)
    : s_(std::move(settings)), identity_(std::move(identity)) {
    // With no path, trace_ stays null, and play then writes no lines.
    if (s_.trace_path.empty()) return;
    std::ifstream in(s_.trace_path);
    bool headed = false;
    long number = 0;
    // A trace that does not exist yet simply gives no lines, and the header is written further
    // down.
    for (std::string line; in && std::getline(in, line);) {
        ++number;
        if (line.empty()) continue;
        const std::string where = s_.trace_path + ":" + std::to_string(number);
        // Parsing without exceptions leaves a discarded value on bad text, so the error can name
        // the file and line.
        const nlohmann::ordered_json j = nlohmann::ordered_json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object())
            throw std::runtime_error(where + ": not a JSON object");
        if (j.contains("tune")) {
            // Shards' output added to a trace brings their headers along: each must agree.
            if (j["tune"] != identity_)
                throw std::runtime_error(
                    where + ": the trace is of other inputs (documents, profile, seed, minutes, "
                            "player model or assets) than this run's");
            headed = true;
            continue;
        }
        if (j.contains("shard")) continue;  // a shard's note of what it played
        if (!headed) throw std::runtime_error(where + ": the trace has no header first");
        take_line(line, where);
    }
    const bool fresh = !headed;
    // Leaving before the file is opened keeps trace_ null, so several shards can read one trace
    // without any of them writing to it.
    if (s_.shard_count > 0) return;  // a shard prints what it plays; its trace is read only
    trace_ = std::make_unique<std::ofstream>(s_.trace_path, std::ios::app);
    if (!*trace_) throw std::runtime_error("cannot write the trace " + s_.trace_path);
    // A header already read is not repeated. The flush puts it on disk before the first session
    // starts.
    if (fresh) *trace_ << nlohmann::ordered_json{{"tune", identity_}}.dump() << '\n' << std::flush;
}

void Evaluations::take_line(const std::string& line, const std::string& where) {
    try {
        const nlohmann::json j = nlohmann::json::parse(line);
        if (!j.contains("doc") || !j["doc"].is_string() || !j.contains("session") ||
            !j["session"].is_number_integer() || !j.contains("f"))
            throw std::runtime_error("not a session of the trace (doc, session, f)");
        // A key that occurs twice takes the figures of its later line.
        done_[{j["doc"].get<std::string>(), j["session"].get<long>()}] = figures_of(j["f"]);
    } catch (const std::exception& e) {
        throw std::runtime_error(where + ": " + e.what());
    }
}

std::string Evaluations::add_document(const std::string& plain, const std::string& enciphered) {
    std::string digest = sha256_hex(plain);
    // Keyed by the plain text, so the key does not depend on the enciphered bytes. emplace leaves
    // an existing entry alone: the first enciphered text given for a document stays in use.
    documents_.emplace(digest, enciphered);
    return digest;
}

const Figures& Evaluations::at(const EvaluationKey& key) const {
    auto it = done_.find(key);
    // Asking before need has supplied the key is an error in the calling code, hence logic_error
    // and not the runtime_error used for bad input.
    if (it == done_.end())
        throw std::logic_error("session " + std::to_string(key.second) + " of a document asked for "
                               "before it was played");
    return it->second;
}

// A key already held is not played again even if full is set, so a caller that wants every figure
// must ask for them the first time. Repeated keys in the batch are played once, in the order of
// their first mention.
void Evaluations::need(const std::vector<EvaluationKey>& keys, bool full) {
    std::vector<EvaluationKey> missing;
    for (const EvaluationKey& k : keys)
        if (!done_.count(k) && std::find(missing.begin(), missing.end(), k) == missing.end())
            missing.push_back(k);
    // In a shard run this early return lets the search go on through batches the trace already
    // holds, up to the first one with a gap.
    if (missing.empty()) return;
    if (s_.shard_count == 0) {
        play(missing, full, trace_.get());
        return;
    }
    std::vector<EvaluationKey> share;
    // Shares are dealt by position, so all shards must start from the same trace to see the same
    // list. With 7 missing and shard 2 of 3, positions 1 and 4 are played here.
    for (std::size_t i = 0; i < missing.size(); ++i)
        if (static_cast<int>(i % static_cast<std::size_t>(s_.shard_count)) == s_.shard_index - 1)
            share.push_back(missing[i]);
    *s_.shard_out << nlohmann::ordered_json{{"tune", identity_}}.dump() << '\n'
                  << nlohmann::ordered_json{{"shard", std::to_string(s_.shard_index) + "/" +
                                                         std::to_string(s_.shard_count)},
                                            {"pending", missing.size()},
                                            {"played", share.size()}}
                         .dump()
                  << '\n';
    play(share, full, s_.shard_out);
    // Thrown even when the share is empty, because the other shards' figures are missing and the
    // search cannot continue.
    throw ShardDone{};
}

void Evaluations::play(const std::vector<EvaluationKey>& keys, bool full, std::ostream* out) {
    if (keys.empty()) return;
    // Each document's server, made before the workers are forked.
    std::map<std::string, std::unique_ptr<ServedFiles>> served;
    // One server per document serves all its sessions. The workers inherit these objects through
    // the fork.
    for (const EvaluationKey& k : keys) {
        if (served.count(k.first)) continue;
        auto doc = documents_.find(k.first);
        if (doc == documents_.end()) throw std::logic_error("a session of an unknown document");
        std::map<std::string, std::string> overrides = {{"config/BusSim_full.xml", doc->second}};
        if (!s_.account.empty()) overrides["config/BusSim_account.xml"] = s_.account;
        served[k.first] = std::make_unique<ServedFiles>(s_.server_dir, s_.plan.assets_dir,
                                                        std::move(overrides));
    }
    std::vector<long> items(keys.size());
    // Workers deal in plain numbers, so an item is a position in keys, and r.index leads back to
    // the key.
    for (std::size_t i = 0; i < keys.size(); ++i) items[i] = static_cast<long>(i);
    const SessionJob job = [&](long item) {
        const EvaluationKey& k = keys[static_cast<std::size_t>(item)];
        SessionRecord r;
        r.index = item;
        // The seed comes from the session number and not from the document or the item, which is
        // what makes two documents' sessions pair.
        r.seed = session_seed(s_.seed, k.second);
        // Two documents' session i may play at once: each item has a data folder of its own.
        SessionPlan plan = s_.plan;
        plan.scratch_dir += "/item-" + std::to_string(item);
        Figures f = run_session(plan, *served[k.first], k.second, r.seed);
        std::error_code ec;
        std::filesystem::remove(plan.scratch_dir, ec);
        // A kept name that the session did not produce is skipped, so at() may return fewer
        // figures than were listed.
        if (!full) {
            for (const std::string& name : s_.kept)
                if (auto it = f.find(name); it != f.end()) r.a.insert(*it);
        } else {
            r.a = std::move(f);
        }
        return r;
    };
    // This sink runs in the parent. The line is written before the figures are moved into done_,
    // since the move empties r.a, and is flushed at once so that a stopped run keeps it.
    run_in_workers(items, s_.jobs, job, [&](SessionRecord&& r) {
        const EvaluationKey& k = keys[static_cast<std::size_t>(r.index)];
        if (out) *out << evaluation_line(k, r.a) << '\n' << std::flush;
        done_[k] = std::move(r.a);
        ++played_;
    });
}

}  // namespace adcfg
