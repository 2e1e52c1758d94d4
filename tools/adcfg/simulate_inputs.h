#pragma once
// Everything a run's sessions read, taken once at its start. The game's files
// a session opens (its scenes, the served folder, the streaming assets) are
// copied into the run's own scratch folder, where nothing else writes, so a
// build or a checkout that changes the tree mid-run cannot reach a session;
// each input's SHA-256 goes into the run's header, so two runs that differ can
// be told apart by what they read.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace adcfg {

/// The hex SHA-256 of `bytes`.
std::string sha256_hex(const std::string& bytes);

class RunInputs {
  public:
    /// Copies the folders of `assets_dir` a session reads into `into` (made here). Throws
    /// std::runtime_error naming the file that cannot be read or written.
    RunInputs(const std::string& assets_dir, const std::string& into);
    /// The copy: where the sessions find their assets.
    const std::string& assets_dir() const { return copy_; }
    /// Digests of the copied folders, per folder ("scenes", "server", "streaming").
    const nlohmann::ordered_json& digests() const { return digests_; }

  private:
    std::string copy_;
    nlohmann::ordered_json digests_ = nlohmann::ordered_json::object();
};

/// Reads a whole file. Throws std::runtime_error naming it when it cannot.
std::string read_whole_file(const std::string& path);

}  // namespace adcfg
