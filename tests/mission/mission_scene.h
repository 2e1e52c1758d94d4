#pragma once
// A small mission scene for the controller's tests: three levels side by side, two buses, real
// 2-D physics. Level n's bays sit on the line x = 200 n: the start pose 40 units south of the
// pick-up bay, the drop-off bay 60 units east of it. Every bus carries a relay that hands its
// contacts to the one Gameplay.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/mission/game_obj.h"
#include "game/mission/gameplay.h"
#include "game/mission/time_count_down.h"
#include "game/mission/vehicle_contact_relay.h"
#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/world_2d.h"
#include "platform/vehicles/drive_controller.h"
#include "platform/vehicles/follow_camera.h"
#include "tests/mission/mission_fixture.h"

struct MissionScene {
    static constexpr int kLevels = 3;
    static constexpr int kVehicles = 2;

    GameObj* registry = nullptr;
    Gameplay* gameplay = nullptr;
    TimeCountDown* timer = nullptr;
    engine::Text* timer_label = nullptr;
    engine::GameObject* traffic = nullptr;     // a solid car tagged "TrafficCar", far away
    engine::GameObject* pedestrian = nullptr;  // something untagged to bump into

    /// Damage meter range and start value for the next build.
    float meter_min = 0, meter_max = 1, meter_start = 1;

    engine::GameObject& vehicle(int i) const { return *registry->Vehicles[i]; }
    engine::GameObject& bus() const { return vehicle(gameplay->Vehicle_index); }
    int level() const { return gameplay->Level_Index; }
    engine::GameObject& pick_zone() const { return *registry->Pick_Collider[level()]; }
    engine::GameObject& drop_zone() const { return *registry->Drop_Collider[level()]; }
    physics::RigidBody& body() const { return *bus().get_component<physics::RigidBody>(); }
    vehicles::DriveController& drive() const {
        return *bus().get_component<vehicles::DriveController>();
    }
    vehicles::FollowCamera& camera_follow() const {
        return *registry->Bus_Camera_Follow->get_component<vehicles::FollowCamera>();
    }
    engine::Animator& doors() const {
        return *registry->Doors[gameplay->Vehicle_index]->get_component<engine::Animator>();
    }
    engine::GameObject& next_mission_button() const { return *registry->Next_Mission_Button; }

    /// Builds the scene's objects; every optional reference is set.
    void build(engine::Scene& s);
};

