#pragma once
// One "IDs" element read under one document kind, row by row of the format's
// reading table. The order of the rows matters: a missing required attribute
// ends the document right there, leaving every earlier field set and every
// later one as it was.
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "ads/sdk/attribute_index.h"
#include "ads/sdk/config_format.h"
#include "ads/sdk/xml.h"

namespace ZebAdSdk {

class ElementReader {
  public:
    /// `element` is the `position`-th "IDs" element (from 1) of a document read as `kind`; the
    /// document must outlive the reader.
    ElementReader(pugi::xml_node element, int position, XML kind);

    /// Reads every row of the format that this kind reads into the record.
    void read();

    XML kind() const { return kind_; }
    /// The value of the attribute called exactly `name` (the first one, if repeated).
    std::optional<std::string_view> get(std::string_view name) const;
    /// Ends the parse of the document with a ConfigError that says where.
    [[noreturn]] void fail(const std::string& what) const;

    /// "BackFillEnabled" of this element holds a "t" or "T": the back-fill rows are read.
    bool backfill_on = false;
    /// The cross-promotion packages joined so far, and how many.
    std::string packages;
    int package_count = 0;

  private:
    void read_row(const ConfigFormat::Attribute& row);
    void put(const ConfigFormat::Attribute& row, std::optional<std::string_view> value);

    pugi::xml_node element_;
    AttributeIndex attributes_;
    int position_;
    XML kind_;
    unsigned kind_bit_;
};

}  // namespace ZebAdSdk
