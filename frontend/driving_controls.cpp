/*
 * Turns pointers held on the on-screen controls into driving axes, and draws those controls. A
 * pointer that goes down on a part the scheme offers is stored in the grab map under its id, its
 * moves update that entry, and lifting it removes the entry. Nothing else is remembered: the axes
 * and the picture are both worked out from the current grabs at each call. Hit testing, drawing
 * and the reported areas share one set of fixed canvas shapes, so moving a shape moves all three.
 */
#include "frontend/driving_controls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/painter.h"

namespace frontend {
namespace {

constexpr CanvasRect kLeft{40, 560, 120, 120};
constexpr CanvasRect kRight{190, 560, 120, 120};
constexpr CanvasRect kBrake{970, 560, 120, 120};
// Taller than the brake but with the same bottom edge: 520 + 160 and 560 + 120 both give 680.
constexpr CanvasRect kGas{1120, 520, 120, 160};
// Its left edge where the left button's is, clear of a bottom banner on its right.
constexpr CanvasPoint kWheelCentre{180, 530};
constexpr float kWheelRadius = 140;
// The wheel turned this far (a quarter turn and a bit) is full lock.
constexpr float kWheelLock = 1.75f;
constexpr CanvasPoint kStickCentre{200, 540};
constexpr float kStickRadius = 110;
constexpr float kKnobRadius = 45;

constexpr SDL_Color kIdle{255, 255, 255, 56};
constexpr SDL_Color kLit{255, 255, 255, 140};
constexpr SDL_Color kEdge{255, 255, 255, 160};
constexpr SDL_Color kGlyph{255, 255, 255, 220};

// Radians from straight up, growing clockwise. Canvas y grows downwards, hence c.y - y; a point
// directly right of the centre gives pi/2.
float angle_from_top(CanvasPoint c, float x, float y) {
    return std::atan2(x - c.x, c.y - y);
}

float distance(CanvasPoint c, float x, float y) {
    return std::hypot(x - c.x, y - c.y);
}

}  // namespace

// The joystick has no gas pedal because pushing the stick up drives forward. axes() relies on this
// table to decide what the brake means.
bool DrivingControls::offers(ControlScheme s, Part p) {
    switch (s) {
        case ControlScheme::TouchButtons:
            return p == Part::Left || p == Part::Right || p == Part::Brake || p == Part::Gas;
        case ControlScheme::Tilt:
            return p == Part::Brake || p == Part::Gas;
        case ControlScheme::SteeringWheel:
            return p == Part::Brake || p == Part::Gas || p == Part::Wheel;
        case ControlScheme::Joystick:
            return p == Part::Brake || p == Part::Stick;
    }
    return false;
}

// Returns true if a control took the pointer. The wheel's circle overlaps the left and right
// buttons, which works because no scheme offers both.
bool DrivingControls::pointer_down(ControlScheme scheme, long id, float x, float y) {
    auto take = [&](Part p) {
        // The pointer's x is stored twice: as the position that moves, and as the place it went
        // down, from which pedal_slide() measures.
        Grab g{p, x, y, x};
        if (p == Part::Wheel) g.grab_angle = angle_from_top(kWheelCentre, x, y);
        grabs_[id] = g;
        return true;
    };
    auto offered = [&](Part p) { return offers(scheme, p); };
    if (offered(Part::Left) && kLeft.contains(x, y)) return take(Part::Left);
    if (offered(Part::Right) && kRight.contains(x, y)) return take(Part::Right);
    if (offered(Part::Brake) && kBrake.contains(x, y)) return take(Part::Brake);
    if (offered(Part::Gas) && kGas.contains(x, y)) return take(Part::Gas);
    if (offered(Part::Wheel) && distance(kWheelCentre, x, y) <= kWheelRadius)
        return take(Part::Wheel);
    if (offered(Part::Stick) && distance(kStickCentre, x, y) <= kStickRadius)
        return take(Part::Stick);
    return false;
}

// There is no new hit test here, so a finger that slides off its control keeps holding it.
// Pointers that took no control are ignored.
void DrivingControls::pointer_move(long id, float x, float y) {
    auto it = grabs_.find(id);
    if (it == grabs_.end()) return;
    it->second.x = x;
    it->second.y = y;
}

void DrivingControls::pointer_up(long id) {
    grabs_.erase(id);
}

// With two fingers on one button, lifting one leaves it held.
bool DrivingControls::holds(Part part) const {
    return std::any_of(grabs_.begin(), grabs_.end(),
                       [part](const auto& g) { return g.second.part == part; });
}

float DrivingControls::wheel_turn() const {
    for (const auto& [id, g] : grabs_) {
        if (g.part != Part::Wheel) continue;
        // Only the turn since the grab counts, so taking the wheel anywhere on its face does not
        // steer by itself.
        float d = angle_from_top(kWheelCentre, g.x, g.y) - g.grab_angle;
        // Wraps the difference across the bottom of the wheel, where the angle jumps between pi
        // and -pi. From 3.0 to -3.0 the raw -6.0 becomes about 0.28, a small turn to the right.
        d = std::remainder(d, 2 * engine::kPi);
        return std::clamp(d / kWheelLock, -1.0f, 1.0f);
    }
    return 0;
}

// Each held pedal adds up to 1 either way, so two pedals can reach 2; axes() clamps the sum.
float DrivingControls::pedal_slide() const {
    float slide = 0;
    for (const auto& [id, g] : grabs_)
        if (g.part == Part::Gas || g.part == Part::Brake)
            slide += std::clamp((g.x - g.down_x) / kPedalSteerPixels, -1.0f, 1.0f);
    return slide;
}

CanvasPoint DrivingControls::stick_offset() const {
    for (const auto& [id, g] : grabs_) {
        if (g.part != Part::Stick) continue;
        float dx = (g.x - kStickCentre.x) / kStickRadius,
              dy = (g.y - kStickCentre.y) / kStickRadius;
        float len = std::hypot(dx, dy);
        // Beyond the rim the direction is kept and the length cut to 1: an offset of (1, 1)
        // becomes about (0.71, 0.71). Inside the rim nothing is scaled, so a zero length is never
        // divided by.
        if (len > 1) {
            dx /= len;
            dy /= len;
        }
        return {dx, dy};
    }
    return {0, 0};
}

DriveAxes DrivingControls::axes(ControlScheme scheme) const {
    DriveAxes a;
    CanvasPoint stick = stick_offset();
    // Parts that are not held add 0, so one sum serves all schemes. Left and right held together
    // cancel out.
    a.horizontal = (holds(Part::Right) ? 1.0f : 0.0f) - (holds(Part::Left) ? 1.0f : 0.0f) +
                   wheel_turn() + stick.x + pedal_slide();
    a.vertical = (holds(Part::Gas) ? 1.0f : 0.0f) - stick.y;
    if (holds(Part::Brake)) {
        // Where there is a gas pedal, the brake alone pulls the vertical axis to -1. With gas held
        // too, or with the joystick, the vertical axis stays as it is and the separate brake axis
        // is set.
        if (offers(scheme, Part::Gas) && !holds(Part::Gas)) {
            a.vertical = -1;
        } else {
            a.brake = 1;
        }
    }
    a.horizontal = std::clamp(a.horizontal, -1.0f, 1.0f);
    a.vertical = std::clamp(a.vertical, -1.0f, 1.0f);
    return a;
}

void DrivingControls::draw(Painter& p, ControlScheme scheme) const {
    auto button = [&](Part part, const CanvasRect& r) {
        p.fill_rect(r, holds(part) ? kLit : kIdle);
        p.outline_rect(r, kEdge, 3);
    };
    auto offered = [&](Part part) { return offers(scheme, part); };
    if (offered(Part::Left)) {
        button(Part::Left, kLeft);
        const float cx = kLeft.x + kLeft.w / 2, cy = kLeft.y + kLeft.h / 2;
        CanvasPoint arrow[3] = {{cx - 30, cy}, {cx + 22, cy - 32}, {cx + 22, cy + 32}};
        p.fill_polygon(arrow, kGlyph);
    }
    if (offered(Part::Right)) {
        button(Part::Right, kRight);
        const float cx = kRight.x + kRight.w / 2, cy = kRight.y + kRight.h / 2;
        CanvasPoint arrow[3] = {{cx + 30, cy}, {cx - 22, cy + 32}, {cx - 22, cy - 32}};
        p.fill_polygon(arrow, kGlyph);
    }
    if (offered(Part::Brake)) {
        button(Part::Brake, kBrake);
        p.draw_text("BRAKE", kBrake, 22, TextAlign::Center, kGlyph, true, false);
    }
    if (offered(Part::Gas)) {
        button(Part::Gas, kGas);
        p.draw_text("GAS", kGas, 26, TextAlign::Center, kGlyph, true, false);
    }
    for (const auto& [id, g] : grabs_) {
        // Slides under 4 units still steer but show no bar, so a plain press stays uncluttered.
        if ((g.part != Part::Gas && g.part != Part::Brake) || std::fabs(g.x - g.down_x) < 4) continue;
        // The slide that steers: a bar from where the pedal was taken to the pointer.
        const float left = std::min(g.x, g.down_x);
        p.fill_rect({left, g.y - 6, std::fabs(g.x - g.down_x), 12}, kLit);
        p.fill_circle({g.x, g.y}, 14, kGlyph);
    }
    if (offered(Part::Wheel)) {
        const bool lit = holds(Part::Wheel);
        p.fill_ring_arc(kWheelCentre, kWheelRadius, kWheelRadius - 26, 1, lit ? kGlyph : kEdge);
        p.fill_circle(kWheelCentre, 30, lit ? kLit : kIdle);
        // Uses the clamped turn, so the drawn wheel stops at full lock even if the pointer goes
        // further.
        const float turn = wheel_turn() * kWheelLock;
        for (float spoke : {-engine::kPi / 2, engine::kPi / 2, engine::kPi}) {
            // (s, c) is the unit vector along the spoke, with the cosine negated because canvas y
            // grows downwards.
            float a = spoke + turn, s = std::sin(a), c = -std::cos(a);
            float nx = -c * 7, ny = s * 7;  // half the spoke's width, across it
            // The spoke starts inside the hub (28 of 30) and ends within the rim (120, between 114
            // and 140), leaving no gaps.
            float r0 = 28, r1 = kWheelRadius - 20;
            CanvasPoint quad[4] = {{kWheelCentre.x + s * r0 + nx, kWheelCentre.y + c * r0 + ny},
                                   {kWheelCentre.x + s * r1 + nx, kWheelCentre.y + c * r1 + ny},
                                   {kWheelCentre.x + s * r1 - nx, kWheelCentre.y + c * r1 - ny},
                                   {kWheelCentre.x + s * r0 - nx, kWheelCentre.y + c * r0 - ny}};
            p.fill_polygon(quad, kEdge);
        }
    }
    if (offered(Part::Stick)) {
        p.fill_circle(kStickCentre, kStickRadius, kIdle);
        p.fill_ring_arc(kStickCentre, kStickRadius, kStickRadius - 4, 1, kEdge);
        CanvasPoint o = stick_offset();
        p.fill_circle({kStickCentre.x + o.x * kStickRadius, kStickCentre.y + o.y * kStickRadius},
                      kKnobRadius, holds(Part::Stick) ? kGlyph : kLit);
    }
}

// The wheel and stick are reported as the squares around their circles; the corners of those
// squares lie outside what pointer_down() accepts.
std::vector<DrivingControls::Area> DrivingControls::areas(ControlScheme scheme) {
    auto round = [](CanvasPoint c, float r) { return CanvasRect{c.x - r, c.y - r, 2 * r, 2 * r}; };
    const std::pair<Part, Area> all[] = {
        {Part::Left, {"left", kLeft}},
        {Part::Right, {"right", kRight}},
        {Part::Brake, {"brake", kBrake}},
        {Part::Gas, {"gas", kGas}},
        {Part::Wheel, {"wheel", round(kWheelCentre, kWheelRadius)}},
        {Part::Stick, {"stick", round(kStickCentre, kStickRadius)}},
    };
    std::vector<Area> out;
    for (const auto& [part, area] : all)
        if (offers(scheme, part)) out.push_back(area);
    return out;
}

}  // namespace frontend
