/*
 * Plays one simulated session from a new data folder to a finished set of figures, and prepares
 * its inputs: a scratch location, a seed for the index and the enciphered documents to serve.
 * run_session builds upwards: a web over the served files, a phone on that web, the engine on the
 * phone's services, then the autopilot, the player model and the frame driver. Events reach the
 * figure counter and the optional log through the engine's sinks, while the player's and driver's
 * totals are added at the end. Teardown runs the other way, engine before phone, and the log is
 * closed after both.
 */
#include "tools/adcfg/simulate_session.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ads/crosspromo/checked_content.h"
#include "ads/sdk/config_format.h"
#include "ads/sdk/string_cipher.h"
#include "app/autopilot.h"
#include "app/desktop_run.h"
#include "app/game_setup.h"
#include "app/run_driver.h"
#include "app/run_setup.h"
#include "host/phone_services.h"
#include "platform/engine/engine.h"
#include "tools/adcfg/simulate_inputs.h"
#include "tools/adcfg/simulate_key_memo.h"
#include "tools/adcfg/simulate_player.h"

namespace adcfg {
namespace fs = std::filesystem;
namespace {

constexpr double kFps = 60;
constexpr double kWayOut = 90;  // real seconds a leaving player has to reach the exit

std::string read_document(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    // On Linux a directory can be opened as a stream without an error, so the file type is checked
    // as well.
    if (!in || !fs::is_regular_file(path, ec)) throw std::runtime_error("cannot read " + path);
    // The limit is 1 MiB: 1048576 bytes still pass. If the size cannot be read, file_size returns
    // the largest value of its type, so that case is refused here too.
    if (fs::file_size(path, ec) > (1u << 20))
        throw std::runtime_error(path + " is larger than a configuration document can be");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string scratch_parent() {
    std::error_code ec;
    // Making an entry in a directory needs both write and search permission on it, hence the two
    // flags.
    if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK | X_OK) == 0)
        return "/dev/shm";
    return fs::temp_directory_path().string();
}

// The seed fills the upper 32 bits and the index is added below it, so seed 1 with index 2 starts
// from 0x100000002 plus the constant. The mixing steps then spread a difference of one in the
// index over the whole word before it is cut to 32 bits.
std::uint32_t session_seed(std::uint32_t seed, long index) {
    // splitmix64 over (seed, index)
    std::uint64_t z = (static_cast<std::uint64_t>(seed) << 32) + static_cast<std::uint64_t>(index) +
                      0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<std::uint32_t>(z) | 1u;  // never 0: a run's seed 0 means "unseeded" to some
}

std::map<std::string, std::string> served_documents(const std::vector<std::string>& docs,
                                                    bool plain, const std::string& passphrase,
                                                    std::vector<std::string>* digests) {
    // Matched to `docs` by position, so the order of the arguments decides which path a document
    // is served under.
    static const char* kPaths[] = {"config/BusSim_full.xml", "config/BusSim_account.xml"};
    if (docs.empty() || docs.size() > 2)
        throw std::runtime_error("give the online-game document and, if you like, the account one");
    std::map<std::string, std::string> out;
    for (std::size_t i = 0; i < docs.size(); ++i) {
        std::string text = read_document(docs[i]);
        // Taken before any enciphering, so the digest is that of the file on disk, whether or not
        // `plain` is set.
        if (digests) digests->push_back(sha256_hex(text));
        try {
            if (plain) text = EncryptStringSample::StringCipher::Encrypt(text, passphrase);
            // Only a check: the result is dropped and the enciphered text is what gets served. A
            // wrong passphrase or a damaged document thus stops the run here, before a session
            // plays.
            ZebAdSdk::ConfigFormat::decipher_document(text, passphrase);
        } catch (const std::exception& e) {
            throw std::runtime_error(docs[i] + " is not an enciphered configuration document" +
                                     (plain ? std::string(" (nor plain XML)") : "") + ": " +
                                     e.what());
        }
        out[kPaths[i]] = std::move(text);
    }
    return out;
}

Figures run_session(const SessionPlan& plan, ServedFiles& files, long index, std::uint32_t seed,
                    const std::string& side) {
    // Named by the index alone, not by `side`: two sides of one index must not run at the same
    // time under the same scratch_dir.
    const fs::path data = fs::path(plan.scratch_dir) / ("session-" + std::to_string(index));
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data, ec);
    if (ec) throw std::runtime_error("cannot make the data folder " + data.string());
    // Session after session downloads the same promotion content: each piece is decoded and
    // checked once per worker, every session still asking for it and writing its own files.
    CheckedContent::set_enabled(true);
    KeyMemo::install();

