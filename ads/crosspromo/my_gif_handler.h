#pragma once
// The GIF cache: one long-lived handler that downloads the GIFs the ad
// configuration names, decodes each once, keeps the frames in memory and on
// disk, and hands random GIFs to the GIF views.
//
// What it guarantees:
// - At most one read-back from disk and one download run at a time; GIFs enter
//   the cache in list order. The loader runs once, before the handler's first
//   frame, over the list as it is then; a failed GIF is tried again next run.
// - A GIF is decoded at most once per install: a cached GIF is read back from
//   its frame files, one frame file per frame, and never fetched again.
// - A cache entry whose metadata is missing or damaged (not integers, counts or
//   sizes past GifLimits, a different name) counts as not cached: it is
//   logged, its files are removed and it is downloaded again. Numbers are
//   checked before anything is allocated from them.
// - A GIF that cannot be fetched, decoded, or is past GifLimits is logged and
//   leaves no record and no files.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ads/crosspromo/my_gif_manager.h"
#include "ads/mediation/ad_layer_seams.h"
#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

class GifImageView;

/// The GIF cache handler; one component on the keep-alive GIF cache object.
class MyGifHandler : public engine::Component, public GifCacheQuery {
  public:
    /// The handler; set when it is created.
    static inline MyGifHandler* instance = nullptr;

    MyGifs Gifs;
    /// A read-back from disk is in flight.
    bool IsLoadingAnyFromPersistance = false;
    /// A download and decode is in flight.
    bool IsLoadingAnyFromOuterSpace = false;
    /// The view that last asked while the cache was empty; the loader feeds it.
    GifImageView* LastGifCalledForDisplay = nullptr;

    std::string type_name() const override { return "MyGifHandler"; }
    void when_created() override;
    void before_first_frame() override;
    void when_destroyed() override;

    /// A random record (equal chances), or null; with an empty cache remembers `view`.
    std::shared_ptr<MyGifManager> GetRandomGif(GifImageView* view);
    std::shared_ptr<MyGifManager> GetRandomGif();
    bool IsEmpty() const { return Gifs.allGifs.empty(); }
    bool ExistInArray(const std::string& package) const;
    /// The file of frame 0 exists.
    bool ExistInPersistantData(const std::string& package) const;
    bool Exist(const std::string& package) const;
    std::shared_ptr<MyGifManager> GetFromArray(const std::string& package) const;

    /// Starts the loader over `list`.
    void LoadNSaveAll(std::vector<std::string> list);
    /// Downloads and decodes one GIF outside the loader.
    void GetFromOuterSpace(const std::string& url);
    /// Reads the GIF of `package` back from disk (the frames one per frame).
    void SaveInListFromPersistantData(const std::string& package);

    bool has_decoded_gif() const override { return !IsEmpty(); }

  private:
    engine::Routine loader(std::vector<std::string> list);
    engine::Routine download(std::string url);
    engine::Routine SetTextureTo(std::string package);
    /// Frame 0 exists and the metadata reads; a damaged entry is removed here.
    bool usable_on_disk(const std::string& package);
    void feed_waiting_view();

    static inline engine::RunStateReset reset_{[] { instance = nullptr; }};
};
