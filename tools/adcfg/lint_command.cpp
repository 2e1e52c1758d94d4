// `adcfg lint`: what a maker wants to know before a document ships. Values are
// judged by the reader's own rules and bounds (ads/sdk/config_format.h), so a
// problem reported here is what a run would meet; each problem is one line
// that names the attribute.
//
// Kind inference, when --kind is not given: a document without "UR", "AUR"
// and "AdmobBanner" is an account document; one that also carries attributes
// only the full document reads ("AD_NativePopup", "adDelay", the back-fill
// lists) is a full document; anything else is a local document.
#include "tools/adcfg/lint_command.h"

#include "tools/adcfg/ad_experience.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <pugixml.hpp>

#include "ads/sdk/config_format.h"
#include "ads/sdk/orvex_ads.h"
#include "tools/adcfg/accidental_clicks.h"

namespace adcfg {
namespace {

namespace format = ZebAdSdk::ConfigFormat;
using format::Attribute;
using format::Rule;

// Expects a single kind bit. Whatever is not exactly the local or the full bit is named "account",
// so a mask of several kinds must not be passed.
const char* kind_name(unsigned kind) {
    switch (kind) {
        case format::kLocalDoc:
            return "local";
        case format::kFullDoc:
            return "full";
        default:
            return "account";
    }
}

// Returns the article with its trailing space, so callers append the kind name directly.
const char* article(unsigned kind) {
    return kind == format::kAccountDoc ? "an " : "a ";
}

// Adds the quotes and escapes nothing; a value that holds quotes or line breaks is printed with
// them.
std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Levenshtein distance, ignoring letter case, in one row instead of a full table. After round i,
// row[j] is the cost of turning the first i characters of `a` into the first j of `b`. "Delay"
// against "adDelay" gives 2, "addelay" against "adDelay" gives 0, and an empty side gives the
// length of the other.
std::size_t edit_distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Carries the previous round's row[j - 1], which the inner loop has already overwritten by
        // the time it is needed.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before row[j] is replaced; it becomes the diagonal of the next column.
            const std::size_t up = row[j];
            // std::tolower is undefined for negative values, which a plain char of a UTF-8 name
            // can have, hence the casts.
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // The three candidates are dropping a character of `a`, inserting one of `b`, and
            // matching or replacing. For "ab" against "b" the row goes from 0 1 to 1 1 to 2 1, so
            // the result is 1.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// Finds the nearest name of the format for a "did you mean" hint, or nothing when even the nearest
// is too far off. On a tie the earlier name of the table wins, since only a smaller distance
// replaces the best.
std::optional<std::string> closest_known(std::string_view name) {
    std::string_view best;
    std::size_t best_distance = std::string_view::npos;
    for (const Attribute& a : format::attributes()) {
        const std::size_t d = edit_distance(name, a.name);
        if (d < best_distance) best_distance = d, best = a.name;
    }
    // Numbered popup entries are recognised by is_popup_entry, so their forms with 0 stand in for
    // all of them. "NativeGamName3" is 2 edits from "NativeGameName0": the missing letter and the
    // digit.
    for (std::string_view popup : {"NativeGameName0", "NativeURL0"}) {
        const std::size_t d = edit_distance(name, popup);
        if (d < best_distance) best_distance = d, best = popup;
    }
    // Two edits are always tolerated, and longer names get a quarter of their length: 2 for 8
    // characters, 3 for 14, 5 for 20.
    if (best_distance <= std::max<std::size_t>(2, name.size() / 4)) return std::string(best);
    return std::nullopt;
}

// Checks one "IDs" element as one document kind. The constructor collects the values and the two
// switches that decide what is read; run then does the checks and appends to the caller's three
// lists, which must outlive the object. Lines in `out` fail the lint, those in the other two do
// not.
class ElementLint {
  public:
    ElementLint(pugi::xml_node element, unsigned kind, std::string prefix,
                std::vector<std::string>& out, std::vector<std::string>& warnings,
                std::vector<std::string>& experience)
        : element_(element),
          kind_(kind),
          prefix_(std::move(prefix)),
          out_(out),
          warnings_(warnings),
          experience_(experience) {
        // emplace leaves an existing key alone, so of a repeated attribute the first value counts,
        // in step with what check_names tells the maker.
        for (pugi::xml_attribute a : element_.attributes()) values_.emplace(a.name(), a.value());
        if (auto v = value("BackFillEnabled")) backfill_on_ = format::flag_value(*v);
        // The table must contain "LocalNativePopup", as the lookup is dereferenced untested. When
        // the attribute is not given, the table's own absent value decides whether the native
        // popup is on.
        const Attribute& native = *format::find("LocalNativePopup");
        native_on_ =
            format::flag_value(value(native.name).value_or(std::string(native.absent_value)));
    }

