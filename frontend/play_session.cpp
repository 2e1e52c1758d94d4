#include "frontend/play_session.h"
#include <nlohmann/json.hpp>

#include "frontend/ad_overlay.h"
#include "frontend/control_scheme.h"
#include "frontend/inspector.h"
#include "frontend/native_dialog_overlay.h"
#include "frontend/window.h"
#include "host/ads/simulated_ad_networks.h"
#include "platform/engine/engine.h"
#include "platform/services.h"

namespace frontend {

PlaySession::PlaySession(Window& window, engine::Engine& engine, bool mute)
    : window_(window),
      engine_(engine),
      renderer_(window.sdl_renderer()),
      input_(engine),
      sound_(!mute),
      ads_(host::ads::simulation_behind(engine.services().ads)),
      popup_(desktop_popup(engine.services().native_popup)) {
    std::shared_ptr<bool> quit = quit_;
    engine_.events().add_sink([quit](const nlohmann::json& e) {
        if (e.value("kind", "") == "quit") *quit = true;
    });
    engine_.set_render_hook([this] { draw(); });
}

PlaySession::~PlaySession() {
    // The hook holds a bare this, so it is emptied here; an engine frame after the session's end
    // would otherwise draw through destroyed members.
    engine_.set_render_hook({});
}

void PlaySession::take_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            closed_ = true;
        // A window out of focus or minimised is a phone app sent to the background.
        if (e.type == SDL_WINDOWEVENT) {
            const auto w = e.window.event;
            if (w == SDL_WINDOWEVENT_FOCUS_LOST || w == SDL_WINDOWEVENT_MINIMIZED)
                engine_.application_pause(true);
            if (w == SDL_WINDOWEVENT_FOCUS_GAINED || w == SDL_WINDOWEVENT_RESTORED)
                engine_.application_pause(false);
        }
        const bool left_press = e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT;
        // A native dialog is on top of everything, ads included.
        if (popup_ && left_press &&
            press_native_dialog(*popup_, static_cast<float>(e.button.x),
                                static_cast<float>(e.button.y)))
            continue;
        // A full-screen ad is in front of the game: the game's buttons are out of reach.
        if (ads_ && left_press &&
            press_ads(*ads_, static_cast<float>(e.button.x), static_cast<float>(e.button.y)))
            continue;
        // So are its keys: the back key is the ad's (its close, once offered), and a key
        // handed on would reach the game only when the ad has gone. Key-ups still pass, so a
        // key held from before the ad is let go; F1 is the window's own.
        if (ads_ && e.type == SDL_KEYDOWN && e.key.keysym.scancode != SDL_SCANCODE_F1 &&
            key_ads(*ads_, !e.key.repeat && InputMapper::is_back_key(e.key.keysym.scancode)))
            continue;
        input_.handle(e, renderer_.hits());
    }
    input_.before_frame(renderer_.driving_visible(), current_control_scheme());
}

bool PlaySession::run_frame(const std::function<void()>& before) {
    take_events();
    if (over()) return false;
    const double dt = pacer_.next_dt();
    // Simulated ad networks: under a full-screen ad the game stands still.
    const bool covered = ads_step_ && ads_step_(dt);
    sound_.hold(covered);
    if (covered) {
        engine_.pass_real_time(dt);
        draw(false);
    } else {
        if (before) before();
        engine_.frame(dt);
    }
    pacer_.wait();
    return !over();
}

void PlaySession::before_driver_frame() {
    pacer_.wait();
    pacer_.next_dt();
    take_events();
    sound_.hold(false);
    // Only a closed window throws; a quit asked for by the game does not.
    if (closed_) throw WindowClosed{};
}

void PlaySession::covered_driver_frame() {
    before_driver_frame();
    sound_.hold(true);
    draw(false);
}

void PlaySession::draw(bool game_frame) {
    renderer_.draw(engine_, game_frame);
    Painter& p = renderer_.painter();
    if (renderer_.driving_visible()) input_.controls().draw(p, input_.scheme());
    if (ads_) draw_ads(p, *ads_);
    if (popup_) draw_native_dialog(p, *popup_);
    if (input_.inspector_shown()) {
        InspectorFacts facts;
        facts.frames_per_second = fps_;
        facts.scheme = input_.scheme();
        facts.driving_visible = renderer_.driving_visible();
        facts.pointer_x = input_.mouse().x;
        facts.pointer_y = input_.mouse().y;
        facts.pointer_button = button_at(renderer_.hits(), facts.pointer_x, facts.pointer_y);
        facts.sounds = sound_.sounding().size();
        facts.sound_on = sound_.has_device();
        draw_inspector(p, engine_, facts);
    }
    SDL_RenderPresent(window_.sdl_renderer());
    // A covered picture leaves the sound's record of its sources as the last game frame left it.
    if (game_frame) sound_.update(engine_);

    std::uint64_t now = SDL_GetPerformanceCounter();
    if (last_draw_) {
        double dt = static_cast<double>(now - last_draw_) / SDL_GetPerformanceFrequency();
        // A running average that gives the newest frame a tenth of the weight: at 60, a frame of
        // 20 ms gives 54 + 5 = 59. The first measured gap sets the rate outright.
        if (dt > 0) fps_ = fps_ ? fps_ * 0.9 + 0.1 / dt : 1 / dt;
    }
    last_draw_ = now;
}

}  // namespace frontend
