/*
 * Gets the privacy text and, outside Android, the splash picture for the start-up scene. Both
 * locations are set before a coroutine starts, because the coroutines read them from the members.
 * The text ends up in a static string that can be read without the component.
 */
#include "consent/privacy_text_getter.h"

#include "ads/sdk/shipped_files.h"
#include "ads/sdk/shipped_picture.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui.h"
#include "platform/web_transport.h"

void PrivacyTextGetter::onloadprivacycontent() {
    filePath = ShippedFiles::path("UserContent.txt");
    imagePath = ShippedFiles::location("UserSplash.jpg");
    if (engine::Application::platform() == platform::RuntimePlatform::Android) {
        start_routine(request_text());
        return;
    }
    // Its own step: the caller goes on to fetch the account document whatever the text holds.
    guarded("onloadprivacycontent", [this] {
        if (std::optional<std::string> text = ShippedFiles::read_deciphered(filePath))
            privacy_Content = std::move(*text);
    });
    // Stays outside the guarded step, so the splash load starts even when no text was found.
    start_routine(load_splash());
}

engine::Routine PrivacyTextGetter::request_text() {
    auto www = engine::Web::get(filePath);
    co_await engine::WaitForRequest{www};
    if (std::optional<std::string> text = ShippedFiles::deciphered(*www))
        privacy_Content = std::move(*text);
}

engine::Routine PrivacyTextGetter::load_splash() {
    auto www = engine::Web::get(imagePath, platform::WebContent::Picture);
    co_await engine::WaitForRequest{www};
    // The sprite is read back only after the picture was applied to an existing splash object.
    if (!ShippedPicture::apply(G_loadingsplash, *www, imagePath) || !G_loadingsplash) co_return;
    // Sharing ownership keeps the sprite alive if the Image later takes another.
    if (auto* image = G_loadingsplash->get_component<engine::Image>())
        tempaddsprite = image->sprite;
}
