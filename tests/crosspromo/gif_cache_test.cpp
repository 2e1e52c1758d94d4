// The GIF cache on disk and in memory: the files a download leaves, reading
// them back in a later run, damaged entries, and the addresses a GIF may come
// from.
#include "ads/crosspromo/gif_image_view.h"
#include "platform/engine/runtime.h"
#include "platform/engine/texture.h"
#include "platform/engine/ui.h"
#include "platform/media/gif.h"
#include "platform/media/png.h"
#include "platform/web_transport.h"
#include "tests/crosspromo/crosspromo_fixture.h"

namespace crosspromo_test {
namespace {

using GifCache = CrossPromoTest;

// One GIF to serve and the exact text its metadata file must hold. The delay is given in
// hundredths of a second but written in seconds. The lines are the package, a 0, the frame count,
// the width, the height and then one delay per frame: 3 frames of 4 x 2 at 5 hundredths end in 3,
// 4, 2 and three times 0.05.
struct LayoutCase {
    const char* package;
    int width, height, frames, delay;
    const char* metadata;
};

TEST_F(GifCache, ADownloadLeavesOnePngPerFrameAndTheMetadataText) {
    const LayoutCase cases[] = {
        {"com.a.three", 4, 2, 3, 5, "com.a.three\n0\n3\n4\n2\n0.05\n0.05\n0.05"},
        {"com.b.one", 7, 9, 1, 20, "com.b.one\n0\n1\n7\n9\n0.2"},
        // Delays of 0 or 1 hundredth are unset in practice; the decoder's default shows.
        {"b2", 3, 3, 2, 0, "b2\n0\n2\n3\n3\n0.1\n0.1"},
    };
    // All the GIFs go through one handler in one run, so the test also shows that their files and
    // records do not mix.
    std::vector<std::string> urls;
    for (const auto& c : cases) {
        urls.push_back(kHost + c.package + ".gif");
        run().web().respond(urls.back(), make_gif(c.width, c.height, c.frames, c.delay));
    }
    MyGifHandler& h = handler(urls);
    run().frames(30);
    std::set<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.package);
        const std::string p = c.package;
        for (int n = 0; n < c.frames; ++n)
            expected.insert(p + "_gif_" + std::to_string(n) + ".png");
        expected.insert(p + "_gif_.txt");
        EXPECT_EQ(read_file(data() / (p + "_gif_.txt")), c.metadata);
        auto record = h.GetFromArray(p);
        ASSERT_TRUE(record);
        // LoopCount holds the number of frames, the same number as the third metadata line.
        EXPECT_EQ(record->LoopCount, c.frames);
        EXPECT_EQ(record->Width, c.width);
        EXPECT_EQ(record->Height, c.height);
    }
    // The whole set is compared, so a leftover temporary file or a frame too many fails as surely
    // as a missing one.
    EXPECT_EQ(cache_files(), expected);
    EXPECT_EQ(h.Gifs.allGifs.size(), 3u);
}

// The cache keeps a frame as its PNG until it is drawn; what it draws must still be the frame.
TEST_F(GifCache, ADownloadedFrameDrawsTheDecodersPixels) {
    const std::string url = kHost + "com.x.pixels.gif";
    const std::string gif = make_gif(6, 4, 3);
    run().web().respond(url, gif);
    MyGifHandler& h = handler({url});
    run().frames(20);
    auto record = h.GetFromArray("com.x.pixels");
    ASSERT_TRUE(record);
    // The expected pixels come from decoding the same bytes directly, without the cache in
    // between.
    const auto decoded =
        platform::media::decode_gif({reinterpret_cast<const uint8_t*>(gif.data()), gif.size()});
    ASSERT_TRUE(decoded) << decoded.error;
    ASSERT_EQ(record->MyGif.size(), decoded.value->frames.size());
    for (std::size_t i = 0; i < record->MyGif.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Texture& texture = *record->MyGif[i].texture;
        // The size is checked apart from the pixels because a 4 x 6 picture has as many bytes as a
        // 6 x 4 one, and in frames of one colour the bytes would be equal too.
        EXPECT_EQ(texture.width(), 6);
        EXPECT_EQ(texture.height(), 4);
        EXPECT_EQ(texture.rgba(), decoded.value->frames[i].rgba);
    }
}

