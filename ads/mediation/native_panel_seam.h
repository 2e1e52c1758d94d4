#pragma once
// The native ad panel as mediation, the start-up, the house ad and the AdMob
// adapter reach it: its interface and its class-wide fields. None of them
// includes the panel itself; before a panel sets up, each call finds no panel.
#include "ads/mediation/ad_layer_seams.h"
#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

/// The native ad panel as the other layers reach it. The panel registers itself as the current
/// one (`native_ins`) when it sets up and leaves the slot when it is destroyed; mediation, the
/// start-up and the house ad never include it.
class NativePanel {
  public:
    virtual ~NativePanel() = default;
    /// NativeAdTest.admobFail = true: the big banner in the panel's place has failed.
    virtual void set_admobFail() = 0;
    /// NativeAdTest.fbFail: the panel's Audience Network ad has failed for this showing.
    virtual bool fb_failed() const = 0;
    /// NativeAdTest.showGif: the GIF fallback.
    virtual void showGif() = 0;
    /// NativeAdTest.showfbNative: the Audience Network ad.
    virtual void showfbNative() = 0;
    /// The panel's ReadyToNative routine, started on `runner` (it lives as long as that one).
    virtual void ReadyToNative(engine::Component& runner) = 0;
    /// The panel's when-hidden steps, run while it may still be shown.
    virtual void run_hide_steps() = 0;
};

/// The native ad panel's class-wide fields and its current panel. They live here so that
/// the main menu and the start-up can set them before any panel exists; NativeAdTest names
/// them as its own.
struct NativePanelSeam {
    /// NativeAdTest.native_ins: the panel set up last, or null.
    static inline NativePanel* native_ins = nullptr;
    /// NativeAdTest.native_Start: panels may start; never cleared.
    static inline bool native_Start = false;
    /// NativeAdTest.IsPanelShowing: a panel is shown and wants its ad.
    static inline bool IsPanelShowing = false;
    /// NativeAdTest.nativeShowing: a panel held its ad back while a house ad was up.
    static inline bool nativeShowing_ = false;
    /// NativeAdTest.NativeLoaded: a native ad has loaded in this run.
    static inline bool NativeLoaded_ = false;

    /// NativeAdTest.fbFail of the current panel; false while there is none.
    static bool fbFail() { return native_ins && native_ins->fb_failed(); }
    /// NativeAdTest.admobFail = true on the current panel.
    static void set_admobFail() {
        AdLayerSeams::note("NativeAdTest.admobFail");
        if (native_ins) native_ins->set_admobFail();
    }
    /// NativeAdTest.showGif on the current panel.
    static void showGif() {
        AdLayerSeams::note("NativeAdTest.showGif");
        if (native_ins) native_ins->showGif();
    }
    /// The current panel's ReadyToNative routine, started on `runner`.
    static void ReadyToNative(engine::Component& runner) {
        AdLayerSeams::note("NativeAdTest.ReadyToNative");
        if (native_ins) native_ins->ReadyToNative(runner);
    }
    /// NativeAdTest.native_Start = true.
    static void set_native_Start() {
        AdLayerSeams::note("NativeAdTest.native_Start");
        native_Start = true;
    }
    /// NativeAdTest.NativeLoaded.
    static bool NativeLoaded() { return NativeLoaded_; }
    /// The when-hidden handler of NativeAdTest.native_ins.
    static void hide_native_ins() {
        AdLayerSeams::note("NativeAdTest.native_ins.when_hidden");
        if (native_ins) native_ins->run_hide_steps();
    }
    /// NativeAdTest.nativeShowing.
    static bool nativeShowing() { return nativeShowing_; }
    /// showfbNative of NativeAdTest.native_ins: the house ad takes the held-back ad on, so
    /// the hand-off is used up (a later house ad does not show it again).
    static void showfbNative() {
        AdLayerSeams::note("NativeAdTest.native_ins.showfbNative");
        nativeShowing_ = false;
        if (native_ins) native_ins->showfbNative();
    }

  private:
    static inline engine::RunStateReset reset_{[] {
        native_ins = nullptr;
        native_Start = false;
        IsPanelShowing = false;
        nativeShowing_ = false;
        NativeLoaded_ = false;
    }};
};
