#pragma once
// One cached GIF in memory, and the in-memory cache of them. Creating a record
// also stores it on disk where its files are missing: the frames as PNG files
// and the metadata text (layout in cross_promo_cache.h). Existing files are
// never replaced, so a read-back record writes nothing.
//
// A frame's texture usually holds its PNG rather than its pixels: ten GIFs
// cached on a first run are a few MiB of RGBA that a run which never shows them
// does not need. The pixels are made when the frame is first drawn.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

/// One frame of a GIF: its picture and its delay in seconds as the decoder gave it.
struct GifFrame {
    std::shared_ptr<engine::Texture> texture;
    float delay = 0;
    /// The frame as its PNG file holds it, when the caller has it already: the record writes
    /// these bytes instead of encoding the texture again, and lets them go once stored.
    std::string png = {};
};

/// One cached GIF.
class MyGifManager {
  public:
    /// Keeps the values and stores the GIF's files that are missing. The name must be a
    /// safe cache name (the callers check it); for any other name nothing is written.
    MyGifManager(std::string name, int id, std::vector<GifFrame> frames, int loop_count, int width,
                 int height);

    std::string Name;
    int ID = 0;
    std::vector<GifFrame> MyGif;
    /// The number of frames.
    int LoopCount = 0;
    int Width = 0;
    int Height = 0;
    std::string Key = "_gif_";
    std::string TextureExtention = ".png";

  private:
    void store();
};

/// The in-memory cache: records are only ever added.
struct MyGifs {
    std::vector<std::shared_ptr<MyGifManager>> allGifs;
};
