#pragma once
#include <cstdint>
#include <random>
#include <string>

#include "platform/engine/run_state.h"

namespace ZebAdSdk {

/// Small services of the SDK: its debug log, settings-store shortcuts, the
/// reachability test and the run's seedable random generator.
class UtilsZebSdk {
  public:
    /// SDK debug log switch; the shipped flow leaves it off.
    static inline bool isDebugOn = false;
    /// Settings-store key of the "player has rated the app" flag.
    static inline std::string appRateKey = "ZEBAppRatedOrNot";

    /// One SDK debug-log line (event "sdk_log"), only while `isDebugOn`.
    static void Log(const std::string& msg);

    /// Settings-store integer `name` (absent reads 0) equals 1.
    static bool getBooleanValue(const std::string& name);
    /// Stores 1 or 0 under `name`.
    static void setBooleanValue(const std::string& name, bool value);
    /// Settings-store string `name`, "" when absent.
    static std::string getStringValue(const std::string& name);
    /// Stores a string under `name`.
    static void setStringValue(const std::string& name, const std::string& value);
    /// Settings-store integer `name`, 0 when absent.
    static int getIntValue(const std::string& name);
    /// Stores an integer under `name`.
    static void setIntValue(const std::string& name, int value);
    /// The ad identifier stored under `adName`, "" when absent.
    static std::string getAdID(const std::string& adName);
    /// Stores an ad identifier under `adName`.
    static void setAdID(const std::string& adName, const std::string& adID);
    /// The player has rated the app (integer 1 under `appRateKey`).
    static bool isRated();
    /// Remembers that the player has rated the app.
    static void setRating();

    /// True when the platform reports the network reachable (local network or
    /// carrier data); no request is made.
    static bool isInternetConnected();

    /// The generator behind the SDK's random draws (native popup pick, package
    /// pick). Seeded by `seed`; a run that passes the same seed draws the same.
    static std::mt19937& random();
    /// Reseeds `random()`.
    static void seed(std::uint32_t value);

  private:
    static inline std::mt19937 generator_{std::mt19937::default_seed};
    static inline engine::RunStateReset reset_{[] {
        isDebugOn = false;
        appRateKey = "ZEBAppRatedOrNot";
        generator_.seed(std::mt19937::default_seed);
    }};
};

}  // namespace ZebAdSdk
