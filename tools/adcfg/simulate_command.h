#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/adcfg/simulate_options.h"

namespace adcfg {

/// `adcfg simulate`: plays the sessions and prints the table (or JSON, or with a shard the
/// JSON lines). Returns the exit status; throws std::runtime_error with a clear message.
int run_simulate(const SimulateOptions& options, std::ostream& out);

/// `adcfg simulate merge`: adds shard files into the table a single run prints.
int run_merge(const std::vector<std::string>& files, bool json, std::ostream& out);

}  // namespace adcfg
