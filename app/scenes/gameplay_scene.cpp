// "Gameplay": the town (roads, buildings, the bus stops of every level),
// the buses, traffic, pedestrians, the follow camera, the mission registry and
// controller, and the HUD with the pause and result panels.
#include <cmath>
#include <string>

#include "app/content/content.h"
#include "app/scenes/ad_layer_objects.h"
#include "app/scenes/cross_promo_widgets.h"
#include "app/scenes/mission_sounds.h"
#include "app/scenes/native_ad_panels.h"
#include "app/scenes/scene_common.h"
#include "app/scenes/success_panel.h"
#include "app/scenes/town_quarters.h"
#include "app/scenes/ui_kit.h"
#include "game/mission/ai_character.h"
#include "game/mission/building_crash.h"
#include "game/mission/game_obj.h"
#include "game/mission/gameplay.h"
#include "game/mission/level_time.h"
#include "game/mission/map_marker_caption.h"
#include "game/mission/parking_point_animation.h"
#include "game/mission/stoping_car.h"
#include "game/mission/text_animation.h"
#include "game/mission/time_count_down.h"
#include "game/mission/vehicle_contact_relay.h"
#include "game/shell/back_key.h"
#include "game/shell/func.h"
#include "platform/engine/runtime.h"
#include "platform/engine/view.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicles/ai_driver.h"
#include "platform/vehicles/drive_controller.h"
#include "platform/vehicles/follow_camera.h"
#include "platform/vehicles/road_map.h"
#include "platform/vehicles/traffic_route.h"

