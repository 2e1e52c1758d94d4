#pragma once
// The components the frame's steps visit, each step with its own list, all in the order the
// components were attached (the order the steps run them in):
//   - starts: components whose before_first_frame has not run yet; a started one leaves;
//   - updates: components with an every_frame of their own;
//   - gui: components with an on_gui of their own.
// A component joins every list when attached. Whether it overrides a step is learnt the first
// time the step runs: the base class's empty step marks the component (Component::lacks_), and
// the list drops it after the pass. So a town full of components that only react to contacts or
// timers costs the update and interface passes nothing after their first frame.
//
// Destroyed components stay listed (skipped) until sweep(), which the engine calls before their
// memory goes.
#include <cstddef>
#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
  public:
    void add(Component* c);

    /// Components not started yet; the list may grow while it is walked.
    std::vector<Component*>& starts() { return starts_; }
    std::vector<Component*>& updates() { return updates_; }
    std::vector<Component*>& gui() { return gui_; }

    /// After a start pass: drops the started ones.
    void settle_starts();
    /// After an update or interface pass: drops the components found to lack the step.
    void settle_updates();
    void settle_gui();
    /// Drops destroyed components from every list.
    void sweep();

  private:
    std::vector<Component*> starts_;
    std::vector<Component*> updates_;
    std::vector<Component*> gui_;
};

}  // namespace engine
