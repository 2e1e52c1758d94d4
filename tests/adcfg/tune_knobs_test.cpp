// The knobs a search turns come from the document and the attribute table, a
// change edits the document's text in place, and a limit names a measure.
#include "tools/adcfg/tune_knobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "tools/adcfg/tune_limits.h"

namespace adcfg {
namespace {

// The attributes stand in another order than the table's, one value is in single quotes, and a
// comment and line breaks surround them, so an edit that rewrote the document instead of patching
// it would show.
const std::string kDoc =
    "<?xml version=\"1.0\"?>\n<!-- a comment -->\n<Root>\n  <IDs\n"
    "     FBClickLoadingFill=\"false\"\n     FBLoadingFill=\"true\"\n"
    "     AdmobInter=\"ca-app-pub-1/2\"\n     adDelay=\"1.5\"\n"
    "     GpAdOrder='fb,admob' />\n</Root>\n";

// Joins what a change says with the value it sets, so one comparison checks both the wording and
// the result.
std::vector<std::string> texts(const std::vector<KnobChange>& changes) {
    std::vector<std::string> out;
    for (const KnobChange& c : changes) out.push_back(c.text() + " = " + c.to);
    return out;
}

TEST(TuneKnobs, TheDocumentsFlagsOrdersAndDelayAreItsKnobsIdentifiersAreNot) {
    const auto knobs = document_knobs(kDoc);
    std::vector<std::string> names;
    for (const auto& [name, value] : knobs) names.push_back(name);
    // In the attribute table's order.
    EXPECT_EQ(names, (std::vector<std::string>{"FBLoadingFill", "adDelay", "GpAdOrder",
                                               "FBClickLoadingFill"}));
    // The names are asked for in the other order, yet adDelay comes first. The delay 1.5 gets its
    // neighbours 1 and 2. The order fb,admob gives one move, as fb is in front already, one drop
    // for each of its two networks, and one addition for each of the five networks it lacks.
    EXPECT_EQ(texts(near_changes(document_knobs(kDoc, {"GpAdOrder", "adDelay"}))),
              (std::vector<std::string>{
                  "adDelay: 1.5 -> 1 s = 1", "adDelay: 1.5 -> 2 s = 2",
                  "GpAdOrder: moves admob to the front = admob,fb", "GpAdOrder: drops fb = admob",
                  "GpAdOrder: drops admob = fb", "GpAdOrder: adds unityad at the end = fb,admob,unityad",
                  "GpAdOrder: adds chartboost at the end = fb,admob,chartboost",
                  "GpAdOrder: adds ironsource at the end = fb,admob,ironsource",
                  "GpAdOrder: adds applovin at the end = fb,admob,applovin",
                  "GpAdOrder: adds startapp at the end = fb,admob,startapp"}));
    // Three different refusals: an attribute that is in the document but is an identifier, a name
    // the table does not know, and a known order that this document does not set.
    struct Bad {
        const char* name;
        const char* says;
    } bad[] = {{"AdmobInter", "is no knob"},
               {"NoSuchThing", "no attribute"},
               {"SelectionAdOrder", "not in the document"}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        try {
            document_knobs(kDoc, {b.name});
            ADD_FAILURE() << "taken";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
        }
    }
}

TEST(TuneKnobs, AChangeEditsOnlyItsAttributeAndLeavesTheRestByteForByte) {
    // The change gives the attribute, its old value, its new value and the wording.
    const std::string flipped = apply_change(kDoc, {"FBLoadingFill", "true", "false", "off"});
    std::string expected = kDoc;
    // The 21 characters are the leading space, the 13 of the name, the equals sign, two quotes and
    // the 4 of true.
    expected.replace(expected.find(" FBLoadingFill=\"true\""), 21, " FBLoadingFill=\"false\"");
    EXPECT_EQ(flipped, expected);  // not FBClickLoadingFill, though its name holds it
    const std::string order = apply_change(kDoc, {"GpAdOrder", "fb,admob", "admob,fb", ""});
    // The value stood in single quotes and comes back in double ones.
    EXPECT_NE(order.find("GpAdOrder=\"admob,fb\""), std::string::npos);
    EXPECT_EQ(document_knobs(order, {"GpAdOrder"}).front().second, "admob,fb");
    // An attribute the document lacks is an error; it is not added.
    EXPECT_THROW(apply_change(kDoc, {"SplashAdOrder", "", "fb", ""}), std::runtime_error);
}

TEST(TuneLimits, ALimitNamesAMeasureAnOperatorAndANumberOrTheStart) {
    EXPECT_EQ(parse_limit("fullscreen_per_minute<=1.0").text(), "fullscreen_per_minute<=1");
    EXPECT_EQ(parse_limit("back_to_back=0").op, Limit::Equal);
    // A limit against the start carries no number, because its bound is the starting document's
    // own figure.
    EXPECT_FALSE(parse_limit("session_minutes>=start").value.has_value());
    // A share in percent or as a share.
    EXPECT_DOUBLE_EQ(*parse_limit("personalised_share>=80").value, 0.8);
    // A value of 80 is divided by 100, while 0.8 is kept as it is.
    EXPECT_DOUBLE_EQ(*parse_limit("personalised_share>=0.8").value, 0.8);
    // In turn: no operator, no measure, an unknown measure, a bound that is neither a number nor
    // the start, and a strict comparison, which is not among the operators.
    for (const char* bad : {"fullscreen_per_minute", "<=3", "speed<=3", "back_to_back<=x",
                            "back_to_back<3"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parse_limit(bad), std::runtime_error);
    }
    // Every measure's figures are kept of a search's sessions.
    const auto kept = measured_figures();
    for (const char* f : {"all.revenue", "sessions", "audit.back_to_back", "session.seconds"})
        EXPECT_NE(std::find(kept.begin(), kept.end(), f), kept.end()) << f;
}

}  // namespace
}  // namespace adcfg
