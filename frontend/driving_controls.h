#pragma once
// The on-screen driving controls of a mission, for each control scheme: what
// they look like and which drive axes a held mouse or finger gives.
//   touch buttons   left and right at the bottom left, brake and gas at the right
//   steering wheel  a wheel to turn at the bottom left, brake and gas pedals
//   joystick        a stick to drag at the bottom left, a brake at the right
//   tilt            brake and gas pedals; steering comes from the keyboard
// Gas gives Vertical +1. The brake pedal gives Vertical -1, which the drive
// controller takes as braking while the bus rolls forward and as backing up
// from a stop; with the gas held too it gives Brake 1. The joystick backs up
// with the stick, so its brake button always gives Brake 1.
// A pointer holding a pedal (gas or brake) steers too, by sliding sideways from
// where it went down (full lock kPedalSteerPixels away): with a mouse alone, the
// one pointer there is, the player can steer while accelerating or braking.
#include <map>
#include <string>
#include <vector>

#include "frontend/control_scheme.h"
#include "frontend/ui_tree.h"

namespace frontend {

class Painter;

/// The drive axes the engine's Input carries ("Vertical", "Horizontal", "Brake").
struct DriveAxes {
    float vertical = 0;    ///< -1 .. 1, forward positive
    float horizontal = 0;  ///< -1 .. 1, right positive
    float brake = 0;       ///< 0 .. 1
};

/// The controls held by pointers (the mouse, fingers), for one scheme at a time.
class DrivingControls {
  public:
    /// Canvas units a held pedal is slid sideways for full lock.
    static constexpr float kPedalSteerPixels = 140;

    /// Takes the pointer `id` that went down at canvas point (x, y) when it lands
    /// on a control of `scheme`; false leaves it to the UI.
    bool pointer_down(ControlScheme scheme, long id, float x, float y);
    /// A pointer that holds a control moved (others are ignored).
    void pointer_move(long id, float x, float y);
    /// A pointer let go of its control.
    void pointer_up(long id);
    /// Lets go of everything (the controls went away, the window lost focus).
    void release_all() { grabs_.clear(); }
    /// Any control is held.
    bool held() const { return !grabs_.empty(); }

    /// What the held controls of `scheme` give now.
    DriveAxes axes(ControlScheme scheme) const;
    /// Draws the controls of `scheme`, held parts lit.
    void draw(Painter& painter, ControlScheme scheme) const;

    /// A control of a scheme as the screen's layout sees it: a name and the rectangle it takes
    /// (a round control's bounding square).
    struct Area {
        std::string name;
        CanvasRect rect;
    };
    /// Every control `scheme` draws.
    static std::vector<Area> areas(ControlScheme scheme);

  private:
    enum class Part { Left, Right, Brake, Gas, Wheel, Stick };
    struct Grab {
        Part part;
        float x, y;            ///< where the pointer is now
        float down_x = 0;      ///< where it went down, across
        float grab_angle = 0;  ///< wheel: the pointer's angle when it took hold
    };
    static bool offers(ControlScheme scheme, Part part);
    bool holds(Part part) const;
    float wheel_turn() const;          ///< -1 .. 1
    CanvasPoint stick_offset() const;  ///< -1 .. 1 each way, y down
    float pedal_slide() const;         ///< -1 .. 1

    std::map<long, Grab> grabs_;
};

}  // namespace frontend
