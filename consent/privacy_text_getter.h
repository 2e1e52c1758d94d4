#pragma once
// The start-up scene's copy of the privacy text and its splash picture. The
// start-up controller asks for them once the local configuration is read.
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

namespace engine {
class GameObject;
struct Sprite;
}  // namespace engine

/// Deciphers the privacy text for the start-up scene and loads the splash picture.
class PrivacyTextGetter : public engine::Component {
  public:
    /// The deciphered privacy text (kept for the start-up scene only).
    static inline std::string privacy_Content;
    /// Location of the text file.
    std::string filePath;
    /// Location of the splash picture.
    std::string imagePath;
    /// The start-up splash (carries an Image).
    engine::GameObject* G_loadingsplash = nullptr;
    /// Sprite made from the splash picture.
    std::shared_ptr<engine::Sprite> tempaddsprite;

    /// Names both files; on Android starts the text request only, elsewhere reads and
    /// deciphers the text at once and then loads the splash picture.
    void onloadprivacycontent();

  private:
    engine::Routine request_text();
    engine::Routine load_splash();

    static inline engine::RunStateReset reset_{[] { privacy_Content.clear(); }};
};
