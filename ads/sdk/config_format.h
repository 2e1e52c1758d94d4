#pragma once
// The attributes of the configuration document format as data: which document
// kinds read each one, whether it must be there, and how its value is read.
// The record reader (orvex_ads_record.cpp) is the behaviour; this table is its
// description for tools that check documents before they ship, and a test
// holds the two together.
#include <span>
#include <string_view>

namespace ZebAdSdk::ConfigFormat {

/// Document kinds as bits, so an attribute can name several.
enum KindBits : unsigned {
    kLocalDoc = 1,    ///< the local document
    kFullDoc = 2,     ///< the full remote document
    kAccountDoc = 4,  ///< the account document
};

/// How a value is read.
enum class Rule {
    Text,            ///< taken as it stands
    Flag,            ///< true when it holds a "t" or "T"
    OverrideFlag,    ///< "t"/"T" true, else "f"/"F" false, else unchanged; "" false
    BackFill,        ///< "t"/"T" true, else "n"/"N" false, else false (a full document keeps true)
    PopupCount,      ///< a non-negative decimal integer (blanks and a sign allowed)
    Seconds,         ///< a decimal number of seconds
    OrderString,     ///< comma-separated network tokens of one placement
    PackageAddress,  ///< an address whose last segment is a package name plus extension
};

/// One attribute of an "IDs" element.
struct Attribute {
    std::string_view name;              ///< exact, case-sensitive attribute name
    unsigned kinds;                     ///< KindBits of the documents that read it
    Rule rule;                          ///< how the value is read
    unsigned required = 0;              ///< KindBits where a missing attribute ends the parse
    unsigned required_if_backfill = 0;  ///< KindBits where it is required when back-fill is on
    std::string_view fallback = {};     ///< taken when absent; then that one is required
    bool only_if_backfill = false;      ///< read only when "BackFillEnabled" holds a "t"
    bool only_if_native_popup = false;  ///< read only when "LocalNativePopup" reads true
    int placement = -1;                 ///< OrderString: the placement number
};

/// Every attribute, in the order the reader first reads it.
std::span<const Attribute> attributes();
/// The attribute called `name`, or nullptr. Popup entries ("NativeGameName0"...) are not listed.
const Attribute* find(std::string_view name);
/// "NativeGameName<i>" or "NativeURL<i>": sets `index` (i) and `is_name`.
bool is_popup_entry(std::string_view name, long& index, bool& is_name);
/// Network tokens the mediation understands at `placement` (0 ... 8).
std::span<const std::string_view> placement_tokens(int placement);
/// True for the values that read the same by any reading of a flag:
/// true/True/TRUE/t and false/False/FALSE/f.
bool is_clear_flag(std::string_view value);

}  // namespace ZebAdSdk::ConfigFormat
