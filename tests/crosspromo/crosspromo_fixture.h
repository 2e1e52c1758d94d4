#pragma once
// A bare run for the cross-promotion classes: an empty scene over a fresh data
// folder and the fake web transport, GIFs made in memory with giflib, and reads
// of the data folder.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ads/crosspromo/my_gif_handler.h"
#include "ads/sdk/orvex_ads.h"
#include "platform/engine/game_object.h"
#include "tests/support/test_run.h"

namespace crosspromo_test {

namespace fs = std::filesystem;
using testkit::TestRun;
using testkit::TestRunOptions;
using ZebAdSdk::OrvexAds;

inline const std::string kHost = "http://promo.test/";

/// A GIF of `frames` full frames of `width` x `height`, frame f filled with palette entry
/// f % 4, each shown `delay` hundredths of a second. With a `noise_seed`, every pixel is a
/// random palette entry instead, so the file is about as large as its pixels allow.
inline std::string make_gif(int width, int height, int frames, int delay = 5,
                            unsigned noise_seed = 0) {
    const std::string path =
        (fs::temp_directory_path() / ("crosspromo-" + std::to_string(::getpid()) + ".gif"))
            .string();
    int err = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &err);
    GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 2, 0, map);
    std::vector<GifPixelType> row(static_cast<size_t>(width));
    std::minstd_rand noise(noise_seed == 0 ? 1 : noise_seed);
    for (int f = 0; f < frames; ++f) {
        unsigned char control[] = {0, static_cast<unsigned char>(delay), 0, 0};
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
        EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
        std::fill(row.begin(), row.end(), static_cast<GifPixelType>(f % 4));
        for (int y = 0; y < height; ++y) {
            if (noise_seed != 0)
                for (auto& p : row) p = static_cast<GifPixelType>(noise() % 4);
            EGifPutLine(gif, row.data(), width);
        }
    }
    GifFreeMapObject(map);
    EGifCloseFile(gif, &err);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(path);
    return bytes;
}

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// A run with one empty scene; house ads on, on Android.
class CrossPromoTest : public ::testing::Test {
  protected:
    explicit CrossPromoTest(std::string data_dir = "") { open(std::move(data_dir)); }

    void open(std::string data_dir) {
        run_.reset();
        run_ = std::make_unique<TestRun>(
            TestRunOptions{.data_dir = std::move(data_dir), .game = false});
        run_->engine().register_scene(0, "Blank", [](engine::Scene&) {});
        run_->start(0);
        OrvexAds::isBackFilledEnabled = true;
    }

    TestRun& run() { return *run_; }
    testkit::EngineHandle& engine() { return run_->engine(); }
    fs::path data() const { return run_->data_dir(); }

    /// A GIF cache handler that starts its loader over `gifs` on the next frame.
    MyGifHandler& handler(std::vector<std::string> gifs) {
        OrvexAds::arlistgif = std::move(gifs);
        return engine().create_object("GifHandlerObj").add_component<MyGifHandler>();
    }

    /// The names of the files in the data folder, the settings store's aside.
    std::set<std::string> cache_files() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(data()))
            if (e.path().filename().string().rfind("settings.sqlite", 0) != 0)
                out.insert(e.path().filename().string());
        return out;
    }

    int requests_of(const std::string& url) const { return run_->web().request_count(url); }

    std::unique_ptr<TestRun> run_;
};

}  // namespace crosspromo_test
