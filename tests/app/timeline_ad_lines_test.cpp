// How the printed timeline reads the networks' `ad` events.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/timeline.h"

namespace {

using nlohmann::json;

// Builds an ad event with the fields that the cases share, at a fixed time of 1.0. Its id lets the
// cases show that the identifier stays out of the text, since no expected line contains unit-1234.
json ad(const char* network, const char* format, const char* op) {
    return {{"kind", "ad"}, {"t", 1.0},          {"network", network},   {"format", format},
            {"op", op},     {"id", "unit-1234"}, {"personalized", false}};
}
// Takes the event by value and returns the changed copy, so the caller's event stays as it was and
// calls can be nested to add several fields.
json with(json e, const char* key, json value) {
    e[key] = std::move(value);
    return e;
}

// An event and its exact text from format(), which carries no time stamp; the stamp appears only
// in printed output.
struct LineCase {
    json event;
    const char* line;
};

TEST(TimelineAdLines, SayWhatHappenedToWhichAdAndForWhichPlacement) {
    // The placement number picks the word in brackets: 0 is selection, 2 exit, 4 rewarded and 8
    // splash. A number without a word, such as 42, is shown as it is, and a placement that is not
    // a number is left out. An unknown op is printed unchanged.
    const LineCase cases[] = {
        {with(ad("admob", "interstitial", "show"), "placement", 0),
         "ad       admob interstitial shown (selection)"},
        {with(ad("fb", "interstitial", "load"), "placement", 2),
         "ad       fb interstitial load asked (exit)"},
        {with(ad("admob", "interstitial", "failed"), "error", "No fill"),
         "ad       admob interstitial failed: No fill"},
        {ad("unityad", "interstitial", "failed"),
         "ad       unityad interstitial failed: no reason given"},
        {ad("applovin", "banner", "loaded"), "ad       applovin banner loaded"},
        {with(with(ad("chartboost", "rewarded", "closed"), "outcome", "skipped"), "placement", 4),
         "ad       chartboost rewarded closed, skipped (rewarded)"},
        {ad("ironsource", "interstitial", "closed"), "ad       ironsource interstitial closed"},
        {ad("fb", "rewarded", "reward"), "ad       fb rewarded reward earned"},
        {with(ad("startapp", "interstitial", "clicked"), "placement", 8),
         "ad       startapp interstitial clicked (splash)"},
        // Damaged or unknown fields still give a line, and no unit identifiers.
        {with(ad("admob", "banner", "show"), "placement", 42),
         "ad       admob banner shown (placement 42)"},
        {with(ad("admob", "banner", "show"), "placement", "top"), "ad       admob banner shown"},
        {ad("admob", "native", "vanished"), "ad       admob native vanished"},
        {json{{"kind", "ad"}}, "ad         (no op)"},
    };
    for (const LineCase& c : cases) EXPECT_EQ(app::Timeline::format(c.event), c.line) << c.event;
}

// Sends the events through one timeline and returns all it wrote. The timeline is destroyed before
// fclose, so a run of repeats still held at the end can be written, and buf is read only after the
// close has filled it in.
std::string printed(const std::vector<json>& events) {
    char* buf = nullptr;
    size_t len = 0;
    std::FILE* out = open_memstream(&buf, &len);
    {
        app::Timeline t(out);
        for (const json& e : events) t(e);
    }
    std::fclose(out);
    std::string text(buf, len);
    free(buf);
    return text;
}

TEST(TimelineAdLines, RepeatedLinesFoldButAlternatingOnesStay) {
    json failed = with(ad("unityad", "interstitial", "failed"), "error", "No fill");
    json other = with(ad("fb", "interstitial", "failed"), "error", "No fill");
    // Three equal events print as two lines, the first alone and then one that counts the 2
    // others. The fb event ends that run, so the last unityad event starts a new one and prints in
    // full.
    std::string text = printed({failed, failed, failed, other, failed});
    EXPECT_EQ(text,
              "[    1.00s] ad       unityad interstitial failed: No fill\n"
              "[    1.00s] ad       unityad interstitial failed: No fill   (and 2 more like it)\n"
              "[    1.00s] ad       fb interstitial failed: No fill\n"
              "[    1.00s] ad       unityad interstitial failed: No fill\n");
}

}  // namespace
