/*
 * Draws the game world from above with vector art, falling back to flat shapes where a picture is
 * missing. Each draw gathers the active objects into items_, sorts them by layer, has the town
 * layer paint the still things, then draws the remaining items, their labels, the arrow to the
 * next stop and the speedometer. The helpers read state that draw sets first: the time, the
 * parking ring's fill, the bus door and the next stop. Between frames it keeps the town plan, the
 * observed motion and the time each passenger group first appeared.
 */
#include "frontend/art_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/bay_label.h"
#include "frontend/scene_walk.h"
#include "frontend/speedometer.h"
#include "frontend/town_painter.h"
#include "frontend/ui_tree.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "platform/engine/view.h"
#include "platform/vehicles/drive_controller.h"

namespace frontend {
namespace {

// A ring shape in the world shares the look of the parking ring: a band a quarter of
// the radius wide.
constexpr float kRingInner = 0.75f;
constexpr int kLabelSize = 14;
constexpr float kWalkSpeed = 2.0f;    // a boarding passenger, world units per second
constexpr float kStepLength = 0.55f;  // world units from one foot ahead to the other
constexpr float kStandTurn = 18;      // degrees per second the stand turns
constexpr float kPersonScale = 3.4f;  // a person's picture over its footprint
constexpr const char* kCarKinds[] = {"sedan", "hatch", "van", "pickup"};
constexpr SDL_Color kWhite{255, 255, 255, 255};

// Tests the square around the circle, so something just off a corner may still count as visible.
bool on_canvas(CanvasPoint c, float radius) {
    return c.x + radius >= 0 && c.y + radius >= 0 && c.x - radius <= kCanvasWidth &&
           c.y - radius <= kCanvasHeight;
}

engine::Vec3 lerp(engine::Vec3 a, engine::Vec3 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// An empty folder means the default one, and both members must resolve it alike to draw from the
// same art.
ArtWorld::ArtWorld(SDL_Renderer* renderer, const std::string& art_folder)
    : art_(renderer, art_folder.empty() ? SvgArt::default_folder() : art_folder),
      layer_(art_folder.empty() ? SvgArt::default_folder() : art_folder) {}

void ArtWorld::draw(Painter& painter, const engine::Engine& engine, const WorldView& view,
                    const UiTree& ui, bool game_frame) {
    now_ = engine.real_time();
    // The step is 0 on a redraw that is not a game frame and while last_ is negative, so motion
    // does not advance then. A stall of 2 seconds counts as 0.1, which keeps the step short.
    dt_ = game_frame && last_ >= 0 ? static_cast<float>(std::clamp(now_ - last_, 0.0, 0.1)) : 0;
    if (game_frame) last_ = now_;
    driving_ = ui.driving_visible;
    ring_on_ = false;
    for (const UiNode& n : ui.nodes)
        if (n.image && n.transform &&
            n.transform->look == engine::RectTransform::Look::ParkingRing) {
            ring_on_ = true;
            ring_fill_ = n.image->fill_amount();
        }

    items_.clear();
    door_ = nullptr;
    std::vector<PlannedStop> stops;
    for_each_active_object(engine, [&](engine::GameObject& o) {
        // Marks are not drawn themselves: stops feed the town plan, and any other mark is taken as
        // the bus door, the last one found winning.
        if (const auto* mark = o.get_component<engine::WorldMark>()) {
            if (mark->kind == engine::WorldMark::Kind::Stop)
                stops.push_back({o.position(), o.euler_angles().y});
            else
                door_ = &o;
            return;
        }
        const auto* s = o.get_component<engine::WorldShape>();
        if (!s || !s->enabled()) return;
        // Sizes are kept as halves in world units: a width of 2.5 at scale 2 gives hw 2.5. The
        // absolute value keeps a mirrored object, with a negative scale, from getting a negative
        // size.
        engine::Vec3 scale = o.lossy_scale();
        items_.push_back({&o, s, sprite_for(s->art), o.position(), o.euler_angles().y,
                          s->width * std::abs(scale.x) / 2, s->length * std::abs(scale.z) / 2,
                          s->art_number});
    });
    // Stable: within a layer, parents stay below their children.
    std::stable_sort(items_.begin(), items_.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.shape->layer < b.shape->layer;
    });

    // Planning is repeated only when the signature of the items and stops changes; otherwise the
    // kept plan is drawn again.
    if (town_signature(items_, stops) != plan_.signature) plan_ = plan_town(items_, stops);
    // The result matters further down: still items are skipped in the main loop only if the town
    // layer has painted them.
    town_shown_ = layer_.draw(painter, plan_, view);
    if (!town_shown_)
        for (const WorldItem& it : items_)
            if (it.kind == SpriteKind::Turntable) {
                // Drawn before the items so that the room lies under the stand and the bus.
                draw_showroom(painter, view.to_canvas(it.pos), it.hw * view.scale());
                break;
            }

    struct Label {
        CanvasPoint at;
        const std::string* text;
    };
    std::vector<Label> labels;
    next_stop_ = nullptr;
    for (const WorldItem& it : items_) {
        if (it.kind == SpriteKind::Hidden || (is_still(it.kind) && town_shown_)) continue;
        CanvasPoint centre = view.to_canvas(it.pos);
        // The factor 1.5 covers a box at any angle: with both halves at 1, a corner lies about
        // 1.41 from the centre.
        if (!on_canvas(centre, std::max(it.hw, it.hl) * view.scale() * 1.5f)) {
            // A bay outside the canvas must still be remembered, since that is when the arrow at
            // the edge is needed.
            if (it.kind == SpriteKind::StopBay) next_stop_ = &it;
            continue;
        }
        if (it.kind == SpriteKind::StopBay) next_stop_ = &it;
        // A false result means no picture was drawn, and the flat shape takes its place.
        const bool drawn = it.kind != SpriteKind::Flat && draw_sprite_item(painter, it, view);
        if (!drawn) draw_flat(painter, it, view);
        // A bus's art carries its own look; bays and the car to stop keep their words, a
        // bay's beside it where the bus parking in it leaves them readable.
        if (!it.shape->label.empty() &&
            (!drawn || it.kind == SpriteKind::StopBay || it.kind == SpriteKind::StoppableCar))
            labels.push_back(
                {it.kind == SpriteKind::StopBay ? bay_label_at(it, view) : centre, &it.shape->label});
    }
    // Labels go over every shape, or a car would hide a bay's name.
    for (const Label& l : labels)
        painter.draw_text(*l.text, {l.at.x - 120, l.at.y - 12, 240, 24}, kLabelSize,
                          TextAlign::Center, kWhite, true, false);
    // next_stop_ points into items_, so the list must not change between the loop above and this
    // call.
    if (driving_ && next_stop_) draw_next_stop_arrow(painter, view);
    // The driven bus is found as the parent of the door mark; without a DriveController on it
    // there is no speedometer.
    if (driving_ && door_ && door_->parent())
        if (const auto* drive = door_->parent()->get_component<vehicles::DriveController>())
            draw_speedometer(painter, drive->speed(), drive->max_speed);

    // Stays after the item loop, which makes this frame's observe calls.
    motion_.end_frame();
    // Forgets a group once none of its passengers is in the list, so a group that comes back
    // starts its walk from the beginning. Passengers outside the canvas still count, because
    // items_ holds them too.
    std::erase_if(groups_, [&](const auto& g) {
        return std::none_of(items_.begin(), items_.end(), [&](const WorldItem& it) {
            return it.kind == SpriteKind::Passenger && it.object->parent() == g.first;
        });
    });
}

// The stand's room: a floor darkening away from a light over the stand.
void ArtWorld::draw_showroom(Painter& p, CanvasPoint stand, float radius) {
    constexpr int kBands = 12;
    for (int i = 0; i < kBands; ++i) {
        // Divided by one less than the number of bands, so t runs from exactly 0 in the first to 1
        // in the last, and the colour from (28, 33, 44) to (50, 58, 74).
        const float t = static_cast<float>(i) / (kBands - 1);
        const auto c = [t](int a, int b) { return static_cast<Uint8>(a + (b - a) * t); };
        // Each band is one pixel taller than its share, so neighbours overlap and rounding leaves
        // no gap.
        p.fill_rect({0, kCanvasHeight * i / kBands, kCanvasWidth, kCanvasHeight / kBands + 1},
                    {c(28, 50), c(33, 58), c(44, 74), 255});
    }
    for (float x = 0; x < kCanvasWidth; x += 160)
        p.fill_rect({x, kCanvasHeight * 0.55f, 2, kCanvasHeight * 0.45f}, {255, 255, 255, 18});
    p.fill_rect({0, kCanvasHeight * 0.55f, kCanvasWidth, 2}, {255, 255, 255, 24});
    // The two faint circles add up where they overlap, which makes the middle brighter than the
    // rim.
    p.fill_circle(stand, radius * 1.5f, {255, 240, 200, 18});
    p.fill_circle(stand, radius * 1.2f, {255, 240, 200, 22});
}

void ArtWorld::draw_flat(Painter& p, const WorldItem& it, const WorldView& v) {
    const engine::WorldShape& ws = *it.shape;
    SDL_Color c = to_sdl(ws.color);
    CanvasPoint centre = v.to_canvas(it.pos);
    switch (ws.kind) {
        case engine::WorldShape::Kind::Box: {
            CanvasPoint corners[4];
            // The corners go round the outline in order; another order would make the polygon
            // cross itself.
            const float xs[4] = {-it.hw, it.hw, it.hw, -it.hw},
                        zs[4] = {it.hl, it.hl, -it.hl, -it.hl};
            for (int i = 0; i < 4; ++i)
                corners[i] = v.to_canvas(it.pos + engine::rotate_yaw({xs[i], 0, zs[i]}, it.yaw));
            p.fill_polygon(corners, c);
            break;
        }
        case engine::WorldShape::Kind::Circle:
            p.fill_circle(centre, it.hw * v.scale(), c);
            break;
        case engine::WorldShape::Kind::Ring:
            // At a radius of 4 the hole has a radius of 3; the 1 draws the whole circle.
            p.fill_ring_arc(centre, it.hw * v.scale(), it.hw * v.scale() * kRingInner, 1, c);
            break;
    }
}

// Returns false when the kind has no sprite or its picture is missing, which tells draw to use the
// flat shape. Textures are asked for at their size on screen, twice the half size times the view's
// scale.
bool ArtWorld::draw_sprite_item(Painter& p, const WorldItem& it, const WorldView& v) {
    const float s = v.scale();
    switch (it.kind) {
        case SpriteKind::Bus: {
            SDL_Texture* body =
                art_.get("bus_" + std::to_string(std::max(0, it.number)),
                         static_cast<int>(2 * it.hw * s), static_cast<int>(2 * it.hl * s));
            if (!body) return false;
            // Turned on a copy, so the item in the list keeps its real yaw.
            WorldItem shown = it;
            // The bus on the stand turns slowly, so the player sees it from every side.
            if (it.shape->art == engine::WorldShape::Art::StandBus)
                shown.yaw += static_cast<float>(std::fmod(now_ * kStandTurn, 360.0));
            draw_vehicle(p, shown, v, body, nullptr, kWhite);
            return true;
        }
        case SpriteKind::TrafficCar: {
            const int n = std::max(0, it.number);
            // The n / 4 shifts the order after every four cars: numbers 0 to 3 give sedan, hatch,
            // van, pickup, and 4 to 7 give hatch, van, pickup, sedan.
            const std::string kind = kCarKinds[(n + n / 4) % 4];
            SDL_Texture* paint =
                art_texture(art_, "car_" + kind + "_paint", 2 * it.hw * s, 2 * it.hl * s);
            SDL_Texture* trim =
                art_texture(art_, "car_" + kind + "_trim", 2 * it.hw * s, 2 * it.hl * s);
            if (!paint || !trim) return false;
            SDL_Color tint = to_sdl(it.shape->color);
            // Forced opaque, whatever alpha the shape's colour has.
            tint.a = 255;
            draw_vehicle(p, it, v, paint, trim, tint);
            return true;
        }
        case SpriteKind::StoppableCar: {
            SDL_Texture* body = art_texture(art_, "car_stoppable", 2 * it.hw * s, 2 * it.hl * s);
            if (!body) return false;
            draw_vehicle(p, it, v, body, nullptr, kWhite);
            return true;
        }
        case SpriteKind::Pedestrian: {
            // Heading and distance come from the observed movement, so a walker faces the way it
            // goes and its feet keep pace with the ground covered.
            const Motion& m = motion_.observe(it.object, it.pos, it.yaw, dt_);
            return draw_person(p, it, v, it.pos, m.heading, m.distance);
        }
        case SpriteKind::Passenger:
            return draw_passenger(p, it, v);
        case SpriteKind::StopBay:
            // When the plan has stops, the bay picture is left out here and only the glow is
            // drawn.
            if (plan_.stops.empty()) {
                SDL_Texture* bay = art_texture(art_, "bay", 2 * it.hw * s, 2 * it.hl * s);
                if (!bay) return false;
                p.draw_sprite(bay, v.to_canvas(it.pos), 2 * it.hw * s, 2 * it.hl * s,
                              v.screen_yaw(it.yaw), kWhite);
            }
            draw_bay_glow(p, it, v);
            return true;
        case SpriteKind::ParkingPoint: {
            // The marker bobs up and down: higher, it looks bigger over its shadow.
            const float lift = std::clamp(it.object->local_position().y, 0.0f, 3.0f);
            CanvasPoint c = v.to_canvas(it.pos);
            const float r = it.hw * s;
            p.fill_circle({c.x + 3, c.y + 3}, r, {0, 0, 0, 60});
            // At the full lift of 3 the marker is drawn 1.36 times as large and 9 pixels higher,
            // while its shadow stays put.
            const float grow = 1 + lift * 0.12f;
            p.fill_circle({c.x, c.y - lift * 3}, r * grow, kWhite);
            p.fill_circle({c.x, c.y - lift * 3}, r * grow * 0.8f, to_sdl(it.shape->color));
            return true;
        }
        case SpriteKind::Turntable: {
            // Round, so hw serves for both sides and hl is not used.
            SDL_Texture* t = art_texture(art_, "turntable", 2 * it.hw * s, 2 * it.hw * s);
            if (!t) return false;
            p.draw_sprite(t, v.to_canvas(it.pos), 2 * it.hw * s, 2 * it.hw * s,
                          static_cast<float>(std::fmod(now_ * kStandTurn, 360.0)), kWhite);
            return true;
        }
        default:
            return false;
    }
}

void ArtWorld::draw_vehicle(Painter& p, const WorldItem& it, const WorldView& v, SDL_Texture* body,
                            SDL_Texture* trim, SDL_Color tint) {
    const float s = v.scale(), w = 2 * it.hw * s, l = 2 * it.hl * s;
    const float angle = v.screen_yaw(it.yaw);
    // A soft shadow a little to the south east, as the buildings have.
    if (SDL_Texture* shadow = art_texture(art_, "building_shadow", w, l))
        p.draw_sprite(shadow, v.to_canvas(it.pos + engine::Vec3{0.35f, 0, -0.35f}), w * 1.5f,
                      l * 1.2f, angle, kWhite);
    CanvasPoint c = v.to_canvas(it.pos);
    // Only the body takes the tint; the trim goes over it in its own colours.
    p.draw_sprite(body, c, w, l, angle, tint);
    if (trim) p.draw_sprite(trim, c, w, l, angle, kWhite);
    float brake = 0, steer = 0, speed = 0;
    // Vehicles without a DriveController keep zeros here, so they show no reversing lights or
    // indicators.
    if (const auto* drive = it.object->get_component<vehicles::DriveController>()) {
        brake = drive->applied_brake();
        steer = drive->applied_steer();
        speed = drive->speed();
    }
    const Motion& m = motion_.observe(it.object, it.pos, it.yaw, dt_);
    // Lights the brake lamps from observed slowing too, which is the one way a vehicle without a
    // controller gets them. The speed test drops them again when it has all but stopped.
    if (m.slowing > 2 && m.speed > 0.5f) brake = std::max(brake, 0.5f);
    draw_lights(p, it, v, brake, steer, speed);
}

void ArtWorld::draw_lights(Painter& p, const WorldItem& it, const WorldView& v, float brake,
                           float steer, float speed) {
    const float s = v.scale();
    // Takes positions as fractions of the half size, with z at -1 for the rear end. On a vehicle
    // with hw 1.25 and hl 6, (0.62, -0.97) lies 0.775 to the side and 5.82 behind the centre, then
    // turns with the yaw.
    auto at = [&](float x, float z) {
        return v.to_canvas(it.pos + engine::rotate_yaw({x * it.hw, 0, z * it.hl}, it.yaw));
    };
    auto lamp = [&](CanvasPoint c, SDL_Color core, float r) {
        // A faint halo 2.6 times the lamp's radius goes down first, then the solid core.
        p.fill_circle(c, r * 2.6f * s, {core.r, core.g, core.b, 70});
        p.fill_circle(c, r * s, core);
    };
    if (brake > 0.05f)
        for (float x : {-0.62f, 0.62f}) lamp(at(x, -0.97f), {255, 40, 30, 255}, 0.26f);
    if (speed < -0.3f)
        for (float x : {-0.35f, 0.35f}) lamp(at(x, -0.97f), {255, 255, 240, 255}, 0.2f);
    // Indicators blink on the side the wheels turn to.
    if (std::abs(steer) > 0.3f && std::fmod(now_, 0.8) < 0.4) {
        // The blink follows real time, lit for the first 0.4 of every 0.8 seconds: at 1.0 s the
        // remainder is 0.2 and the lamps are lit, at 1.3 s it is 0.5 and they are dark.
        const float x = steer > 0 ? 0.8f : -0.8f;
        for (float z : {0.95f, -0.95f}) lamp(at(x, z), {255, 170, 20, 255}, 0.22f);
    }
}

bool ArtWorld::draw_person(Painter& p, const WorldItem& it, const WorldView& v, engine::Vec3 at,
                           float heading, float walked) {
    // Gives a look from 0 to 5. Passengers are shifted by two, so number 5 is look 5 as a
    // pedestrian and look 1 as a passenger; negative results are raised to 0 before the remainder.
    const int look = std::max(0, it.number + (it.kind == SpriteKind::Passenger ? 2 : 0)) % 6;
    // Picks one of two foot positions: 0.6 units walked is step 1, and 1.2 units is step 0 again.
    const int step = static_cast<int>(walked / kStepLength) % 2;
    // People are drawn larger than their footprint, as top-down games do, or they vanish:
    // at the mission's zoom a walker stands about 27 pixels from foot to foot.
    const float side = 2 * it.hw * v.scale() * kPersonScale;
    SDL_Texture* t = art_texture(
        art_, "person_" + std::to_string(look) + "_" + std::to_string(step), side, side);
    if (!t) return false;
    p.draw_sprite(t, v.to_canvas(at), side, side, v.screen_yaw(heading), kWhite);
    return true;
}

bool ArtWorld::draw_passenger(Painter& p, const WorldItem& it, const WorldView& v) {
    const engine::GameObject* group = it.object->parent();
    // With no door or no group there is nowhere to walk, so the passenger stands at its own place.
    if (!door_ || !group) return draw_person(p, it, v, it.pos, it.yaw + 90, 0);
    // try_emplace stores the time only for a group not yet known, so the whole group shares one
    // start, the moment its first passenger was drawn.
    const double since = now_ - groups_.try_emplace(group, now_).first->second;
    const bool boarding = it.shape->art == engine::WorldShape::Art::Boarding;
    const engine::Vec3 door = door_->position();
    const float dist = std::hypot(door.x - it.pos.x, door.z - it.pos.z);
    // Passengers set off 0.9 seconds apart: boarding number 2 starts at 0.6 + 1.8 = 2.4 seconds.
    const double start = (boarding ? 0.6 : 0.8) + 0.9 * std::max(0, it.number);
    // Boarding number 0, 4 units from the door, has walked 2 units after 1.6 seconds and arrives
    // after 2.6. The floor of 0.01 keeps the upper limit above 0 for someone standing at the door.
    const float walked =
        std::clamp(static_cast<float>((since - start) * kWalkSpeed), 0.0f, std::max(dist, 0.01f));
    const float t = dist > 0.01f ? walked / dist : 1;
    // Answers true though nothing is drawn; false would make draw put a flat shape there.
    if (boarding && t >= 1) return true;          // on the bus
    if (!boarding && since < start) return true;  // still on it
    engine::Vec3 from = boarding ? it.pos : door, to = boarding ? door : it.pos;
    // Faces along the path while walking, then takes the standing pose.
    const float heading = t < 1 ? engine::yaw_of(to - from) : it.yaw + 90;
    return draw_person(p, it, v, lerp(from, to, t), heading, walked);
}

void ArtWorld::draw_bay_glow(Painter& p, const WorldItem& it, const WorldView& v) {
    const float s = v.scale();
    CanvasPoint c = v.to_canvas(it.pos);
    // Fixed sizes in world units, whatever the bay's own size; only the zoom changes them.
    const float outer = 3.4f * s, inner = 2.7f * s;
    p.fill_ring_arc(c, outer, inner, 1, {20, 30, 20, 90});
    // Without a parking ring in the interface the bay keeps just its dark track.
    if (!ring_on_) return;
    const float fill = std::clamp(ring_fill_, 0.0f, 1.0f);
    // The ring glows brighter as it fills, and pulses once it is nearly full.
    const float pulse = fill > 0.8f ? 0.5f + 0.5f * static_cast<float>(std::sin(now_ * 10)) : 0.4f;
    // Half full, the pulse is 0.4 and the alpha 40 + 140 * 0.5 * 0.4 = 68. Completely full, it
    // swings between 40 and 180, within what a Uint8 holds.
    const auto glow = static_cast<Uint8>(40 + 140 * fill * pulse);
    // The glow spreads as it fills, at full from 2.2 to 4.3 units, and lies under the solid arc
    // drawn next.
    p.fill_ring_arc(c, outer + 0.9f * s * fill, inner - 0.5f * s * fill, fill,
                    {120, 255, 140, glow});
    p.fill_ring_arc(c, outer, inner, fill, {80, 240, 110, 255});
}

void ArtWorld::draw_next_stop_arrow(Painter& p, const WorldView& v) {
    const WorldItem& stop = *next_stop_;
    CanvasPoint c = v.to_canvas(stop.pos);
    const float size = 56;
    SDL_Texture* arrow = art_.get("icon_arrow", static_cast<int>(size), static_cast<int>(size));
    if (!arrow) return;
    // The arrow keeps to the band between the top strip (timer, meter, pause, map marker, a
    // top banner) and the bus and the driving controls at the bottom, so nothing covers it.
    constexpr CanvasRect kClear{90, 236, kCanvasWidth - 180, 190};
    // The arrow's place when the bay is in view, 70 pixels above its centre so the bay stays
    // visible.
    const CanvasPoint over{c.x, c.y - 70};
    if (kClear.contains(over.x, over.y)) {
        // Over the bay, bobbing, pointing down at it.
        const float bob = 8 * static_cast<float>(std::sin(now_ * 4));
        // Turned by 180 degrees because the picture points up at 0.
        p.draw_sprite(arrow, {over.x, over.y + bob}, size, size, 180, kWhite);
        return;
    }
    // At the edge of the clear band, on the line from its middle to the stop, pointing at it.
    const CanvasPoint mid{kClear.x + kClear.w / 2, kClear.y + kClear.h / 2};
    const float dx = c.x - mid.x, dy = c.y - mid.y;
    // How far along the line the side edges, and below the top and bottom edges, are reached. A
    // stop straight above or below gives no sideways limit, so a huge number stands in for the
    // division by zero.
    const float tx = std::abs(dx) > 1e-3f ? (kClear.w / 2) / std::abs(dx) : 1e9f;
    const float ty = std::abs(dy) > 1e-3f ? (kClear.h / 2) / std::abs(dy) : 1e9f;
    // The nearer edge wins. For a stop 380 pixels straight below the middle, ty is 95 / 380 =
    // 0.25, which puts the arrow at 331 + 95 = 426, the band's bottom edge. The cap of 1 stops it
    // from passing a stop inside the band.
    const float k = std::min({tx, ty, 1.0f});
    const CanvasPoint at{mid.x + dx * k, mid.y + dy * k};
    // Canvas y grows downwards, hence -dy: a stop straight up gives 0 degrees, one to the right 90
    // and one below 180.
    const float degrees = std::atan2(dx, -dy) * 180 / engine::kPi;
    p.fill_circle(at, size * 0.72f, {20, 26, 36, 170});
    p.draw_sprite(arrow, at, size, size, degrees, kWhite);
    // From the bus (its door), not the view's centre, which lies ahead of it.
    const engine::Vec3 eye = door_ ? door_->position() : v.centre();
    // Ground distance, leaving height out, with the fraction cut off: 12.9 reads "12 m".
    const int metres = static_cast<int>(std::hypot(stop.pos.x - eye.x, stop.pos.z - eye.z));
    p.draw_text(std::to_string(metres) + " m", {at.x - 60, at.y + size * 0.55f, 120, 24}, 18,
                TextAlign::Center, kWhite, true, false);
}

}  // namespace frontend
