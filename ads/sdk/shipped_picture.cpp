/*
 * Turns the body of a finished web request into a sprite on a scene object's image. Both failure
 * checks come before the first write to the target, which is why a false result leaves the scene
 * unchanged.
 */
#include "ads/sdk/shipped_picture.h"

#include <memory>

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/texture.h"
#include "platform/engine/ui.h"
#include "platform/web_transport.h"

bool ShippedPicture::apply(engine::GameObject* target, const platform::WebRequest& www,
                           const std::string& location) {
    if (!www.error.empty()) {
        engine::Debug::Log("filenotfound" + www.error);
        return false;
    }
    // The placeholder only stands until the picture arrives; it takes the picture's size.
    auto texture = std::make_shared<engine::Texture>(512, 512);
    std::string why;
    if (!texture->load_image(www.body, &why)) {
        engine::Debug::Log("picture not loaded, " + location + " is no picture: " + why);
        return false;
    }
    // A null target, or one without an image, is no failure: the bytes did decode, so the result
    // is still true.
    if (target) {
        if (auto* image = target->get_component<engine::Image>()) {
            image->set_enabled(true);
            image->sprite = engine::Sprite::create(texture, kPixelsPerUnit);
        }
    }
    return true;
}
