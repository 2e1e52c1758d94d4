#include "app/autopilot.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/mission/gameplay.h"
#include "host/desktop_native_popup.h"
#include "platform/engine/engine.h"
#include "platform/services.h"
#include "platform/vehicles/drive_controller.h"
#include "platform/vehicles/ground_length.h"

namespace app {
namespace {

constexpr double kPressDelay = 0.6;  // real seconds between a screen appearing and a press
constexpr double kReadResult = 2.5;  // real seconds spent on a result panel
constexpr double kReadDialog = 2.0;  // real seconds before the new-game dialog is declined
constexpr float kCruise = 10.0f;     // units per second on a straight
constexpr float kCornerSpeed = 5.0f;
constexpr float kStopWithin = 0.8f;
constexpr float kFollowGap = 12.0f;     // centre to centre behind a car ahead, units
constexpr float kLookAlongWay = 22.0f;  // how far along its way the bus looks for cars, units
constexpr float kWayHalfWidth = 2.6f;   // a car this near the way's line is in the way, units

float wrap_degrees(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

}  // namespace

Autopilot::Autopilot(engine::Engine& engine, int missions)
    : engine_(engine), traffic_(engine.tag_key("TrafficCar")), missions_(missions) {
    engine_.events().add_sink([this, alive = std::weak_ptr<bool>(alive_)](const nlohmann::json& e) {
        if (alive.expired() || e["kind"] != "scene") return;
        ++scene_loads_;
        // Objects come and go with scenes (the run destroys no other object), so what a path
        // named stays valid until the next load or unload.
        found_.clear();
    });
}

engine::GameObject* Autopilot::find(std::string_view path) const {
    for (const auto& [known, object] : found_)
        if (known == path) return object;
    return found_.emplace_back(std::string(path), engine_.find(path)).second;
}

bool Autopilot::shown(std::string_view path) const {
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

void Autopilot::read_route(const std::string& path) {
    route_.clear();
    engine::GameObject* r = find(path);
    if (!r) return;
    for (auto& wp : r->children()) route_.push_back(wp->position());
}

void Autopilot::on_mission() {
    static const std::string kSuccess = "Canvas/Sucess_PanelSucess_Panel";
    static const std::string kNext = kSuccess + "/Next", kMainMenu = kSuccess + "/MainMenu";
    static const std::string kLost[][2] = {
        {"Canvas/Fail_Panel", "Canvas/Fail_Panel/Restart"},
        {"Canvas/TimeOut_Panel", "Canvas/TimeOut_Panel/Restart"}};
    if (shown(kSuccess)) {
        release_controls();
        if (!counted_win_) {
            counted_win_ = true;
            ++wins_;
            // A player reads the result before going on; the game freezes meanwhile.
            next_press_at_ = engine_.real_time() + kReadResult;
        }
        if (wins_ < missions_ && shown(kNext)) {
            press_when_ready(kNext);
        } else {
            press_when_ready(kMainMenu);
        }
        return;
    }
    for (const auto& [lost, restart] : kLost)
        if (shown(lost)) {
            release_controls();
            press_when_ready(restart);
            return;
        }
    engine::GameObject* manager = find("Game_Manager");
    Gameplay* gameplay = manager ? manager->get_component<Gameplay>() : nullptr;
    engine::GameObject* bus = active_bus();
    if (!gameplay || !bus) return;
    if (level_.index != gameplay->Level_Index) {
        const std::string level = "Levels/Level_" + std::to_string(gameplay->Level_Index);
        level_ = {gameplay->Level_Index, level + "/Pick", level + "/Drop", level + "/Route/ToPick",
                  level + "/Route/ToDrop"};
    }
    const char* leg = shown(level_.pick) ? "ToPick" : shown(level_.drop) ? "ToDrop" : "";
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
    read_route(leg_ == "ToPick" ? level_.to_pick : level_.to_drop);
    drive(*bus, route_);
}

void Autopilot::drive(engine::GameObject& bus, const std::vector<engine::Vec3>& path) {
    engine::Input& in = engine_.input();
    auto* controller = bus.get_component<vehicles::DriveController>();
    if (path.size() < 2 || !controller) return;
    const engine::Vec3 pos = bus.position();
    const float yaw = bus.euler_angles().y;
    const float speed = controller->speed();
    auto flat = [](engine::Vec3 v) { return vehicles::ground_length(v.x, v.z); };
    auto along = [&](size_t seg) {  // where the bus is along segment seg-1 -> seg, and its length
        engine::Vec3 d = path[seg] - path[seg - 1];
        float len = std::max(flat(d), 1e-3f);
        engine::Vec3 p = pos - path[seg - 1];
        return std::pair{(p.x * d.x + p.z * d.z) / len, len};
    };
    waypoint_ = std::clamp<size_t>(waypoint_, 1, path.size() - 1);
    while (waypoint_ + 1 < path.size() && along(waypoint_).first >= along(waypoint_).second)
        ++waypoint_;
    auto [t, len] = along(waypoint_);
    // The rest of the route from the bus, and the corner ahead.
    float to_end = len - t;
    for (size_t k = waypoint_ + 1; k < path.size(); ++k) to_end += flat(path[k] - path[k - 1]);
    const bool last = waypoint_ == path.size() - 1;
    const float to_corner = len - t;

    // Pure pursuit on the lane line: aim at a point a little way along the route (past the
    // end, along the last segment), and ask for the wheel angle of the arc through it.
    const float lookahead = std::max(6.0f, 0.9f * std::fabs(speed));
    engine::Vec3 look;
    {
        float s = std::max(t, 0.0f) + lookahead;
        size_t k = waypoint_;
        float seg_len = len;
        while (s > seg_len && k + 1 < path.size()) {
            s -= seg_len;
            ++k;
            seg_len = std::max(flat(path[k] - path[k - 1]), 1e-3f);
        }
        engine::Vec3 d = path[k] - path[k - 1];
        look = path[k - 1] + d * (s / seg_len);
    }
    engine::Vec3 to = look - pos;
    float alpha = wrap_degrees(engine::yaw_of(to) - yaw);
    float steer = alpha > 0 ? 1.0f : -1.0f;
    if (std::fabs(alpha) < 90) {
        float curvature = 2.0f * std::sin(engine::to_radians(alpha)) / std::max(flat(to), 0.5f);
        float wheel = engine::to_degrees(std::atan(curvature * controller->wheelbase));
        float lock = controller->lock_at(speed);
        steer = lock > 0 ? std::clamp(wheel / lock, -1.0f, 1.0f) : 0.0f;
    }

    float wanted = kCruise;
    if (std::fabs(alpha) > 25) wanted = kCornerSpeed;
    if (!last) {
        // Slow for the corner ahead: the turn at the end of this segment.
        engine::Vec3 here = path[waypoint_] - path[waypoint_ - 1];
        engine::Vec3 after = path[waypoint_ + 1] - path[waypoint_];
        float turn = std::fabs(wrap_degrees(engine::yaw_of(after) - engine::yaw_of(here)));
        if (turn > 30 && to_corner < 24) wanted = std::min(wanted, kCornerSpeed + to_corner * 0.2f);
    }
    wanted = std::min(wanted, std::max(0.0f, (to_end - kStopWithin) * 0.7f));
    // Yield to traffic, as a careful driver does: follow a car on the bus's way ahead (its
    // lane, round the corner it turns) at a distance and at its speed; stop for a moving one
    // close by that crosses or shares its lane. A car waiting beside the way, or coming the
    // other way in its own lane, is no reason to stop.
    const engine::Vec3 heading = bus.forward();
    auto on_way = [&](engine::Vec3 p) {  // how far along the way ahead p lies, or -1
        float walked = 0;
        engine::Vec3 from = pos;
        for (size_t k = waypoint_; k < path.size() && walked < kLookAlongWay; ++k) {
            const engine::Vec3 d = path[k] - from;
            const float seg = std::max(flat(d), 1e-3f);
            const float u =
                std::clamp(((p.x - from.x) * d.x + (p.z - from.z) * d.z) / seg, 0.0f, seg);
            const engine::Vec3 nearest = from + d * (u / seg);
            if (flat(p - nearest) < kWayHalfWidth) return walked + u;
            walked += seg;
            from = path[k];
        }
        return -1.0f;
    };
    for (engine::GameObject* car : engine_.with_tag(traffic_)) {
        engine::Vec3 d = car->position() - pos;
        float gap = flat(d);
        if (gap > kLookAlongWay + 5) continue;
        float bearing = std::fabs(wrap_degrees(engine::yaw_of(d) - yaw));
        const auto* drive = car->get_component<vehicles::DriveController>();
        const float car_speed = drive ? drive->speed() : 0;
        const engine::Vec3 f = car->forward();
        const float same_way = f.x * heading.x + f.z * heading.z;
        if (const float ahead = on_way(car->position()); ahead >= 0 && same_way > -0.7f) {
            const float along = std::max(0.0f, car_speed * same_way);
            wanted = std::min(wanted, std::max(0.0f, along + (ahead - kFollowGap) * 0.6f));
        }
        if (gap < 9 && bearing < 70 && std::abs(car_speed) > 0.5f && same_way > -0.7f) wanted = 0;
    }
    bool stop_here = to_end < kStopWithin + 0.4f;
    float throttle = 0, brake = 0;
    if (stop_here || wanted == 0) {
        brake = 1;
    } else if (speed < wanted) {
        throttle = std::min(1.0f, (wanted - speed) * 0.5f + 0.3f);
    } else if (speed > wanted + 0.5f) {
        brake = std::min(1.0f, (speed - wanted) * 0.3f);
    }
    in.set_axis("Vertical", throttle);
    in.set_axis("Brake", brake);
    in.set_axis("Horizontal", stop_here ? 0.0f : steer);
}

}  // namespace app