// Made before the run, which starts in it.
struct KeptFolder {
    testkit::TempDir dir_;
};

// What a second run finds, from the files the first one left.
class GifReadBack : public KeptFolder, public CrossPromoTest {
  protected:
    // The folder's path is needed while the base classes are being built, so the folder sits in a
    // base listed ahead of CrossPromoTest; as a member of this class it would not exist yet. The
    // same order makes it outlive the run, which is destroyed first.
    GifReadBack() : CrossPromoTest(dir_.path()) {}
    const std::string url = kHost + "com.x.read.gif";
    // Fills the kept folder by a real download and holds on to the record, so later runs can be
    // compared with what was first decoded. A failed assertion here leaves only this method, not
    // the test that called it.
    void first_run() {
        run().web().respond(url, make_gif(5, 3, 4));
        MyGifHandler& h = handler({url});
        run().frames(20);
        ASSERT_TRUE(h.GetFromArray("com.x.read"));
        decoded_ = h.GetFromArray("com.x.read");
    }
    // Replaces the run but keeps the folder. Handlers from the earlier run are gone after this,
    // and the new run has its own web transport, so answers must be set again.
    void second_run() { open(dir_.path()); }
    std::shared_ptr<MyGifManager> decoded_;
};

TEST_F(GifReadBack, ASecondRunReadsTheFramesBackOnePerFrameWithoutARequest) {
    first_run();
    second_run();
    MyGifHandler& h = handler({url, url});  // the same package twice yields one record
    // Reading back takes one frame file per engine frame, so after two frames the four-frame GIF
    // is half read. The cache still counts as empty then: a record appears only once it is whole.
    run().frames(2);
    EXPECT_TRUE(h.IsLoadingAnyFromPersistance) << "four frame files take four frames";
    EXPECT_TRUE(h.IsEmpty());
    run().frames(10);
    EXPECT_FALSE(h.IsLoadingAnyFromPersistance);
    EXPECT_EQ(requests_of(url), 0);
    ASSERT_EQ(h.Gifs.allGifs.size(), 1u);
    const auto& back = *h.Gifs.allGifs[0];
    EXPECT_EQ(back.Name, "com.x.read");
    EXPECT_EQ(back.LoopCount, 4);
    ASSERT_EQ(back.MyGif.size(), decoded_->MyGif.size());
    for (size_t i = 0; i < back.MyGif.size(); ++i) {
        EXPECT_EQ(back.MyGif[i].texture->rgba(), decoded_->MyGif[i].texture->rgba()) << i;
        // Delays went through the metadata text and back, so they are compared as floats with a
        // small tolerance.
        EXPECT_FLOAT_EQ(back.MyGif[i].delay, decoded_->MyGif[i].delay) << i;
    }
}

// Frame files an older build wrote (each composed RGBA frame through the writer that finds its
// palette, or as RGBA past 256 colours) read back as they are: no request, the same pixels.
TEST_F(GifReadBack, FramesAnOlderBuildWroteReadBackWithoutARequest) {
    const std::string gif = make_gif(5, 3, 4);
    const auto decoded =
        platform::media::decode_gif({reinterpret_cast<const uint8_t*>(gif.data()), gif.size()});
    ASSERT_TRUE(decoded) << decoded.error;
    const int count = static_cast<int>(decoded.value->frames.size());
    // Written by hand in the layout a download leaves: package, 0, frame count, width 5, height 3,
    // then the delays added in the loop.
    std::string metadata = "com.x.read\n0\n" + std::to_string(count) + "\n5\n3";
    for (int n = 0; n < count; ++n) {
        platform::media::Image frame = decoded.value->frames[static_cast<std::size_t>(n)];
        // The last frame as the older writer stored a picture of over 256 colours: RGBA rows.
        std::vector<uint8_t> png;
        // With four frames, 0 to 2 go through the writer that looks for a palette. The last is
        // handed over with empty indices and palette and only its RGBA pixels, which makes it an
        // RGBA file.
        if (n + 1 < count) {
            png = platform::media::encode_png(frame);
        } else {
            png = platform::media::encode_png(platform::media::IndexedFrame{
                frame.width, frame.height, {}, {}, frame.rgba});
        }
        ASSERT_FALSE(png.empty());
        write_file(data() / ("com.x.read_gif_" + std::to_string(n) + ".png"),
                   std::string(png.begin(), png.end()));
        metadata += "\n" + std::to_string(decoded.value->delays[static_cast<std::size_t>(n)]);
    }
    write_file(data() / "com.x.read_gif_.txt", metadata);
    second_run();
    // The server could answer, and a new download would give the same pixels, so only the request
    // count below can tell a read-back from a fetch.
    run().web().respond(url, gif);
    MyGifHandler& h = handler({url});
    run().frames(20);
    EXPECT_EQ(requests_of(url), 0);
    ASSERT_EQ(h.Gifs.allGifs.size(), 1u);
    const auto& back = *h.Gifs.allGifs[0];
    ASSERT_EQ(back.MyGif.size(), decoded.value->frames.size());
    for (std::size_t i = 0; i < back.MyGif.size(); ++i)
        EXPECT_EQ(back.MyGif[i].texture->rgba(), decoded.value->frames[i].rgba) << i;
}

