#pragma once
// The cross-promotion icon widget. It shows the icon of a randomly chosen
// promoted app and, when it has a child image and rotation is on, keeps
// rotating: the next icon loads in the background into the child, and every
// few seconds the widget slides left by its own width, carrying the child into
// view, then snaps back showing the next icon. All waits and the slide run on
// real time, so a paused game (time scale 0) still rotates.
//
// Icons are cached for good (cross_promo_cache.h); a cached icon never touches
// the network. A next icon that cannot be fetched is not asked again in the
// same showing: once every other icon has failed, the widget waits (2 s of
// real time, doubling up to a minute) before it tries them again, so a dead
// server costs a bounded number of requests.
//
// The widget's local position is its layout rectangle's x and y; the child
// sits one widget width to the right, and the parent clips to the widget's box.
#include <memory>
#include <set>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class GameObject;
class Image;
class Texture;
struct Sprite;
}  // namespace engine

/// The icon widget.
class MiniADdIcon_script : public engine::Component {
  public:
    /// Seconds the close button hides the widget for.
    static constexpr float kCloseSeconds = 11;
    /// First and longest wait after every other icon has failed, in real seconds.
    static constexpr float kFirstBackOff = 2;
    static constexpr float kLongestBackOff = 60;

    /// Rotation on; forced off before the first frame when the widget has no child.
    bool switchadicon = false;
    /// Slide speed in layout units per second.
    float speed = 200;
    engine::GameObject* child = nullptr;
    std::string url;
    std::string tempurl;
    std::string tempaddpackage;
    std::string miniicon_url;
    std::string switchurl;
    std::string switchtempaddpackage;
    std::shared_ptr<engine::Sprite> tempaddsprite;
    std::shared_ptr<engine::Sprite> switchtempaddsprite;
    bool checkurl = false;
    bool checkshowadd = false;
    bool isNicon = false;
    bool isTransicon = false;
    bool checktransition = false;
    float startTime = 0;
    float journeyLength = 0;
    engine::Vec3 startMarker;
    engine::Vec3 endMarker;
    int recursivecalls = 0;

    std::string type_name() const override { return "MiniADdIcon_script"; }
    void before_first_frame() override;
    void when_shown() override;
    void when_hidden() override;
    void on_gui() override;

    /// The icon tapped: opens `miniicon_url`.
    void OnMiniaddicon();
    /// The close button: hides the widget and shows it again 11 s later.
    void OnCrossbtn();
    void OnthisObject();

    /// Picks and preloads the next icon.
    void ManageswitchController();
    /// Starts the slide when the next icon is ready, or marks it due.
    void switchicontransitionmanager();

  private:
    engine::Routine GetAddPackage();
    engine::Routine Temp_atbackend_GetAddPackage();
    engine::Routine temporaryload_icon();
    engine::Routine after_real_seconds(float seconds, void (MiniADdIcon_script::*step)());
    engine::Routine back_off();
    void pick_first_icon();
    void take_over_first_icon();
    void do_transition();
    void rearrangethings();
    engine::Vec3 local_position() const;
    void set_local_position(engine::Vec3 p);
    engine::Image* own_image() const;

    bool preloading_ = false;
    bool backing_off_ = false;
    float next_back_off_ = kFirstBackOff;
    /// Next-icon packages that failed since the last showing or back-off.
    std::set<std::string> failed_;
};
