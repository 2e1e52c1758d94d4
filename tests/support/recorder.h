/*
 * Turns the callbacks the engine makes on a component into labelled lines of text in a journal
 * owned by the test. Several recorders can share one journal, which then shows how the callbacks
 * of different objects interleave.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace testkit {

/// Writes "<label>.<step>" into a shared journal for each lifecycle step and
/// contact event it receives, so a test can assert the order of callbacks.
class Recorder : public engine::Component {
  public:
    // The journal is held by reference and must outlive the component, because the destroy
    // callback still writes to it.
    Recorder(std::vector<std::string>& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}

    void when_created() override { note("created"); }
    void when_shown() override { note("shown"); }
    void before_first_frame() override { note("first_frame"); }
    // Frames are always counted but journalled only on request, since a line each frame would bury
    // the other steps. Stays work the same way.
    void every_frame() override {
        ++frames;
        if (log_frames) note("frame");
    }
    void when_hidden() override { note("hidden"); }
    void when_destroyed() override { note("destroyed"); }
    void on_trigger_enter(engine::GameObject& o) override { note("trigger_enter:" + o.tag()); }
    void on_trigger_stay(engine::GameObject& o) override {
        ++stays;
        if (log_stays) note("trigger_stay:" + o.tag());
    }
    void on_trigger_exit(engine::GameObject& o) override { note("trigger_exit:" + o.tag()); }
    void on_collision_enter(engine::GameObject& o) override { note("collision_enter:" + o.tag()); }
    void on_collision_exit(engine::GameObject& o) override { note("collision_exit:" + o.tag()); }

    int frames = 0;
    int stays = 0;
    bool log_frames = false;
    bool log_stays = false;

  private:
    void note(const std::string& step) { journal_.push_back(label_ + "." + step); }
    std::vector<std::string>& journal_;
    std::string label_;
};

}  // namespace testkit
