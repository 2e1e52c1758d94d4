/*
 * Turns a JSON profile into the per-network, per-format settings the simulation runs on. load
 * finds and reads the file and hands its text to parse, which walks the networks and passes each
 * entry to read_format or read_misbehave. Those helpers report a problem as a returned text, empty
 * meaning success; parse puts the place in front of it, and load throws the result as an
 * exception. Settings a document leaves out keep the defaults of the profile structs.
 */
#include "host/ads/ad_profile.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace host::ads {
namespace {

using nlohmann::json;
using platform::ads::AdFormat;

constexpr double kLongestSeconds = 600;  // no ad or load takes ten minutes
// In bytes, so 1 MiB; load compares the file's size with it before reading anything into memory.
constexpr std::uintmax_t kLargestFile = 1 << 20;
constexpr double kHighestEcpm = 1000;  // dollars per thousand: far above any network's rate

// Reads one number of `obj` into `out` when present; "" or why it is bad.
std::string number(const json& obj, const char* key, double lo, double hi, double& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return "";
    // The type test has to come first, because get<double> throws on a string or an object. Both
    // bounds are allowed values: with 0 and 1, a fill of 1 passes and 1.5 gives "fill must be a
    // number from 0 to 1".
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo ||
        it->get<double>() > hi) {
        std::ostringstream why;
        why << key << " must be a number from " << lo << " to " << hi;
        return why.str();
    }
    out = it->get<double>();
    return "";
}

// Writes into `f` as it goes, so a failure can leave it half filled; parse copes by discarding the
// whole profile.
std::string read_format(const json& j, FormatProfile& f) {
    if (!j.is_object()) return "must be an object";
    // Names are checked before any value is stored. Without this a misspelt "fil" would go
    // unnoticed and the format would keep its default fill of 0.
    for (const auto& [key, value] : j.items()) {
        if (key != "fill" && key != "latency" && key != "error" && key != "show_seconds" &&
            key != "complete" && key != "click" && key != "ecpm")
            return "unknown key \"" + key + "\"";
    }
    for (auto [key, out] :
         {std::pair{"fill", &f.fill}, {"complete", &f.complete}, {"click", &f.click}})
        if (auto why = number(j, key, 0, 1, *out); !why.empty()) return why;
    // The lower bound is above zero, so a shown ad takes up some time on screen.
    if (auto why = number(j, "show_seconds", 0.01, kLongestSeconds, f.show_seconds); !why.empty())
        return why;
    if (auto why = number(j, "ecpm", 0, kHighestEcpm, f.ecpm); !why.empty()) return why;
    if (auto it = j.find("latency"); it != j.end()) {
        if (it->is_number()) {
            json pair = json::array({*it, *it});
            return read_format(json{{"latency", pair}}, f);
        }
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            return "latency must be seconds or [least, most] seconds";
        double lo = (*it)[0].get<double>(), hi = (*it)[1].get<double>();
        // Equal ends are accepted, so [2, 2] means a fixed two seconds, while [3, 1] is refused.
        if (!std::isfinite(lo) || !std::isfinite(hi) || lo < 0 || hi < lo || hi > kLongestSeconds)
            return "latency must run from 0 up to at most 600 seconds, least first";
        f.latency_min = lo;
        f.latency_max = hi;
    }
    if (auto it = j.find("error"); it != j.end()) {
        if (!it->is_string() || it->get<std::string>().empty())
            return "error must be the library's failure text";
        f.error = it->get<std::string>();
    }
    return "";
}

std::string read_misbehave(const json& j, Misbehaviour& m) {
    if (!j.is_object()) return "must be an object";
    for (const auto& [key, value] : j.items()) {
        // Picks the switch that the key names; a null pointer means the key is either "reward" or
        // unknown, which the branches below sort out.
        bool* flag = key == "display_twice"          ? &m.display_twice
                     : key == "close_twice"          ? &m.close_twice
                     : key == "load_after_destroy"   ? &m.load_after_destroy
                     : key == "every_callback_twice" ? &m.every_callback_twice
                                                     : nullptr;
        if (flag) {
            if (!value.is_boolean()) return key + " must be true or false";
            *flag = value.get<bool>();
        } else if (key == "reward") {
            static const std::pair<const char*, RewardTiming> kTimings[] = {
                {"at_end", RewardTiming::AtEnd},
                {"before_close", RewardTiming::BeforeClose},
                {"after_close", RewardTiming::AfterClose},
                {"twice", RewardTiming::Twice},
                {"late", RewardTiming::Late}};
            // Stays false for a value that isn't a string as well as for an unlisted name, so 3
            // and "soon" get the same message.
            bool known = false;
            for (auto [name, timing] : kTimings)
                if (value.is_string() && value.get<std::string>() == name) {
                    m.reward = timing;
                    known = true;
                }
            if (!known) return "reward must be at_end, before_close, after_close, twice or late";
        } else {
            return "unknown key \"" + key + "\"";
        }
    }
    return "";
}

}  // namespace

