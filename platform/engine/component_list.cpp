/*
 * Keeps entries sorted by sequence number, so a binary search finds any place. Taking a component
 * out only clears its pointer, and putting it back under the same number refills that hole.
 * Changes that shift indices raise moves_, which tells a walk under way to look up its place
 * again.
 */
#include "platform/engine/component_list.h"

#include <algorithm>

namespace engine {

std::size_t ComponentList::at_or_after(std::uint64_t seq) const {
    return static_cast<std::size_t>(
        std::lower_bound(entries_.begin(), entries_.end(), seq,
                         [](const Entry& e, std::uint64_t s) { return e.seq < s; }) -
        entries_.begin());
}

// A walk resumes here after a shift, past the component it just ran.
std::size_t ComponentList::after(std::uint64_t seq) const {
    return static_cast<std::size_t>(
        std::upper_bound(entries_.begin(), entries_.end(), seq,
                         [](std::uint64_t s, const Entry& e) { return s < e.seq; }) -
        entries_.begin());
}

void ComponentList::insert(Component* c, std::uint64_t seq) {
    // Components join mostly as they are attached: at the end, where nothing moves.
    if (entries_.empty() || entries_.back().seq < seq) {
        entries_.push_back({seq, c});
        return;
    }
    const std::size_t i = at_or_after(seq);
    // With entries 3, 5 (a hole) and 9, inserting 5 refills index 1, while 7 goes in at index 2
    // and shifts 9.
    if (i < entries_.size() && entries_[i].seq == seq) {
        if (!entries_[i].c) {
            entries_[i].c = c;
            --holes_;
        }
        return;
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(i), Entry{seq, c});
    ++moves_;
}

void ComponentList::erase(std::uint64_t seq) {
    const std::size_t i = at_or_after(seq);
    if (i == entries_.size() || entries_[i].seq != seq || !entries_[i].c) return;
    entries_[i].c = nullptr;
    ++holes_;
}

void ComponentList::close_holes() {
    if (holes_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.c == nullptr; });
    holes_ = 0;
    ++moves_;
}

}  // namespace engine
