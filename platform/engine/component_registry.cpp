#include "platform/engine/component_registry.h"

#include <algorithm>

#include "platform/engine/component.h"

namespace engine {

void ComponentRegistry::add(Component* c) {
    starts_.push_back(c);
    updates_.push_back(c);
    gui_.push_back(c);
}

void ComponentRegistry::settle_starts() {
    std::erase_if(starts_, [](const Component* c) { return c->started_ || c->destroyed_; });
}

void ComponentRegistry::settle_updates() {
    std::erase_if(updates_,
                  [](const Component* c) { return c->lacks_ & Component::kLacksEveryFrame; });
}

void ComponentRegistry::settle_gui() {
    std::erase_if(gui_, [](const Component* c) { return c->lacks_ & Component::kLacksOnGui; });
}

void ComponentRegistry::sweep() {
    auto gone = [](const Component* c) { return c->destroyed_; };
    std::erase_if(starts_, gone);
    std::erase_if(updates_, gone);
    std::erase_if(gui_, gone);
}

}  // namespace engine
