#include "ads/sdk/attribute_index.h"

#include <bit>

namespace ZebAdSdk {

std::uint64_t AttributeIndex::hash(std::string_view name) {
    // FNV-1a: names are short, and a document cannot choose them to collide in a way that
    // costs more than the list walk this replaces.
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

AttributeIndex::AttributeIndex(pugi::xml_node element) {
    for (pugi::xml_attribute a : element.attributes()) entries_.push_back({a.name(), a});
    // At most half full, so a miss ends within a few probes.
    slots_.assign(std::bit_ceil(2 * entries_.size() + 1), 0);
    mask_ = slots_.size() - 1;
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        const std::string_view name = entries_[i].name;
        for (std::uint64_t s = hash(name) & mask_;; s = (s + 1) & mask_) {
            if (slots_[s] == 0) {
                slots_[s] = i + 1;
                break;
            }
            if (entries_[slots_[s] - 1].name == name) break;  // a repeated name: keep the first
        }
    }
}

pugi::xml_attribute AttributeIndex::find(std::string_view name) const {
    for (std::uint64_t s = hash(name) & mask_; slots_[s] != 0; s = (s + 1) & mask_) {
        const Entry& e = entries_[slots_[s] - 1];
        if (e.name == name) return e.attribute;
    }
    return {};
}

}  // namespace ZebAdSdk
