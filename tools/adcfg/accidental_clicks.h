#pragma once
// The configuration switches that ad networks' policies treat as encouraging
// accidental clicks on native ads. They are the maker's to set; the lint names
// each one that is on, and why, so that it is set knowingly.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace adcfg {

/// The value of an attribute of one "IDs" element, or nothing when it is absent.
using AttributeValue = std::function<std::optional<std::string>(std::string_view name)>;

/// One line per switch that is on in an element the native panel reads (a local or full
/// document): `"Name": why`. Switches that are on unless given count when absent.
std::vector<std::string> accidental_click_warnings(const AttributeValue& value);

/// The problem of a "FBClickFillAdjust" value that is not a whole number, or nothing.
std::optional<std::string> click_fill_adjust_problem(const std::string& value);

}  // namespace adcfg
