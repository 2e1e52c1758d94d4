#pragma once
// The settings-store keys of the game's stored progress. An absent int reads as 0 and an absent
// string as "", so a fresh install and a stored 0 look the same to every screen; nothing here
// may rely on telling them apart.
#include <cstdint>
#include <string>

namespace progress_keys {

/// Count of open levels: zero-based levels below it can be played.
inline constexpr const char* kUnlockedLevel = "UnlockedLevel";
/// Zero-based index of the mission to play.
inline constexpr const char* kSelectedLevel = "Selected_Level";
/// Last level number asked for through the level screen's LoadLevel.
inline constexpr const char* kLevel = "Level";
/// Zero-based index of the vehicle the mission drives.
inline constexpr const char* kSelectedCars = "Selected_Cars";
/// The player's coin balance.
inline constexpr const char* kTotalEarning = "TotalEarning";
/// 0 = sound effects on, 1 = off.
inline constexpr const char* kSound = "Sound";
/// 0 = music on, 1 = off.
inline constexpr const char* kMusic = "Music";
/// Driving control scheme option 0 ... 3.
inline constexpr const char* kControls = "Controls";
/// Reserved graphics option; written only.
inline constexpr const char* kGraphics = "Graphics";
/// Per-game prefix of the shipped file names.
inline constexpr const char* kGameId = "GameId";

/// First vehicle list index with an ownership key ("Vehicle1").
inline constexpr int kFirstVehicleWithKey = 0;
/// Last vehicle list index with an ownership key ("Vehicle11").
inline constexpr int kLastVehicleWithKey = 10;

/// The ownership key of vehicle list index `index` ("Vehicle" + (index + 1)), or "" for an
/// index that has none.
inline std::string vehicle_key(int index) {
    if (index < kFirstVehicleWithKey || index > kLastVehicleWithKey) return "";
    return "Vehicle" + std::to_string(index + 1);
}

/// `a + b` on the stored 32-bit counters, which nothing clamps: past the range it wraps as the
/// store's 32-bit integers do instead of being undefined.
inline int wrapping_add(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace progress_keys
