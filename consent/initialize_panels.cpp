/*
 * Two separate picture loads are started when the component is created. Each coroutine waits on
 * its own request, so either picture may arrive first.
 */
#include "consent/initialize_panels.h"

#include "ads/sdk/shipped_files.h"
#include "ads/sdk/shipped_picture.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/web_transport.h"

void InitializePanels::when_created() {
    imagePath1 = ShippedFiles::location("PrivacyPanel.jpg");
    engine::Debug::Log(imagePath1);
    start_routine(load_picture(PrivacyPanel, imagePath1, true));
    imagePath2 = ShippedFiles::location("WithDrawpanel.jpg");
    engine::Debug::Log(imagePath2);
    start_routine(load_picture(WithdrawPanel, imagePath2, false));
}

engine::Routine InitializePanels::load_picture(engine::GameObject* panel, std::string location,
                                               bool show) {
    auto www = engine::Web::get(location, platform::WebContent::Picture);
    co_await engine::WaitForRequest{www};
    // The order matters: a panel is switched on only once its picture has been applied, and a
    // false result leaves its active state alone.
    if (ShippedPicture::apply(panel, *www, location) && show && panel) panel->set_active(true);
}
