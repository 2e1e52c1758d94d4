/*
 * Applies the format's table to one element, turning its attributes into writes to the shared
 * configuration record. Each row that passes the kind and switch conditions is looked up, checked
 * for absence and then stored, before the next row is considered. Nothing is buffered or rolled
 * back, so a throw midway leaves the earlier writes in place.
 */
#include "ads/sdk/element_reader.h"

#include "ads/sdk/config_error.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/sdk/record_parse.h"

namespace ZebAdSdk {
namespace {

namespace format = ConfigFormat;

const char* kind_label(XML kind) {
    switch (kind) {
        case Local:
            return "local";
        case Global:
            return "full";
        case AGlobal:
            return "account";
    }
    return "unknown";
}

// An unlisted kind gives 0, which matches no row's mask, so such a reader would store nothing and
// require nothing.
unsigned kind_bit(XML kind) {
    switch (kind) {
        case Local:
            return format::kLocalDoc;
        case Global:
            return format::kFullDoc;
        case AGlobal:
            return format::kAccountDoc;
    }
    return 0;
}

}  // namespace

ElementReader::ElementReader(pugi::xml_node element, int position, XML kind)
    : element_(element),
      attributes_(element),
      position_(position),
      kind_(kind),
      kind_bit_(kind_bit(kind)) {}

void ElementReader::read() {
    // Conditions are tested as each row comes up, so a row that changes a switch affects only the
    // rows after it.
    for (const format::Attribute& row : format::reads()) {
        if (!(row.kinds & kind_bit_)) continue;
        if (row.only_if_backfill && !backfill_on) continue;
        // The record's switch, which the "LocalNativePopup" row has just set (true when absent).
        if (row.only_if_native_popup && !OrvexAds::NativeLocalFlag) continue;
        read_row(row);
    }
}

// An attribute present but empty yields "" rather than nullopt, so it counts as present and
// triggers neither the required check nor a fallback.
std::optional<std::string_view> ElementReader::get(std::string_view name) const {
    pugi::xml_attribute a = attributes_.find(name);
    if (!a) return std::nullopt;
    return std::string_view(a.value());
}

void ElementReader::fail(const std::string& what) const {
    throw ConfigError(what + " in IDs element " + std::to_string(position_) + " (" +
                      kind_label(kind_) + " document, byte " +
                      std::to_string(element_.offset_debug()) + ")");
}

void ElementReader::read_row(const format::Attribute& row) {
    std::optional<std::string_view> value = get(row.name);
    if (!value) {
        // For example, a mask of 6 (full and account) against the account bit 4 gives 4, so
        // required; against the local bit 1 it gives 0.
        const bool required =
            (row.required & kind_bit_) || (backfill_on && (row.required_if_backfill & kind_bit_));
        if (required) fail("missing required attribute \"" + std::string(row.name) + "\"");
        // A fallback takes precedence over the row's absent setting. With neither a fallback nor
        // Keep or Value, nullopt goes on to put.
        if (!row.fallback.empty()) {
            value = get(row.fallback);
            if (!value)
                fail("missing required attribute \"" + std::string(row.name) +
                     "\" (or its fallback \"" + std::string(row.fallback) + "\")");
        } else if (row.absent == format::Absent::Keep) {
            return;
        } else if (row.absent == format::Absent::Value) {
            value = row.absent_value;
        }
    }
    put(row, value);
}

void ElementReader::put(const format::Attribute& row, std::optional<std::string_view> value) {
    const format::Into& into = row.into;
    if (into.parse) return into.parse(*this, row, value);
    if (into.list) {
        // Clearing comes before the value check, so an absent first row still drops addresses left
        // by an earlier read.
        if (into.starts_list) into.list->clear();
        if (value) RecordParse::promote(*into.list, row.name, *value);
        return;
    }
    // Only parse functions and lists are told of an absent attribute; the table holds to that.
    const std::string_view v = *value;
    if (row.rule == format::Rule::OrderString) {
        OrvexAds::setdata_orderstring(row.placement, std::string(v));
    } else if (into.flag) {
        *into.flag = format::flag_value(v);
    } else if (into.text) {
        *into.text = std::string(v);
    } else if (into.plain) {
        into.plain->assign(v);
    }
}

}  // namespace ZebAdSdk