// Kept, such an entry would be read back short in every run.
TEST_F(GifReadBack, AnEntryThatDoesNotReadBackWholeIsRemovedAndFetchedAgainOnceARun) {
    struct Case {
        const char* name;
        const char* frame_file;
        const char* bytes;  // nullptr: the file is gone
        bool server_up;
    };
    // A valid PNG of 2 x 2 pixels, 16 bytes of RGBA, to stand among frames of 5 x 3: it decodes,
    // so only the check against the metadata's size can turn it down.
    engine::Texture other_size(2, 2);
    other_size.set_pixels(2, 2, std::vector<std::uint8_t>(16, 90));
    // Kept in a variable of its own because the table below stores only a pointer into it.
    const std::string small_png = other_size.encode_png();
    const Case cases[] = {
        {"a frame file missing", "com.x.read_gif_2.png", nullptr, true},
        {"a frame file that is no picture", "com.x.read_gif_1.png", "not a PNG", true},
        {"a frame of another size", "com.x.read_gif_3.png", small_png.c_str(), true},
        {"the last frame missing, the server down", "com.x.read_gif_3.png", nullptr, false},
        {"a frame that is no picture, the server down", "com.x.read_gif_0.png", "x", false},
    };
    first_run();
    // The names a complete entry has, four frames and the metadata, against which each repaired
    // folder is compared.
    const std::set<std::string> whole = cache_files();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bytes)
            write_file(data() / c.frame_file, c.bytes);
        else
            fs::remove(data() / c.frame_file);
        second_run();
        if (c.server_up)
            run().web().respond(url, make_gif(5, 3, 4));
        else
            run().web().fail(url, "cannot connect");
        MyGifHandler& h = handler({url});
        run().frames(40);
        // One request whether it succeeds or not: a download that fails is not tried again during
        // the 40 frames.
        EXPECT_EQ(requests_of(url), 1);
        // Counts the matching log lines, since the report must come once per entry and not once
        // per file.
        int damaged = 0;
        for (const auto& l : run().logs())
            damaged += l.find("com.x.read is damaged") != std::string::npos;
        EXPECT_EQ(damaged, 1);
        // A damaged entry is removed even when nothing can replace it, so the folder ends up
        // empty. The next case needs a whole entry to damage, so first_run answers the address
        // again in this same run and fills the folder anew.
        if (!c.server_up) {
            EXPECT_TRUE(h.IsEmpty());
            EXPECT_EQ(cache_files(), std::set<std::string>{});
            first_run();
            continue;
        }
        auto back = h.GetFromArray("com.x.read");
        ASSERT_TRUE(back);
        ASSERT_EQ(back->MyGif.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(back->MyGif[i].texture->rgba(), decoded_->MyGif[i].texture->rgba()) << i;
        EXPECT_EQ(cache_files(), whole);
    }
}

