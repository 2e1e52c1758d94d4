#pragma once
// The full-screen house ad's preloader: fetches every configured full-screen
// image into the cross-promotion cache in the background, one after another,
// and reports when the first one is there. A cached image needs no request; the
// first failed request stops the preloading for the run. Only pictures that
// decode within PictureLimits are cached, so a wrong answer of the server
// never stays in the cache for good.
#include <string>

#include "ads/mediation/ad_layer_seams.h"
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

  private:
    void fetch_step();
    engine::Routine fetch();

    bool first_available_ = false;
    bool iteration_done_ = false;

    static inline engine::RunStateReset reset_{[] { instance = nullptr; }};
};
