#include "tools/adcfg/simulate_player.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/autopilot.h"
#include "platform/engine/engine.h"

namespace adcfg {
namespace {

constexpr double kPressDelay = 0.6;  // real seconds from a screen appearing to a press
constexpr double kReadResult = 2.5;  // a result panel is read before going on
constexpr double kGiveUp = 10;       // a press not possible by then is dropped
constexpr double kPauseLeast = 3, kPauseMost = 12;  // seconds a pause lasts
constexpr double kPauseWithin = 60;
constexpr double kLookAtMenu = 1;  // the menu's own panels come up within a few frames  // a pause
                                   // comes within the mission's first minute

}  // namespace

PlayerModel::PlayerModel(engine::Engine& engine, app::Autopilot& autopilot, const PlayerMix& mix,
                         std::uint32_t seed)
    : engine_(engine), autopilot_(autopilot), mix_(mix), random_([seed] {
          // Apart from the game's own draws on the same seed, and well spread from the start.
          std::seed_seq spread{seed, 0x5bd1e995u};
          return std::mt19937(spread);
      }()) {
    by_exit_ = chance(mix_.exit);
    refuses_ = chance(mix_.refuse_consent);
    std::seed_seq fatigue{seed, 0x1b873593u};
    fatigue_random_.seed(fatigue);
    engine_.events().add_sink([this, alive = std::weak_ptr<bool>(alive_)](const nlohmann::json& e) {
        if (alive.expired()) return;
        const std::string& kind = e["kind"].get_ref<const std::string&>();
        if (kind == "scene") ++scene_loads_;
        if (mix_.fatigue <= 0 || gone_) return;
        const bool fullscreen = (kind == "ad" && e["op"] == "show" &&
                                 (e["format"] == "interstitial" || e["format"] == "rewarded")) ||
                                (kind == "scene" && e["op"] == "load_additive" &&
                                 (e["name"] == "GifHouseAd" || e["name"] == "FullScreenHouseAd"));
        if (!fullscreen) return;
        ++fullscreen_seen_;
        const double leave = std::min(1.0, mix_.fatigue * static_cast<double>(fullscreen_seen_));
        gone_ = std::uniform_real_distribution<double>(0, 1)(fatigue_random_) < leave;
    });
}

bool PlayerModel::chance(double p) {
    return std::uniform_real_distribution<double>(0, 1)(random_) < p;
}

bool PlayerModel::shown(std::string_view path) const {
    engine::GameObject* o = engine_.find(path);
    return o && o->active_in_hierarchy();
}

bool PlayerModel::shown(Watch& watch) const {
    // Looked up again only when the tree changed: the player looks at these every frame.
    const std::uint64_t now = engine_.paths_version();
    if (watch.seen != now) {
        watch.object = engine_.find(watch.path);
        watch.seen = now;
    }
    return watch.object && watch.object->active_in_hierarchy();
}

void PlayerModel::queue(std::initializer_list<Press> presses) {
    if (queue_.empty()) {
        next_at_ = engine_.real_time() + presses.begin()->after;
        give_up_at_ = next_at_ + kGiveUp;
    }
    queue_.insert(queue_.end(), presses);
}

// Presses the queue's next button once it can; true while the queue holds the player's hands.
bool PlayerModel::run_queue() {
    if (queue_.empty()) return false;
    const double now = engine_.real_time();
    if (now < next_at_) return true;
    const Press& next = queue_.front();
    const bool pressable = engine_.check_pressable(next.path).empty();
    if (pressable) {
        engine_.press(next.path);
        if (first_press_at_ < 0) first_press_at_ = now;
    }
    if (pressable || now >= give_up_at_) {
        queue_.pop_front();
        if (!queue_.empty()) {
            next_at_ = now + queue_.front().after;
            give_up_at_ = next_at_ + kGiveUp;
        }
    }
    return true;
}

void PlayerModel::time_up() {
    leaving_ = true;
    losing_ = false;
    pause_at_ = -1;
    autopilot_.set_enabled(true);
    queue_.clear();
}

void PlayerModel::new_scene(const std::string& name) {
    screen_ = name == "Main_Menu"  ? Screen::Menu
              : name == "Gameplay" ? Screen::Mission
                                   : Screen::Other;
    queue_.clear();
    result_seen_ = false;
    menu_since_ = engine_.real_time();
    if (name == "Main_Menu" && !leaving_) {
        ++menu_visits_;
        video_pending_ = chance(mix_.shop_video);
        if (video_pending_) ++videos_;
    }
    if (name == "Gameplay" && !leaving_) {
        losing_ = chance(mix_.lose);
        pause_at_ = chance(mix_.pause)
                        ? engine_.real_time() +
                              std::uniform_real_distribution<double>(5, kPauseWithin)(random_)
                        : -1;
        autopilot_.set_enabled(!losing_);
    }
}

void PlayerModel::step() {
    engine::Scene* scene = engine_.active_scene();
    if (!scene) return;
    if (scene_loads_ != seen_loads_) {
        seen_loads_ = scene_loads_;
        new_scene(scene->name());
    }
    // A house ad over the screen: a player looks, then closes it, whatever it was doing.
    if (queue_.empty())
        for (Watch& close : house_ad_closes_)
            if (shown(close)) queue({{close.path, kPressDelay}});
    if (screen_ == Screen::Menu) on_menu();
    if (screen_ == Screen::Mission) on_mission();
    if (run_queue()) return;
    // On the way out the model finds the exit from the menu and the mission itself; the
    // autopilot only carries it through the screens in between.
    if (leaving_ && screen_ != Screen::Other) return;
    autopilot_.step();
}

void PlayerModel::on_menu() {
    if (!queue_.empty()) return;
    // The privacy panel comes up by itself at the first menu: where a player says no.
    if (refuses_ && !refused_ && shown(privacy_)) {
        refused_ = true;
        queue({{"Main_Menu/PrivacyPanel/ConsentChecked", 1.5},
               {"Main_Menu/WithdrawPanel/Withdraw", 1.0},
               {"Main_Menu/PrivacyPanel/Close", 1.0}});
        return;
    }
    // The panels that come up by themselves go first (the autopilot closes them); the shop
    // is visited once the menu has been looked at.
    if (shown(privacy_) && !leaving_) return;
    // A greeting panel stands over the menu until it is answered: the shop and the exit
    // open only over the bare menu.
    for (Watch& close : greetings_)
        if ((video_pending_ || leaving_) && shown(close)) {
            queue({{close.path, kPressDelay}});
            return;
        }
    if (video_pending_ && engine_.real_time() >= menu_since_ + kLookAtMenu) {
        video_pending_ = false;
        queue({{"Main_Menu/MenuPanel/Shop", 1.5},
               {"Main_Menu/WatchVideo/Watch", 1.5},
               {"Main_Menu/WatchVideo/Close", 2}});
        return;
    }
    if (!leaving_) return;
    if (shown(privacy_)) queue({{"Main_Menu/PrivacyPanel/Close", kPressDelay}});
    queue({{"Main_Menu/MenuPanel/Exit", kPressDelay}, {"Main_Menu/eXITpenal/Yes", 1.5}});
}

void PlayerModel::result(const std::string& panel, bool won) {
    result_seen_ = true;
    losing_ = false;
    pause_at_ = -1;
    autopilot_.set_enabled(false);  // its hands off the wheel while the result is read
    autopilot_.set_enabled(true);
    (won ? won_ : lost_) += 1;
    const bool to_menu = leaving_ || chance(mix_.menu_after_mission);
    const std::string go = to_menu ? "MainMenu" : won ? "Next" : "Restart";
    if (won && !to_menu && !shown(panel + "/Next")) {
        queue({{panel + "/MainMenu", kReadResult}});  // the last level: nothing next
        return;
    }
    queue({{panel + "/" + go, kReadResult}});
}

void PlayerModel::on_mission() {
    if (!queue_.empty()) return;
    const std::string canvas = "Canvas/";
    if (!result_seen_) {
        if (shown(won_panel_)) return result(won_panel_.path, true);
        for (Watch& panel : lost_panels_)
            if (shown(panel)) return result(panel.path, false);
    }
    if (leaving_) {
        if (!result_seen_) {
            queue({{canvas + "Pause", kPressDelay}, {canvas + "PausePanel/MainMenu", 1.5}});
            return;
        }
        for (const char* panel : {"Sucess_PanelSucess_Panel", "Fail_Panel", "TimeOut_Panel"})
            if (shown(canvas + panel)) queue({{canvas + panel + "/MainMenu", kPressDelay}});
        return;
    }
    if (pause_at_ >= 0 && engine_.real_time() >= pause_at_ && !result_seen_) {
        pause_at_ = -1;
        ++pauses_;
        const double length =
            std::uniform_real_distribution<double>(kPauseLeast, kPauseMost)(random_);
        queue({{canvas + "Pause", 0}, {canvas + "PausePanel/Resume", length}});
    }
}

void PlayerModel::count_into(FigureCounter& figures) const {
    figures.add("player.menu_visits", static_cast<double>(menu_visits_));
    figures.add("player.missions_won", static_cast<double>(won_));
    figures.add("player.missions_lost", static_cast<double>(lost_));
    figures.add("player.pauses", static_cast<double>(pauses_));
    figures.add("player.shop_videos", static_cast<double>(videos_));
    figures.add("player.consent_refused", refused_ ? 1 : 0);
    figures.add("player.left_by_exit", by_exit_ && !gone_ ? 1 : 0);
    if (mix_.fatigue > 0) figures.add("player.left_by_fatigue", gone_ ? 1 : 0);
}

}  // namespace adcfg
