// How large a cross-promotion download may be: pictures and GIFs are asked for with caps of
// their own, well above a configuration text's, so a valid file of a few megabytes is kept.
#include <random>

#include "ads/crosspromo/full_inster_image_saver.h"
#include "ads/crosspromo/mini_add_icon_script.h"
#include "app/scenes/cross_promo_widgets.h"
#include "platform/engine/texture.h"
#include "platform/web_transport.h"
#include "tests/crosspromo/crosspromo_fixture.h"

namespace crosspromo_test {
namespace {

using platform::WebContent;
using DownloadCaps = CrossPromoTest;

constexpr std::size_t kTextCap = std::size_t{1} << 20;

// A PNG of random pixels, which hardly compresses: 700 x 500 is about 1.4 MB.
std::string noisy_png(int width, int height) {
    std::minstd_rand noise(3);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (auto& b : rgba) b = static_cast<std::uint8_t>(noise());
    engine::Texture t(width, height);
    t.set_pixels(width, height, std::move(rgba));
    return t.encode_png();
}

TEST_F(DownloadCaps, APictureOfMoreThanAMegabyteIsCachedAndOneOverItsOwnCapIsNot) {
    const std::string url = kHost + "images/com.promo.big.png";
    const std::string big = noisy_png(700, 500);
    ASSERT_GT(big.size(), kTextCap);
    const std::string too_big(platform::max_body_bytes(WebContent::Picture) + 1, 'p');
    struct Case {
        const char* name;
        bool fullscreen;  // else an icon
        const std::string& body;
        bool cached;
    };
    const Case cases[] = {
        {"icon of 1.4 MB", false, big, true},
        {"full-screen image of 1.4 MB", true, big, true},
        {"icon past 4 MiB", false, too_big, false},
        {"full-screen image past 4 MiB", true, too_big, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open("");
        run().web().respond(url, c.body);
        std::string file;
        if (c.fullscreen) {
            OrvexAds::arlistfullinster = {url};
            engine().create_object("Saver").add_component<FuLLInster_ImageSaver>();
            file = "com.promo.big%fullinster.png";
        } else {
            OrvexAds::arlist = {url};
            engine::GameObject& screen = engine().create_object("Screen");
            screen.add_component<engine::RectTransform>(0, 0, 1280, 720);
            app::scenes::add_icon_widget(screen, "Promo", {100, 100, 150, 150});
            file = "com.promo.big.png";
        }
        run().frames(5);
        EXPECT_EQ(requests_of(url), 1);
        EXPECT_EQ(fs::exists(data() / file), c.cached);
        if (c.cached) {
            EXPECT_EQ(read_file(data() / file), big);
        }
    }
}

}  // namespace
}  // namespace crosspromo_test
