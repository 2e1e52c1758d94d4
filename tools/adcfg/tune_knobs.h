#pragma once
// The knobs of an online-game document and the documents one change away.
//
// The knobs are the document's own attributes that the attribute table
// (ads/sdk/config_format.h) reads in a full document as a flag, an order of
// networks or a number of seconds: each placement's network order, the round
// robins, the ad delay, the per-placement fill switches, the banner, native
// and house-ad switches. Identifiers, addresses and lists are no knobs, nor is
// an attribute the document leaves out (its value then is the reader's
// default, which is not the tool's to write down a second time).
//
// "Near" is one change of one knob:
//  - a flag turned the other way ("true" <-> "false");
//  - an order with one network moved to the front, two neighbours behind the
//    first swapped, one network dropped (never the last), or one network the
//    placement understands and the order lacks added at the end;
//  - the delay one rung up or down the ladder 0, 0.5, 1, 1.5, 2, 3, 4, 5 s.
// A change is applied to the document's text in place, so the rest of it
// stays byte for byte as it was.
#include <string>
#include <vector>

namespace adcfg {

struct KnobChange {
    std::string attribute;
    std::string from, to;  ///< the attribute's value before and after
    std::string what;      ///< "moves applovin to the front", "on", "1.5 -> 1 s"
    /// "GpAdOrder: moves applovin to the front"
    std::string text() const { return attribute + ": " + what; }
};

/// The knob attributes `plain` has, with their values (the last "IDs" element's that holds
/// each, as the reader leaves it), restricted to `only` when it is not empty. Throws
/// std::runtime_error on text that is no XML document, and on a name of `only` that is no
/// knob of the document.
std::vector<std::pair<std::string, std::string>> document_knobs(
    const std::string& plain, const std::vector<std::string>& only = {});

/// Every change one step from the knobs' values, in the knobs' order.
std::vector<KnobChange> near_changes(
    const std::vector<std::pair<std::string, std::string>>& knobs);

/// `plain` with the change made: every "IDs" element that holds the attribute gets the new
/// value. Throws std::runtime_error when the attribute is not in the text.
std::string apply_change(const std::string& plain, const KnobChange& change);

}  // namespace adcfg
