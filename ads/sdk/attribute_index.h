#pragma once
// Attribute lookup by name for one XML element, built once per element. pugixml finds an
// attribute by walking the element's list, which made reading an element with n attributes
// cost n^2 string comparisons; the reader asks for well over a hundred names per element.
#include <pugixml.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace ZebAdSdk {

class AttributeIndex {
  public:
    /// Indexes every attribute of `element`, which must outlive this index. Where a name occurs
    /// more than once the first one counts, as with pugi::xml_node::attribute.
    explicit AttributeIndex(pugi::xml_node element);

    /// The attribute called exactly `name`, or an empty attribute when there is none.
    pugi::xml_attribute find(std::string_view name) const;

  private:
    struct Entry {
        std::string_view name;
        pugi::xml_attribute attribute;
    };
    static std::uint64_t hash(std::string_view name);

    std::vector<Entry> entries_;        // in document order
    std::vector<std::uint32_t> slots_;  // open addressing: 1 + entry index, 0 for a free slot
    std::uint64_t mask_ = 0;
};

}  // namespace ZebAdSdk
