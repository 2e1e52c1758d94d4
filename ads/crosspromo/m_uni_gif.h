#pragma once
// The GIF widget: shows a random GIF of the GIF cache, or, when no GIF is
// configured, an icon widget in its place. It is also the content of the GIF
// house ad (build index 2), whose close button hands back to the screen below.
#include "platform/engine/component.h"

namespace engine {
class GameObject;
}
class GifImageView;

/// The GIF widget.
class MUni_Gif : public engine::Component {
  public:
    /// The GIF house ad's build index.
    static constexpr int kSceneIndex = 2;

    /// Its GIF view; the object's own when left unset.
    GifImageView* view = nullptr;
    /// The icon widget shown instead when no GIF is configured (may be none).
    engine::GameObject* switchAdicon = nullptr;

    std::string type_name() const override { return "MUni_Gif"; }
    void when_created() override;
    void when_shown() override;

    /// The GIF tapped: opens the store page of the GIF shown.
    void OnGifaddicon();
    /// The GIF house ad's close button: screens bring their banners back, the scene goes.
    void OnSceneExitbtn();
};
