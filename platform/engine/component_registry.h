#pragma once
// The components the frame's steps visit. Each step keeps the components of active objects
// that may need it, in the order they were attached (the order the steps run them in):
//   - starts: components whose before_first_frame has not run yet;
//   - updates: components with an every_frame of their own;
//   - gui: components with an on_gui of their own.
// A component joins the lists while its object is active and leaves them when it is hidden, so
// the hundreds of components of hidden panels cost a frame nothing. Whether it overrides a step
// is learnt the first time the step runs: the base class's empty step marks the component
// (Component::lacks_), and it leaves that step's list for good. It leaves the start list once
// started.
//
// A pass walks its list by attach order, keeping its place by sequence number, so the steps it
// runs may show, hide, attach and destroy components as they go: a component is visited when
// the walk reaches it if it is listed then, exactly as a walk over every component in attach
// order that skips the inactive ones.
#include <cstdint>
#include <limits>

#include "platform/engine/component_list.h"

namespace engine {

class Component;

class ComponentRegistry {
  public:
    /// A component just attached: it takes its place in the attach order, and joins the lists
    /// when its object is active.
    void attached(Component* c, bool object_active);
    /// Its object became active or stopped being active (also on destroy).
    void activated(Component* c);
    void deactivated(Component* c);

    /// Runs `start` for each listed component not started yet, including those attached while
    /// the pass runs; `start` returns whether it started the component.
    template <class F>
    void each_start(F&& start) {
        starts_.walk(kNoLimit, [&](Component* c) {
            if (start(c)) starts_.erase(seq_of(c));
        });
    }
    /// Runs `fn` for each listed component attached before the pass began.
    template <class F>
    void each_update(F&& fn) {
        updates_.walk(next_seq_, fn);
    }
    template <class F>
    void each_gui(F&& fn) {
        gui_.walk(next_seq_, fn);
    }
    /// A component found to lack its every_frame or on_gui leaves that list.
    void lacks_update(Component* c) { updates_.erase(seq_of(c)); }
    void lacks_gui(Component* c) { gui_.erase(seq_of(c)); }

    /// Drops destroyed components from every list, before their memory goes.
    void sweep();

  private:
    using List = ComponentList;
    static constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

    static std::uint64_t seq_of(const Component* c);

    List starts_;
    List updates_;
    List gui_;
    std::uint64_t next_seq_ = 1;
};

}  // namespace engine
