#include <algorithm>

#include "tests/physics/physics_fixture.h"

using engine::GameObject;
using engine::Scene;
using Journal = std::vector<std::string>;

namespace {

/// A static trigger zone "Zone" at the origin and a car body "Car" (tag "Player") on it, both
/// journaling; the car sits under a plain parent so hiding a parent can be tried.
class TriggerTest : public PhysicsTest {
  protected:
    // Car and zone overlap from the start, so a test's first step already brings the enters. Sleep
    // is off because the car often stands still while its stays are counted.
    void SetUp() override {
        build([this](Scene& s) {
            zone = &place(s, "Zone", "Zone", {0, 0, 0});
            add_trigger(*zone, {4, 1, 4});
            zone_rec = &recorder(*zone, "zone");
            holder = &place(s, "Holder", "Untagged", {0, 0, 0});
            car = &holder->create_child("Car");
            car->set_tag("Player");
            car_body = &add_box_body(*car, {1, 1, 2});
            car_body->set_sleeping_allowed(false);
            car_rec = &recorder(*car, "car");
        });
    }
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }

    GameObject *zone = nullptr, *holder = nullptr, *car = nullptr;
    physics::RigidBody* car_body = nullptr;
    testkit::Recorder *zone_rec = nullptr, *car_rec = nullptr;
};

}  // namespace

