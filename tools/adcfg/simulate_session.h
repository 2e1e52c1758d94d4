#pragma once
// One simulated session: a new player's whole run of the real game, headless
// on the virtual clock, from the consent screen over the served documents,
// played by the player model for the session's minutes, on the real mediation,
// adapters, house ads and simulated networks. Sessions run one after another
// in one process: the class-wide state is reset before each (the game's own
// set-up does it), and each has a fresh data folder, so nothing of one reaches
// the next.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "host/ads/ad_profile.h"
#include "platform/build_settings.h"
#include "platform/calendar_date.h"
#include "tools/adcfg/simulate_figures.h"
#include "tools/adcfg/simulate_options.h"
#include "tools/adcfg/simulate_web.h"

namespace adcfg {

/// What every session of a run shares.
struct SessionPlan {
    std::string assets_dir;
    platform::BuildSettings settings;
    host::ads::AdProfile profile;
    PlayerMix mix;
    double minutes = 5;
    platform::CalendarDate date;
    std::string scratch_dir;  ///< each session's data folder is made, and removed, below it
    std::string events_dir;   ///< when set, each session's event log is written there
    int frame_sleep_ms = 0;   ///< a wall-clock sleep before every frame: a loaded machine's pace
};

/// Where the sessions' throwaway data folders go: /dev/shm when it can be written to, since
/// the settings store syncs every write to its disk, else the system's temporary folder.
std::string scratch_parent();

/// The seed of session `index` of a run seeded with `seed`: far apart for neighbouring
/// indices, so no two sessions of a run play alike.
std::uint32_t session_seed(std::uint32_t seed, long index);

/// The documents served in place of the shipped online-game (`docs[0]`) and account
/// (`docs[1]`) documents, read and, when `plain`, enciphered with `passphrase`. Throws
/// std::runtime_error naming the file when one cannot be read or is no document.
/// `digests`, when given, gets each file's SHA-256 as read.
std::map<std::string, std::string> served_documents(const std::vector<std::string>& docs,
                                                    bool plain, const std::string& passphrase,
                                                    std::vector<std::string>* digests = nullptr);

/// Plays session `index` with `seed` over `files`; `side` ("a" or "b") names its event log.
/// Throws std::runtime_error when the session cannot be set up (its data folder, say).
Figures run_session(const SessionPlan& plan, ServedFiles& files, long index, std::uint32_t seed,
                    const std::string& side = "a");

}  // namespace adcfg