// The defaults suffice here: each format starts with a fill of 0.
AdProfile AdProfile::empty() {
    return AdProfile{};
}

bool AdProfile::parse(const std::string& text, AdProfile& out, std::string& error) {
    // With exceptions switched off, malformed text comes back as a discarded value instead of
    // throwing, so it can be reported through `error`.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not a JSON document";
        return false;
    }
    if (!doc.is_object()) {
        error = "the profile must be a JSON object";
        return false;
    }
    // Everything is collected in a local profile and moved to `out` only at the end, which is how
    // a bad document leaves the caller's profile untouched.
    AdProfile p;
    for (const auto& [key, value] : doc.items()) {
        if (key == "name") {
            if (!value.is_string()) {
                error = "name must be a text";
                return false;
            }
            p.name = value.get<std::string>();
        } else if (key != "networks") {
            error = "unknown key \"" + key + "\"";
            return false;
        }
    }
    auto networks = doc.find("networks");
    // The key is required but may hold an empty object: {"networks": {}} is a valid profile in
    // which nothing fills.
    if (networks == doc.end() || !networks->is_object()) {
        error = "networks must be an object of network tokens";
        return false;
    }
    for (const auto& [token, entry] : networks->items()) {
        auto n = network_from_token(token);
        if (!n) {
            error = "networks: unknown network \"" + token + "\"";
            return false;
        }
        if (!entry.is_object()) {
            error = "networks." + token + " must be an object";
            return false;
        }
        // of() may grow the vector and move its elements, so this reference must not be kept
        // beyond the current network's turn.
        NetworkProfile& np = p.of(*n);
        for (const auto& [key, value] : entry.items()) {
            std::string why;
            if (key == "misbehave") {
                why = read_misbehave(value, np.misbehave);
            } else if (auto f = platform::ads::format_from_token(key)) {
                // The format's numeric value is the array index, so it has to stay below the four
                // entries of `formats`.
                why = read_format(value, np.formats[static_cast<size_t>(*f)]);
            } else {
                why = "unknown format";
            }
            if (!why.empty()) {
                // For example, a reward of "soon" for admob is reported as
                // "networks.admob.misbehave: reward must be at_end, ...".
                error = "networks." + token + "." + key + ": " + why;
                return false;
            }
        }
    }
    out = std::move(p);
    return true;
}

AdProfile AdProfile::load(const std::string& name_or_file, const std::string& profiles_dir) {
    namespace fs = std::filesystem;
    // With profiles_dir "assets/ads", the name "default" becomes assets/ads/default.json, whereas
    // "soak.json" is taken as a path as it stands and profiles_dir is ignored.
    const bool is_file = name_or_file.find('/') != std::string::npos ||
                         fs::path(name_or_file).extension() == ".json";
    if (name_or_file.empty()) throw std::runtime_error("the ad profile has no name");
    fs::path path =
        is_file ? fs::path(name_or_file) : fs::path(profiles_dir) / (name_or_file + ".json");
    std::error_code ec;
    // The error_code overload reports a missing file through `ec` instead of throwing, so the
    // message below, with the name and the resolved path, is what the caller sees.
    auto size = fs::file_size(path, ec);
    if (ec || !fs::is_regular_file(path, ec))
        throw std::runtime_error("no ad profile " + name_or_file + " (" + path.string() + ")");
    if (size > kLargestFile)
        throw std::runtime_error("the ad profile " + path.string() + " is too large");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that could not be opened is caught here, since its stream has failed without reaching
    // the end. An empty file gets through and parse rejects it as not a JSON document.
    if (!in && !in.eof()) throw std::runtime_error("cannot read the ad profile " + path.string());
    AdProfile p;
    std::string why;
    if (!parse(text.str(), p, why))
        throw std::runtime_error("the ad profile " + path.string() + " is bad: " + why);
    // A profile without a name of its own takes the file's, without folder or extension:
    // assets/ads/default.json becomes "default".
    if (p.name.empty()) p.name = path.stem().string();
    return p;
}

}  // namespace host::ads
