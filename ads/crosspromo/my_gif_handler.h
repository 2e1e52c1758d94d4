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
//   sizes past GifLimits, a different name) or that lacks a frame file counts
//   as not cached: it is logged, its files are removed and it is downloaded
//   again. One whose frame file does not read back as a frame of the stored
//   size is removed when the read-back finds it, and downloaded again once in
//   the run. Numbers are checked before anything is allocated from them.
// - A GIF that cannot be fetched, decoded, or is past GifLimits is logged and
//   leaves no record and no files.
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ads/crosspromo/my_gif_manager.h"
#include "ads/mediation/house_ad_queries.h"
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
    /// Reads the GIF of `package` back from disk (the frames one per frame). With a `url`, an
    /// entry that does not read back whole is removed and downloaded again from there.
    void SaveInListFromPersistantData(const std::string& package, std::string url = {});

    bool has_decoded_gif() const override { return !IsEmpty(); }

  private:
    engine::Routine loader(std::vector<std::string> list);
    engine::Routine download(std::string url);
    engine::Routine SetTextureTo(std::string package, std::string url);
    /// Downloads `url` again after its entry was removed, as soon as no other download is in
    /// flight, unless something else has brought the GIF meanwhile.
    engine::Routine fetch_again(std::string package, std::string url);
    /// The metadata reads and every frame file is there; a damaged entry is removed here.
    bool usable_on_disk(const std::string& package);
    /// Removes the files of the entry of `package` and logs why.
    void discard(const std::string& package, const std::string& why, bool fetched_again);
    void feed_waiting_view();

    /// Packages downloaded again in this run after a failed read-back.
    std::set<std::string> fetched_again_;

    static inline engine::RunStateReset reset_{[] { instance = nullptr; }};
};