inline void MissionScene::build(engine::Scene& s) {
    auto hidden = [&s](const std::string& name) -> engine::GameObject& {
        auto& o = s.create(name);
        o.set_active(false);
        return o;
    };
    auto pose = [&s](const std::string& name, engine::Vec3 at, float yaw,
                     float pitch = 0) -> engine::GameObject* {
        auto& o = s.create(name);
        o.set_position(at);
        o.set_euler_angles({pitch, yaw, 0});
        return &o;
    };
    auto zone = [&](const std::string& name, const char* tag, engine::Vec3 at) {
        auto& z = hidden(name);
        z.set_tag(tag);
        z.set_position(at);
        z.add_component<physics::BoxCollider>(engine::Vec3{12, 1, 12}).set_trigger(true);
        return &z;
    };

    auto& manager = s.create("Game_Manager");
    GameObj& g = manager.add_component<GameObj>();
    registry = &g;

    auto& ui = s.create("Canvas");
    g.ShowCashCoins = &ui.create_child("Coins").add_component<engine::Text>("0");
    g.Parking_Img = &ui.create_child("Ring").add_component<engine::Image>();
    g.Parking_Img->set_enabled(false);
    g.ParkingSlider =
        &ui.create_child("Damage").add_component<engine::Slider>(meter_min, meter_max, meter_start);
    g.Drive_Canvas = &s.create("Drive_Canvas");
    g.Mission_State = &s.create("Mission_State");
    g.Open_Door = &hidden("Open_Door");
    g.Close_Door = &hidden("Close_Door");
    g.Complete_Sound = &hidden("Complete_Sound");
    g.Map_Marker = &s.create("Map_Marker");
    g.Map_Marker->create_child("PickMarker");
    g.Map_Marker->create_child("DropMarker");
    g.Sucess_PanelSucess_Panel = &hidden("Sucess_Panel");
    g.Next_Mission_Button = &g.Sucess_PanelSucess_Panel->create_child("Next_Mission");
    g.Fail_Panel = &hidden("Fail_Panel");
    g.TimeOut_Panel = &hidden("TimeOut_Panel");

    auto& camera = s.create("Bus_Camera_Follow");
    camera.add_component<vehicles::FollowCamera>();
    g.Bus_Camera_Follow = &camera;

    for (int n = 0; n < kLevels; ++n) {
        float x = 200.0f * n;
        std::string l = std::to_string(n);
        g.Vehicle_Spawn_P1.push_back(pose("Start" + l, {x, 0, -40}, 0));
        g.Vehicle_Spawn_P2.push_back(pose("PickBay" + l, {x, 0, 0}, 90));
        g.Vehicle_Spawn_P3.push_back(pose("DropBay" + l, {x + 60, 0, 0}, 180));
        g.Camera_Spawn_P1.push_back(pose("PickCamera" + l, {x, 20, -15}, 0, 45));
        g.Camera_Spawn_P2.push_back(pose("DropCamera" + l, {x + 60, 20, -15}, 0, 45));
        g.Pick_Collider.push_back(zone("Pick" + l, "Pick", {x, 0, 0}));
        g.Drop_Collider.push_back(zone("Drop" + l, "Drop", {x + 60, 0, 0}));
        g.Pick_Boys.push_back(&hidden("PickBoys" + l));
        g.Drop_Boys.push_back(&hidden("DropBoys" + l));
    }

    auto& controller = s.create("Gameplay");
    gameplay = &controller.add_component<Gameplay>();
    gameplay->Game_Manager = &manager;

    for (int i = 0; i < kVehicles; ++i) {
        auto& bus = hidden("Bus" + std::to_string(i));
        bus.set_tag("Player");
        bus.add_component<physics::RigidBody>().set_mass(8);
        bus.add_component<physics::BoxCollider>(engine::Vec3{2.5f, 1, 8});
        bus.add_component<vehicles::DriveController>();
        bus.add_component<VehicleContactRelay>().gameplay = gameplay;
        auto& doors = bus.create_child("Doors");
        doors.add_component<engine::Animator>().set_enabled(false);
        g.Vehicles.push_back(&bus);
        g.Doors.push_back(&doors);
    }

    traffic = &s.create("Traffic");
    traffic->set_tag("TrafficCar");
    traffic->set_position({-500, 0, -500});
    pedestrian = &s.create("Pedestrian");

    auto& clock = s.create("Timer");
    timer_label = &clock.add_component<engine::Text>();
    timer = &clock.add_component<TimeCountDown>();
    timer->timer = timer_label;
}

/// A mission test: the scene above with real physics, one physics step per frame by default.
class MissionSceneTest : public MissionTest {
  protected:
    static constexpr double kStep = testkit::EngineHandle::kFixedStep;

    /// Builds and starts the scene; the first frame (mission start) has not run yet.
    void start_mission() {
        engine.set_physics(std::make_unique<physics::PhysicsWorld2D>());
        start_scene([this](engine::Scene& s) { m.build(s); });
    }
    /// Starts and runs the first frame.
    void begin() {
        start_mission();
        frames(1, kStep);
    }
    void step(int n = 1) { frames(n, kStep); }
    void run_seconds(double s) { frames(static_cast<int>(s / kStep + 0.5), kStep); }
    /// Steps until `done` holds; the number of steps, or -1 after `max`.
    int steps_until(const std::function<bool()>& done, int max = 2000) {
        for (int i = 1; i <= max; ++i) {
            step();
            if (done()) return i;
        }
        return -1;
    }

    void drive_into(engine::GameObject& zone) { m.bus().set_position(zone.position()); }
    void drive_out_of(engine::GameObject& zone) {
        m.bus().set_position(zone.position() + engine::Vec3{0, 0, -40});
    }
    bool boarding() const { return m.registry->Pick_Boys[m.level()]->active_self(); }
    bool alighting() const { return m.registry->Drop_Boys[m.level()]->active_self(); }
    bool won() const { return m.registry->Sucess_PanelSucess_Panel->active_self(); }
    float ring() const { return m.registry->Parking_Img->fill_amount(); }

    /// Parks in the pick-up bay until the passengers board.
    void pick_up() {
        drive_into(m.pick_zone());
        ASSERT_GT(steps_until([this] { return boarding(); }), 0) << "the ring never filled";
    }
    /// Waits out the boarding and parks in the drop-off bay until the passengers leave.
    void drop_off() {
        ASSERT_GT(steps_until([this] { return m.drop_zone().active_self(); }), 0);
        drive_into(m.drop_zone());
        ASSERT_GT(steps_until([this] { return alighting(); }), 0) << "the ring never filled";
    }

    MissionScene m;
};