TEST_F(TriggerTest, StayIsOnePerPhysicsStepWhateverTheFrameRate) {
    struct Case {
        double dt;
        int frames;
        float time_scale;
        int stays;  // one second of game time is 50 steps of 0.02 s
    };
    // Frames times dt times scale is one second in each case but the last, where a scale of 0
    // stops the steps. A 0.1 s frame has to run 5 steps, while at 1/144 s many frames run none.
    const Case cases[] = {{1.0 / 60, 60, 1.0f, 50},   {1.0 / 30, 30, 1.0f, 50},
                          {1.0 / 144, 144, 1.0f, 50}, {0.1, 10, 1.0f, 50},
                          {1.0 / 60, 120, 0.5f, 50},  {1.0 / 60, 60, 0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("dt " + std::to_string(c.dt) + " scale " + std::to_string(c.time_scale));
        engine.set_time_scale(c.time_scale);
        int zone_before = zone_rec->stays, car_before = car_rec->stays;
        frames(c.frames, c.dt);
        EXPECT_EQ(zone_rec->stays - zone_before, c.stays);
        EXPECT_EQ(car_rec->stays - car_before, c.stays);
    }
    // The recorders live through all the cases, hence the differences taken above. A single enter
    // shows that neither a new frame rate nor the stopped clock broke the contact.
    EXPECT_EQ(count("zone.trigger_enter:Player"), 1);
    EXPECT_EQ(count("car.trigger_enter:Zone"), 1);
    EXPECT_TRUE(contacts().size() == 2) << "no exit while they overlap";
}

TEST_F(TriggerTest, FirstStepOfAnOverlapDeliversTheEnterThenItsStay) {
    zone_rec->log_stays = true;
    car_rec->log_stays = true;
    frames(2);  // 1/30 s: exactly one step
    EXPECT_EQ(contacts(), (Journal{"zone.trigger_enter:Player", "car.trigger_enter:Zone",
                                   "zone.trigger_stay:Player", "car.trigger_stay:Zone"}));
}

TEST_F(TriggerTest, SeparatingEndsTheStaysWithOneExitOnEachSideAndComingBackReenters) {
    frames(6);
    car_body->set_velocity({20, 0, 0});
    // The car is clear of the zone once its x passes 2 + 0.5, which takes 0.125 s at speed 20.
    seconds(0.5);
    EXPECT_GT(car->position().x, 5.0f);
    EXPECT_EQ(count("zone.trigger_exit:Player"), 1);
    EXPECT_EQ(count("car.trigger_exit:Zone"), 1);
    int stays = zone_rec->stays;
    seconds(0.5);
    EXPECT_EQ(zone_rec->stays, stays) << "no stays once apart";

    // Setting the position keeps the velocity, so the car is stopped first or it would drive out
    // again.
    car_body->set_velocity({});
    car->set_position({0, 0, 0});
    frames(3);
    EXPECT_EQ(count("zone.trigger_enter:Player"), 2);
    EXPECT_EQ(count("car.trigger_enter:Zone"), 2);
}

TEST_F(TriggerTest, HidingOrDestroyingEitherSideEndsStaysWithoutAnExit) {
    struct Case {
        const char* name;
        std::function<void()> hide;
        std::function<void()> show;  // empty: gone for good
    };
    // The cases share one scene, so each show has to restore the overlap for the next case.
    // Destroying the zone cannot be undone and frees its recorder, so that case must stay last.
    const Case cases[] = {
        {"hide the zone", [this] { zone->set_active(false); }, [this] { zone->set_active(true); }},
        {"hide the car", [this] { car->set_active(false); }, [this] { car->set_active(true); }},
        {"hide the car's parent", [this] { holder->set_active(false); },
         [this] { holder->set_active(true); }},
        {"disable the zone's collider",
         [this] { zone->get_component<physics::Collider>()->set_enabled(false); },
         [this] { zone->get_component<physics::Collider>()->set_enabled(true); }},
        {"destroy the zone", [this] { engine.destroy(*zone); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        int zone_stays = zone_rec->stays, car_stays = car_rec->stays;
        frames(6);
        ASSERT_EQ(zone_rec->stays, zone_stays + 5) << "overlapping before";
        zone_stays = zone_rec->stays;
        car_stays = car_rec->stays;
        c.hide();
        frames(12);
        if (c.show) {
            EXPECT_EQ(zone_rec->stays, zone_stays);  // else the zone is freed
        }
        EXPECT_EQ(car_rec->stays, car_stays);
        for (auto& j : journal) EXPECT_EQ(j.find("exit"), std::string::npos) << j;
        if (!c.show) continue;
        // Drops the earlier enter, so that the count of 1 below can only be the new one.
        journal.clear();
        c.show();
        frames(3);
        EXPECT_EQ(count("zone.trigger_enter:Player"), 1) << "a fresh enter";
        EXPECT_EQ(count("car.trigger_enter:Zone"), 1);
    }
}

TEST_F(TriggerTest, DisabledComponentsGetNoContactEventsWhileTheirNeighboursDo) {
    testkit::Recorder& quiet = recorder(*zone, "quiet");
    // This recorder sits on the same object as zone_rec, which still gets its stay in all 10
    // steps: disabling works per component, not per object.
    quiet.set_enabled(false);
    frames(12);
    EXPECT_EQ(quiet.stays, 0);
    EXPECT_FALSE(journaled("quiet.trigger_enter:Player"));
    EXPECT_EQ(zone_rec->stays, 10);
}

TEST_F(TriggerTest, ACallbackThatHidesTheOtherSideLeavesNoEventBehind) {
    struct HideOnEnter : engine::Component {
        GameObject* victim = nullptr;
        void on_trigger_enter(GameObject&) override { victim->set_active(false); }
    };
    // The zone hears of the enter before the car does, so the car is already hidden when its own
    // enter falls due in the same step. That event must be dropped too.
    zone->add_component<HideOnEnter>().victim = car;
    car_rec->log_stays = true;
    frames(12);
    EXPECT_FALSE(car->active_self());
    for (auto& j : journal) EXPECT_EQ(j.rfind("car.trigger", 0), std::string::npos) << j;
}

// A collider on a child of the body's object moves with the body, and both objects hear of it.
TEST_F(PhysicsTest, ContactsReachTheColliderObjectAndItsBodyObjectNamingTheOtherCollidersObject) {
    GameObject* bus = nullptr;
    build([&](Scene& s) {
        GameObject& stop = place(s, "Stop", "BusStop", {0, 0, 10});
        add_trigger(stop, {4, 1, 4});
        recorder(stop, "stop");
        bus = &place(s, "Bus", "Bus", {0, 0, 0});
        auto& rb = bus->add_component<physics::RigidBody>();
        rb.set_velocity({0, 0, 10});
        recorder(*bus, "bus");
        GameObject& nose = bus->create_child("Nose");
        nose.set_tag("Nose");
        nose.set_local_position({0, 0, 2});
        nose.add_component<physics::BoxCollider>(engine::Vec3{2, 1, 1});
        recorder(nose, "nose");
    });
    // The nose's front starts at z = 2.5 and the stop begins at 8: 5.5 units at speed 10 take 0.55
    // s, just inside the time given.
    seconds(0.6);
    EXPECT_TRUE(journaled("stop.trigger_enter:Nose"));
    EXPECT_TRUE(journaled("nose.trigger_enter:BusStop"));
    EXPECT_TRUE(journaled("bus.trigger_enter:BusStop"));
    EXPECT_EQ(bus->get_component<physics::BoxCollider>(), nullptr);
    EXPECT_EQ(bus->get_component_in_children<physics::BoxCollider>()->attached_body(),
              bus->get_component<physics::RigidBody>());
}

TEST_F(PhysicsTest, StaticTriggerFollowsItsObjectWhenGameCodeMovesIt) {
    GameObject *zone = nullptr, *car = nullptr;
    build([&](Scene& s) {
        zone = &place(s, "Zone", "Zone", {30, 0, 0});
        add_trigger(*zone, {3, 1, 3});
        car = &place(s, "Car", "Player", {0, 0, 0});
        add_box_body(*car);
        recorder(*car, "car");
    });
    seconds(1);  // the car falls asleep at rest: the moved zone must still be noticed
    EXPECT_TRUE(contacts().empty());
    // The zone now spans z from -0.5 to 2.5 and covers the car. Only the car has a recorder, so
    // each event appears once.
    zone->set_position({0, 0, 1});
    frames(3);
    EXPECT_EQ(contacts(), (Journal{"car.trigger_enter:Zone"}));
    zone->set_position({0, 0, 30});
    frames(3);
    EXPECT_EQ(contacts(), (Journal{"car.trigger_enter:Zone", "car.trigger_exit:Zone"}));
}

// A collider is followed when it comes to stand on a static body of its own after the start
// (its body went away), and the others still are when one standing so goes away.
TEST_F(PhysicsTest, ColliderLeftWithoutItsBodyFollowsItsObjectAsOthersComeAndGo) {
    GameObject *zone = nullptr, *post = nullptr, *car = nullptr;
    physics::RigidBody* zone_body = nullptr;
    build([&](Scene& s) {
        zone = &place(s, "Zone", "Zone", {30, 0, 0});
        zone_body = &zone->add_component<physics::RigidBody>();
        zone_body->set_kinematic(true);
        add_trigger(*zone, {3, 1, 3});
        post = &place(s, "Post", "Untagged", {-30, 0, 0});
        add_trigger(*post, {1, 1, 1});
        car = &place(s, "Car", "Player", {0, 0, 0});
        add_box_body(*car);
        recorder(*car, "car");
    });
    frames(3);  // the zone's trigger is on its body
    zone_body->set_enabled(false);
    seconds(1);  // the car falls asleep at rest
    zone->set_position({0, 0, 1});
    frames(3);
    EXPECT_EQ(contacts(), (Journal{"car.trigger_enter:Zone"}));
    engine.destroy(*post);
    frames(3);
    zone->set_position({0, 0, 30});
    frames(3);
    EXPECT_EQ(contacts(), (Journal{"car.trigger_enter:Zone", "car.trigger_exit:Zone"}));
}
