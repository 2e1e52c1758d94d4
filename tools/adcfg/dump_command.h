#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/adcfg/passphrase.h"

namespace adcfg {

/// What `adcfg dump` reads and how.
struct DumpOptions {
    std::vector<std::string> files;  ///< local document first, then remote ones in fetch order
    bool plain = false;              ///< the files are plain XML
    std::string platform = "android";
    std::vector<std::string> installed;  ///< packages the simulated phone has
    std::uint32_t seed = 0;
    SecretSource secret;
};

/// Reads the documents as a run does and prints one JSON object to `out`.
/// Returns 0 when every document was read, 1 when one ended with an error (the
/// JSON is printed all the same; later documents are not read).
int run_dump(const DumpOptions& options, std::ostream& out);

}  // namespace adcfg
