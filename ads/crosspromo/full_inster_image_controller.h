#pragma once
// The full-screen house ad: the content of its own scene (build index 3),
// loaded additively over the current screen by the start-up (the house ad at
// launch) and by the mediation fallback. It shows one cached full-screen image
// (the first of the list until every image is preloaded, then a random one of
// those the preloader found cached and decoding), and on close or tap gives
// control back to the screen or the start-up chain. One that has no picture to
// draw closes itself at once, as its close button would: its opener stopped
// the time for it.
#include <cstddef>
#include <memory>
#include <string>

#include "ads/mediation/house_ad_queries.h"
#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

/// The house-ad scene's controller; on the scene's root, whose content it scales.
class FullInster_ImageController : public engine::Component {
  public:
    /// Set by the start-up just before it loads the house ad at launch; cleared when the
    /// main menu starts and when the house ad reads it. Kept where the start-up reaches it.
    static inline bool& isLoadingScene = FullScreenHouseAdSeam::loading_scene;
    /// A house-ad image is on screen; the native ad panel holds its display back meanwhile.
    static inline bool HomeadIsShowing = false;
    /// The house-ad scene's build index.
    static constexpr int kSceneIndex = 3;

    std::string fullinster_key = "%fullinster";
    std::string url;
    std::string temp_addpackage;
    std::shared_ptr<engine::Sprite> tempaddsprite;
    /// The element the image is drawn on (the tap area).
    engine::Image* image = nullptr;

    std::string type_name() const override { return "FullInster_ImageController"; }
    void before_first_frame() override;

    /// Bound to the close button.
    void on_CloseButton();
    /// Bound to the image.
    void on_ClickAdButton();

  private:
    engine::Routine load();
    bool draw(const std::string& bytes);
    /// Closes the house ad as its close button would, and hides its content.
    void cannot_show();
    static void continue_launch_sequence();
    static void show_waiting_native_panel();
    static void show_big_banner_again();

    /// Index into the full-screen list of the image shown.
    std::size_t pick_ = 0;

    static inline engine::RunStateReset reset_{[] { HomeadIsShowing = false; }};
};
