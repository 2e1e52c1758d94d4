// The full-screen image preloader over a bare run: what it finds cached by an
// earlier run the moment it is made, cached pictures that no longer decode,
// and which images it offers the house ad.
#include "ads/crosspromo/full_inster_image_saver.h"

#include <optional>

#include "tests/crosspromo/crosspromo_fixture.h"

namespace crosspromo_test {
namespace {

// A real picture from the source assets, read once before the tests start. It serves both as the
// server's answer and as a cache file's contents.
const std::string kPicture =
    read_file(fs::path(BUSGAME_SOURCE_ASSETS) / "server/promo/full/com.zebgames.taxi.sim.jpg");
// Text such as a failing server sends in place of a picture; it does not decode as one.
const std::string kDamaged = "<html>502 Bad Gateway</html>";

const std::string kImages[] = {kHost + "com.x.zero.jpg", kHost + "com.x.one.jpg",
                               kHost + "com.x.two.jpg"};
// Runs parallel to kImages: the picture at address i is cached under name i, so the two arrays
// must keep the same order. The name ends in .png whatever the address ends in, and the bytes are
// stored as they came.
const char* const kFiles[] = {"com.x.zero%fullinster.png", "com.x.one%fullinster.png",
                              "com.x.two%fullinster.png"};

class FullInsterImageSaverTest : public CrossPromoTest {
  protected:
    // The address list is filled before the component is added, because the preloader looks for
    // image 0 in the cache as it is made. Files a test wants found must therefore be written with
    // cache() before this call.
    FuLLInster_ImageSaver& preloader() {
        OrvexAds::arlistfullinster.assign(std::begin(kImages), std::end(kImages));
        return engine().create_object("AdManager").add_component<FuLLInster_ImageSaver>();
    }
    void cache(int image, const std::string& bytes) { write_file(data() / kFiles[image], bytes); }
    void serve_all() {
        for (const auto& url : kImages) run().web().respond(url, kPicture);
    }
};

// The start-up reads the flag in the very call that makes the preloader.
TEST_F(FullInsterImageSaverTest, ImageZeroCachedByAnEarlierRunCountsTheMomentThePreloaderIsMade) {
    struct Case {
        const char* name;
        std::optional<std::string> zero;  // what image 0's cache file holds, if there is one
        std::optional<std::string> one;
        bool available;
    };
    const Case cases[] = {
        {"image 0 cached", kPicture, std::nullopt, true},
        {"nothing cached", std::nullopt, std::nullopt, false},
        {"only image 1 cached", std::nullopt, kPicture, false},
        {"image 0 cached but no longer a picture", kDamaged, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh run over a fresh folder, so no case finds the files of the one before.
        open("");
        if (c.zero) cache(0, *c.zero);
        if (c.one) cache(1, *c.one);
        // No frame runs between making the preloader and asking it, so the answer can come only
        // from the disk. Image 1 alone does not count, and neither does a file for image 0 that
        // fails to decode.
        EXPECT_EQ(preloader().is_firstAvailable(), c.available);
    }
}

TEST_F(FullInsterImageSaverTest, ACachedPictureThatNoLongerDecodesIsFetchedAgain) {
    // Images 0 and 2 have damaged files and image 1 has none, so all three must end up usable by
    // way of the server.
    cache(0, kDamaged);
    cache(2, kDamaged);
    serve_all();
    FuLLInster_ImageSaver& saver = preloader();
    run().frames(10);
    EXPECT_TRUE(saver.is_iterationdone());
    EXPECT_TRUE(saver.is_firstAvailable());
    for (int i : {0, 2}) {
        EXPECT_EQ(requests_of(kImages[i]), 1) << i;
        EXPECT_EQ(read_file(data() / kFiles[i]), kPicture) << i;
    }
    EXPECT_EQ(saver.usable_images(), (std::vector<std::size_t>{0, 1, 2}));
}

TEST_F(FullInsterImageSaverTest, OnlyCachedPicturesThatDecodeAreOffered) {
    struct Case {
        const char* name;
        int damaged;  // the image whose answer is no picture
        std::vector<std::size_t> usable;
        bool first;
    };
    const Case cases[] = {
        {"image 1 damaged on the server", 1, {0, 2}, true},
        {"image 0 damaged on the server", 0, {1, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open("");
        serve_all();
        // Has to follow serve_all, which would otherwise put the good picture back at this
        // address.
        run().web().respond(kImages[c.damaged], kDamaged);
        FuLLInster_ImageSaver& saver = preloader();
        run().frames(10);
        EXPECT_TRUE(saver.is_iterationdone());
        // The flag follows image 0 and not just any usable image: with image 0 damaged, 1 and 2
        // are offered and the flag is still false.
        EXPECT_EQ(saver.is_firstAvailable(), c.first);
        EXPECT_EQ(saver.usable_images(), c.usable);
        EXPECT_FALSE(fs::exists(data() / kFiles[c.damaged]));
    }
}

TEST_F(FullInsterImageSaverTest, APictureTheHouseAdFoundBrokenIsNoLongerOffered) {
    serve_all();
    FuLLInster_ImageSaver& saver = preloader();
    run().frames(10);
    ASSERT_EQ(saver.usable_images().size(), 3u);
    saver.drop_broken(1);
    // The numbers are places in the address list and do not shift when one is dropped: without
    // image 1 the list reads 0 and 2, not 0 and 1.
    EXPECT_EQ(saver.usable_images(), (std::vector<std::size_t>{0, 2}));
    EXPECT_FALSE(fs::exists(data() / kFiles[1]));
    EXPECT_TRUE(saver.is_firstAvailable());
    saver.drop_broken(0);
    EXPECT_FALSE(saver.is_firstAvailable()) << "image 0 is no longer in the cache";
}

}  // namespace
}  // namespace crosspromo_test
