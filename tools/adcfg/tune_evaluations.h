#pragma once
// The sessions a search over documents plays, each once: a document's session
// i is played with the seed of session i of the run (the start document's and
// every candidate's alike, so they pair), and kept by the document's digest
// and i. Everything played is appended to the trace file as it comes, one
// JSON line each after a header saying what was played, so a run stopped at
// any point and started again with the same trace plays only what is missing;
// the search takes the same path since it sees the same figures.
//
// In a shard run (I/N), the first batch the search needs that has sessions
// missing is split: this process plays every N-th of them, prints them as
// trace lines and ends (ShardDone). The lines of all shards, added to the
// trace, let the next run go one batch further.
#include <cstdint>
#include <map>
#include <memory>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/adcfg/simulate_session.h"

namespace adcfg {

/// A document's session: its plain text's digest and the session's index.
using EvaluationKey = std::pair<std::string, long>;

/// Thrown in a shard run once its share of a batch is printed.
struct ShardDone {};

class Evaluations {
  public:
    struct Settings {
        SessionPlan plan;
        std::string server_dir;           ///< the served folder of the plan's assets
        std::string account;              ///< the account document served (enciphered), or ""
        std::uint32_t seed = 1;
        int jobs = 1;
        std::vector<std::string> kept;    ///< the figures kept of a search's session
        std::string trace_path;           ///< "" for none
        int shard_index = 0, shard_count = 0;  ///< 1-based; 0: no shard
        std::ostream* shard_out = nullptr;     ///< where a shard's lines go
    };
    /// `identity` is what the trace's header must hold for its sessions to be taken. Throws
    /// std::runtime_error on a trace of other inputs or a bad line, naming the line.
    Evaluations(Settings settings, nlohmann::ordered_json identity);

    /// Adds a document (its plain text enciphered as served) under its digest, returned.
    std::string add_document(const std::string& plain, const std::string& enciphered);
    /// Plays the sessions of `keys` not played yet; `full`: keep every figure of them.
    void need(const std::vector<EvaluationKey>& keys, bool full = false);
    const Figures& at(const EvaluationKey& key) const;
    bool has(const EvaluationKey& key) const { return done_.count(key) != 0; }
    /// Sessions played by this process (not read from the trace).
    long played() const { return played_; }

  private:
    void take_line(const std::string& line, const std::string& where);
    void play(const std::vector<EvaluationKey>& keys, bool full, std::ostream* out);

    Settings s_;
    nlohmann::ordered_json identity_;
    std::map<std::string, std::string> documents_;  // digest -> enciphered text
    std::map<EvaluationKey, Figures> done_;
    long played_ = 0;
    std::unique_ptr<std::ofstream> trace_;
};

}  // namespace adcfg