TEST_F(GifReadBack, ADamagedEntryIsLoggedRemovedAndDownloadedAgain) {
    struct Case {
        const char* name;
        const char* metadata;  // nullptr: the file is gone
    };
    // In the case past the pixel limit, 512 frames of 256 x 257 make 33685504 pixels, 131072 more
    // than 32 Mi, while 256 x 256 would meet the limit exactly. Each number is modest by itself,
    // so only their product gives the entry away.
    const Case cases[] = {
        {"missing", nullptr},
        {"not integers", "com.x.read\n0\nfour\n5\n3"},
        {"too few lines", "com.x.read\n0\n4"},
        {"absurd frame count", "com.x.read\n0\n2000000000\n5\n3"},
        {"absurd size", "com.x.read\n0\n4\n100000\n100000"},
        {"negative size", "com.x.read\n0\n4\n-5\n3"},
        // 32 Mi px and a little more: past what the decoder would ever have handed over.
        {"past the pixel limit", "com.x.read\n0\n512\n256\n257"},
        {"another name", "com.other\n0\n4\n5\n3"},
    };
    first_run();
    // The first run's metadata, which every repair must reproduce to the letter.
    const std::string good = read_file(data() / "com.x.read_gif_.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.metadata)
            write_file(data() / "com.x.read_gif_.txt", c.metadata);
        else
            fs::remove(data() / "com.x.read_gif_.txt");
        // Frame 9 lies outside the new GIF's 0 to 3, so no download would overwrite it; it can
        // vanish only if the removal looks for numbered files and does not trust the damaged
        // count. The file with x in place of a number has a similar name but is not a frame and
        // must survive.
        write_file(data() / "com.x.read_gif_9.png", "a stale frame of an older GIF");
        write_file(data() / "com.x.read_gif_x.png", "not one of its files");
        second_run();
        run().web().respond(url, make_gif(5, 3, 4));
        MyGifHandler& h = handler({url});
        run().frames(20);
        int damaged = 0;
        for (const auto& l : run().logs())
            damaged += l.find("com.x.read is damaged") != std::string::npos;
        EXPECT_EQ(damaged, 1);
        EXPECT_EQ(requests_of(url), 1);
        EXPECT_FALSE(fs::exists(data() / "com.x.read_gif_9.png"));
        EXPECT_TRUE(fs::exists(data() / "com.x.read_gif_x.png")) << "only the GIF's own files go";
        EXPECT_EQ(read_file(data() / "com.x.read_gif_.txt"), good);
        ASSERT_TRUE(h.GetFromArray("com.x.read"));
        EXPECT_EQ(h.GetFromArray("com.x.read")->MyGif.size(), 4u);
        fs::remove(data() / "com.x.read_gif_x.png");
    }
}