    // The order of the calls is the order of the report: wrong names, missing attributes, bad
    // values, then the popup list. Each check stands alone, so one problem does not hide the next.
    void run() {
        check_names();
        check_required();
        for (const Attribute& a : format::attributes()) {
            auto v = value(a.name);
            // A value that would not be read is not judged. Where its name is the trouble,
            // check_names has already said so.
            if (!v || !read_here(a)) continue;
            check_value(a, *v);
        }
        check_popup_list();
        // The native panel reads its switches from the local and the full document only.
        if (kind_ & (format::kLocalDoc | format::kFullDoc)) {
            // Lets the two warning checks look up attributes of this element without knowing the
            // class. It captures `this` and is used within this block only.
            const AttributeValue here = [this](std::string_view n) { return value(n); };
            for (const std::string& w : accidental_click_warnings(here))
                warnings_.push_back(prefix_ + w);
            for (const std::string& w : ad_experience_warnings(here))
                experience_.push_back(prefix_ + w);
        }
    }

  private:
    // An empty optional means the attribute is not given, an empty string that it is given without
    // content. The checks rely on the difference: check_required accepts an empty value as
    // present, and check_value then judges it.
    std::optional<std::string> value(std::string_view name) const {
        auto it = values_.find(std::string(name));
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }

    void problem(std::string_view attribute, const std::string& text) {
        out_.push_back(prefix_ + quoted(attribute) + ": " + text);
    }

    // Tells whether a run would read this attribute here: the kind must include it, and the
    // attributes tied to back-fill or to the native popup also need that switch on.
    bool read_here(const Attribute& a) const {
        if (!(a.kinds & kind_)) return false;
        if (a.only_if_backfill && !backfill_on_) return false;
        if (a.only_if_native_popup && !native_on_) return false;
        return true;
    }

    void check_names() {
        std::set<std::string> seen;
        for (pugi::xml_attribute attr : element_.attributes()) {
            const std::string name = attr.name();
            // Does not skip the rest, so a second copy of an unknown name gets both this line and
            // the one about the name.
            if (!seen.insert(name).second) problem(name, "given twice; only the first is read");
            long index = 0;
            bool is_name = false;
            if (format::is_popup_entry(name, index, is_name)) continue;  // checked with the list
            const Attribute* a = format::find(name);
            // At most one of the three lines is given for a name: unknown, then known but of
            // another kind, then tied to back-fill while that is off. The order matters, since `a`
            // may be null until the first case is ruled out.
            if (!a) {
                auto suggestion = closest_known(name);
                problem(name, "not an attribute of the format" +
                                  (suggestion ? "; did you mean " + quoted(*suggestion) + "?"
                                              : std::string(" (ignored)")));
            } else if (!(a->kinds & kind_)) {
                problem(name, std::string("not read in ") + article(kind_) + kind_name(kind_) +
                                  " document");
            } else if (a->only_if_backfill && !backfill_on_) {
                problem(name, "not read: \"BackFillEnabled\" does not switch back-fill on");
            }
        }
    }

