#include "app/autopilot.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/mission/gameplay.h"
#include "host/desktop_native_popup.h"
#include "platform/engine/engine.h"
#include "platform/services.h"
#include "platform/vehicles/drive_controller.h"

namespace app {
namespace {

constexpr double kPressDelay = 0.6;  // real seconds between a screen appearing and a press
constexpr double kReadResult = 2.5;  // real seconds spent on a result panel
constexpr double kReadDialog = 2.0;  // real seconds before the new-game dialog is declined
constexpr float kCruise = 10.0f;     // units per second on a straight
constexpr float kCornerSpeed = 5.0f;
constexpr float kWaypointReached = 5.0f;
constexpr float kStopWithin = 0.8f;

float wrap_degrees(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

}  // namespace

Autopilot::Autopilot(engine::Engine& engine, int missions) : engine_(engine), missions_(missions) {
    engine_.events().add_sink([this, alive = std::weak_ptr<bool>(alive_)](const nlohmann::json& e) {
        if (alive.expired() || e["kind"] != "scene") return;
        ++scene_loads_;
        // Objects come and go with scenes (the run destroys no other object), so what a path
        // named stays valid until the next load or unload.
        found_.clear();
    });
}

engine::GameObject* Autopilot::find(const std::string& path) const {
    auto it = found_.find(path);
    if (it == found_.end()) it = found_.emplace(path, engine_.find(path)).first;
    return it->second;
}

bool Autopilot::shown(const std::string& path) const {
    engine::GameObject* o = find(path);
    return o && o->active_in_hierarchy();
}

void Autopilot::set_enabled(bool on) {
    if (!on && enabled_) release_controls();
    enabled_ = on;
}

void Autopilot::release_controls() {
    engine::Input& in = engine_.input();
    in.set_axis("Vertical", 0);
    in.set_axis("Horizontal", 0);
    in.set_axis("Brake", 0);
}

bool Autopilot::press_when_ready(const std::string& path) {
    if (engine_.real_time() < next_press_at_) return false;
    if (!engine_.check_pressable(path).empty()) return false;
    engine_.press(path);
    if (first_press_at_ < 0) first_press_at_ = engine_.real_time();
    next_press_at_ = engine_.real_time() + kPressDelay;
    return true;
}

void Autopilot::step() {
    if (!enabled_) return;
    engine::Scene* scene = engine_.active_scene();
    if (!scene) return;
    if (scene_loads_ != seen_loads_) {
        seen_loads_ = scene_loads_;
        scene_ = scene->name();
        next_press_at_ = engine_.real_time() + kPressDelay;
        leg_.clear();
        counted_win_ = false;
        release_controls();
    }
    // A native dialog over the game takes every press: a player reads it, then declines, so
    // an unattended run never leaves the game for a store page.
    auto* popup = dynamic_cast<host::DesktopNativePopup*>(engine_.services().native_popup);
    if (popup && popup->shown()) {
        if (dialog_seen_at_ < 0) dialog_seen_at_ = engine_.real_time();
        if (engine_.real_time() >= dialog_seen_at_ + kReadDialog) {
            popup->answer(false);
            dialog_seen_at_ = -1;
        }
        return;
    }
    // A house ad over the screen: a player looks, then closes it.
    for (const char* close : {"FullScreenHouseAd/Close", "GifHouseAd/Close"}) {
        if (shown(close)) {
            press_when_ready(close);
            return;
        }
    }
    if (scene_ == "Consent") on_consent();
    if (scene_ == "Main_Menu") on_menu();
    if (scene_ == "Level_Selection") on_selection();
    if (scene_ == "Gameplay") on_mission();
}

void Autopilot::on_consent() {
    // A player reads the page first: nothing is pressed before it is shown.
    if (shown("Consent/consenttad_tickpanel")) {
        press_when_ready("Consent/consenttad_tickpanel/OK");
    } else if (shown("Consent/consentad_untickpanel")) {
        press_when_ready("Consent/Tick");
    }
}

void Autopilot::on_menu() {
    // The privacy panel comes up by itself; a player closes it before anything else.
    if (shown("Main_Menu/PrivacyPanel")) {
        press_when_ready("Main_Menu/PrivacyPanel/Close");
        return;
    }
    if (wins_ >= missions_) {
        // The exit opens only over the bare menu: a greeting panel is answered first.
        for (const char* close : {"Main_Menu/WelcomePanel/Collect", "Main_Menu/RatePanel/RateLater",
                                  "Main_Menu/DailyRewardPanel/Close"})
            if (shown(close)) {
                press_when_ready(close);
                return;
            }
        if (!press_when_ready("Main_Menu/eXITpenal/Yes"))
            press_when_ready("Main_Menu/MenuPanel/Exit");
        return;
    }
    press_when_ready("Main_Menu/MenuPanel/Play");
}

void Autopilot::on_selection() {
    // Behind a loading screen there is nothing left to press.
    if (shown("Level_Selection/loadingScreen") || shown("Level_Selection/LoadingPanel")) return;
    if (shown("Level_Selection/Penal_playerSelection")) {
        press_when_ready("Level_Selection/Penal_playerSelection/Play");
    } else if (shown("Level_Selection/penal_levelselection")) {
        press_when_ready("Level_Selection/penal_levelselection/Levels/Level_0/Open/Button");
    }
}

engine::GameObject* Autopilot::active_bus() const {
    engine::GameObject* vehicles = find("Vehicles");
    if (!vehicles) return nullptr;
    for (auto& bus : vehicles->children())
        if (bus->active_in_hierarchy()) return bus.get();
    return nullptr;
}

std::vector<engine::Vec3> Autopilot::route(int level, const char* leg) const {
    std::vector<engine::Vec3> out;
    engine::GameObject* r = find("Levels/Level_" + std::to_string(level) + "/Route/" + leg);
    if (!r) return out;
    for (auto& wp : r->children()) out.push_back(wp->position());
    return out;
}

void Autopilot::on_mission() {
    const std::string panels = "Canvas/";
    if (shown(panels + "Sucess_PanelSucess_Panel")) {
        release_controls();
        if (!counted_win_) {
            counted_win_ = true;
            ++wins_;
            // A player reads the result before going on; the game freezes meanwhile.
            next_press_at_ = engine_.real_time() + kReadResult;
        }
        std::string next = panels + "Sucess_PanelSucess_Panel/Next";
        if (wins_ < missions_ && shown(next)) {
            press_when_ready(next);
        } else {
            press_when_ready(panels + "Sucess_PanelSucess_Panel/MainMenu");
        }
        return;
    }
    for (const char* lost : {"Fail_Panel", "TimeOut_Panel"})
        if (shown(panels + lost)) {
            release_controls();
            press_when_ready(panels + lost + "/Restart");
            return;
        }
    engine::GameObject* manager = find("Game_Manager");
    Gameplay* gameplay = manager ? manager->get_component<Gameplay>() : nullptr;
    engine::GameObject* bus = active_bus();
    if (!gameplay || !bus) return;
    std::string level = "Levels/Level_" + std::to_string(gameplay->Level_Index);
    const char* leg = shown(level + "/Pick") ? "ToPick" : shown(level + "/Drop") ? "ToDrop" : "";
    if (leg != leg_) {
        leg_ = leg;
        waypoint_ = 1;
    }
    if (leg_.empty()) {
        // Passengers are boarding or leaving: stand still.
        engine_.input().set_axis("Vertical", 0);
        engine_.input().set_axis("Horizontal", 0);
        engine_.input().set_axis("Brake", 1);
        return;
    }
    drive(*bus, route(gameplay->Level_Index, leg_.c_str()));
}

void Autopilot::drive(engine::GameObject& bus, const std::vector<engine::Vec3>& path) {
    engine::Input& in = engine_.input();
    auto* controller = bus.get_component<vehicles::DriveController>();
    if (path.size() < 2 || !controller) return;
    engine::Vec3 pos = bus.position();
    while (waypoint_ + 1 < path.size() && distance(pos, path[waypoint_]) < kWaypointReached)
        ++waypoint_;
    waypoint_ = std::min(waypoint_, path.size() - 1);
    bool last = waypoint_ == path.size() - 1;
    engine::Vec3 target = path[waypoint_];
    engine::Vec3 to = target - pos;
    float dist = std::sqrt(to.x * to.x + to.z * to.z);
    float error = wrap_degrees(engine::yaw_of(to) - bus.euler_angles().y);
    float speed = controller->speed();

    float wanted = kCruise;
    if (std::fabs(error) > 25) wanted = kCornerSpeed;
    if (!last) {
        // Slow for the corner ahead: the turn at the next waypoint.
        engine::Vec3 after = path[waypoint_ + 1] - target;
        float turn = std::fabs(wrap_degrees(engine::yaw_of(after) - engine::yaw_of(to)));
        if (turn > 30 && dist < 22) wanted = std::min(wanted, kCornerSpeed + dist * 0.2f);
    } else {
        wanted = std::min(wanted, std::max(0.0f, (dist - kStopWithin) * 0.7f));
    }
    // Yield to traffic ahead, as a careful driver does.
    for (engine::GameObject* car : engine_.find_with_tag("TrafficCar")) {
        engine::Vec3 d = car->position() - pos;
        float gap = std::sqrt(d.x * d.x + d.z * d.z);
        float bearing = std::fabs(wrap_degrees(engine::yaw_of(d) - bus.euler_angles().y));
        if (gap < 20 && bearing < 35) wanted = 0;
        if (gap < 9 && bearing < 70) wanted = 0;
    }
    bool stop_here = last && dist < kStopWithin + 0.4f;
    float throttle = 0, brake = 0;
    if (stop_here || wanted == 0) {
        brake = 1;
    } else if (speed < wanted) {
        throttle = std::min(1.0f, (wanted - speed) * 0.5f + 0.3f);
    } else if (speed > wanted + 0.5f) {
        brake = std::min(1.0f, (speed - wanted) * 0.3f);
    }
    // Steering turns the bus only while it rolls; aim at the waypoint.
    float steer = std::clamp(error / 35.0f, -1.0f, 1.0f);
    in.set_axis("Vertical", throttle);
    in.set_axis("Brake", brake);
    in.set_axis("Horizontal", steer);
}

}  // namespace app
