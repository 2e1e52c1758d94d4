#pragma once
// The start-up (splash) scene's controller. While the loading bar runs it reads
// the three configuration documents one after another (local file, account
// document, full document), brings the ad layer up exactly once per run, plays
// the start-up ad chain and hands over to the main menu.
//
// What it must guarantee:
//  - the document sequence and the bring-up run once per run of the app: the
//    progress flags are class-wide and survive scene loads, so a later visit
//    of the splash only shows it and leaves again;
//  - the scene is always left: by the latest-exit timer (game time, extended
//    by the native ad panel) or 3 s after the account fetch was given up;
//  - a damaged or missing shipped file costs only its own resource: every read
//    runs as its own step or routine, so its error ends only that step.
//
// The splash resources (local document, loading words, disclaimer picture,
// cross-promotion icons) are operations of this class too; they live in
// orveclocal_resources.cpp. The bring-up and the ad chain live in
// orveclocal_ad_chain.cpp.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/sdk/xml.h"
#include "ads/sdk/zeb_network_handler_delegate.h"
#include "platform/engine/run_state.h"
#include "platform/engine/scene.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

/// The start-up controller and receiver of the remote configuration documents.
class Orveclocal : public ZebAdSdk::ZEBNetworkHandlerDelegate {
  public:
    /// The document kind type of the SDK.
    using XML = ZebAdSdk::XML;

    // ------------------------------------------------------------ class-wide state

    /// Kind of configuration document expected next: the SDK's own value, seen from here.
    static inline XML& xmltype = ZebAdSdk::DocumentKind::expected;
    /// The controller of the running start-up scene, or nullptr.
    static inline Orveclocal* Orveclocal_ins = nullptr;
    /// The document sequence is still running; cleared when it ends.
    static inline bool onetimecall = true;
    /// The latest-exit timer has not fired yet.
    static inline bool onetimetimer = true;
    /// The ad layer bring-up may still run.
    static inline bool fourthcheck = false;
    /// The ad manager exists and no full-screen house ad came from the start-up chain yet.
    static inline bool admanagercreated = false;
    /// The splash native ad panel has been brought up.
    static inline bool fbNativeCalled = false;
    /// The splash interstitial step has run.
    static inline bool StartAppCalled = false;
    /// "no" from here, "yes" from the full-screen house ad; nothing decides on it.
    static inline std::string ShowstartAppFlag = "no";

    // ------------------------------------------------------------ scene references

    /// Template of the ad manager object (mediation controller and adapters).
    engine::Template admanagerprefab;
    /// Medium native ad panel of the splash.
    engine::GameObject* fbnativemedium = nullptr;
    /// Small native ad panel, the second splash.
    engine::GameObject* fbnativesmall = nullptr;
    /// Loading bar; its Animator carries the float "Barspeed".
    engine::GameObject* LoadingBar = nullptr;
    /// The GIF cache object, shown at bring-up.
    engine::GameObject* GifHandlerObj = nullptr;
    /// Holder of the disclaimer picture (carries an Image).
    engine::GameObject* disclamerText = nullptr;
    /// Backdrop of the new-game popup.
    engine::GameObject* NativePopup = nullptr;
    /// The home-ad panel, hidden whenever there is no network or no house ad.
    engine::GameObject* panelhomead = nullptr;
    /// Where the current loading word is shown.
    engine::Text* load_Text = nullptr;

    // ------------------------------------------------------------ instance state

    /// Path of the local document.
    std::string filePath;
    /// One-shot guards of the state machine.
    bool firstcheck = false;
    /// See firstcheck.
    bool secondcheck = false;
    /// See firstcheck.
    bool thirdcheck = false;
    /// Game seconds counted by the controller; stands still while the time scale is 0.
    float time = 0;
    /// Game seconds after which the main scene is loaded at the latest.
    float scenetime = 25;
    /// Result of the start-up connectivity probe.
    bool NetConnected = false;

    /// Text of the local document off Android (enciphered, then deciphered).
    std::string result;
    /// Address of the loading-words file.
    std::string loadtextPath;
    /// The loading words, one per line of the words file.
    std::vector<std::string> loading_Words;
    /// Address of the disclaimer picture.
    std::string imagePath;
    /// Index of the next cross-promotion entry to fetch.
    int iterateicon = 0;
    /// Address of the icon being fetched.
    std::string url;
    /// Package name of the icon being fetched (its cache file name).
    std::optional<std::string> tempaddpackage;

    /// Clears `Orveclocal_ins` when it still points here.
    ~Orveclocal() override;

    // ------------------------------------------------------------ lifecycle

    /// Starts the loading bar slowly and, on the first visit, names the local document.
    void when_created() override;
    /// Reads the local document (first visit), starts the words, the disclaimer and the probe.
    void before_first_frame() override;
    /// The latest-exit timer, then the document sequence.
    void every_frame() override;

    // ------------------------------------------------------------ fetch receiver

    /// A fetch failed: the SDK records the failure (the message goes nowhere else).
    void NetworkCallFailure(std::string errorMsg) override;
    /// A fetch delivered a body: the SDK deciphers and parses it.
    void NetworkCallSuccess(std::string data) override;
    /// Hides `panelhomead` of `Orveclocal_ins`, the running controller, when there is one.
    void hide_home_ad_panel() override;

    // ------------------------------------------------------------ called by the ad layer

    /// Keeps the splash up `settime` game seconds longer; calls add up.
    void setnextscentimer(float settime);
    /// Shows the small native ad panel (the medium one failed).
    void on_secondsplash();
    /// The splash interstitial step, 1.5 game seconds from now.
    void ShowStartFun();
    /// Splash interstitial step of the start-up ad chain; the house ad follows 1 s later.
    void ShowStartApp();
    /// Full-screen house ad step, or on to the native panel when there is none.
    void FullAd();
    /// Brings the splash native ad panel up in place of the disclaimer.
    void laodfbantivead();
    /// Logs "loadnextscene" and loads the main scene (build index 4).
    void loadnextscene();
    /// Asks every interstitial adapter to pre-load.
    void CacheAds();

    // ------------------------------------------------------------ splash resources

    /// Reads the local document through a web request of `filePath` (Android).
    engine::Routine userDetailsXmlPath1();
    /// Reads the local document straight from the file at `filePath` (other platforms).
    void userDetailsXmlPath();
    /// Names the words file and starts loaddata_TextData.
    void onload_textdata();
    /// Loads and deciphers the words, then cycles them every 2 s.
    engine::Routine loaddata_TextData();
    /// Shows a random loading word followed by "...".
    void loadstrings();
    /// Names the disclaimer picture and starts loadsplash_Image.
    void onload_disclaimerimage();
    /// Loads the disclaimer picture onto `disclamerText` and shows it.
    engine::Routine loadsplash_Image();
    /// Fetches the icon of cross-promotion entry `iterateicon`, then the next ones.
    void loadAddsicon();
    /// Downloads one icon into the cache unless it is there, then moves on.
    engine::Routine Temp_atbackend_GetAddPackage();

  private:
    engine::Routine probe_connectivity();
    void run_document_sequence();
    void fetch_remote_document();
    void bring_up_ad_layer();
    void play_start_up_ad_chain();
    void set_bar_speed(float speed);

    static inline engine::RunStateReset reset_{[] {
        Orveclocal_ins = nullptr;
        onetimecall = true;
        onetimetimer = true;
        fourthcheck = false;
        admanagercreated = false;
        fbNativeCalled = false;
        StartAppCalled = false;
        ShowstartAppFlag = "no";
    }};
};
