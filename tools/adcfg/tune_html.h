#pragma once
// The search's trace as a picture: one page, one column per candidate played,
// grouped by round, its change of the objective against the start document as
// a dot with its 95 % interval; the taken ones green, the incumbents blue, the
// dropped grey, those that break a limit red. The page stands alone (inline
// SVG, no script), so it can be mailed or committed.
#include <string>

#include "tools/adcfg/tune_search.h"

namespace adcfg {

/// Writes the page to `path`. Throws std::runtime_error when it cannot.
void write_tune_html(const std::string& path, const SearchResult& result,
                     const std::string& objective_label);

}  // namespace adcfg
