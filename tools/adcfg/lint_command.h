#pragma once
#include <iosfwd>
#include <string>

#include "tools/adcfg/passphrase.h"

namespace adcfg {

/// What `adcfg lint` checks.
struct LintOptions {
    std::string file;
    std::string kind;  ///< "local", "account", "full", or "" to infer from the attributes
    bool plain = false;
    SecretSource secret;
};

/// Writes one line per problem to `out`, then one per accidental-click warning, then a
/// summary line; 0 when there is no problem (warnings do not count).
int run_lint(const LintOptions& options, std::ostream& out);

}  // namespace adcfg
