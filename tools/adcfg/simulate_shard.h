#pragma once
// A run's sessions as JSON lines: the first line says what was run (the same
// for every shard of one run), each further line is one session's figures on
// each side. `--shard I/N` writes them; `merge` reads any number of such files
// back and adds them into the same table a single run prints.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/adcfg/simulate_figures.h"

namespace adcfg {

/// The figures of a JSON object of numbers; throws std::runtime_error for anything else.
Figures figures_of(const nlohmann::json& j);

struct SessionRecord {
    long index = 0;
    std::uint32_t seed = 0;
    Figures a;
    std::optional<Figures> b;  ///< the compared documents' side
};

std::string record_line(const SessionRecord& record);
/// Throws std::runtime_error on a line that is no session record.
SessionRecord parse_record(const std::string& line);

using RecordSink = std::function<void(SessionRecord&& record)>;

/// The header line of a run; `shard` is "I/N" or "".
nlohmann::ordered_json run_header(long sessions, double minutes, const std::string& profile,
                                  std::uint32_t seed, const std::vector<std::string>& docs,
                                  const std::vector<std::string>& compare, const std::string& date,
                                  const std::string& shard);

/// Reads shard files line by line, keeping none of their sessions: `header` hears the run's
/// header (without its shard) before the first session, `take` each session as it is read.
/// Throws std::runtime_error naming the file and line on a bad line, on shards of different
/// runs, and on a session found twice or past the run's sessions. Returns the header.
nlohmann::ordered_json read_shards(const std::vector<std::string>& files,
                                   const std::function<void(const nlohmann::ordered_json&)>& header,
                                   const RecordSink& take);

}  // namespace adcfg
