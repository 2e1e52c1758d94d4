#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/adcfg/simulate_options.h"

namespace adcfg {

/// `adcfg simulate`: plays the sessions and prints the table (or JSON, or with a shard the
/// JSON lines). Returns the exit status; throws std::runtime_error with a clear message.
int run_simulate(const SimulateOptions& options, std::ostream& out);

/// `adcfg simulate merge`: adds shard files into the table a single run prints, and with
/// `html` set writes the report page of them there too.
int run_merge(const std::vector<std::string>& files, bool json, const std::string& html,
              std::ostream& out);

}  // namespace adcfg
