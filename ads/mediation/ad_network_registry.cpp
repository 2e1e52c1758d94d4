#include "ads/mediation/ad_network_registry.h"

#include <algorithm>

namespace {

// Stands in for every network that has no entry: nothing ready, nothing to do.
AdNetworkEntry& empty_entry() {
    // Built on first use and handed to each caller that misses, so it has to stay free of state.
    static AdNetworkEntry entry;
    return entry;
}

AdmobScreenBanners& empty_admob_screen() {
    static AdmobScreenBanners side;
    return side;
}

AudienceNetworkInterstitialIds& empty_fb_ids() {
    static AudienceNetworkInterstitialIds ids;
    return ids;
}

}  // namespace

void AdNetworkRegistry::add(std::string token, AdNetworkEntry& entry) {
    // Replacing in place keeps one pair per token; entry() stops at the first match.
    for (auto& [t, e] : entries_) {
        if (t == token) {
            e = &entry;
            return;
        }
    }
    entries_.emplace_back(std::move(token), &entry);
}

void AdNetworkRegistry::remove(std::string_view token, const AdNetworkEntry& entry) {
    std::erase_if(entries_, [&](const auto& p) { return p.first == token && p.second == &entry; });
}

AdNetworkEntry& AdNetworkRegistry::entry(std::string_view token) {
    for (const auto& [t, e] : entries_)
        if (t == token) return *e;
    return empty_entry();
}

bool AdNetworkRegistry::has(std::string_view token) {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& p) { return p.first == token; });
}

void AdNetworkRegistry::clear_admob_screen(const AdmobScreenBanners* side) {
    if (admob_screen_ == side) admob_screen_ = nullptr;
}

AdmobScreenBanners& AdNetworkRegistry::admob_screen() {
    return admob_screen_ ? *admob_screen_ : empty_admob_screen();
}

void AdNetworkRegistry::clear_fb_interstitial_ids(const AudienceNetworkInterstitialIds* ids) {
    if (fb_ids_ == ids) fb_ids_ = nullptr;
}

AudienceNetworkInterstitialIds& AdNetworkRegistry::fb_interstitial_ids() {
    return fb_ids_ ? *fb_ids_ : empty_fb_ids();
}
