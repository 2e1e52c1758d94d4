#pragma once
// What `adcfg simulate` and `adcfg tune` set up alike before their sessions:
// a scratch folder of the run's own, the networks' profile read once with the
// digest of the bytes it was read from, and the digest of the build settings.
#include <string>

#include "host/ads/ad_profile.h"
#include "platform/build_settings.h"

namespace adcfg {

/// A folder of the run's own below scratch_parent(), removed with it.
class RunScratch {
  public:
    /// Throws std::runtime_error when it cannot be made.
    explicit RunScratch(const std::string& name = "adcfg-simulate");
    ~RunScratch();
    RunScratch(const RunScratch&) = delete;
    RunScratch& operator=(const RunScratch&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

/// The profile `name_or_file` (a name of `dir`, or a file), read once; `digest` gets the
/// SHA-256 of the bytes the sessions play by. Throws std::runtime_error on a bad profile.
host::ads::AdProfile load_profile(const std::string& name_or_file, const std::string& dir,
                                  std::string& digest);

/// The digest of the settings the sessions run with, all but the pass phrase, whose digest
/// would be a check of it.
std::string settings_digest(const platform::BuildSettings& settings);

}  // namespace adcfg
