/*
 * Hands out attach numbers and uses each as the component's key in the three lists, so one hidden
 * and shown again returns to its old place.
 */
#include "platform/engine/component_registry.h"

#include "platform/engine/component.h"

namespace engine {

std::uint64_t ComponentRegistry::seq_of(const Component* c) {
    return c->seq_;
}

void ComponentRegistry::attached(Component* c, bool object_active) {
    c->seq_ = next_seq_++;
    if (object_active) activated(c);
}

void ComponentRegistry::activated(Component* c) {
    if (c->destroyed_) return;
    if (!c->started_) starts_.insert(c, c->seq_);
    if (!(c->lacks_ & Component::kLacksEveryFrame)) updates_.insert(c, c->seq_);
    if (!(c->lacks_ & Component::kLacksOnGui)) gui_.insert(c, c->seq_);
}

void ComponentRegistry::deactivated(Component* c) {
    // Erasing a number that a list does not hold does nothing, so lacks_ and started_ need no
    // check.
    starts_.erase(c->seq_);
    updates_.erase(c->seq_);
    gui_.erase(c->seq_);
}

void ComponentRegistry::sweep() {
    auto gone = [](const Component* c) { return c->destroyed_; };
    starts_.erase_if(gone);
    updates_.erase_if(gone);
    gui_.erase_if(gone);
}

}  // namespace engine