namespace app::scenes {

using content::Point;
using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::WorldShape;
using ui::Rect;
using Look = engine::RectTransform::Look;
using Art = engine::WorldShape::Art;

namespace {

constexpr Color kGrass{0.36f, 0.58f, 0.32f, 1};
constexpr Color kAsphalt{0.24f, 0.25f, 0.28f, 1};
constexpr Color kMarking{0.92f, 0.92f, 0.85f, 1};
constexpr Color kBay{0.95f, 0.80f, 0.20f, 0.55f};
constexpr Color kBuilding{0.62f, 0.56f, 0.50f, 1};
// A bay holds the longest bus with a metre to spare at each end and stays inside its lane, so a
// bus wholly inside it is parked at the kerb and off the lane line.
constexpr float kBayLength = 16;
constexpr float kBayWidth = 4.4f;
constexpr float kSidewalk = 9;  // from a stop's lane centre to where its passengers wait

// The position goes in through set_position rather than set_local_position, so callers give town
// coordinates whatever parent they choose. Only the yaw is free; the other two angles are zero.
GameObject& pose_object(GameObject& parent, const std::string& name, Vec3 pos, float yaw) {
    GameObject& o = parent.create_child(name);
    o.set_position(pos);
    o.set_euler_angles({0, yaw, 0});
    return o;
}

// Moves a road point sideways by `offset` along the local x axis of something heading `yaw`, at
// ground height. At yaw 0, point (10, 20) with offset 3 becomes (13, 0, 20); at other headings the
// offset turns with the road. Starts, stops, camera poses and passengers get their side of the
// road from here.
Vec3 lane_point(Point p, float yaw, float offset) {
    return Vec3{p.x, 0, p.z} + engine::rotate_yaw({offset, 0, 0}, yaw);
}

// The town's roads and the buildings between them: its districts' where it has them,
// plain blocks otherwise.
void build_town(engine::Scene& scene, const content::Town& town,
                const content::Districts& districts) {
    GameObject& world = scene.create("World");
    world.create_child("Ground")
        .add_component<WorldShape>(WorldShape::Kind::Box, 400, 400, kGrass, 0)
        .art = Art::Grass;
    // build_buses finds this object by the path "World/Roads" and takes its RoadMap, so a renamed
    // or moved object would leave the buses without a road surface.
    GameObject& roads = world.create_child("Roads");
    auto& surface = roads.add_component<vehicles::RoadMap>();
    int n = 0;
    for (auto& [a, b] : town.roads) {
        Vec3 mid{(a.x + b.x) / 2, 0, (a.z + b.z) / 2};
        // A road reaches half its width past both end points, so roads that share an end point
        // fill the corner between them. With points 100 apart and a width of 12 the length is 112;
        // the centre line below takes the 12 off again and so ends at the points.
        float len = std::hypot(b.x - a.x, b.z - a.z) + town.road_width;
        GameObject& road =
            pose_object(roads, "Road_" + std::to_string(n), mid, content::heading(a, b));
        // `n` goes up here, after the road's name has used it, so name and art number agree.
        give_art(road.add_component<WorldShape>(WorldShape::Kind::Box, town.road_width, len, kAsphalt,
                                             1),
              Art::Road, n++);
        // The road map gets the same rectangle as the painted road; changing one alone would make
        // the driving surface differ from what the player sees.
        surface.add({mid, content::heading(a, b), town.road_width, len});
        road.create_child("Line")
            .add_component<WorldShape>(WorldShape::Kind::Box, 0.3f, len - town.road_width, kMarking,
                                       2)
            .art = Art::RoadLine;
    }
    // When the districts have put up their own buildings, the plain blocks must not be laid over
    // them.
    if (build_districts(world, town, districts)) return;
    // Blocks between the roads carry solid buildings, so the bus cannot cut through them.
    GameObject& buildings = world.create_child("Buildings");
    // Sixteen buildings: four quarters centred at plus or minus 60, each with four buildings 25
    // off its centre, so centres lie at 35 and 85 on either side of both axes. Widths and lengths
    // come out between 30 and 39, which leaves at least 11 between neighbours 50 apart.
    int k = 0;
    for (float cx : {-60.0f, 60.0f})
        for (float cz : {-60.0f, 60.0f})
            for (float dx : {-25.0f, 25.0f})
                for (float dz : {-25.0f, 25.0f}) {
                    GameObject& b = pose_object(buildings, "Building_" + std::to_string(k++),
                                                {cx + dx, 0, cz + dz}, 0);
                    // `k` is already one ahead of the building's name here. The first building has
                    // k = 1: width 30 + 7, length 30 + 3, shade 0.90. The sums depend on `k`
                    // alone, so the blocks come out the same on each run, and `k - 1` below gives
                    // the art the name's number.
                    float w = 30 + static_cast<float>((k * 7) % 10),
                          l = 30 + static_cast<float>((k * 3) % 12);
                    float shade = 0.85f + 0.05f * static_cast<float>(k % 4);
                    give_art(b.add_component<WorldShape>(
                              WorldShape::Kind::Box, w, l,
                              Color{kBuilding.r * shade, kBuilding.g * shade, kBuilding.b, 1}, 4),
                          Art::Building, k - 1);
                    // Not made a trigger, unlike a stop's zone. The tag is the one BuildingCrash
                    // defines, and build_buses puts that component on the buses.
                    b.add_component<physics::BoxCollider>(Vec3{w, 4, l});
                    b.set_tag(BuildingCrash::kTag);
                }
}

// One stop: its zone, snap pose, camera pose, waiting passengers and marker.
struct Stop {
    // These pointers own nothing: the objects belong to the level's tree, and build_levels copies
    // the same pointers into GameObj.
    GameObject* zone;
    GameObject* snap;
    GameObject* camera;
    GameObject* people;
};

// `kind` is "Pick" or "Drop" and becomes the zone's name, its tag and the prefix of the poses; the
// tests below treat anything but "Pick" as a drop-off. The pieces stand at growing offsets from
// the road's centre line: with a lane of 3, the bay is at 3, the camera pose at 8 and the
// passengers at 12.
Stop build_stop(GameObject& level, const std::string& kind, Point at, float yaw, float lane) {
    Stop s{};
    Vec3 centre = lane_point(at, yaw, lane);
    GameObject& zone = pose_object(level, kind, centre, yaw);
    zone.set_tag(kind);
    // The trigger has the same width and length as the painted bay, so the area the player sees is
    // the area that counts.
    auto& trigger = zone.add_component<physics::BoxCollider>(Vec3{kBayWidth, 2, kBayLength});
    trigger.set_trigger(true);
    auto& mark =
        zone.add_component<WorldShape>(WorldShape::Kind::Box, kBayWidth, kBayLength, kBay, 3);
    mark.label = kind == "Pick" ? "PICK UP" : "DROP OFF";
    mark.art = Art::StopBay;
    GameObject& marker = zone.create_child("ParkingPoint");
    marker
        .add_component<WorldShape>(WorldShape::Kind::Circle, 2.2f, 2.2f, Color{1, 0.3f, 0.2f, 1}, 8)
        .art = Art::ParkingPoint;
    marker.add_component<ParkingPointAnimation>();
    // The stops of all levels are built into one town, so each starts hidden; shown together, they
    // would fill the roads with bays and triggers of other levels.
    zone.set_active(false);
    s.zone = &zone;
    // Snap and camera poses hang from the level rather than from the zone, so hiding the zone does
    // not hide them.
    s.snap = &pose_object(level, kind + "_Snap", centre, yaw);
    s.snap->add_component<engine::WorldMark>(engine::WorldMark::Kind::Stop);
    s.camera = &pose_object(level, kind + "_Camera", lane_point(at, yaw, lane + 5), yaw);
    GameObject& people = pose_object(level, kind == "Pick" ? "Pick_Boys" : "Drop_Boys",
                                     lane_point(at, yaw, lane + kSidewalk), yaw);
    // Four people 3 apart, at -4.5, -1.5, 1.5 and 4.5 along the kerb, so the row is centred on the
    // bay. The positions are local and turn with the stop's yaw.
    for (int i = 0; i < 4; ++i) {
        GameObject& p = people.create_child("Passenger_" + std::to_string(i));
        p.set_local_position({0, 0, -4.5f + 3.0f * static_cast<float>(i)});
        give_art(p.add_component<WorldShape>(
                  WorldShape::Kind::Circle, 1.1f, 1.1f,
                  Color{0.2f + 0.2f * static_cast<float>(i % 3), 0.3f, 0.8f, 1}, 5),
              kind == "Pick" ? Art::Boarding : Art::Alighting, i);
    }
    people.set_active(false);
    s.people = &people;
    return s;
}

// Both legs of a level share one "Route" object: the first call creates it and the second finds
// it. The way points are numbered in path order and lie in the lane, not on the road's centre
// line.
void build_route(GameObject& level, const char* leg, const std::vector<Point>& centre, float lane) {
    GameObject& r = level.find("Route") ? *level.find("Route") : level.create_child("Route");
    GameObject& holder = r.create_child(leg);
    int i = 0;
    for (Vec3 p : content::lane_path(centre, lane))
        pose_object(holder, "WP_" + std::to_string(i++), p, 0);
}

// Entry i of each GameObj list filled here belongs to level i, so the lists must grow together,
// once per level. Spawn pose P1 is the route's start, P2 the pick-up bay and P3 the drop-off bay.
void build_levels(engine::Scene& scene, const content::Town& town, GameObj& g) {
    GameObject& levels = scene.create("Levels");
    for (size_t i = 0; i < town.levels.size(); ++i) {
        const content::Level& l = town.levels[i];
        GameObject& level = levels.create_child("Level_" + std::to_string(i));
        // Both routes need at least two points: a heading takes two, and the size() - 2 below
        // would wrap round on a shorter list.
        float start_yaw = content::heading(l.start[0], l.start[1]);
        g.Vehicle_Spawn_P1.push_back(&pose_object(
            level, "Start", lane_point(l.start[0], start_yaw, town.lane_offset), start_yaw));
        // A stop faces the way the bus arrives, so its heading comes from the last stretch of the
        // route. On a route (0, 0), (0, 50), (40, 50) the bus sets out along z, and the bay lies
        // along x.
        float pick_yaw = content::heading(l.start[l.start.size() - 2], l.start.back());
        float drop_yaw = content::heading(l.to_drop[l.to_drop.size() - 2], l.to_drop.back());
        Stop pick = build_stop(level, "Pick", l.pick, pick_yaw, town.lane_offset);
        Stop drop = build_stop(level, "Drop", l.drop, drop_yaw, town.lane_offset);
        g.Vehicle_Spawn_P2.push_back(pick.snap);
        g.Vehicle_Spawn_P3.push_back(drop.snap);
        g.Camera_Spawn_P1.push_back(pick.camera);
        g.Camera_Spawn_P2.push_back(drop.camera);
        g.Pick_Collider.push_back(pick.zone);
        g.Drop_Collider.push_back(drop.zone);
        g.Pick_Boys.push_back(pick.people);
        g.Drop_Boys.push_back(drop.people);
        build_route(level, "ToPick", l.start, town.lane_offset);
        build_route(level, "ToDrop", l.to_drop, town.lane_offset);
    }
}

// A bus, not a car: about a 10 m turning circle for a 10 m bus (the wheel base grows with the
// length, so longer buses turn wider), wheels that take 0.6 s to full lock so a tap is a small
// correction, less lock at speed, engine braking when the pedal is let go, and grass and
// pavement that drag.
void tune_bus(vehicles::DriveController& drive, const content::Vehicle& v,
              const vehicles::RoadMap* roads) {
    drive.max_speed = v.max_speed;
    drive.acceleration = 4.0f;
    // From a speed of 12 the brake stops the bus in 1.5 s and coasting in 4 s.
    drive.brake_deceleration = 8.0f;
    drive.coast_deceleration = 3.0f;
    // A 10 m bus gets a wheel base of 5, and full lock then gives a radius of about 5 / tan 45
    // degrees = 5, the 10 m circle named above. A 14 m bus comes to about 14 m.
    drive.wheelbase = 0.5f * v.length;
    drive.max_steer_angle = 45.0f;
    drive.steer_rate = 75.0f;
    // The wheels straighten twice as fast as they turn: 45 / 150 = 0.3 s from full lock.
    drive.centre_rate = 150.0f;
    // Sideways acceleration is speed squared over radius, so at a speed of 10 a limit of 5 means a
    // radius of 20 or more.
    drive.lateral_accel_limit = 5.0f;
    drive.roads = roads;
    // Half the distances between the wheels: a bus 10 long and 2.5 wide gives 1.25 across and 2.5
    // along.
    drive.wheel_half_track = v.width / 2;
    drive.wheel_half_base = drive.wheelbase / 2;
}

void build_buses(engine::Scene& scene, const std::vector<content::Vehicle>& buses, GameObj& g,
                 Gameplay& gameplay) {
    // The town has to be built first. If its roads are not found, a null surface is passed on to
    // the drive controllers.
    GameObject* roads = scene.find("World/Roads");
    const vehicles::RoadMap* surface = roads ? roads->get_component<vehicles::RoadMap>() : nullptr;
    GameObject& vehicles = scene.create("Vehicles");
    for (size_t i = 0; i < buses.size(); ++i) {
        const content::Vehicle& v = buses[i];
        GameObject& bus = vehicles.create_child("Bus_" + std::to_string(i));
        bus.set_tag("Player");
        auto& shape = bus.add_component<WorldShape>(WorldShape::Kind::Box, v.width, v.length,
                                                    Color{v.r, v.g, v.b, 1}, 6);
        shape.label = v.name;
        give_art(shape, Art::Bus, static_cast<int>(i));
        auto& body = bus.add_component<physics::RigidBody>();
        body.set_mass(12);
        body.set_angular_drag(2);
        bus.add_component<physics::BoxCollider>(Vec3{v.width, 3, v.length});
        tune_bus(bus.add_component<vehicles::DriveController>(), v, surface);
        bus.add_component<VehicleContactRelay>().gameplay = &gameplay;
        add_bus_sounds(bus);
        bus.add_component<BuildingCrash>().gameplay = &gameplay;
        GameObject& door = bus.create_child("Door");
        // The door is on the positive x side, a quarter of the length ahead of the middle: (1.25,
        // 0, 2.5) for a bus 10 long and 2.5 wide. build_stop puts the passengers on the same side,
        // so a bus facing along the bay has its door towards them.
        door.set_local_position({v.width / 2, 0, v.length / 4});
        door.add_component<engine::Animator>().set_enabled(false);
        door.add_component<engine::WorldMark>(engine::WorldMark::Kind::Door);
        bus.set_active(false);
        // Vehicles and Doors share an index: the door at i belongs to the bus at i.
        g.Vehicles.push_back(&bus);
        g.Doors.push_back(&door);
    }
}

// The follow camera tracks whichever bus the mission shows.
struct FollowShownBus : engine::Component {
    GameObject* vehicles = nullptr;
    vehicles::FollowCamera* follow = nullptr;
    // The target stays as it was while no bus is active; with several active, the last child wins.
    // Both pointers must be set before the first frame, as they are used without a null test.
    void every_frame() override {
        for (auto& bus : vehicles->children())
            if (bus->active_in_hierarchy()) follow->target = bus.get();
    }
};

void build_camera(engine::Scene& scene, GameObj& g) {
    GameObject& cam = scene.create("Bus_Camera_Follow");
    cam.set_tag("MainCamera");
    cam.add_component<engine::Camera>().half_height = 28;
    // Centred 11 m ahead of the bus: the bus sits in the lower third with about 34 m of road
    // showing ahead of its nose, and the view swings round it in the turns.
    auto& follow = cam.add_component<vehicles::FollowCamera>();
    // The negative sign puts the centre of the view ahead of the bus. With a half height of 28 the
    // top edge is 11 + 28 = 39 ahead of the bus's middle, which is 34 past the nose of a 10 m bus,
    // and the bottom edge is 17 behind.
    follow.distance = -11;
    follow.look_offset = {0, 0, 20};
    follow.position_smoothing = 12;
    follow.rotation_smoothing = 5;
    auto& picker = cam.add_component<FollowShownBus>();
    // Looked up by name, so build_buses has to run before the camera is built; otherwise the
    // picker would have no buses to search.
    picker.vehicles = scene.find("Vehicles");
    picker.follow = &follow;
    g.Bus_Camera_Follow = &cam;
}

void build_traffic(engine::Scene& scene, const content::Town& town,
                   const content::Districts& districts) {
    GameObject& traffic = scene.create("Traffic");
    auto lane = content::lane_path(town.traffic_route, town.lane_offset);
    const Color paints[] = {
        {0.9f, 0.9f, 0.9f, 1}, {0.2f, 0.4f, 0.8f, 1}, {0.8f, 0.2f, 0.2f, 1}, {0.2f, 0.6f, 0.3f, 1}};
    // Counts the cars for paint and art: the four paints repeat, so car 4 is painted like car 0.
    // The district traffic is then handed the count so far.
    int n = 0;
    for (GameObject* car :
         vehicles::TrafficRoute::spawn(traffic, lane, town.traffic_count, town.traffic_speed)) {
        give_art(car->add_component<WorldShape>(WorldShape::Kind::Box, 2.0f, 4.5f, paints[n % 4], 6),
              Art::TrafficCar, n);
        ++n;
        car->get_component<vehicles::AIDriver>()->yield_tags = kGiveWayTo;
    }
    build_district_traffic(traffic, town, districts, n);
    auto stopper_lane = content::lane_path(town.stoppable_route, town.lane_offset);
    // This car has a route of its own and starts at a chosen point of it. The start index must not
    // be negative, as the cast would turn it into a huge number.
    GameObject& car = vehicles::TrafficRoute::spawn_one(traffic, "StoppableCar", stopper_lane,
                                                        static_cast<size_t>(town.stoppable_start),
                                                        town.stoppable_speed);
    auto& paint = car.add_component<WorldShape>(WorldShape::Kind::Box, 2.0f, 4.5f,
                                                Color{0.85f, 0.35f, 0.85f, 1}, 6);
    paint.label = "STOP ME";
    paint.art = Art::StoppableCar;
    car.add_component<StopingCar>().EnemeyCar = &car;
    car.get_component<vehicles::AIDriver>()->yield_tags = kGiveWayTo;
}

// People on foot carry the walker tag: the traffic stops for them on a crossing.
void build_pedestrians(engine::Scene& scene, const std::vector<content::Pedestrian>& walkers) {
    GameObject& people = scene.create("Pedestrians");
    int n = 0;
    for (const content::Pedestrian& p : walkers) {
        GameObject& walker = people.create_child("Pedestrian_" + std::to_string(n));
        walker.set_tag(kWalkerTag);
        // A walker starts on its first way point, so its list must not be empty.
        walker.set_position({p.waypoints[0].x, 0, p.waypoints[0].z});
        give_art(walker.add_component<WorldShape>(WorldShape::Kind::Circle, 1.0f, 1.0f,
                                               Color{0.9f, 0.5f, 0.3f, 1}, 5),
              Art::Pedestrian, n);
        auto& ai = walker.add_component<Ai_Character>();
        ai.MinDist = 0.5f;
        ai.Speed_01 = p.speed;
        ai.rand = p.random;
        // The way points go under `people`, not under the walker, because as its children they
        // would move along with it. `n` goes up here, so a walker and its way points carry the
        // same number.
        GameObject& wps = people.create_child("Waypoints_" + std::to_string(n++));
        int i = 0;
        for (Point w : p.waypoints)
            ai.Waypoints.push_back(
                &pose_object(wps, "WP_" + std::to_string(i++), {w.x, 0, w.z}, 0));
    }
}

// The three result panels share this layout. The buttons are 160 wide and 180 apart, at 40 and
// 220; the place at 400 stays free, and build_hud puts the success panel's Next there. The panel
// comes back hidden.
GameObject& result_panel(GameObject& canvas, const std::string& name, const std::string& title,
                         const content::ResultTexts& words, Func& func, Color tint) {
    GameObject& p = ui::modal(canvas, name, {340, 140, 600, 440}, tint);
    ui::title(p, "Title", {0, 30, 600, 70}, title, 48);
    ui::button(
        p, "Restart", {40, 330, 160, 70}, words.restart, [&func] { func.Restart(); },
        ui::kButtonAlt);
    ui::button(
        p, "MainMenu", {220, 330, 160, 70}, words.menu, [&func] { func.Main_Menu_Scene(); },
        ui::kButtonAlt);
    // This also makes the fallback icon widget, "CrossPromoGifIcon", at the same place.
    add_gif_widget(p, "CrossPromoGif", {460, 120, 120, 120});
    p.set_active(false);
    return p;
}

void build_hud(engine::Scene& scene, const Content& content, GameObj& g, const Gameplay& gameplay,
               TimeCountDown& timer, Func& func) {
    GameObject& canvas = add_canvas(scene, "Canvas");
    const content::PanelTexts& words = content.texts;
    // The countdown stands on a plate of its own: read over the town, the road's lines ran
    // through its figures.
    ui::panel(canvas, "TimerPlate", {555, 12, 170, 58}, {0.07f, 0.09f, 0.13f, 0.72f});
    timer.timer = &ui::label(canvas, "Timer", {540, 10, 200, 60}, "03:20", 44);
    GameObject& meter = ui::dress(
        ui::panel(canvas, "DamageMeter", {20, 20, 300, 30}, {0.1f, 0.1f, 0.1f, 0.7f}), Look::Meter);
    const auto& town = content.town;
    // ParkingSlider is the damage meter here: it sits on "DamageMeter" and takes its range and
    // starting value from the town's damage settings.
    g.ParkingSlider =
        &meter.add_component<engine::Slider>(town.damage_min, town.damage_max, town.damage_start);
    ui::label(meter, "Label", {0, 30, 300, 30}, words.mission.condition, 20);

    // Below the timer and clear of a top banner's strip.
    auto& ring =
        ui::dress(ui::group(canvas, "Parking_Img", {580, 112, 120, 120}), Look::ParkingRing)
            .add_component<engine::Image>(Color{0.3f, 0.95f, 0.4f, 1});
    ring.fill = engine::Image::Fill::Radial;
    // The ring starts empty as well as switched off, so switching it on does not flash a full
    // circle.
    ring.set_fill_amount(0);
    ring.set_enabled(false);
    g.Parking_Img = &ring;

    GameObject& marker = ui::group(canvas, "Map_Marker", {980, 80, 280, 80});
    ui::label(marker, "ToPickUp", {0, 0, 280, 40}, words.mission.next_stop, 24, {1, 0.9f, 0.3f, 1});
    // The component is made before its label, because the label's first text is the component's
    // own after_pick_up.
    auto& caption = marker.add_component<MapMarkerCaption>();
    caption.caption = &ui::label(marker, "ToDropOff", {0, 40, 280, 40}, caption.after_pick_up, 24);
    caption.mission = &gameplay;
    g.Map_Marker = &marker;

    GameObject& drive = ui::group(canvas, "Drive_Canvas", {0, 420, 1280, 300});
    drive.set_tag(engine::kDrivingCanvasTag);
    g.Drive_Canvas = &drive;

    GameObject& banner =
        ui::dress(ui::panel(canvas, "Mission_State", {240, 390, 800, 110}), Look::Panel);
    // The label starts empty; the briefing goes to the TextAnimation on the same object, with the
    // "keys" sound beside it.
    auto& typed = ui::label(banner, "Text", {20, 10, 760, 100}, "", 28);
    auto& typer = typed.object().add_component<TextAnimation>();
    typer.Text = words.mission.briefing;
    typed.object().add_component<engine::AudioSource>("keys");
    g.Mission_State = &banner;

    auto& back = canvas.add_component<BackKey>();
    engine::Button& pause_button = ui::button(
        canvas, "Pause", {1180, 10, 90, 60}, words.mission.pause,
        [&func, &scene] {
            // The panel is looked up at the press because it is built after this button. The path
            // has to match its name: if nothing is found, the game pauses with no panel to resume
            // from.
            func.pause();
            if (GameObject* p = scene.find("Canvas/PausePanel")) p->set_active(true);
        },
        ui::kButtonAlt);
    ui::add_icon(pause_button.object(), "icon_pause", true);
    GameObject& pause = ui::modal(canvas, "PausePanel", {390, 160, 500, 400});
    ui::title(pause, "Title", {0, 30, 500, 60}, words.pause.title, 44);
    // Mirrors the Pause button: resuming the game and hiding the panel are two separate steps, and
    // both are needed.
    engine::Button& resume_button =
        ui::button(pause, "Resume", {130, 120, 240, 70}, words.pause.resume, [&func, &pause] {
            func.Resume();
            pause.set_active(false);
        });
    // Back pauses a running mission and resumes a paused one (the Pause button stays shown under
    // the pause panel, so Resume comes first); on a result panel it does nothing.
    back.buttons = {&resume_button, &pause_button};
    ui::button(
        pause, "Restart", {130, 210, 240, 70}, words.pause.restart, [&func] { func.Restart(); },
        ui::kButtonAlt);
    ui::button(
        pause, "MainMenu", {130, 300, 240, 70}, words.pause.main_menu,
        [&func] { func.Main_Menu_Scene(); }, ui::kButtonAlt);
    // Bottom right corner of the panel, 15 from both edges: 385 + 100 = 485 of 500, and 285 + 100
    // = 385 of 400.
    add_icon_widget(pause, "CrossPromoIcon", {385, 285, 100, 100});
    // ---- native ad panel of the pause panel, in a column on its left ----
    add_native_panel(pause, {-380, 0, 370, 400}, NativeAdtype::Pause, Adplacementtype::Pause,
                     "Panal");
    // ---- end of the native ad panel ----
    pause.set_active(false);

    const content::ResultTexts& results = words.results;
    GameObject& success = result_panel(canvas, "Sucess_PanelSucess_Panel", results.success, results,
                                       func, {0.10f, 0.35f, 0.20f, 1});
    // GameObj keeps this label, and dress_success_panel below gets the same one, so it has to be
    // made before that call.
    g.ShowCashCoins = &ui::label(success, "Coins", {0, 176, 600, 60}, "0", 40, {1, 0.85f, 0.2f, 1});
    ui::dress(ui::label(success, "Reward", {0, 240, 600, 40}, results.reward, 28).object(),
              Look::CoinPrize);
    dress_success_panel(success, *g.ShowCashCoins);
    // Takes the free third place in the button row. GameObj gets the button's object, not the
    // button.
    g.Next_Mission_Button =
        &ui::button(success, "Next", {400, 330, 160, 70}, results.next, [&func] {
             func.Next_Mission();
         }).object();
    g.Sucess_PanelSucess_Panel = &success;
    // The failed and timed-out panels differ here in name, title and tint; their words and buttons
    // are the same.
    g.Fail_Panel =
        &result_panel(canvas, "Fail_Panel", results.fail, results, func, {0.45f, 0.10f, 0.10f, 1});
    g.TimeOut_Panel = &result_panel(canvas, "TimeOut_Panel", results.time_out, results, func,
                                    {0.40f, 0.25f, 0.05f, 1});
    // Set only now, because the three panels did not exist when `back` was given its buttons.
    back.blockers = {g.Sucess_PanelSucess_Panel, g.Fail_Panel, g.TimeOut_Panel};
    // ---- native ad panels of the result panels, in a column on their left ----
    for (auto [panel, kind, place] :
         {std::tuple{g.Sucess_PanelSucess_Panel, NativeAdtype::Success, Adplacementtype::Success},
          std::tuple{g.Fail_Panel, NativeAdtype::Fail, Adplacementtype::Fail},
          std::tuple{g.TimeOut_Panel, NativeAdtype::Fail, Adplacementtype::TimeUp}})
        add_native_panel(*panel, {-330, 0, 320, 440}, kind, place, "Panal");
    // ---- end of the native ad panels ----

    GameObject& sounds = scene.create("Sounds");
    // The third part of each tuple is the address of a GameObj field, which the loop fills with
    // the new sound object. The objects are left inactive and can be reached through those fields.
    for (auto [name, clip, field] : {std::tuple{"Open_Door", "door_open", &g.Open_Door},
                                     std::tuple{"Close_Door", "door_close", &g.Close_Door},
                                     std::tuple{"Complete_Sound", "complete", &g.Complete_Sound}}) {
        GameObject& o = add_sound(sounds, name, clip, true).object();
        o.set_active(false);
        *field = &o;
    }
}

}  // namespace

// Assembles the whole scene in an order the builders depend on. The town comes first, since the
// buses look up its roads; the manager's components come next, since the builders below fill
// GameObj and tie buses and HUD to Gameplay, the timer and Func; the camera follows the buses,
// since it looks up "Vehicles". References to the manager's components are kept while more are
// added to it, so adding a component must not move the earlier ones.
void build_gameplay(engine::Scene& scene, const Content& content) {
    add_game_id(scene);
    build_town(scene, content.town, content.districts);
    GameObject& manager = scene.create("Game_Manager");
    auto& g = manager.add_component<GameObj>();
    auto& gameplay = manager.add_component<Gameplay>();
    gameplay.Game_Manager = &manager;
    auto& timer = manager.add_component<TimeCountDown>();
    // This is the town's general time; LevelTime below holds the levels' own seconds, entry i for
    // level i, with pointers to both the timer and Gameplay.
    timer.totalTime = content.town.timer_seconds;
    auto& per_level = manager.add_component<LevelTime>();
    per_level.gameplay = &gameplay;
    per_level.timer = &timer;
    for (const content::Level& l : content.town.levels) per_level.seconds.push_back(l.timer_seconds);
    auto& func = manager.add_component<Func>();
    build_levels(scene, content.town, g);
    build_buses(scene, content.vehicles, g, gameplay);
    build_camera(scene, g);
    build_traffic(scene, content.town, content.districts);
    // A copy, because the content is const. The town's own walkers come first and the districts'
    // after them, so build_pedestrians numbers them in one run.
    std::vector<content::Pedestrian> walkers = content.town.pedestrians;
    walkers.insert(walkers.end(), content.districts.walkers.begin(),
                   content.districts.walkers.end());
    build_pedestrians(scene, walkers);
    // Called after the camera, buses, traffic and walkers are built, so all of them are in the
    // scene when it runs.
    rest_far_from_camera(scene);
    build_hud(scene, content, g, gameplay, timer, func);
    add_gameplay_hook(scene);
}

}  // namespace app::scenes
