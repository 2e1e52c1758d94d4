#pragma once
// A hand-built scene drawn into a software picture: an engine with no outside
// services, one scene made by the test (build()), and a canvas to read pixels from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "frontend/offscreen_canvas.h"
#include "platform/engine/ui.h"
#include "platform/engine/view.h"
#include "tests/support/engine_harness.h"

namespace fronttest {

/// A UI element: an object with a rectangle, under `parent`.
inline engine::GameObject& element(engine::GameObject& parent, const std::string& name, float x,
                                   float y, float w, float h) {
    engine::GameObject& o = parent.create_child(name);
    o.add_component<engine::RectTransform>(x, y, w, h);
    return o;
}

/// A root UI element of a scene.
inline engine::GameObject& element(engine::Scene& scene, const std::string& name, float x, float y,
                                   float w, float h) {
    engine::GameObject& o = scene.create(name);
    o.add_component<engine::RectTransform>(x, y, w, h);
    return o;
}

/// A camera tagged "MainCamera" at (x, z).
inline engine::Camera& main_camera(engine::Scene& scene, float x, float z, float half_height,
                                   bool follow_yaw, float yaw = 0) {
    engine::GameObject& o = scene.create("Camera");
    o.set_tag("MainCamera");
    o.set_position({x, 0, z});
    o.set_euler_angles({0, yaw, 0});
    auto& cam = o.add_component<engine::Camera>();
    cam.half_height = half_height;
    cam.follow_yaw = follow_yaw;
    return cam;
}

/// Whether two colours agree within `tolerance` on every channel but alpha.
inline ::testing::AssertionResult same_rgb(SDL_Color got, SDL_Color want, int tolerance = 3) {
    auto off = [&](Uint8 a, Uint8 b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
        return ::testing::AssertionFailure()
               << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << "), want ("
               << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
    return ::testing::AssertionSuccess();
}

inline constexpr SDL_Color kRed{255, 0, 0, 255};
inline constexpr SDL_Color kGreen{0, 255, 0, 255};
inline constexpr SDL_Color kBlue{0, 0, 255, 255};
inline const engine::Color kEngineRed{1, 0, 0, 1};
inline const engine::Color kEngineGreen{0, 1, 0, 1};
inline const engine::Color kEngineBlue{0, 0, 1, 1};

class RenderTest : public testkit::EngineHarness {
  protected:
    void draw() { canvas.renderer().draw(engine); }
    SDL_Color at(float x, float y) const {
        return canvas.pixel(static_cast<int>(x), static_cast<int>(y));
    }

    frontend::OffscreenCanvas canvas;
};

}  // namespace fronttest
