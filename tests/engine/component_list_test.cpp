// A walk of the registry's flat lists visits what a walk of an ordered set that finds its place
// again after every call would, whatever the visited steps put in or take out as it goes.
#include "platform/engine/component_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace component_list_test {
namespace {

using engine::Component;
using engine::ComponentList;

struct Plain : Component {};

constexpr std::uint64_t kCount = 40;

// The same changes made to both lists: put in, taken out, or (now and then) a sweep.
struct Change {
    enum Kind { In, Out, Sweep } kind;
    std::uint64_t seq;
};

std::vector<Change> changes_for(std::mt19937& random, int most) {
    std::vector<Change> out;
    std::uniform_int_distribution<int> how_many(0, most), kind(0, 20);
    std::uniform_int_distribution<std::uint64_t> seq(1, kCount);
    for (int n = how_many(random); n > 0; --n) {
        const int k = kind(random);
        out.push_back({k < 10 ? Change::In : k < 20 ? Change::Out : Change::Sweep, seq(random)});
    }
    return out;
}

TEST(ComponentList, AWalkMatchesAnOrderedSetThroughChangesMadeAsItGoes) {
    std::vector<std::unique_ptr<Plain>> owned;
    std::vector<Component*> by_seq(kCount + 1);
    for (std::uint64_t s = 1; s <= kCount; ++s) {
        owned.push_back(std::make_unique<Plain>());
        by_seq[s] = owned.back().get();
    }
    std::mt19937 random(12345);
    for (int round = 0; round < 400; ++round) {
        ComponentList list;
        std::set<std::uint64_t> model;
        auto apply = [&](const std::vector<Change>& changes) {
            for (const Change& c : changes) {
                switch (c.kind) {
                    case Change::In:
                        list.insert(by_seq[c.seq], c.seq);
                        model.insert(c.seq);
                        break;
                    case Change::Out:
                        list.erase(c.seq);
                        model.erase(c.seq);
                        break;
                    case Change::Sweep:
                        // Takes out every seq sharing the change's remainder by 5.
                        list.erase_if([&](Component* x) {
                            for (std::uint64_t s = 1; s <= kCount; ++s)
                                if (by_seq[s] == x) return s % 5 == c.seq % 5;
                            return false;
                        });
                        std::erase_if(model, [&](std::uint64_t s) { return s % 5 == c.seq % 5; });
                        break;
                }
            }
        };
        apply(changes_for(random, 60));
        // Several passes over the same list, so holes and moves from one carry into the next.
        for (int pass = 0; pass < 3; ++pass) {
            const std::uint64_t limit = std::uniform_int_distribution<std::uint64_t>(
                1, kCount + 2)(random);
            std::vector<std::vector<Change>> during;
            for (std::uint64_t k = 0; k <= kCount * 2; ++k) during.push_back(changes_for(random, 3));

            std::vector<std::uint64_t> expected;
            {
                std::set<std::uint64_t> ref = model;
                std::size_t k = 0;
                std::uint64_t last = 0;
                for (auto it = ref.begin(); it != ref.end(); it = ref.upper_bound(last)) {
                    last = *it;
                    if (last >= limit) break;
                    expected.push_back(last);
                    for (const Change& c : during[k++ % during.size()]) {
                        if (c.kind == Change::In) ref.insert(c.seq);
                        if (c.kind == Change::Out) ref.erase(c.seq);
                        if (c.kind == Change::Sweep)
                            std::erase_if(ref, [&](std::uint64_t s) { return s % 5 == c.seq % 5; });
                    }
                }
            }
            std::vector<std::uint64_t> visited;
            std::size_t k = 0;
            list.walk(limit, [&](Component* x) {
                for (std::uint64_t s = 1; s <= kCount; ++s)
                    if (by_seq[s] == x) visited.push_back(s);
                apply(during[k++ % during.size()]);
            });
            ASSERT_EQ(visited, expected) << "round " << round << " pass " << pass;
        }
    }
}

}  // namespace
}  // namespace component_list_test
