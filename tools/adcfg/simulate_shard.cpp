/*
 * Turns session records and a run's header into JSON lines and back, and reads any number of shard
 * files as one run. record_line writes what parse_record reads, and a line with an "error" member
 * comes out as an exception with that text. read_shards takes the run's identity and size from the
 * first header it meets, holds later headers against it, and passes each record on at once.
 */
#include "tools/adcfg/simulate_shard.h"

#include <fstream>
#include <stdexcept>

namespace adcfg {
namespace {

using ojson = nlohmann::ordered_json;

// Beyond this a header is no run of this tool's (and its bitmap of sessions would be large).
constexpr long kMostSessions = 1'000'000'000;

// Starts from an object, not a null value, so that empty figures are written as {} and figures_of
// takes them back.
nlohmann::json figures_json(const Figures& f) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [k, v] : f) out[k] = v;
    return out;
}

// What must agree between shards of one run: everything but the shard itself.
ojson run_identity(ojson header) {
    header.erase("shard");
    return header;
}

}  // namespace

Figures figures_of(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("figures must be an object");
    Figures f;
    for (const auto& [k, v] : j.items()) {
        if (!v.is_number()) throw std::runtime_error("figure " + k + " is not a number");
        f[k] = v.get<double>();
    }
    return f;
}

std::string record_line(const SessionRecord& r) {
    nlohmann::json j = {{"session", r.index}, {"seed", r.seed}, {"a", figures_json(r.a)}};
    if (r.b) j["b"] = figures_json(*r.b);
    return j.dump();
}

SessionRecord parse_record(const std::string& line) {
    // The parser is told not to throw: broken text comes back as a discarded value and fails the
    // first test.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("not a JSON object");
    // Tested before the fields, as an error line has no session or seed.
    if (j.contains("error")) throw std::runtime_error(j["error"].get<std::string>());
    // A negative seed fails here, since the library holds it as signed; a negative session passes,
    // and its range is left to the caller.
    if (!j.contains("session") || !j["session"].is_number_integer() || !j.contains("seed") ||
        !j["seed"].is_number_unsigned() || !j.contains("a"))
        throw std::runtime_error("not a session record (session, seed, a)");
    SessionRecord r;
    r.index = j["session"].get<long>();
    r.seed = j["seed"].get<std::uint32_t>();
    r.a = figures_of(j["a"]);
    // Without "b" the side stays unset, which differs from a side with no figures.
    if (j.contains("b")) r.b = figures_of(j["b"]);
    return r;
}

nlohmann::ordered_json run_header(long sessions, double minutes, const std::string& profile,
                                  std::uint32_t seed, const std::vector<std::string>& docs,
                                  const std::vector<std::string>& compare, const std::string& date,
                                  const std::string& shard) {
    ojson h = {{"simulate", 1},         {"sessions", sessions}, {"minutes", minutes},
               {"ad_profile", profile}, {"seed", seed},         {"date", date},
               {"docs", docs},          {"compare", compare}};
    if (!shard.empty()) h["shard"] = shard;
    return h;
}

nlohmann::ordered_json read_shards(const std::vector<std::string>& files,
                                   const std::function<void(const nlohmann::ordered_json&)>& header,
                                   const RecordSink& take) {
    ojson run;
    std::vector<bool> seen;  // by session index: a bit each, whatever the run's size
    bool have_header = false;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + file);
        std::string line;
        long number = 0;
        bool header_read = false;
        while (std::getline(in, line)) {
            ++number;
            if (line.empty()) continue;
            const std::string where = file + ":" + std::to_string(number) + ": ";
            // A header may come again further down: shards gathered into one file, as GNU
            // parallel prints the jobs' output one after another.
            if (line.find("\"simulate\"") != std::string::npos) {
                // The text search above is a cheap sieve that spares records a second parse; the
                // word may also sit inside a record, so the parsed object decides.
                ojson h = ojson::parse(line, nullptr, false);
                if (!h.is_discarded() && h.is_object() && h.contains("simulate")) {
                    if (!have_header) {
                        run = run_identity(h);
                        // A header without "sessions" counts as 0 and is refused; the upper limit
                        // holds `seen` to about 125 MB (1,000,000,000 bits).
                        const long sessions = run.value("sessions", 0L);
                        if (sessions < 1 || sessions > kMostSessions)
                            throw std::runtime_error(where + "a run of " +
                                                     std::to_string(sessions) + " sessions");
                        seen.assign(static_cast<std::size_t>(sessions), false);
                        have_header = true;
                        header(run);
                    } else if (run_identity(h) != run) {
                        throw std::runtime_error(where + "a shard of another run (" +
                                                 run_identity(h).dump() + ")");
                    }
                    // Set for a matching header too: each file must bring its own before its first
                    // session.
                    header_read = true;
                    continue;
                }
            }
            if (!header_read)
                throw std::runtime_error(where + "not the first line of a simulate shard");
            SessionRecord r;
            try {
                r = parse_record(line);
            } catch (const std::exception& e) {
                throw std::runtime_error(where + e.what());
            }
            // The range comes first, as the index is a subscript of `seen` from here on: in a run
            // of 100 sessions, 0 to 99 pass.
            if (r.index < 0 || r.index >= static_cast<long>(seen.size()))
                throw std::runtime_error(where + "session " + std::to_string(r.index) +
                                         " is not one of the run's");
            if (seen[static_cast<std::size_t>(r.index)])
                throw std::runtime_error(where + "session " + std::to_string(r.index) +
                                         " was already read");
            seen[static_cast<std::size_t>(r.index)] = true;
            take(std::move(r));
        }
        // Reached without a header when the file held nothing but blank lines; other content would
        // have thrown at its first line.
        if (!header_read) throw std::runtime_error(file + ": empty, not a simulate shard");
    }
    return run;
}

}  // namespace adcfg
