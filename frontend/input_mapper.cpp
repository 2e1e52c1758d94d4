/*
 * Turns SDL events into engine input. Keys and presses reach the engine as events arrive, while
 * the drive axes are set once a frame in before_frame from what the pointers still hold. A pointer
 * going down is offered to the driving controls first and to the buttons second, using the
 * visibility and scheme stored by the last before_frame. held_ records physical keys, and the
 * state of each engine key is worked out from it again whenever one changes.
 */
#include "frontend/input_mapper.h"

#include <algorithm>
#include <vector>

#include "platform/engine/engine.h"

namespace frontend {
namespace {

using engine::Key;

// One physical key may stand for two engine keys, and two physical keys for the same one: W and
// the up arrow both give Key::Up. An unmapped key gives an empty list, so it changes nothing in
// the engine.
std::vector<Key> keys_of(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_UP:
            return {Key::Up};
        case SDL_SCANCODE_DOWN:
            return {Key::Down};
        case SDL_SCANCODE_LEFT:
            return {Key::Left};
        case SDL_SCANCODE_RIGHT:
            return {Key::Right};
        case SDL_SCANCODE_W:
            return {Key::W, Key::Up};
        case SDL_SCANCODE_S:
            return {Key::S, Key::Down};
        case SDL_SCANCODE_A:
            return {Key::A, Key::Left};
        case SDL_SCANCODE_D:
            return {Key::D, Key::Right};
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return {Key::Escape};
        case SDL_SCANCODE_SPACE:
            return {Key::Space};
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return {Key::Return};
        default:
            return {};
    }
}

bool maps_to(SDL_Scancode code, Key key) {
    std::vector<Key> keys = keys_of(code);
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

bool InputMapper::is_back_key(SDL_Scancode code) {
    return maps_to(code, Key::Escape);
}

void InputMapper::handle(const SDL_Event& e, const HitList& hits) {
    switch (e.type) {
        case SDL_KEYDOWN:
            if (!e.key.repeat) key(e.key.keysym.scancode, true);
            break;
        case SDL_KEYUP:
            key(e.key.keysym.scancode, false);
            break;
        // Touches come as finger events; the mouse events SDL makes of them are dropped.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                pointer_down(kMouse, static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                             hits);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                pointer_up(kMouse, static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                           hits);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                pointer_move(kMouse, static_cast<float>(e.motion.x),
                             static_cast<float>(e.motion.y));
            break;
        // The renderer has already made finger positions fractions of the canvas.
        case SDL_FINGERDOWN:
            pointer_down(static_cast<long>(e.tfinger.fingerId), e.tfinger.x * kCanvasWidth,
                         e.tfinger.y * kCanvasHeight, hits);
            break;
        case SDL_FINGERMOTION:
            pointer_move(static_cast<long>(e.tfinger.fingerId), e.tfinger.x * kCanvasWidth,
                         e.tfinger.y * kCanvasHeight);
            break;
        case SDL_FINGERUP:
            pointer_up(static_cast<long>(e.tfinger.fingerId), e.tfinger.x * kCanvasWidth,
                       e.tfinger.y * kCanvasHeight, hits);
            break;
        case SDL_WINDOWEVENT:
            // Releases that happen while another window has the focus may not be reported here, so
            // whatever is held is let go now.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release_all();
            break;
        default:
            break;
    }
}

void InputMapper::pointer_down(long id, float x, float y, const HitList& hits) {
    if (id == kMouse) mouse_ = {x, y};
    // A control that takes the pointer ends the search, so a button beneath it is not pressed as
    // well.
    if (driving_visible_ && controls_.pointer_down(scheme_, id, x, y)) return;
    std::string path = button_at(hits, x, y);
    if (!path.empty()) pressing_[id] = std::move(path);
}

void InputMapper::pointer_move(long id, float x, float y) {
    if (id == kMouse) mouse_ = {x, y};
    controls_.pointer_move(id, x, y);
}

void InputMapper::pointer_up(long id, float x, float y, const HitList& hits) {
    if (id == kMouse) mouse_ = {x, y};
    controls_.pointer_up(id);
    auto it = pressing_.find(id);
    // A pointer that went down on a driving control or on no button has no entry, so its release
    // presses nothing.
    if (it == pressing_.end()) return;
    // The engine checks again that the button can be pressed; a refusal is no error here.
    if (button_at(hits, x, y) == it->second) engine_.press(it->second);
    pressing_.erase(it);
}

void InputMapper::key(SDL_Scancode code, bool down) {
    if (code == SDL_SCANCODE_F1) {
        // F1 is kept in held_ so that a second down without an up between them does not toggle the
        // overlay back. It returns before the engine is told anything.
        if (down && !held_.contains(code)) inspector_ = !inspector_;
        if (down) {
            held_.insert(code);
        } else {
            held_.erase(code);
        }
        return;
    }
    if (down) {
        // insert reports false for a key already held, so a repeated down does not tap again.
        if (!held_.insert(code).second) return;
        // Tapped as well, so a key let go before the next frame still counts as pressed in it.
        for (Key k : keys_of(code)) engine_.input().tap_key(k);
    } else {
        held_.erase(code);
    }
    // Must follow the change to held_, which update_key reads. With W and the up arrow both held,
    // letting go of W clears Key::W but leaves Key::Up set.
    update_key(code);
}

bool InputMapper::held_as(Key key) const {
    return std::any_of(held_.begin(), held_.end(),
                       [key](SDL_Scancode c) { return maps_to(c, key); });
}

void InputMapper::update_key(SDL_Scancode code) {
    for (Key k : keys_of(code)) engine_.input().set_key(k, held_as(k));
}

void InputMapper::release_all() {
    // held_ has to be empty before the updates run: update_key asks held_as, which would otherwise
    // still find the keys and leave them set. The copy remembers which ones to clear.
    std::set<SDL_Scancode> was = std::move(held_);
    held_.clear();
    for (SDL_Scancode c : was) update_key(c);
    controls_.release_all();
    pressing_.clear();
}

void InputMapper::before_frame(bool driving_visible, ControlScheme scheme) {
    // Compares with the previous scheme, so it must run before scheme_ is overwritten. A grab
    // taken under one scheme is not carried into another.
    if (!driving_visible || scheme != scheme_) controls_.release_all();
    driving_visible_ = driving_visible;
    scheme_ = scheme;
    engine::Input& in = engine_.input();
    if (!driving_visible) {
        // The axes are zeroed once, on the first frame after driving ends. Later frames leave them
        // alone, so values set by others outside driving are not overwritten.
        if (axes_set_) {
            for (const char* axis : {"Vertical", "Horizontal", "Brake"}) in.set_axis(axis, 0);
            axes_set_ = false;
        }
        return;
    }
    DriveAxes a = controls_.axes(scheme);
    if (scheme == ControlScheme::Tilt) {
        // The phone's tilt steers; on the desktop the keyboard stands in for it.
        float keys = (held_as(Key::Right) ? 1.0f : 0.0f) - (held_as(Key::Left) ? 1.0f : 0.0f);
        // Left and Right held together cancel out. Half a turn from the controls plus a held Right
        // makes 1.5, clamped to 1.
        a.horizontal = std::clamp(a.horizontal + keys, -1.0f, 1.0f);
    }
    in.set_axis("Vertical", a.vertical);
    in.set_axis("Horizontal", a.horizontal);
    in.set_axis("Brake", a.brake);
    axes_set_ = true;
}

}  // namespace frontend
