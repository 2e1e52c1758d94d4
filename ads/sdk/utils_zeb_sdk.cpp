/*
 * Offers the settings store, the event log and the reachability state as static calls, and holds
 * one random generator shared by its callers. Stored values go straight to the store, with no copy
 * kept here.
 */
#include "ads/sdk/utils_zeb_sdk.h"
#include <nlohmann/json.hpp>

#include "platform/engine/event_log.h"
#include "platform/engine/runtime.h"

namespace ZebAdSdk {

void UtilsZebSdk::Log(const std::string& msg) {
    if (!isDebugOn) return;
    engine::current_events().emit("sdk_log", {{"text", msg}});
}

bool UtilsZebSdk::getBooleanValue(const std::string& name) {
    // An integer other than 1, such as a 2 written through setIntValue, reads as false.
    return engine::Prefs::get_int(name, 0) == 1;
}

void UtilsZebSdk::setBooleanValue(const std::string& name, bool value) {
    engine::Prefs::set_int(name, value ? 1 : 0);
}

std::string UtilsZebSdk::getStringValue(const std::string& name) {
    return engine::Prefs::get_string(name, "");
}

void UtilsZebSdk::setStringValue(const std::string& name, const std::string& value) {
    engine::Prefs::set_string(name, value);
}

int UtilsZebSdk::getIntValue(const std::string& name) {
    return engine::Prefs::get_int(name, 0);
}

void UtilsZebSdk::setIntValue(const std::string& name, int value) {
    engine::Prefs::set_int(name, value);
}

std::string UtilsZebSdk::getAdID(const std::string& adName) {
    // The key is the bare name, so getStringValue with the same name reads the same entry.
    return engine::Prefs::get_string(adName, "");
}

void UtilsZebSdk::setAdID(const std::string& adName, const std::string& adID) {
    engine::Prefs::set_string(adName, adID);
}

bool UtilsZebSdk::isRated() {
    // The key is looked up at each call; after a change of appRateKey, a rating stored under the
    // old key is no longer seen.
    return engine::Prefs::get_int(appRateKey, 0) == 1;
}

void UtilsZebSdk::setRating() {
    engine::Prefs::set_int(appRateKey, 1);
}

bool UtilsZebSdk::isInternetConnected() {
    // Naming the two reachable states makes any other value count as offline.
    const auto reach = engine::Application::internet_reachability();
    return reach == platform::Reachability::ViaLocalAreaNetwork ||
           reach == platform::Reachability::ViaCarrierDataNetwork;
}

std::mt19937& UtilsZebSdk::random() {
    // Draws through the reference advance the shared sequence; a caller's copy would repeat
    // numbers.
    return generator_;
}

void UtilsZebSdk::seed(std::uint32_t value) {
    generator_.seed(value);
}

}  // namespace ZebAdSdk
