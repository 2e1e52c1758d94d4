#pragma once
// The house ads as the mediation fallback, the start-up and the screens see
// them: what the GIF cache and the full-screen image store can answer, and the
// seams they register with. Mediation never includes the house ads; before a
// house ad registers, each query answers what it would answer with nothing
// stored (no decoded GIF, no image).
#include "ads/mediation/ad_layer_seams.h"
#include "platform/engine/run_state.h"

/// The GIF cache as the fallback sees it. The cache handler registers itself when it is
/// created and removes itself when it is destroyed; mediation never includes it.
class GifCacheQuery {
  public:
    virtual ~GifCacheQuery() = default;
    /// At least one decoded GIF is in memory.
    virtual bool has_decoded_gif() const = 0;
};

/// The GIF house ad's cache handler (MyGifHandler).
struct GifHouseAdSeam {
    /// The registered handler, or null.
    static inline const GifCacheQuery* cache = nullptr;
    /// At least one GIF is decoded in the cache.
    static bool has_decoded_gif() {
        return cache && cache->has_decoded_gif();
    }

  private:
    static inline engine::RunStateReset reset_{[] { cache = nullptr; }};
};

/// The full-screen image store as the fallback and the start-up see it; the preloader
/// registers itself while it lives.
class FullScreenImageQuery {
  public:
    virtual ~FullScreenImageQuery() = default;
    /// The first configured image is in the cache.
    virtual bool is_firstAvailable() const = 0;
};

/// The full-screen house ad: its image store and its controller.
struct FullScreenHouseAdSeam {
    /// The registered preloader, or null.
    static inline const FullScreenImageQuery* store = nullptr;
    /// Where FullInster_ImageController keeps its class-wide isLoadingScene; the controller's
    /// member refers to it, so the start-up can set it before any house ad exists.
    static inline bool loading_scene = false;

    /// FuLLInster_ImageSaver.is_firstAvailable.
    static bool is_firstAvailable() {
        return store && store->is_firstAvailable();
    }
    /// FullInster_ImageController.isLoadingScene = true.
    static void set_isLoadingScene() {
        AdLayerSeams::note("FullInster_ImageController.isLoadingScene");
        loading_scene = true;
    }
    /// FullInster_ImageController.isLoadingScene = false.
    static void clear_isLoadingScene() {
        AdLayerSeams::note("FullInster_ImageController.isLoadingScene=false");
        loading_scene = false;
    }

  private:
    static inline engine::RunStateReset reset_{[] {
        store = nullptr;
        loading_scene = false;
    }};
};