    // Walks the table in its own order, not the document's, because that is the order unread_after
    // takes the parse to follow.
    void check_required() {
        bool first = true;
        const auto all = format::attributes();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Attribute& a = all[i];
            if (!(a.kinds & kind_)) continue;
            // An attribute can be required outright for this kind or only while back-fill is on;
            // both are masks of kinds.
            const bool required =
                (a.required & kind_) || (backfill_on_ && (a.required_if_backfill & kind_));
            std::string what;
            if (required && !value(a.name)) {
                what = std::string("required in ") + article(kind_) + kind_name(kind_) +
                       " document and missing";
            } else if (!a.fallback.empty() && !value(a.name) && !value(a.fallback) &&
                       !format::find(a.fallback)->required) {
                // Reached when an attribute may be replaced by another and neither is given. A
                // fallback with a required mask of its own is left out, so that a missing pair is
                // not reported twice.
                what = "missing, and so is its fallback " + quoted(a.fallback) +
                       ", one of which is required";
            } else {
                continue;
            }
            // Only the first missing attribute stops the parse, so only its line says what is
            // lost; the later ones would be met once the first is supplied.
            if (first) what += unread_after(i);
            first = false;
            problem(a.name, what);
        }
    }

    // What the parse leaves unread when it stops at attribute `i`.
    std::string unread_after(std::size_t i) const {
        const auto all = format::attributes();
        std::vector<std::string_view> later;
        // Counts only attributes that are given and would have been read. If two such remain, "B"
        // and "D", the text says 2 later attributes are unread and names them as "B" ... "D".
        for (std::size_t j = i + 1; j < all.size(); ++j)
            if (read_here(all[j]) && value(all[j].name)) later.push_back(all[j].name);
        std::string text = "; the parse stops here";
        if (later.empty()) {
            text += " (no later attribute is given)";
        } else {
            text += ", leaving " + std::to_string(later.size()) + " later attribute" +
                    (later.size() == 1 ? "" : "s") + " unread (" + quoted(later.front()) +
                    (later.size() > 1 ? " ... " + quoted(later.back()) : "") + ")";
        }
        return text + ", and the document kind does not advance";
    }

    // Most of these values do not stop a run: it reads them in some way, so the message states
    // what the value turns into and not merely that it is wrong.
    void check_value(const Attribute& a, const std::string& v) {
        switch (a.rule) {
            case Rule::Flag:
                if (!format::is_clear_flag(v))
                    problem(a.name, "value " + quoted(v) +
                                        " is neither a clear true nor a clear false; it reads as " +
                                        (format::flag_value(v) ? "true" : "false"));
                break;
            case Rule::OverrideFlag:
                // Tested before the clear-flag check so that an empty value gets its own message
                // and not the general one.
                if (v.empty()) {
                    problem(a.name, "empty value; it reads as false with a warning");
                } else if (!format::is_clear_flag(v)) {
                    // Three outcomes: no value means the flag keeps what an earlier document set,
                    // otherwise it reads true or false. The optional must be tested before it is
                    // dereferenced.
                    const auto on = format::override_flag_value(v);
                    problem(a.name, "value " + quoted(v) +
                                        " is neither a clear true nor a clear false; it reads " +
                                        (!on   ? "as no change (the earlier value stays)"
                                         : *on ? "as true"
                                               : "as false"));
                }
                break;
            case Rule::BackFill:
                if (!format::is_clear_flag(v)) {
                    // No value here counts as false, unlike an override flag, with the exception
                    // for full documents that the message names.
                    const auto on = format::backfill_value(v);
                    const char* reads = !on   ? "as false (a full document keeps an earlier true)"
                                        : *on ? "as true"
                                              : "as false";
                    problem(a.name, "value " + quoted(v) +
                                        " is neither a clear true nor a clear false; it reads " +
                                        reads);
                }
                break;
            case Rule::OrderString:
                check_order(a, v);
                break;
            case Rule::PackageAddress:
                if (!ZebAdSdk::OrvexAds::GetProductName(v))
                    problem(a.name, "address " + quoted(v) +
                                        " names no package (its last segment must be a package "
                                        "name and an extension); "
                                        "it is skipped");
                break;
            case Rule::Seconds:
                if (!format::is_seconds_value(v))
                    problem(a.name, "value " + quoted(v) + " is not a decimal number of seconds");
                break;
            case Rule::Text:
                // Free text is accepted as it is, except for this one attribute, whose content has
                // a form of its own to keep.
                if (a.name == "FBClickFillAdjust")
                    if (auto p = click_fill_adjust_problem(v)) problem(a.name, *p);
                break;
            // Judged in check_popup_list, where the count can be compared with the entries it
            // announces.
            case Rule::PopupCount:
                break;
        }
    }

