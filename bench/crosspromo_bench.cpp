// The GIF cache: decoding and storing a 30-frame 256 x 256 GIF (goal: at most
// 100 ms), reading it back from its frame files (goal: at most 10 ms of work,
// spread one file per frame), and the memory ten cached GIFs of that size take.
// The full-screen preloader: checking that ten cached sample images still decode,
// from its creation at the bring-up to the end of its list (goal: at most 10 ms).
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ads/crosspromo/cross_promo_picture.h"
#include "ads/crosspromo/full_inster_image_saver.h"
#include "ads/crosspromo/my_gif_handler.h"
#include "ads/sdk/orvex_ads.h"
#include "platform/engine/engine.h"
#include "platform/engine/run_state.h"
#include "platform/engine/texture.h"
#include "tests/support/test_run.h"

namespace {

namespace fs = std::filesystem;

// Returns the bytes of an animated GIF of `side` x `side` pixels. giflib encodes to a named file
// here, so the picture goes through a temporary file that is read back and then removed.
std::string make_gif(int side, int frames) {
    const std::string path = (fs::temp_directory_path() / "crosspromo-bench.gif").string();
    int err = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &err);
    GifColorType colours[16];
    // With i up to 15 the channels stay inside a byte: red ends at 240 and green at 15.
    for (int i = 0; i < 16; ++i)
        colours[i] = {static_cast<GifByteType>(i * 16), static_cast<GifByteType>(255 - i * 16), 90};
    ColorMapObject* map = GifMakeMapObject(16, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, side, side, 4, 0, map);
    std::vector<GifPixelType> row(static_cast<size_t>(side));
    for (int f = 0; f < frames; ++f) {
        // Graphic control block: the delay is a little-endian count of hundredths of a second, so
        // {5, 0} is 50 ms a frame and 30 frames last 1.5 s.
        unsigned char control[] = {0, 5, 0, 0};
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
        // Without a local colour map each frame uses the global one, and without interlacing the
        // lines must follow from top to bottom.
        EGifPutImageDesc(gif, 0, 0, side, side, false, nullptr);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x)
                row[x] = static_cast<GifPixelType>(((x + f) / 16 + y / 16) % 16);
            EGifPutLine(gif, row.data(), side);
        }
    }
    // giflib keeps its own copy of the map from the screen descriptor, so this one is still ours
    // to free.
    GifFreeMapObject(map);
    // Closing writes the trailer and flushes the file, so it has to come before the read below.
    EGifCloseFile(gif, &err);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(path);
    return bytes;
}

// One run whose handler downloads `count` GIFs of 30 frames, 256 x 256.
struct CacheRun {
    // The address list is static and outlives a run, so it is cleared first. List and web answers
    // are in place before the handler is created, so it finds them from its first frame.
    explicit CacheRun(const std::string& dir, int count)
        : run(testkit::TestRunOptions{.data_dir = dir, .game = false}) {
        run.engine().register_scene(0, "Blank", [](engine::Scene&) {});
        run.start(0);
        ZebAdSdk::OrvexAds::isBackFilledEnabled = true;
        ZebAdSdk::OrvexAds::arlistgif.clear();
        // Encoded once per process, so later runs don't pay for it again.
        static const std::string gif = make_gif(256, 30);
        for (int i = 0; i < count; ++i) {
            const std::string url = "http://promo.test/com.bench.g" + std::to_string(i) + ".gif";
            ZebAdSdk::OrvexAds::arlistgif.push_back(url);
            run.web().respond(url, gif, 0);
        }
        handler = &run.engine().create_object("GifHandlerObj").add_component<MyGifHandler>();
    }
    // Steps until the cache holds `count` GIFs; returns the frames it took.
    int fill(size_t count) {
        // The frame cap ends the loop if the cache never reaches `count`; the result is then
        // 100000.
        int frames = 0;
        while (handler->Gifs.allGifs.size() < count && frames < 100000) {
            run.frames(1);
            ++frames;
        }
        return frames;
    }
    testkit::TestRun run;
    MyGifHandler* handler;
};

// Times decoding, the copy into textures and the construction of the stored record. The run with
// no GIFs only supplies a started engine and a data directory, set up with the clock paused.
void BM_DecodeAndStoreA30FrameGif(benchmark::State& state) {
    const std::string gif = make_gif(256, 30);
    for (auto _ : state) {
        state.PauseTiming();
        testkit::TempDir dir;
        CacheRun r(dir.path(), 0);
        state.ResumeTiming();
        auto decoded = CrossPromoPicture::decode_gif(gif);
        std::vector<GifFrame> frames;
        for (size_t i = 0; i < decoded.value->frames.size(); ++i) {
            // Starts as a 1 x 1 texture and takes its real size from set_pixels. The pixels are
            // moved out, so each decoded frame is used once.
            auto t = std::make_shared<engine::Texture>(1, 1);
            t->set_pixels(256, 256, std::move(decoded.value->frames[i].rgba));
            frames.push_back({t, decoded.value->delays[i]});
        }
        MyGifManager record("com.bench.store", 0, std::move(frames), 30, 256, 256);
        benchmark::DoNotOptimize(record.MyGif.data());
    }
}
BENCHMARK(BM_DecodeAndStoreA30FrameGif)->Unit(benchmark::kMillisecond);

void BM_ReadBackA30FrameGif(benchmark::State& state) {
    testkit::TempDir dir;
    {
        CacheRun first(dir.path(), 1);
        first.fill(1);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto r = std::make_unique<CacheRun>(dir.path(), 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(r->fill(1));
        state.PauseTiming();
        r.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadBackA30FrameGif)->Unit(benchmark::kMillisecond);

void BM_MemoryOfTenCachedGifs(benchmark::State& state) {
    testkit::TempDir dir;
    for (auto _ : state) {
        CacheRun r(dir.path(), 10);
        r.fill(10);
        std::size_t bytes = 0;
        for (const auto& g : r.handler->Gifs.allGifs)
            for (const auto& f : g->MyGif) bytes += f.texture->rgba().size();
        state.counters["MiB"] = static_cast<double>(bytes) / (1 << 20);
    }
}
BENCHMARK(BM_MemoryOfTenCachedGifs)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CheckTenCachedFullScreenImages(benchmark::State& state) {
    testkit::TempDir dir;
    const fs::path samples = fs::path(BUSGAME_SOURCE_ASSETS) / "server/promo/full";
    std::vector<std::string> urls;
    for (const auto& e : fs::directory_iterator(samples)) {
        urls.push_back("http://promo.test/" + e.path().filename().string());
        fs::copy_file(e.path(),
                      fs::path(dir.path()) / (e.path().stem().string() + "%fullinster.png"));
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<testkit::TestRun>(
            testkit::TestRunOptions{.data_dir = dir.path(), .game = false});
        run->engine().register_scene(0, "Blank", [](engine::Scene&) {});
        run->start(0);
        ZebAdSdk::OrvexAds::isBackFilledEnabled = true;
        ZebAdSdk::OrvexAds::arlistfullinster = urls;
        // The clock starts before the component is created, so its creation counts along with the
        // frames it needs.
        state.ResumeTiming();
        auto& saver =
            run->engine().create_object("AdManager").add_component<FuLLInster_ImageSaver>();
        while (!saver.is_iterationdone()) run->frames(1);
        benchmark::DoNotOptimize(saver.usable_images());
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CheckTenCachedFullScreenImages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
