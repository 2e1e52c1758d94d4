#pragma once
// A scripted network for the mediation tests: readiness is set by the test,
// and every call the controller makes lands in a shared journal as
// "<token>.<operation>" with "@<placement>" when a placement asked
// ("fb.load_interstitial@0", "startapp.show_splash@8", "admob.hide_banner").
// It registers under its token when made and leaves the registry with it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/mediation/ad_network_registry.h"

namespace test_support {

class ScriptedAdNetwork : public AdNetworkEntry {
  public:
    ScriptedAdNetwork(std::string token, std::vector<std::string>& journal);
    ~ScriptedAdNetwork() override;
    ScriptedAdNetwork(const ScriptedAdNetwork&) = delete;
    ScriptedAdNetwork& operator=(const ScriptedAdNetwork&) = delete;

    bool interstitial = false;  ///< an interstitial is ready
    bool rewarded = false;      ///< a rewarded video is ready
    bool banner_on_screen = false;
    /// A show uses the ad up, as the networks do.
    bool show_consumes = true;

    bool interstitial_ready() const override { return interstitial; }
    void show_interstitial(AdPlacement p) override;
    void load_interstitial(AdPlacement p) override { note("load_interstitial", p); }
    bool rewarded_ready() const override { return rewarded; }
    void show_rewarded(AdPlacement p) override;
    void load_rewarded(AdPlacement p) override { note("load_rewarded", p); }
    bool banner_shown() const override { return banner_on_screen; }
    void show_banner(AdPlacement p) override;
    void load_banner(AdPlacement p) override { note("load_banner", p); }
    void hide_banner() override;
    void show_splash(AdPlacement p) override { note("show_splash", p); }

  private:
    void note(const char* op, AdPlacement p);
    std::string token_;
    std::vector<std::string>& journal_;
};

/// The AdMob and Audience Network screen sides, journalled the same way
/// ("admob.request_smart_banner", "fb.set_fb_idSelector=2").
class ScriptedScreenSides : public AdmobScreenBanners, public AudienceNetworkInterstitialIds {
  public:
    explicit ScriptedScreenSides(std::vector<std::string>& journal);
    ~ScriptedScreenSides() override;
    ScriptedScreenSides(const ScriptedScreenSides&) = delete;
    ScriptedScreenSides& operator=(const ScriptedScreenSides&) = delete;

    bool big_banner_view = false;

    void request_smart_banner() override { journal_.push_back("admob.request_smart_banner"); }
    void hidebanner() override { journal_.push_back("admob.hidebanner"); }
    bool has_big_banner_view() const override { return big_banner_view; }
    void hide_Big_banner() override { journal_.push_back("admob.hide_Big_banner"); }
    void clear_IsBigBannerShowing() override {
        journal_.push_back("admob.clear_IsBigBannerShowing");
    }
    void set_fb_idSelector(int selector) override {
        journal_.push_back("fb.set_fb_idSelector=" + std::to_string(selector));
    }

  private:
    std::vector<std::string>& journal_;
};

/// The seven networks of the app, each scripted, with one journal.
class ScriptedNetworks {
  public:
    ScriptedNetworks();
    ScriptedAdNetwork& operator[](const std::string& token) { return *networks_.at(token); }
    std::vector<std::string> journal;
    ScriptedScreenSides screens{journal};

  private:
    std::map<std::string, std::unique_ptr<ScriptedAdNetwork>> networks_;
};

}  // namespace test_support
