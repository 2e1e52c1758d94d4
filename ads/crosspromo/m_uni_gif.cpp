/*
 * Decides on each showing between a GIF and the icon widget, and passes taps on to the view. The
 * view's record decides which store page a tap opens.
 */
#include "ads/crosspromo/m_uni_gif.h"

#include "ads/crosspromo/gif_image_view.h"
#include "ads/crosspromo/my_gif_handler.h"
#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/sdk/orvex_ads.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

using ZebAdSdk::OrvexAds;

void MUni_Gif::when_created() {
    if (!view) view = object().get_component<GifImageView>();
}

void MUni_Gif::when_shown() {
    if (OrvexAds::isBackFilledEnabled && !OrvexAds::arlistgif.empty()) {
        if (MyGifHandler* handler = MyGifHandler::instance; handler && view) {
            if (auto gif = handler->GetRandomGif(view)) view->DisplayMyGif(gif);
        }
        // Configured GIFs keep the widget active even if the handler has none to give yet; the
        // icon widget takes over only when GIFs are off or the list is empty.
        return;
    }
    if (switchAdicon) switchAdicon->set_active(true);
    object().set_active(false);
}

void MUni_Gif::OnGifaddicon() {
    if (view) view->OnClick();
}

void MUni_Gif::OnSceneExitbtn() {
    AdsMainManagerController::raise_fullinster_crossbtn_Event();
    engine::SceneManager::unload(kSceneIndex);
}
