/*
 * Prepares what a simulated run needs before its first session: a scratch folder tied to its
 * owner's lifetime, the ad profile with its digest, and the plan the sessions share. base_plan
 * gets the profile through load_profile and leaves the asset, scratch and event folders for the
 * caller to fill in. Bad input ends in a std::runtime_error.
 */
#include "tools/adcfg/simulate_setup.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "tools/adcfg/simulate_inputs.h"
#include "tools/adcfg/simulate_session.h"

namespace adcfg {
namespace fs = std::filesystem;

RunScratch::RunScratch(const std::string& name) {
    std::string pattern = (fs::path(scratch_parent()) / (name + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's in place, so `pattern` must be writable and
    // holds the real path afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
}

RunScratch::~RunScratch() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

host::ads::AdProfile load_profile(const std::string& name_or_file, const std::string& dir,
                                  std::string& digest) {
    host::ads::AdProfile profile = host::ads::AdProfile::load(name_or_file, dir);
    // A slash or a .json ending makes it a file: "quiet" is read from `dir` as quiet.json,
    // "./quiet" is taken as it stands.
    const bool is_file = name_or_file.find('/') != std::string::npos ||
                         fs::path(name_or_file).extension() == ".json";
    const std::string bytes = read_whole_file(
        is_file ? name_or_file : (fs::path(dir) / (name_or_file + ".json")).string());
    // What the sessions play by is what was digested: the bytes are parsed again.
    std::string why;
    if (!host::ads::AdProfile::parse(bytes, profile, why))
        throw std::runtime_error("the ad profile " + name_or_file + " is bad: " + why);
    if (profile.name.empty()) profile.name = fs::path(name_or_file).stem().string();
    digest = sha256_hex(bytes);
    return profile;
}

SessionPlan base_plan(const platform::BuildSettings& settings, const std::string& assets,
                      const std::string& ad_profile, const std::string& date,
                      const PlayerMix& mix, double minutes, std::string& profile_digest) {
    SessionPlan plan;
    plan.settings = settings;
    plan.profile = load_profile(ad_profile, (std::filesystem::path(assets) / "ads").string(),
                                profile_digest);
    const auto day = platform::CalendarDate::parse(date);
    if (!day) throw std::runtime_error("--date is not a date YYYY-MM-DD: " + date);
    plan.date = *day;
    plan.mix = mix;
    plan.minutes = minutes;
    return plan;
}

std::string settings_digest(const platform::BuildSettings& s) {
    // The line breaks keep neighbouring fields apart: "ab" and "c" hash differently from "a" and
    // "bc". Reordering the fields would change the digest of unchanged settings.
    return sha256_hex(s.application_identifier + '\n' + s.product_name + '\n' +
                      s.store_web_host + '\n' + s.connectivity_probe_address + '\n' +
                      s.feedback_mail_recipient);
}

}  // namespace adcfg
