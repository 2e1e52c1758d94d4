#pragma once
#include <string>
#include <vector>

#include "platform/calendar_date.h"

namespace platform {

enum class RuntimePlatform { Android, Desktop };
enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

/// The phone the game runs on: what it reports and what it is asked to do.
class Device {
  public:
    virtual ~Device() = default;
    virtual RuntimePlatform platform() const = 0;
    virtual std::string application_identifier() const = 0;
    virtual std::string product_name() const = 0;
    virtual Reachability reachability() const = 0;
    virtual bool is_installed(const std::string& package) const = 0;
    virtual void open_url(const std::string& url) = 0;
    virtual void quit() = 0;
    /// Seconds before the screen sleeps; -1 = never.
    virtual void set_sleep_timeout(int seconds) = 0;
    virtual void play_fullscreen_movie(const std::string& path) = 0;
    /// Today's date on the phone's clock, which the player may set as they like.
    virtual CalendarDate today() const { return CalendarDate::local_today(); }
};

}  // namespace platform
