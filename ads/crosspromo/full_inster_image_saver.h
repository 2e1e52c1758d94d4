#pragma once
// The full-screen house ad's preloader: fetches every configured full-screen
// image into the cross-promotion cache in the background, one after another,
// and reports when the first one is there. A cached image needs no request; the
// first failed request stops the preloading for the run.
//
// What it must guarantee:
//  - an image cached by an earlier run counts from the moment the preloader is
//    made: the start-up reads is_firstAvailable in the very call that creates
//    the ad manager, a frame before the fetching starts;
//  - the house ad is offered only images that are cached and decode within
//    PictureLimits: a wrong answer of the server is never cached, and a cached
//    file that no longer decodes is removed and fetched again.
#include <cstddef>
#include <string>
#include <vector>

#include "ads/mediation/house_ad_queries.h"
#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

/// The full-screen image preloader; one component on the keep-alive ad manager object.
class FuLLInster_ImageSaver : public engine::Component, public FullScreenImageQuery {
  public:
    static inline FuLLInster_ImageSaver* instance = nullptr;

    std::string fullinster_key = "%fullinster";
    std::string url;
    std::string tempaddpackage;
    /// Index of the next image to fetch in the full-screen list.
    int iterateicon = 0;

    std::string type_name() const override { return "FuLLInster_ImageSaver"; }
    void when_created() override;
    void before_first_frame() override;
    void when_destroyed() override;

    /// The first image of the list is in the cache.
    bool is_firstAvailable() const override { return first_available_; }
    /// Every image of the list has been fetched.
    bool is_iterationdone() const { return iteration_done_; }

    /// Indexes into the full-screen list of the images cached as pictures that decode, in
    /// list order.
    std::vector<std::size_t> usable_images() const;
    /// The house ad found image `index` no picture after all: its file goes and it is no
    /// longer offered (for image 0 the first image is no longer available either).
    void drop_broken(std::size_t index);

  private:
    /// The list is preloaded at all on this device and configuration.
    static bool preloads();
    /// Whether image `index` is cached as a picture that decodes; a cached file that does
    /// not decode is removed, so it is fetched again.
    bool check_cached(std::size_t index);
    void fetch_step();
    engine::Routine fetch();

    bool first_available_ = false;
    bool iteration_done_ = false;
    /// Per list entry: cached, and checked to decode in this run.
    std::vector<bool> usable_;

    static inline engine::RunStateReset reset_{[] { instance = nullptr; }};
};
