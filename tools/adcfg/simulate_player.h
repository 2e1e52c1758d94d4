#pragma once
// The player of a simulated session: the autopilot drives, and this model
// decides, as a player would, what to do between missions. At the first menu
// it may withdraw its consent on the privacy panel (the consent page itself
// lets nobody on without ticking the box); at every menu visit it may watch a
// coin-shop video; each mission it may pause once for a few seconds, or lose
// by letting the level timer run out; after each result it goes on, or back
// to the menu. When the session's time is up it leaves through the menu's exit
// dialog or just stops. Every choice is drawn from the model's own seed and
// made only through a player's inputs (buttons pressed by their paths).
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "tools/adcfg/simulate_figures.h"
#include "tools/adcfg/simulate_options.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace app {
class Autopilot;
}

namespace adcfg {

class PlayerModel {
  public:
    PlayerModel(engine::Engine& engine, app::Autopilot& autopilot, const PlayerMix& mix,
                std::uint32_t seed);
    /// Before every frame that runs.
    void step();
    /// The session's time is up: head for the exit, or stop (see `leaves_by_exit`).
    void time_up();
    /// Whether this player leaves through the exit dialog when the time is up.
    bool leaves_by_exit() const { return by_exit_; }
    /// Real seconds of the player's own first press (< 0: none yet).
    double first_press_at() const { return first_press_at_; }
    /// Ad fatigue (the mix's `fatigue` above 0) made the player leave: the session ends.
    bool gone() const { return gone_; }
    /// What the player did: menu visits, missions won and lost, pauses, videos asked for.
    void count_into(FigureCounter& figures) const;

  private:
    struct Press {
        std::string path;
        double after;  ///< real seconds after the previous press (or the queueing)
    };
    bool chance(double p);
    void queue(std::initializer_list<Press> presses);
    bool run_queue();
    void new_scene(const std::string& name);
    void on_menu();
    void on_mission();
    void result(const std::string& panel, bool won);
    bool shown(std::string_view path) const;
    // A path looked at every frame, and the object it found while the tree stood still.
    struct Watch {
        explicit Watch(std::string p) : path(std::move(p)) {}
        const std::string path;
        std::uint64_t seen = ~std::uint64_t{0};
        engine::GameObject* object = nullptr;
    };
    bool shown(Watch& watch) const;

    engine::Engine& engine_;
    app::Autopilot& autopilot_;
    PlayerMix mix_;
    std::mt19937 random_;
    bool by_exit_;
    bool refuses_;
    bool refused_ = false;
    bool leaving_ = false;

    std::deque<Press> queue_;
    double next_at_ = 0;     // real seconds: the queue's next press not before
    double give_up_at_ = 0;  // a press that never becomes possible is dropped
    long scene_loads_ = 0, seen_loads_ = -1;
    // The screen the model plays, named once per scene load so a frame compares no names.
    enum class Screen { Menu, Mission, Other };
    Screen screen_ = Screen::Other;
    bool result_seen_ = false;
    bool video_pending_ = false;  // a coin-shop video this menu visit, once the menu is seen
    double menu_since_ = 0;
    bool losing_ = false;
    double pause_at_ = -1;  // real seconds; < 0: no pause this mission
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    Watch house_ad_closes_[2] = {Watch("FullScreenHouseAd/Close"), Watch("GifHouseAd/Close")};
    Watch privacy_{"Main_Menu/PrivacyPanel"};
    Watch greetings_[3] = {Watch("Main_Menu/WelcomePanel/Collect"),
                           Watch("Main_Menu/RatePanel/RateLater"),
                           Watch("Main_Menu/DailyRewardPanel/Close")};
    Watch won_panel_{"Canvas/Sucess_PanelSucess_Panel"};
    Watch lost_panels_[2] = {Watch("Canvas/Fail_Panel"), Watch("Canvas/TimeOut_Panel")};

    long menu_visits_ = 0, won_ = 0, lost_ = 0, pauses_ = 0, videos_ = 0;
    double first_press_at_ = -1;
    // Fatigue draws from a stream of their own, so turning it on moves no other choice.
    std::mt19937 fatigue_random_;
    long fullscreen_seen_ = 0;
    bool gone_ = false;
};

}  // namespace adcfg
