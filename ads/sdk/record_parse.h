#pragma once
// The parse functions of the format's rows whose value does more than land in
// one field: each is named by its row (or rows) in config_format.cpp and
// called by ElementReader with the row's value.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/sdk/config_format.h"

namespace ZebAdSdk::RecordParse {

using Value = std::optional<std::string_view>;
using ConfigFormat::Attribute;

/// "IronSource": the key, or "" with a debug-log line when the attribute is absent.
void iron_source(ElementReader& reader, const Attribute& row, Value value);
/// "LeadboltAppTrackerID": stored unscrambled.
void unscrambled_tracker(ElementReader& reader, const Attribute& row, Value value);
/// "NativePopupCount" and the popup list it sizes; a count that is no count ends the parse.
void native_popup_list(ElementReader& reader, const Attribute& row, Value value);
/// "OverrideFlag": the three-way rule, with a warning when absent or empty.
void override_flag(ElementReader& reader, const Attribute& row, Value value);
/// "BackFillEnabled": the back-fill rule, and whether the back-fill rows are read.
void back_fill(ElementReader& reader, const Attribute& row, Value value);
/// "PackageA" ... "PackageE", first read: joined with "*" into the cross-promotion string
/// once all five are there.
void cross_promo_package(ElementReader& reader, const Attribute& row, Value value);
/// "PackageA" ... "PackageJ", last read: a promotable address on Android, elsewhere the
/// package slot of its letter.
void package_slot(ElementReader& reader, const Attribute& row, Value value);

/// Adds `address` to `list` when it names a package that is not installed; an address that
/// names no package cannot be checked or cached, so it is left out with a log line.
void promote(std::vector<std::string>& list, std::string_view attribute, std::string_view address);

}  // namespace ZebAdSdk::RecordParse