TEST_F(GifCache, WhatCannotBeKeptIsLoggedAndLeavesNoRecordAndNoFiles) {
    struct Case {
        const char* name;
        std::string url;
        std::string body;  // empty: the request fails
        const char* log;
    };
    // The two messages tell the stages apart: a load error means the transport gave no body, a
    // texture error that the body came but did not decode. The wide GIF has 2050 pixels and the
    // long one 513, so it is the width and the frame count that get them refused, not the total.
    // The huge body is one byte over the cap and never reaches the decoder.
    const Case cases[] = {
        {"not a GIF", kHost + "com.bad.bytes.gif", "<html>moved</html>", "Gif texture get error."},
        {"cut short", kHost + "com.bad.cut.gif", make_gif(8, 8, 3).substr(0, 60),
         "Gif texture get error."},
        {"too wide", kHost + "com.bad.wide.gif", make_gif(1025, 2, 1), "Gif texture get error."},
        {"too many frames", kHost + "com.bad.many.gif", make_gif(1, 1, 513),
         "Gif texture get error."},
        {"past the GIF cap", kHost + "com.bad.huge.gif",
         std::string(platform::max_body_bytes(platform::WebContent::Gif) + 1, 'G'),
         "File load error.\nresponse body larger than 8388608 bytes"},
        {"server down", kHost + "com.bad.down.gif", "", "File load error.\ncannot connect"},
        {"no package name", "http://promo.test/gif", "x",
         "Gif address names no cache file, skipped: http://promo.test/gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open("");
        if (c.body.empty())
            run().web().fail(c.url, "cannot connect");
        else
            run().web().respond(c.url, c.body);
        MyGifHandler& h = handler({c.url});
        run().frames(10);
        EXPECT_TRUE(h.IsEmpty());
        // The loading flag must drop after a failure too, or anyone waiting on it would wait for
        // the rest of the run.
        EXPECT_FALSE(h.IsLoadingAnyFromOuterSpace);
        EXPECT_EQ(cache_files(), std::set<std::string>{});
        EXPECT_TRUE(run().logged(c.log));
    }
}

// Several hundred frames of a small banner are over a megabyte of GIF and well within every
// limit the cache keeps.
TEST_F(GifCache, AGifOfMoreThanAMegabyteWithinEveryLimitIsCached) {
    const std::string url = kHost + "com.promo.long.gif";
    // Random pixels keep the file large: 96 x 96 x 400 is 3686400 pixels, about 0.9 MB at two bits
    // each before LZW, which only adds to noise. That is still far below 32 Mi pixels.
    const std::string gif = make_gif(96, 96, 400, 5, /*noise_seed=*/7);
    ASSERT_GT(gif.size(), platform::max_body_bytes(platform::WebContent::Text));
    run().web().respond(url, gif);
    MyGifHandler& h = handler({url});
    // Ten engine frames are enough for 400 GIF frames: a download is not spread one file per
    // engine frame as reading back is.
    run().frames(10);
    auto record = h.GetFromArray("com.promo.long");
    // On failure the last log line is shown, which is where the loader's reason is most likely to
    // be.
    ASSERT_TRUE(record) << (run().logs().empty() ? "" : run().logs().back());
    EXPECT_EQ(record->MyGif.size(), 400u);
    EXPECT_TRUE(fs::exists(data() / "com.promo.long_gif_399.png"));
}

TEST_F(GifCache, AWebAddressIsAskedForAsItIsAndAnyOtherNameInsideTheStreamingAssetsFolder) {
    // What must become of an address: no request at all, a request for the address unchanged, or a
    // request for a path under the streaming assets folder.
    enum Asked { Refused, AsItIs, InTheFolder };
    struct Case {
        std::string address;
        Asked asked;
    };
    // The scheme is matched without regard to case, but httpx is not http. A web address needs a
    // host, and a port alone is none. Other names must stay inside the folder, so a leading slash,
    // a step upwards with either kind of slash, or another scheme is refused.
    const Case cases[] = {
        {"HTTP://promo.test/com.caps.gif", AsItIs},
        {"Https://promo.test/gifs/com.mixed.gif", AsItIs},
        {"promo/com.local.gif.gif", InTheFolder},
        {"a/b/com.local.deep.gif", InTheFolder},
        {"http:///com.nohost.gif", Refused},
        {"https://:8080/com.noname.gif", Refused},
        {"../../etc/com.up.gif", Refused},
        {"/etc/com.abs.gif", Refused},
        {"file:///etc/com.file.gif", Refused},
        {"httpx://promo.test/com.scheme.gif", Refused},
        {"sub\\..\\com.back.gif", Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        open("");
        // No answer is set for the address, since only what is asked for matters here.
        handler({c.address});
        run().frames(5);
        const auto& asked = run().web().requested();
        if (c.asked == Refused) {
            // The streamed text is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(asked.empty()) << asked.front();
            continue;
        }
        ASSERT_EQ(asked.size(), 1u);
        // The address is compared letter for letter, so a scheme in capitals must not be rewritten
        // on the way.
        EXPECT_EQ(asked[0], c.asked == AsItIs
                                ? c.address
                                : engine::Application::streaming_assets_path() + "/" + c.address);
    }
}

TEST_F(GifCache, AViewThatAskedOfAnEmptyCacheGetsAGifWhileTheLoaderStillRuns) {
    const std::string a = kHost + "com.first.gif", b = kHost + "com.second.gif";
    run().web().respond(a, make_gif(2, 2, 2), 1);
    run().web().respond(b, make_gif(2, 2, 2), 5);
    MyGifHandler& h = handler({a, b, a});
    engine::GameObject& widget = engine().create_object("Widget");
    widget.add_component<engine::Image>();
    auto& view = widget.add_component<GifImageView>();
    // An empty cache returns null but remembers the view that asked. The later call without a view
    // gets null as well and must not make the cache forget the one waiting.
    EXPECT_EQ(h.GetRandomGif(&view), nullptr);
    EXPECT_EQ(h.LastGifCalledForDisplay, &view);
    EXPECT_EQ(h.GetRandomGif(), nullptr);
    run().frames(12);
    ASSERT_TRUE(view.MyGif());
    // The waiting view gets the first GIF to be stored, without asking again and without waiting
    // for the second address.
    EXPECT_EQ(view.MyGif()->Name, "com.first");
    EXPECT_EQ(requests_of(a), 1) << "the second mention of a cached package is skipped";
}

}  // namespace
}  // namespace crosspromo_test