    // Checks a comma-separated network order token by token. The tests for spaces, for a known
    // network and for repeats are independent, so a single token can give up to three lines.
    void check_order(const Attribute& a, const std::string& v) {
        const auto known = format::placement_tokens(a.placement);
        std::set<std::string> seen;
        std::size_t start = 0;
        // Has no end condition because the last token is known only by the missing comma after it.
        // So "a," has an empty token at position 1, and an empty value has one at position 0.
        // Positions count from 0.
        for (int position = 0;; ++position) {
            const std::size_t comma = v.find(',', start);
            const std::string token =
                v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            const std::size_t first = token.find_first_not_of(" \t");
            // The first test keeps a token of blanks away from substr, which would throw on npos.
            // For "  a " the first and last positions are both 2, so the length is 1.
            const std::string trimmed =
                first == std::string::npos
                    ? ""
                    : token.substr(first, token.find_last_not_of(" \t") - first + 1);
            const std::string where = " at position " + std::to_string(position);
            if (trimmed.empty()) {
                problem(a.name, "empty token" + where + " (no network answers it)");
            } else {
                if (trimmed != token)
                    problem(a.name,
                            "token " + quoted(token) + where +
                                " has spaces around it (stored as is, so no network matches it)");
                // Looks up the trimmed token, so a known network with a stray space is reported
                // for the space alone and not also as unknown. The names allowed depend on the
                // attribute's placement.
                if (std::find(known.begin(), known.end(), trimmed) == known.end()) {
                    std::string list;
                    for (auto k : known) list += (list.empty() ? "" : ", ") + std::string(k);
                    problem(a.name, "unknown network token " + quoted(trimmed) + where +
                                        " (known here: " + list + ")");
                }
                // Compared after trimming, so "a, a" counts as a repeat.
                if (!seen.insert(trimmed).second)
                    problem(a.name, "token " + quoted(trimmed) + " repeated" + where);
            }
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }

    // Compares the numbered popup names and addresses with the count that announces them. Account
    // documents have no such list and are left alone.
    void check_popup_list() {
        if (!(kind_ & (format::kLocalDoc | format::kFullDoc))) return;
        std::map<long, std::pair<bool, bool>> entries;  // index -> (name given, address given)
        for (const auto& [name, v] : values_) {
            long index = 0;
            bool is_name = false;
            if (!format::is_popup_entry(name, index, is_name)) continue;
            (is_name ? entries[index].first : entries[index].second) = true;
        }
        auto count_text = value("NativePopupCount");
        // With the popup off nothing of the list is read, so one line covers it all and the
        // entries are not checked singly.
        if (!native_on_) {
            if (count_text || !entries.empty())
                problem("NativePopupCount",
                        "the native popup list is not read: \"LocalNativePopup\" reads false");
            return;
        }
        // Stays 0 when no count is given; every entry present is then reported as beyond the
        // count.
        long count = 0;
        if (count_text) {
            // Writes `count` for a usable text. On either fault the parse ends there, so comparing
            // entries with the count would say nothing, and the function returns.
            switch (format::read_popup_count(*count_text, count)) {
                case format::CountFault::None:
                    break;
                case format::CountFault::NotACount:
                    problem("NativePopupCount",
                            "value " + quoted(*count_text) +
                                " is not a non-negative integer; the parse stops here");
                    return;
                case format::CountFault::AboveLimit:
                    problem("NativePopupCount", "value " + quoted(*count_text) +
                                                    " is above the limit of " +
                                                    std::to_string(format::kMaxNativePopupCount) +
                                                    "; the parse stops here");
                    return;
            }
        }
        for (long i = 0; i < count; ++i) {
            // operator[] adds an entry with both parts false for a missing index, which is what
            // makes the two tests below fire. The loop after this one skips indexes below the
            // count, so the added entries do no harm there.
            const auto& [has_name, has_url] = entries[i];
            if (!has_name)
                problem("NativeGameName" + std::to_string(i),
                        "missing: \"NativePopupCount\" is " + std::to_string(count) +
                            ", so entry " + std::to_string(i) + " may show an empty name");
            if (!has_url)
                problem("NativeURL" + std::to_string(i),
                        "missing: \"NativePopupCount\" is " + std::to_string(count) +
                            ", so entry " + std::to_string(i) + " may open an empty address");
        }
        // Reports entries left over past the count, in order of index. With a count of 2 and only
        // entries 0 and 2 given, the loop above reports 1 as missing and this one reports 2 as
        // never read.
        for (const auto& [index, given] : entries) {
            if (index < count) continue;
            if (given.first)
                problem("NativeGameName" + std::to_string(index),
                        "beyond \"NativePopupCount\" (" + std::to_string(count) + "); never read");
            if (given.second)
                problem("NativeURL" + std::to_string(index),
                        "beyond \"NativePopupCount\" (" + std::to_string(count) + "); never read");
        }
    }

    // A handle to a node of the parsed document, which must stay alive while the object is in use.
    pugi::xml_node element_;
    // One kind bit, tested against the masks of the table.
    unsigned kind_;
    std::string prefix_;
    std::vector<std::string>& out_;
    // Kept apart from experience_ so that the closing line can count the two sorts of warning
    // separately.
    std::vector<std::string>& warnings_;
    std::vector<std::string>& experience_;
    std::map<std::string, std::string> values_;  // first value of each name
    // Both switches are settled in the constructor, before a check asks read_here about an
    // attribute.
    bool backfill_on_ = false;
    bool native_on_ = false;
};

// Goes by which attributes are present, not by their values: an empty "UR" already rules out an
// account document.
unsigned infer_kind(pugi::xml_node element) {
    auto has = [&](const char* name) { return static_cast<bool>(element.attribute(name)); };
    if (!has("UR") && !has("AUR") && !has("AdmobBanner")) return format::kAccountDoc;
    for (pugi::xml_attribute a : element.attributes()) {
        // One known attribute that a local document does not read is enough to make it a full one.
        // Unknown names are passed over and cannot sway the result.
        const Attribute* f = format::find(a.name());
        if (f && !(f->kinds & format::kLocalDoc)) return format::kFullDoc;
    }
    return format::kLocalDoc;
}

// The kind every later "IDs" element is read as, given the first one's: the
// local document moves on to the account kind and stays there (that step waits
// for a fetch); a fetched document moves on to the full kind.
unsigned later_kind(unsigned first_kind) {
    return first_kind == format::kLocalDoc ? format::kAccountDoc : format::kFullDoc;
}

// Does not accept an empty text; run_lint infers the kind in that case and does not call this.
unsigned kind_from_option(const std::string& kind) {
    if (kind == "local") return format::kLocalDoc;
    if (kind == "full") return format::kFullDoc;
    if (kind == "account") return format::kAccountDoc;
    throw std::runtime_error("--kind must be local, account or full");
}

}  // namespace

// Reads, deciphers unless plain, parses, checks each element and prints the findings with a
// closing count. A text that does not decipher or parse is a finding about the document: it goes
// to `out` with status 1. A file that cannot be opened is thrown to the caller.
int run_lint(const LintOptions& options, std::ostream& out) {
    std::ifstream in(options.file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + options.file);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string name = options.file + ": ";

    std::string text = bytes.str();
    if (!options.plain) {
        // Kept outside the try, so trouble in resolving the settings reaches the caller and is not
        // reported as a fault of the document.
        const platform::BuildSettings settings = resolve_settings(options.secret, true);
        try {
            text = format::decipher_document(text, settings.config_passphrase);
        } catch (const std::exception& e) {
            out << name << "does not decipher with the configured pass phrase: " << e.what()
                << '\n';
            // Printed on the early returns too, so that the output still ends with a count.
            out << name << "1 problem\n";
            return 1;
        }
    }
    pugi::xml_document document;
    // The encoding is fixed to UTF-8, which keeps pugixml from guessing another one from the first
    // bytes. The offset in the error below counts bytes of the deciphered text, not of the
    // enciphered file.
    const auto parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        out << name << "XML does not parse: " << parsed.description() << " at byte "
            << parsed.offset << '\n';
        out << name << "1 problem\n";
        return 1;
    }

