#pragma once
// UI elements are data the front end draws; headless runs read them directly.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/texture.h"

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

/// Where a UI element sits, in canvas units of a 1280 x 720 landscape screen
/// (origin top left), relative to its parent's rectangle. The object's local
/// scale (x and y) scales the element and everything below it about its centre.
class RectTransform : public Component {
  public:
    RectTransform() = default;
    RectTransform(float x, float y, float w, float h) : x(x), y(y), width(w), height(h) {}
    float x = 0, y = 0, width = 0, height = 0;
    /// Children are drawn only inside this rectangle (a sliding strip's window).
    bool clip_children = false;
    /// What the element is to the screen's layout rules, beyond its components.
    enum class Role {
        Plain,
        Title,     ///< a screen's or panel's heading: no ad may cover it
        Modal,     ///< a panel over the screen: drawn over a dimmed backdrop, one at a time
        FollowUp,  ///< a question a modal asks, the one modal allowed over another
        HouseAd,   ///< the game's own full-screen ad: over a dimmed backdrop, over any modal
    } role = Role::Plain;
    /// How the window dresses the element: its style role, given where the scene is built.
    enum class Look {
        Plain,
        Panel,        ///< a face with rounded corners and a shadow (panels, cards, badges, glows)
        LockedCard,   ///< a level card not open yet: a lock over its face, its word left out
        LevelCard,    ///< an open level card's button: its stars over it; `look_index` the level
        Star,         ///< an empty star of a row; `look_index` its place in the row
        EarnedStar,   ///< a won star, popping in over its place; `look_index` that place
        Meter,        ///< the damage meter: a panel that flashes and shakes the view as it drops
        Skyline,      ///< a screen's backdrop with the town's skyline in front of it
        Celebration,  ///< a won mission's panel: confetti, and coins into its balance
        CoinPrize,    ///< the coins a celebration's panel pays: where its flying coins leave
        CoinBalance,  ///< the balance a celebration's panel shows: where its flying coins land
        ParkingRing,  ///< the fill the parking ring in the world shows
    } look = Look::Plain;
    int look_index = -1;
    /// Art drawn beside the element's caption or label (a button's, when on a button); empty: none.
    std::string icon;
    /// The icon stands for the caption, which is then not drawn.
    bool icon_only = false;
};

/// A text label.
class Text : public Component {
  public:
    Text() = default;
    explicit Text(std::string t, int size = 28) : text(std::move(t)), font_size(size) {}
    std::string text;
    int font_size = 28;
    Color color;
    enum class Align { Left, Center, Right } align = Align::Center;
};

/// An image: a sprite (or a plain colour when it has none) with a fill amount,
/// drawn radially (the parking ring) or as a plain rectangle.
class Image : public Component {
  public:
    Image() = default;
    explicit Image(Color c) : color(c) {}
    std::shared_ptr<Sprite> sprite;
    Color color;
    enum class Fill { Simple, Radial, Horizontal } fill = Fill::Simple;
    float fill_amount() const { return fill_amount_; }
    /// Clamped to 0 .. 1.
    void set_fill_amount(float v) { fill_amount_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

  private:
    float fill_amount_ = 1;
};

/// A slider whose value is always inside [min_value, max_value].
class Slider : public Component {
  public:
    Slider() = default;
    Slider(float lo, float hi, float v) : min_value(lo), max_value(hi) { set_value(v); }
    float min_value = 0, max_value = 1;
    float value() const { return value_; }
    void set_value(float v);
    std::vector<std::function<void(float)>> on_value_changed;

  private:
    float value_ = 0;
};

/// A button: pressed by the player's input (mouse, touch, or a run script by
/// object path through Engine::press). Handlers run in order.
class Button : public Component {
  public:
    bool interactable = true;
    std::vector<std::function<void()>> on_click;
    void add_listener(std::function<void()> fn) { on_click.push_back(std::move(fn)); }
    /// Runs the handlers; the engine calls this for a press.
    void click();
    /// Frames left to draw the pressed look (the front end counts it down).
    int pressed_frames = 0;
};

}  // namespace engine