    FigureCounter figures(plan.profile);
    std::FILE* events = nullptr;
    // The counter, the log handle and this pointer stand outside the block because the sinks use
    // the first two until the engine is gone.
    std::unique_ptr<engine::Engine> engine;
    {
        SessionWeb web(files);
        host::PhoneSetup setup;
        setup.settings = plan.settings;
        setup.data_dir = data.string();
        setup.streaming_dir = (fs::path(plan.assets_dir) / "streaming").string();
        setup.web = &web;
        setup.ad_profile = plan.profile;
        setup.ad_seed = seed;
        setup.date = plan.date;
        // The engine is still null here; it can only be made further down, from the services of
        // the phone this set-up describes.
        setup.daily_reward_observer = app::daily_reward_observer(engine);
        auto phone = std::make_unique<host::PhoneServices>(setup);
        // The session's store is its own, in a folder nothing else opens: it keeps its lock
        // rather than asking the kernel for it around every read of the frame.
        phone->store().keep_locked();
        // The engine stands on the phone's services: it goes first, however the block ends.
        struct EngineFirst {
            // A reference, since the pointer itself outlives the block. Declared after `phone`,
            // the guard is destroyed before it, also when something below throws; after the
            // explicit reset at the end it finds nothing left to do.
            std::unique_ptr<engine::Engine>& engine;
            ~EngineFirst() { engine.reset(); }
        } engine_first{engine};

        engine = std::make_unique<engine::Engine>(phone->services());
        phone->ads()->set_event_log(&engine->events());
        // Attached before the game is set up, so that events written during set-up are counted
        // too.
        engine->events().add_sink([&figures](const nlohmann::json& e) { figures.take(e); });
        if (!plan.events_dir.empty()) {
            const fs::path file = fs::path(plan.events_dir) /
                                  ("session-" + std::to_string(index) + "-" + side + ".jsonl");
            events = std::fopen(file.c_str(), "w");
            if (!events) throw std::runtime_error("cannot write the event log " + file.string());
            // One compact JSON object per line. Invalid UTF-8 is replaced instead of making dump
            // throw, so an odd string cannot end the session.
            engine->events().add_sink([events](const nlohmann::json& e) {
                const std::string line =
                    e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                std::fputs(line.c_str(), events);
                std::fputc('\n', events);
            });
        }
        app::set_up_game(*engine, plan.assets_dir, seed);

        app::Autopilot autopilot(*engine, std::numeric_limits<int>::max());
        autopilot.set_enabled(true);
        PlayerModel player(*engine, autopilot, plan.mix, seed);
        app::RunDriver::Hooks hooks = app::run_hooks(phone->device(), autopilot);
        app::add_ad_hooks(hooks, *phone->ads());
        hooks.before_frame = [&player, sleep = plan.frame_sleep_ms] {
            if (sleep > 0) ::usleep(static_cast<useconds_t>(sleep) * 1000);
            player.step();
        };
        // Answers come from memory on the next frame: nothing to pace against the wall clock.
        app::RunDriver driver(*engine, hooks, kFps, false);

        engine->start(0);
        const double end = plan.minutes * 60;
        if (plan.mix.fatigue > 0) {
            // A tired player just stops: looked at a second at a time.
            while (!driver.quit_seen() && !player.gone() && driver.elapsed() < end)
                driver.run_free(std::min(end, driver.elapsed() + 1));
        } else {
            // The model sets gone() only when fatigue is above 0, so here one call can cover the
            // whole span.
            driver.run_free(end);
        }
        // A player who quit or tired has already left. For the others a 5-minute plan ends at 300
        // seconds, and the way out may last until 390.
        if (!driver.quit_seen() && !player.gone() && player.leaves_by_exit()) {
            player.time_up();
            driver.run_free(end + kWayOut);
        }
        const double pressed = player.first_press_at(), piloted = autopilot.first_press_at();
        // Negative means no press, so a plain minimum would be wrong: -1 and 3.1 must give 3.1,
        // while 4.2 and 3.1 give 3.1. With no press on either side the negative value is passed
        // on.
        figures.set_first_press(pressed < 0 ? piloted
                                : piloted < 0 ? pressed
                                              : std::min(pressed, piloted));
        player.count_into(figures);
        figures.add("sessions");
        figures.add("session.seconds", driver.elapsed());

        // The player, autopilot and driver still hold references to the engine, so their totals
        // are read above and they must not be used from here on.
        engine.reset();  // components may still write events while they go
        phone->ads()->set_event_log(nullptr);
    }
    if (events) std::fclose(events);
    // Done once the phone and its store are gone. A failed removal is ignored, so it does not cost
    // the session its figures.
    fs::remove_all(data, ec);
    return figures.finish();
}

}  // namespace adcfg
