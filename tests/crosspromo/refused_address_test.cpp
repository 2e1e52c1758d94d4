// A configured address the cross-promotion will not fetch: no request, and one log line of
// bounded length in the run, however many of its parts meet the address and how often.
#include "ads/crosspromo/full_inster_image_saver.h"
#include "ads/crosspromo/mini_add_icon_script.h"
#include "app/scenes/cross_promo_widgets.h"
#include "tests/crosspromo/crosspromo_fixture.h"

namespace crosspromo_test {
namespace {

class RefusedAddress : public CrossPromoTest {
  protected:
    /// The log lines that show the start of `address`.
    std::vector<std::string> lines_showing(const std::string& address) const {
        std::vector<std::string> out;
        for (const std::string& line : run_->logs())
            if (line.find(address.substr(0, 40)) != std::string::npos) out.push_back(line);
        return out;
    }
};

TEST_F(RefusedAddress, CostsNoRequestAndOneShortLogLineARun) {
    const std::string padding(5000, 'a');
    const std::string icon = "HTTPX://promo.test/" + padding + "/com.refused.icon.png";
    const std::string gif = "http:///" + padding + "/com.refused.gif.gif";
    const std::string image = "ftp://promo.test/" + padding + "/com.refused.image.png";
    OrvexAds::arlist = {icon};
    OrvexAds::arlistfullinster = {image};
    handler({gif});
    engine().create_object("Saver").add_component<FuLLInster_ImageSaver>();
    engine::GameObject& screen = engine().create_object("Screen");
    screen.add_component<engine::RectTransform>(0, 0, 1280, 720);
    MiniADdIcon_script& widget = app::scenes::add_icon_widget(screen, "Promo", {0, 0, 150, 150});
    run().frames(5);
    // The widget hides itself and meets its entry again each time it is shown.
    for (int again = 0; again < 2; ++again) {
        widget.object().set_active(true);
        run().frames(5);
    }

    EXPECT_TRUE(run().web().requested().empty()) << run().web().requested().front();
    for (const std::string& address : {icon, gif, image}) {
        SCOPED_TRACE(address.substr(0, 20));
        const auto lines = lines_showing(address);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_LE(lines[0].size(), 300u) << lines[0].substr(0, 100);
    }

    open("");
    OrvexAds::arlistfullinster = {image};
    engine().create_object("Saver").add_component<FuLLInster_ImageSaver>();
    run().frames(3);
    EXPECT_EQ(lines_showing(image).size(), 1u) << "a new run says it again";
}

}  // namespace
}  // namespace crosspromo_test
