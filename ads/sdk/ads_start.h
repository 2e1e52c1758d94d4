#pragma once
// The SDK test screen: buttons of a test scene that show what the SDK holds
// (package pick, identifiers, addresses) and open the matching store pages.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

namespace engine {
class Text;
}

namespace ZebAdSdk {

/// The SDK test screen component.
class AdsStart : public engine::Component {
  public:
    /// Cleared the first time a test screen is created in the run.
    static inline bool onetime = true;

    /// The screen's text label; may be unset.
    engine::Text* maintext = nullptr;

    /// Clears `onetime` on the first creation.
    void when_created() override;
    /// Records the test events, hides the AdMob banner and shows the product name.
    void before_first_frame() override;

    /// Shows a random package address and opens the store page of its app.
    void printpackages();
    /// As OrvexAds::GetProductName, but returns a text without "/" or "." (or
    /// whose last segment has no ".") unchanged, and logs where it cut.
    std::string GetProductName(const std::string& getstringname);
    /// Shows the application identifier.
    void get_bundleindetifier();
    /// Shows the publisher name and opens its store page.
    void get_domainname();
    /// Shows the address of the full remote document.
    void get_siteurl();
    /// Plays the shipped movie "loading.mp4" full screen.
    void showmovie();
    /// Loads the scene after the current one (by build index).
    void levelload();
    /// Test buttons with nothing behind them.
    void showbanner() {}
    /// Test buttons with nothing behind them.
    void hidebanner() {}
    /// Test buttons with nothing behind them.
    void show_interestial() {}
    /// Test buttons with nothing behind them.
    void get_gpend() {}
    /// Test buttons with nothing behind them.
    void get_exit() {}
    /// Test buttons with nothing behind them.
    void get_rewardvideo() {}

  private:
    void show(const std::string& text);
    static inline engine::RunStateReset reset_{[] { onetime = true; }};
};

/// "https://<store host><path>?id=<id>", the id percent-encoded.
std::string store_page_url(const std::string& host, const std::string& path, const std::string& id);

}  // namespace ZebAdSdk
