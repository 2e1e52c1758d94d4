#pragma once
// One of the registry's lists: components kept in attach order (by their sequence number), in a
// flat array the frame's passes walk straight along. A component taken out leaves a hole, so a
// pass under way keeps its place without looking it up again; the holes are closed up once
// they are half the array, or when the registry sweeps. Only a component put back in the middle
// moves the others, and a pass then finds its place again by sequence number.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class ComponentList {
  public:
    void insert(Component* c, std::uint64_t seq);
    void erase(std::uint64_t seq);
    /// Takes out every component `gone` picks, and closes the holes.
    template <class Pred>
    void erase_if(Pred&& gone) {
        for (Entry& e : entries_)
            if (e.c && gone(e.c)) {
                e.c = nullptr;
                ++holes_;
            }
        close_holes();
    }

    /// Runs `fn` for each listed component with a sequence number below `limit`, in order; the
    /// component the walk reaches is visited if it is listed then.
    template <class F>
    void walk(std::uint64_t limit, F&& fn) {
        std::uint64_t moves = moves_;
        for (std::size_t i = 0; i < entries_.size();) {
            const Entry e = entries_[i];
            if (e.seq >= limit) break;
            if (!e.c) {
                ++i;
                continue;
            }
            fn(e.c);
            if (moves_ == moves) {
                ++i;
            } else {
                i = after(e.seq);
                moves = moves_;
            }
        }
        if (holes_ * 2 > entries_.size()) close_holes();
    }

  private:
    struct Entry {
        std::uint64_t seq;
        Component* c;  // nullptr: taken out
    };
    std::size_t at_or_after(std::uint64_t seq) const;
    std::size_t after(std::uint64_t seq) const;
    void close_holes();

    std::vector<Entry> entries_;
    std::size_t holes_ = 0;
    std::uint64_t moves_ = 0;  // counts the changes that move entries
};

}  // namespace engine
