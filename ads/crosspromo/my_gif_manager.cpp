/*
 * Holds one GIF's frames and values and, while being constructed, writes whichever of its cache
 * files are missing. Failed writes are logged and leave the record usable in memory.
 */
#include "ads/crosspromo/my_gif_manager.h"

#include "ads/crosspromo/cross_promo_cache.h"
#include "ads/crosspromo/gif_metadata.h"
#include "platform/engine/runtime.h"
#include "platform/engine/texture.h"
#include "platform/files.h"

MyGifManager::MyGifManager(std::string name, int id, std::vector<GifFrame> frames, int loop_count,
                           int width, int height)
    : Name(std::move(name)),
      ID(id),
      MyGif(std::move(frames)),
      LoopCount(loop_count),
      Width(width),
      Height(height) {
    store();
}

void MyGifManager::store() {
    const auto metadata_file = CrossPromoCache::gif_metadata_path(Name);
    if (!metadata_file) return;
    platform::Files& files = CrossPromoCache::files();
    GifMetadata metadata{Name, ID, LoopCount, Width, Height, {}};
    // The file counter moves on only with a write, so frames are written only while the
    // files from frame 0 on are missing: a GIF whose frame 0 exists writes none.
    int n = 0;
    for (GifFrame& frame : MyGif) {
        const std::string file = *CrossPromoCache::gif_frame_path(Name, n);
        if (!files.exists(file)) {
            std::string png = std::move(frame.png);
            // The texture is encoded only when the caller supplied no PNG bytes and the file is
            // missing.
            if (png.empty() && frame.texture) png = frame.texture->encode_png();
            if (png.empty() || !files.write(file, png))
                engine::Debug::Log("Gif frame not cached, cannot write " + file);
            else
                ++n;
        }
        // Runs for every frame, written or not, so no record keeps PNG bytes after construction.
        std::string().swap(frame.png);
        metadata.delays.push_back(frame.delay);
    }
    // Written after the frames: a run cut short in between leaves frame 0 without metadata, which
    // usable_on_disk treats as damaged and clears.
    if (!files.exists(*metadata_file) && !files.write(*metadata_file, metadata.text()))
        engine::Debug::Log("Gif metadata not cached, cannot write " + *metadata_file);
}
