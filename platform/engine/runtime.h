#pragma once
// Class-wide access to the running engine for code that is not a component
// (the SDK's static classes) and for brevity in components: time, the debug
// log, the settings store, scenes, the device, web requests, the audio
// listener. Every call goes to Engine::current().
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/device.h"

namespace platform {
struct Services;
struct WebRequest;
enum class WebContent;
}  // namespace platform

namespace engine {

class Engine;
class EventLog;
Engine& current_engine();
/// The running engine's services and event log (what the class-wide code mostly wants).
platform::Services& current_services();
EventLog& current_events();

struct Debug {
    /// One line of the debug log (event "log").
    static void Log(std::string text);
};

struct Time {
    static float delta_time();
    static float unscaled_delta_time();
    static double time();
    static double real_time();
    static float time_scale();
    static void set_time_scale(float scale);
    static long frame_count();
};

/// The settings store; every write is also an event "store".
struct Prefs {
    static int get_int(std::string_view key, int fallback = 0);
    static void set_int(std::string_view key, int value);
    static std::string get_string(std::string_view key, std::string_view fallback = "");
    static void set_string(std::string_view key, std::string_view value);
    static bool has_key(std::string_view key);
    static void flush();
    /// Runs `writes` as one transaction of the store (SettingsStore::write_together): keys
    /// that must agree are kept all or none. Their "store" events, one per write, follow
    /// once the transaction is committed, and none follows when it is dropped.
    static void write_together(const std::function<void()>& writes);
};

struct SceneManager {
    static void load(std::string_view name);
    static void load(int build_index);
    static void load_additive(std::string_view name);
    static void load_additive(int build_index);
    static void unload(std::string_view name);
    static void unload(int build_index);
    /// Name of the active scene, or "".
    static std::string active_name();
    static int active_index();
};

/// The device and the application.
struct Application {
    static platform::RuntimePlatform platform();
    static std::string identifier();
    static std::string product_name();
    static platform::Reachability internet_reachability();
    static bool is_installed(const std::string& package);
    /// Opens a URL (event "url").
    static void open_url(const std::string& url);
    /// Asks to quit (event "quit").
    static void quit();
    static void set_sleep_timeout(int seconds);
    static void play_fullscreen_movie(const std::string& path);
    static std::string streaming_assets_path();
    static std::string persistent_data_path();
};

struct Web {
    /// Starts a GET of a text; completion is an event "request". Never blocks.
    static std::shared_ptr<platform::WebRequest> get(const std::string& url);
    /// The same with the body cap of `content` (platform::max_body_bytes).
    static std::shared_ptr<platform::WebRequest> get(const std::string& url,
                                                     platform::WebContent content);
};

struct AudioListener {
    static void set_pause(bool paused);
    static bool pause();
    static void set_volume(float volume);
    static float volume();
};

}  // namespace engine
