/*
 * Keeps the per-step lists in attach order as components come, go and show or hide. Activation
 * reads the started and lacks_ flags, so a component shown again rejoins just the steps it still
 * needs.
 */
#include "platform/engine/component_registry.h"

#include "platform/engine/component.h"

namespace engine {

bool ComponentRegistry::BySeq::operator()(const Component* a, const Component* b) const {
    return a->seq_ < b->seq_;
}
// Comparing with a bare number lets a walk find its next place even after the component it last
// visited has left the list.
bool ComponentRegistry::BySeq::operator()(const Component* a, std::uint64_t b) const {
    return a->seq_ < b;
}
bool ComponentRegistry::BySeq::operator()(std::uint64_t a, const Component* b) const {
    return a < b->seq_;
}

std::uint64_t ComponentRegistry::seq_of(const Component* c) {
    return c->seq_;
}

void ComponentRegistry::attached(Component* c, bool object_active) {
    // Numbered before joining any list, because the sets sort by seq_.
    c->seq_ = next_seq_++;
    if (object_active) activated(c);
}

void ComponentRegistry::activated(Component* c) {
    if (c->destroyed_) return;
    if (!c->started_) starts_.insert(c);
    if (!(c->lacks_ & Component::kLacksEveryFrame)) updates_.insert(c);
    if (!(c->lacks_ & Component::kLacksOnGui)) gui_.insert(c);
}

void ComponentRegistry::deactivated(Component* c) {
    starts_.erase(c);
    updates_.erase(c);
    gui_.erase(c);
}

void ComponentRegistry::sweep() {
    auto gone = [](const Component* c) { return c->destroyed_; };
    std::erase_if(starts_, gone);
    std::erase_if(updates_, gone);
    std::erase_if(gui_, gone);
}

}  // namespace engine
