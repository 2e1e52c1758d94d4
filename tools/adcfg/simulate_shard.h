#pragma once
// A run's sessions as JSON lines: the first line says what was run (the same
// for every shard of one run), each further line is one session's figures on
// each side. `--shard I/N` writes them; `merge` reads any number of such files
// back and adds them into the same table a single run prints.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/adcfg/simulate_figures.h"

namespace adcfg {

struct SessionRecord {
    long index = 0;
    std::uint32_t seed = 0;
    Figures a;
    std::optional<Figures> b;  ///< the compared documents' side
};

std::string record_line(const SessionRecord& record);
/// Throws std::runtime_error on a line that is no session record.
SessionRecord parse_record(const std::string& line);

/// A run read back: its first line and its sessions, in session order.
struct RunRecords {
    nlohmann::ordered_json header;
    std::vector<SessionRecord> sessions;
};

/// The header line of a run; `shard` is "I/N" or "".
nlohmann::ordered_json run_header(long sessions, double minutes, const std::string& profile,
                                  std::uint32_t seed, const std::vector<std::string>& docs,
                                  const std::vector<std::string>& compare, const std::string& date,
                                  const std::string& shard);

/// Reads shard files. Throws std::runtime_error naming the file and line on a bad line, on
/// shards of different runs, and on a session found twice.
RunRecords read_shards(const std::vector<std::string>& files);

}  // namespace adcfg
