/*
 * Stands in for the ad networks by registering scripted entries under their tokens and journalling
 * the calls made on them. Showing an ad also updates the readiness flags that the controller reads
 * back, so a test can follow a sequence of shows. Destructors take the entries out of the registry
 * again.
 */
#include "tests/support/scripted_ad_network.h"

namespace test_support {

ScriptedAdNetwork::ScriptedAdNetwork(std::string token, std::vector<std::string>& journal)
    : token_(std::move(token)), journal_(journal) {
    AdNetworkRegistry::add(token_, *this);
}

ScriptedAdNetwork::~ScriptedAdNetwork() {
    AdNetworkRegistry::remove(token_, *this);
}

void ScriptedAdNetwork::note(const char* op, AdPlacement p) {
    std::string line = token_ + "." + op;
    // This asks whether a placement is present, not whether it is nonzero, so placement 0 still
    // gives "fb.load_interstitial@0".
    if (p) line += "@" + std::to_string(*p);
    journal_.push_back(std::move(line));
}

void ScriptedAdNetwork::show_interstitial(AdPlacement p) {
    note("show_interstitial", p);
    if (show_consumes) interstitial = false;
}

void ScriptedAdNetwork::show_rewarded(AdPlacement p) {
    note("show_rewarded", p);
    if (show_consumes) rewarded = false;
}

void ScriptedAdNetwork::show_banner(AdPlacement p) {
    note("show_banner", p);
    banner_on_screen = true;
}

void ScriptedAdNetwork::hide_banner() {
    note("hide_banner", {});
    banner_on_screen = false;
}

ScriptedScreenSides::ScriptedScreenSides(std::vector<std::string>& journal) : journal_(journal) {
    AdNetworkRegistry::set_admob_screen(this);
    AdNetworkRegistry::set_fb_interstitial_ids(this);
}

ScriptedScreenSides::~ScriptedScreenSides() {
    AdNetworkRegistry::clear_admob_screen(this);
    AdNetworkRegistry::clear_fb_interstitial_ids(this);
}

ScriptedNetworks::ScriptedNetworks() {
    // The journal is declared before the networks, so it is built first and outlives the
    // references they keep to it.
    for (const char* token :
         {"admob", "fb", "unityad", "chartboost", "ironsource", "applovin", "startapp"})
        networks_.emplace(token, std::make_unique<ScriptedAdNetwork>(token, journal));
}

}  // namespace test_support
