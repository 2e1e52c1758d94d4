#pragma once
// The configuration document format in one place: the attributes as data
// (which document kinds read each one, whether it must be there, how its value
// is read, what a missing one reads as, and where its value goes in the
// record), the value rules and bounds, and how an enciphered document opens.
// The record reader (element_reader.cpp) walks this table and does nothing a
// row does not say; tools that check documents before they ship (adcfg lint)
// judge them by the same rows, so the two cannot disagree.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ZebAdSdk {
class ElementReader;
}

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

/// The element every attribute lives on; each such child of the root is read in turn.
inline constexpr char kElement[] = "IDs";

struct Attribute;

/// A parse function: takes a row's value (nullopt when the attribute is absent and the row
/// says Absent::Tell) into the record, and may end the parse through `reader.fail`.
using Parse = void (*)(ElementReader& reader, const Attribute& row,
                       std::optional<std::string_view> value);

/// Where a row's value goes in the record: one of these is set. An order string needs none:
/// it replaces the order list of its placement.
struct Into {
    std::optional<std::string>* text = nullptr;  ///< a text field that may hold no value yet
    std::string* plain = nullptr;                ///< a text field
    bool* flag = nullptr;                        ///< a switch, by Rule::Flag
    /// A promotable list: the address goes in when it names a package that is not installed.
    std::vector<std::string>* list = nullptr;
    bool starts_list = false;  ///< list: this row empties it first, present or not
    Parse parse = nullptr;     ///< anything else
};

/// What a row does when its attribute is absent and it is not required (a fallback row
/// takes the fallback's value instead).
enum class Absent {
    Value,  ///< reads as if it held `Attribute::absent_value`
    Keep,   ///< the field keeps what an earlier document set
    Tell,   ///< the parse function or the list is told it is absent
};

/// One read of an attribute of the "IDs" element: a row of the format.
struct Attribute {
    std::string_view name;               ///< exact, case-sensitive attribute name
    unsigned kinds = 0;                  ///< KindBits of the documents that read it
    Rule rule = Rule::Text;              ///< how the value is read
    Into into = {};                      ///< where the value goes
    Absent absent = Absent::Value;       ///< what an absent, not required attribute does
    std::string_view absent_value = {};  ///< Absent::Value: the value it reads as
    unsigned required = 0;               ///< KindBits where a missing attribute ends the parse
    unsigned required_if_backfill = 0;   ///< KindBits where it is required when back-fill is on
    std::string_view fallback = {};      ///< taken when absent; then that one is required
    bool only_if_backfill = false;       ///< read only when "BackFillEnabled" holds a "t"
    bool only_if_native_popup = false;   ///< read only when "LocalNativePopup" reads true
    int placement = -1;                  ///< OrderString: the placement number
};

/// Every read in the order the reader makes them. An attribute read again for another field
/// ("FlurryID", "PackageA" ... "PackageJ") has a row there for each read; a later read never
/// asks more of a document than the first one did.
std::span<const Attribute> reads();
/// Every attribute once, by its first read, in the order the reader first reads it: what a
/// document may carry and must carry.
std::span<const Attribute> attributes();
/// The attribute called `name`, or nullptr. Popup entries ("NativeGameName0"...) are not listed.
const Attribute* find(std::string_view name);
/// "NativeGameName<i>" or "NativeURL<i>": sets `index` (i) and `is_name`.
bool is_popup_entry(std::string_view name, long& index, bool& is_name);
/// Network tokens the mediation understands at `placement` (0 ... 8).
std::vector<std::string_view> placement_tokens(int placement);
/// True for the values that read the same by any reading of a flag:
/// true/True/TRUE/t and false/False/FALSE/f.
bool is_clear_flag(std::string_view value);

/// True when `value` holds `lower` or `upper` anywhere: the substring test behind every
/// flag-like rule ("not" holds a "t", "yes" none).
bool has_any(std::string_view value, char lower, char upper);
/// Rule::Flag: true when the value holds a "t" or "T".
bool flag_value(std::string_view value);
/// Rule::OverrideFlag for a given attribute: true with a "t"/"T", else false with an
/// "f"/"F"; "" reads false; nullopt for any other value (the switch keeps its value).
std::optional<bool> override_flag_value(std::string_view value);
/// Rule::BackFill: true with a "t"/"T", else false with an "n"/"N"; nullopt for any other
/// value, which reads false except that a full document keeps an earlier true.
std::optional<bool> backfill_value(std::string_view value);

/// Largest "NativePopupCount" the reader takes. The popup lists are sized from the count, so a
/// larger one is a broken document, not a list, and must not turn into an allocation.
inline constexpr long kMaxNativePopupCount = 1000;
/// Why a "NativePopupCount" value is refused; the parse stops at a refused one.
enum class CountFault {
    None,        ///< a count from 0 to kMaxNativePopupCount
    NotACount,   ///< not a decimal integer, or negative
    AboveLimit,  ///< above kMaxNativePopupCount
};
/// Rule::PopupCount: decimal, blanks around and a sign in front allowed, as the count has
/// always been written. Sets `count` only when the answer is CountFault::None.
CountFault read_popup_count(std::string_view text, long& count);

/// Rule::Seconds: a decimal number (C locale, exponent allowed, no hexadecimal).
bool is_seconds_value(std::string_view value);

/// The plain text of an enciphered document. Throws EncryptStringSample::CipherError as
/// StringCipher::Decrypt does, and the same wrong-pass-phrase error when the text deciphers
/// but is not well-formed XML: the last check a wrong key or a damaged document meets.
std::string decipher_document(const std::string& cipher_text, const std::string& pass_phrase);

}  // namespace ZebAdSdk::ConfigFormat
