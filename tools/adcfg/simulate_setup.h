#pragma once
// What `adcfg simulate` and `adcfg tune` set up alike before their sessions:
// a scratch folder of the run's own, the networks' profile read once with the
// digest of the bytes it was read from, and the digest of the build settings.
#include <string>

#include "host/ads/ad_profile.h"
#include "platform/build_settings.h"
#include "tools/adcfg/simulate_session.h"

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

/// A session plan as both commands start it: the settings, the profile `ad_profile` of the
/// assets' "ads" folder (its digest into `profile_digest`), the phones' date, the player mix
/// and the minutes. Throws std::runtime_error on a bad profile or date.
SessionPlan base_plan(const platform::BuildSettings& settings, const std::string& assets,
                      const std::string& ad_profile, const std::string& date,
                      const PlayerMix& mix, double minutes, std::string& profile_digest);

/// The digest of the settings the sessions run with, all but the pass phrase, whose digest
/// would be a check of it.
std::string settings_digest(const platform::BuildSettings& settings);

}  // namespace adcfg