    std::vector<std::string> problems, warnings, experience;
    std::vector<pugi::xml_node> elements;
    for (pugi::xml_node e : document.document_element().children(format::kElement)) elements.push_back(e);
    unsigned kind = format::kLocalDoc;
    bool inferred = false;
    if (elements.empty()) {
        problems.push_back("no \"IDs\" element under the root: nothing would be read");
    } else {
        inferred = options.kind.empty();
        // Only the first element decides the kind, whether inferred or chosen; the later ones
        // follow from it.
        kind = inferred ? infer_kind(elements.front()) : kind_from_option(options.kind);
        // Counts as a problem, so a document with several elements fails the lint even when each
        // of them is in order.
        if (elements.size() > 1)
            problems.push_back(
                std::to_string(elements.size()) +
                " \"IDs\" elements: each later one is read as the next document kind");
        // Separate from `kind`, which the closing line still needs as the kind of the first
        // element.
        unsigned element_kind = kind;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const std::string prefix = elements.size() > 1
                                           ? "IDs element " + std::to_string(i + 1) + " (" +
                                                 kind_name(element_kind) + "): "
                                           : "";
            ElementLint(elements[i], element_kind, prefix, problems, warnings, experience).run();
            // Derived from the first kind and not from the current one. A local document with
            // three elements is read as local, account, account; stepping from the current kind
            // would make the third one full.
            element_kind = later_kind(kind);
        }
    }

    for (const std::string& p : problems) out << name << p << '\n';
    // Warnings name what the maker may ship on purpose; they do not fail the lint.
    for (const std::string& w : warnings) out << name << "warning: " << w << '\n';
    for (const std::string& w : experience) out << name << "warning: " << w << '\n';
    // An empty list adds nothing to the closing line. One accidental-click warning and no problem
    // gives "clean, 1 accidental-click warning".
    auto counted = [](const std::vector<std::string>& list, const char* what) {
        return list.empty() ? std::string()
                            : ", " + std::to_string(list.size()) + " " + what + " warning" +
                                  (list.size() == 1 ? "" : "s");
    };
    const std::string warned =
        counted(warnings, "accidental-click") + counted(experience, "ad-experience");
    out << name
        << (problems.empty()
                ? "clean"
                : std::to_string(problems.size()) + " problem" + (problems.size() == 1 ? "" : "s"))
        << warned << " (read as " << (kind == format::kAccountDoc ? "an " : "a ") << kind_name(kind)
        << " document" << (inferred ? ", inferred; --kind chooses" : "") << ")\n";
    // Judged by the problems alone, so a document that has nothing but warnings still returns 0.
    return problems.empty() ? 0 : 1;
}

}  // namespace adcfg
