/*
 * Builds a run from its options and takes it down in an order that keeps borrowed pointers valid.
 * The constructor settles the folders, then makes the phone, the optional configuration server and
 * the engine standing on the phone's services. The event sinks go on next and the game is set up
 * last, so events from set-up already reach them. The two observer factories bridge the gap while
 * the phone exists and the engine does not: they look at the engine's owning pointer on each call.
 */
#include "app/desktop_run.h"

#include <filesystem>
#include <stdexcept>

#include "app/asset_paths.h"
#include "app/game_setup.h"
#include "host/build_settings_file.h"
#include "platform/engine/engine.h"

namespace fs = std::filesystem;

namespace app {

// Captures the owning pointer by reference, not the engine's address, which is still null when the
// constructor calls this. The unique_ptr itself must therefore outlive the observer.
host::DailyRewardCalendar::Observer daily_reward_observer(
    const std::unique_ptr<engine::Engine>& engine) {
    host::DailyRewardCalendar::Observer observer;
    observer.log = [&engine](const std::string& line) {
        if (engine) engine->log(line);
    };
    observer.stored = [&engine](std::string_view key, const platform::SettingsStore::Value& value) {
        if (!engine) return;
        // Visiting the variant hands its current alternative to the JSON constructor, so the event
        // carries the value in its own type instead of as text.
        auto v = std::visit([](const auto& x) { return nlohmann::json(x); }, value);
        engine->events().emit("store", {{"key", key}, {"value", v}});
    };
    return observer;
}

host::DesktopNativePopup::Observer native_popup_observer(
    const std::unique_ptr<engine::Engine>& engine) {
    host::DesktopNativePopup::Observer observer;
    observer.log = [&engine](const std::string& line) {
        if (engine) engine->log(line);
    };
    observer.opened = [&engine](const std::string& url) {
        if (engine) engine->events().emit("url", {{"url", url}});
    };
    return observer;
}

DesktopRun::DesktopRun(const RunOptions& options) : options_(options) {
    if (options_.assets_dir.empty()) options_.assets_dir = find_assets_dir();
    if (options_.assets_dir.empty())
        throw std::runtime_error("cannot find the game's assets (set BUSGAME_ASSETS)");
    if (options_.data_dir.empty()) options_.data_dir = default_data_dir();
    std::error_code ec;
    // A folder that already exists is no error here; the error_code form leaves the failure to the
    // check below, whose message names the folder.
    fs::create_directories(options_.data_dir, ec);
    if (ec)
        throw std::runtime_error("cannot create the data folder " + options_.data_dir + ": " +
                                 ec.message());

    host::PhoneSetup phone;
    phone.settings =
        host::BuildSettingsFile::load((fs::path(options_.assets_dir) / "settings.json").string());
    phone.data_dir = options_.data_dir;
    phone.streaming_dir = (fs::path(options_.assets_dir) / "streaming").string();
    phone.curl = host::CurlTransportOptions{};
    phone.platform = options_.platform;
    phone.online = !options_.offline;
    phone.ad_profile = host::ads::AdProfile::load(options_.ad_profile,
                                                  (fs::path(options_.assets_dir) / "ads").string());
    phone.ad_seed = options_.seed;
    phone.date = options_.date;
    phone.daily_reward_observer = daily_reward_observer(engine_);
    phone.native_popup_observer = native_popup_observer(engine_);
    phone_ = std::make_unique<host::PhoneServices>(phone);

    if (options_.serve_config) {
        const fs::path served = fs::path(options_.assets_dir) / "server";
        server_ = std::make_unique<host::StaticFileServer>(served, options_.serve_port, false);
        if (!options_.full_document.empty()) {
            const std::string& name = options_.full_document;
            // The name must be a plain file directly inside config/, so separators are refused.
            // With "BusSim_full_roundrobin.xml", requests for /config/BusSim_full.xml are answered
            // from that file; the mapping is made before the server starts.
            if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
                !fs::is_regular_file(served / "config" / name, ec))
                throw std::runtime_error("no document " + name + " in " +
                                         (served / "config").string());
            server_->serve_as("/config/BusSim_full.xml", "/config/" + name);
        }
        if (!server_->start())
            throw std::runtime_error("cannot serve the configuration on port " +
                                     std::to_string(options_.serve_port) + ": " + server_->error());
    }

    // The engine borrows the phone's services, so phone_ has to exist first and go last.
    engine_ = std::make_unique<engine::Engine>(phone_->services());
    phone_->ads()->set_event_log(&engine_->events());
    if (!options_.events_file.empty()) {
        events_out_ = std::fopen(options_.events_file.c_str(), "w");
        if (!events_out_)
            throw std::runtime_error("cannot write the event log " + options_.events_file);
        std::FILE* out = events_out_;
        engine_->events().add_sink([out](const nlohmann::json& e) {
            // Indent -1 keeps each event on one line, as JSON lines need. With the replace
            // handler, invalid UTF-8 in a log text becomes a replacement character; the default
            // handler would throw from inside the sink.
            std::string line = e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            std::fputs(line.c_str(), out);
            std::fputc('\n', out);
        });
    }
    if (options_.timeline) {
        timeline_ = std::make_unique<Timeline>(stdout);
        Timeline* t = timeline_.get();
        engine_->events().add_sink([t](const nlohmann::json& e) { (*t)(e); });
    }
    set_up_game(*engine_, options_.assets_dir, options_.seed);
}

// The sinks hold the bare FILE* and Timeline pointers, so flushing and closing must come after the
// engine is gone. The ad networks outlive the engine's event log and are detached from it here.
DesktopRun::~DesktopRun() {
    engine_.reset();  // components may still write events while they go
    phone_->ads()->set_event_log(nullptr);
    if (timeline_) timeline_->flush();
    if (events_out_) std::fclose(events_out_);
    if (server_) server_->stop();
}

void DesktopRun::start() {
    engine_->start(0);
}

}  // namespace app
