/*
 * Builds the warning texts for ad settings that invite accidental clicks, reading each attribute
 * through a lookup the caller passes in. On/off switches come from a table and are reported in its
 * order; the numeric "FBClickFillAdjust" is handled after them, since its effect is a probability.
 * A value of it that can't be parsed gives no warning here and is left to the separate problem
 * check.
 */
#include "tools/adcfg/accidental_clicks.h"

#include "ads/native/native_click_fill.h"
#include "ads/sdk/config_format.h"

namespace adcfg {

namespace {

constexpr const char* kPolicy =
    "; ad networks' policies treat this as encouraging accidental clicks";

// A row of the table; on_when_absent decides the outcome when the element lacks the attribute.
struct Switch {
    std::string_view name;
    bool on_when_absent;
    const char* why;
};

constexpr Switch kSwitches[] = {
    {"FBDelayFill", true,
     "locks the call-to-action button of the splash, loading-screen and full-screen native ads "
     "while their whole media view stays registered for taps, so taps meant for the button land "
     "on the ad"},
    {"FBDelayPanelFill", true,
     "locks the call-to-action button of the in-game native ads (pause, result and exit panels) "
     "while their whole media view stays registered for taps, so taps meant for the button land "
     "on the ad"},
    {"FB_BtnInterActableFill", true,
     "locks every button of the screen for up to 7 seconds around an in-game native ad, so the "
     "player's taps meant for the game reach only the ad"},
};

}  // namespace

std::vector<std::string> accidental_click_warnings(const AttributeValue& value) {
    namespace format = ZebAdSdk::ConfigFormat;
    std::vector<std::string> out;
    for (const Switch& s : kSwitches) {
        const std::optional<std::string> v = value(s.name);
        // A value that is present decides by itself, and the default counts only when there is
        // none: with every row on when absent, an element without these attributes gets three
        // warnings.
        if (v ? !format::flag_value(*v) : !s.on_when_absent) continue;
        out.push_back("\"" + std::string(s.name) + "\": " + (v ? "on" : "absent, so on") + ": " +
                      s.why + kPolicy);
    }
    if (const std::optional<std::string> v = value("FBClickFillAdjust")) {
        const std::optional<int> rate = native_panel::whole_number(*v);
        if (rate && *rate > 0) {
            // The splash panel draws a from 0 to 10 and switches "FBClickFill" on when
            // rate >= 10 a.
            const int of_eleven = *rate >= 100 ? 11 : *rate / 10 + 1;
            // A rate of 35 passes for a = 0, 1, 2 and 3, so 35 / 10 + 1 = 4 of 11 draws; from 100
            // up all 11 pass, and without the cap 250 would read as 26.
            out.push_back("\"FBClickFillAdjust\": " + std::to_string(*rate) +
                          " switches \"FBClickFill\" on by a random draw at the splash native ad "
                          "(" +
                          std::to_string(of_eleven) +
                          " of 11 draws), making its clicks a matter of chance" + kPolicy);
        }
    }
    return out;
}

std::optional<std::string> click_fill_adjust_problem(const std::string& value) {
    // The same parser as in the warnings, so both agree on what counts as a number; zero and
    // negative numbers pass here too.
    if (native_panel::whole_number(value)) return std::nullopt;
    return "value \"" + value +
           "\" is not a whole number; it reads as -1 (\"FBClickFill\" is left as it is)";
}

}  // namespace adcfg
