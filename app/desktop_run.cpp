/*
 * Assembles a desktop run of the game: it checks the options, starts the optional configuration
 * server, creates the data folder, then builds the simulated phone, the engine on the phone's
 * services, and the event sinks, and last sets up the game. The phone is made before the engine
 * but reports into it, so its observers hold a reference to the engine's pointer and stay silent
 * while that is empty. Teardown starts with the engine, while the log file and timeline that its
 * sinks write to still exist. Failures during construction are thrown.
 */
#include "app/desktop_run.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "app/asset_paths.h"
#include "app/game_setup.h"
#include "host/build_settings_file.h"
#include "platform/engine/engine.h"

namespace fs = std::filesystem;

namespace app {
namespace {

// Why the event log could not be written at `file`, found without writing it: its folder must be
// there (or be the data folder, made just before the log opens) and writable, and the file, when
// it is there, a writable regular file.
std::string event_log_refusal(const std::string& file, const std::string& data_dir) {
    // The filesystem calls take an error code so that a failed query counts as "no" instead of
    // throwing. An empty return means there is no objection.
    std::error_code ec;
    const fs::path path(file);
    if (fs::is_directory(path, ec)) return "it is a folder";
    if (fs::exists(path, ec)) return ::access(file.c_str(), W_OK) == 0 ? "" : "not writable";
    // A bare name such as "events.log" has no parent path and belongs to the current folder.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    if (!fs::exists(folder, ec)) {
        // weakly_canonical accepts paths that do not exist yet, so the missing data folder is
        // recognised even when the two options spell it differently, for instance with a ".." in
        // one of them.
        const bool in_data_dir =
            fs::weakly_canonical(folder, ec) == fs::weakly_canonical(fs::path(data_dir), ec);
        return in_data_dir ? "" : "no folder " + folder.string();
    }
    if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
    // Creating a file in a folder takes search permission as well as write permission, hence both
    // flags.
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? "" : "cannot write in " + folder.string();
}

}  // namespace

// The lambdas capture the unique_ptr by reference, not the engine it holds, so they see an engine
// made later. That pointer must therefore stay at its address for as long as the observer is in
// use.
host::DailyRewardCalendar::Observer daily_reward_observer(
    const std::unique_ptr<engine::Engine>& engine) {
    host::DailyRewardCalendar::Observer observer;
    observer.log = [&engine](const std::string& line) {
        if (engine) engine->log(line);
    };
    observer.stored = [&engine](std::string_view key, const platform::SettingsStore::Value& value) {
        if (!engine) return;
        // The visit turns whichever type the setting holds into the matching JSON value, so a
        // number stays a number in the event.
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
    // Every option is checked before anything is written: a refused run leaves the disk as it
    // found it (no data folder, no settings store, no event log).
    if (options_.assets_dir.empty()) options_.assets_dir = find_assets_dir();
    if (options_.assets_dir.empty())
        throw std::runtime_error("cannot find the game's assets (set BUSGAME_ASSETS)");
    if (options_.data_dir.empty()) options_.data_dir = default_data_dir();

    host::PhoneSetup phone;
    phone.settings =
        host::BuildSettingsFile::load((fs::path(options_.assets_dir) / "settings.json").string());
    // Loading the settings and the ad profile only reads, so it may come before the remaining
    // checks.
    phone.ad_profile = host::ads::AdProfile::load(options_.ad_profile,
                                                  (fs::path(options_.assets_dir) / "ads").string());
    if (!options_.events_file.empty())
        if (std::string why = event_log_refusal(options_.events_file, options_.data_dir);
            !why.empty())
            throw std::runtime_error("cannot write the event log " + options_.events_file + ": " +
                                     why);
    std::error_code ec;
    if (options_.serve_config) {
        const fs::path served = fs::path(options_.assets_dir) / "server";
        server_ = std::make_unique<host::StaticFileServer>(served, options_.serve_port, false);
        if (!options_.full_document.empty()) {
            const std::string& name = options_.full_document;
            // The name must be a plain file name directly inside the config folder: anything with
            // a slash or backslash is refused, as is a name with no regular file behind it.
            if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
                !fs::is_regular_file(served / "config" / name, ec))
                throw std::runtime_error("no document " + name + " in " +
                                         (served / "config").string());
            server_->serve_as("/config/BusSim_full.xml", "/config/" + name);
        }
        // Starting the server before the data folder is made keeps the promise above: a port that
        // is taken ends the run with the disk unchanged.
        if (!server_->start())
            throw std::runtime_error("cannot serve the configuration on port " +
                                     std::to_string(options_.serve_port) + ": " + server_->error());
    }

    // A folder that already exists is no error here. This has to come before the event log is
    // opened, as the log may lie in this folder.
    fs::create_directories(options_.data_dir, ec);
    if (ec)
        throw std::runtime_error("cannot create the data folder " + options_.data_dir + ": " +
                                 ec.message());
    phone.data_dir = options_.data_dir;
    phone.streaming_dir = (fs::path(options_.assets_dir) / "streaming").string();
    phone.curl = host::CurlTransportOptions{};
    phone.platform = options_.platform;
    phone.online = !options_.offline;
    phone.ad_seed = options_.seed;
    phone.date = options_.date;
    // engine_ is still empty at this point; the observers begin to report once it is filled below.
    phone.daily_reward_observer = daily_reward_observer(engine_);
    phone.native_popup_observer = native_popup_observer(engine_);
    phone_ = std::make_unique<host::PhoneServices>(phone);

    engine_ = std::make_unique<engine::Engine>(phone_->services());
    phone_->ads()->set_event_log(&engine_->events());
    if (!options_.events_file.empty()) {
        // Mode "w" empties a log left by an earlier run. The open can still fail after the check
        // above, so its result is tested too.
        events_out_ = std::fopen(options_.events_file.c_str(), "w");
        if (!events_out_)
            throw std::runtime_error("cannot write the event log " + options_.events_file);
        std::FILE* out = events_out_;
        engine_->events().add_sink([out](const nlohmann::json& e) {
            // Indent -1 keeps each event on one line, and line breaks inside texts are escaped, so
            // the log holds one JSON object per line. The replace handler substitutes invalid
            // UTF-8, where the default would throw.
            std::string line = e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            std::fputs(line.c_str(), out);
            std::fputc('\n', out);
        });
    }
    if (options_.timeline) {
        timeline_ = std::make_unique<Timeline>(stdout, options_.verbose);
        Timeline* t = timeline_.get();
        engine_->events().add_sink([t](const nlohmann::json& e) { (*t)(e); });
    }
    // Comes after the sinks are added, so events emitted while the game is being set up reach the
    // log and the timeline as well.
    set_up_game(*engine_, options_.assets_dir, options_.seed);
}

// The order matters: the sinks hold raw pointers to the file and the timeline, so the engine goes
// before the file is closed. The ads' pointer into the engine's event log is then cleared, because
// the phone itself lives until the members are destroyed.
DesktopRun::~DesktopRun() {
    engine_.reset();  // components may still write events while they go
    phone_->ads()->set_event_log(nullptr);
    if (timeline_) timeline_->flush();
    if (events_out_) std::fclose(events_out_);
    if (server_) server_->stop();
}

// Kept out of the constructor, so a caller can still attach sinks or change the device before
// scene 0 begins.
void DesktopRun::start() {
    engine_->start(0);
}

}  // namespace app
