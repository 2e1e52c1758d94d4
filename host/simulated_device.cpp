/*
 * Stands in for a phone by recording what it is asked to do: opened addresses, quit calls, sleep
 * timeouts and movies are only noted for later inspection. What it reports, such as reachability
 * and date, is state that can be set.
 */
#include "host/simulated_device.h"

namespace host {

SimulatedDevice::SimulatedDevice(const platform::BuildSettings& settings)
    : application_identifier_(settings.application_identifier),
      product_name_(settings.product_name) {}

bool SimulatedDevice::is_installed(const std::string& package) const {
    return installed_.count(package) > 0;
}

void SimulatedDevice::open_url(const std::string& url) {
    opened_urls.push_back(url);
}

void SimulatedDevice::quit() {
    ++quit_calls;
}

void SimulatedDevice::set_sleep_timeout(int seconds) {
    sleep_timeouts.push_back(seconds);
}

void SimulatedDevice::play_fullscreen_movie(const std::string& path) {
    movies_played.push_back(path);
}

platform::CalendarDate SimulatedDevice::today() const {
    // Without a set date this asks the machine on each call, so the day can change during a run.
    return date_ ? *date_ : platform::CalendarDate::local_today();
}

void SimulatedDevice::set_online(bool online) {
    reachability_ =
        online ? platform::Reachability::ViaLocalAreaNetwork : platform::Reachability::NotReachable;
}

}  // namespace host
