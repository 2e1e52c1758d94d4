/*
 * Turns one reading of the drive per frame into engine pitch, engine volume and the indicator's
 * state. The speed share worked out there is kept, because on_collision_enter sets the crash
 * volume from it. The gate's state is kept from frame to frame as well, so that its reopening can
 * start the pull-away ticking.
 */
#include "game/mission/bus_sounds.h"

#include <algorithm>
#include <cmath>

#include "game/mission/game_obj.h"
#include "game/mission/vehicle_parts.h"
#include "platform/engine/audio.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui.h"

void BusSounds::every_frame() {
    const mission::DriveReading drive = mission::read_drive(object(), drive_);
    const bool frozen = engine::Time::time_scale() == 0;
    // Reversing counts as speed too, and a maximum speed of 0 gives 0 instead of a division by
    // zero.
    speed_share_ = drive.max_speed > 0
                       ? std::clamp(std::abs(drive.speed) / drive.max_speed, 0.0f, 1.0f)
                       : 0.0f;
    if (Engine) {
        if (!Engine->is_playing()) Engine->play();
        // At half of top speed this is 0.8 + 1.4 x 0.5 = 1.5.
        Engine->pitch = kIdlePitch + (kTopPitch - kIdlePitch) * speed_share_;
        // Pulling harder is louder; a frozen game has no engine.
        Engine->volume =
            frozen ? 0.0f
                   : std::clamp(0.55f + 0.3f * drive.throttle + 0.15f * speed_share_, 0.0f, 1.0f);
    }
    // The gate opening again is the bus leaving a stop (or starting out after a snap).
    if (seen_gate_ && drive.gate_open && !gate_was_open_)
        pull_away_until_ = engine::Time::time() + kPullAwaySeconds;
    seen_gate_ = true;
    gate_was_open_ = drive.gate_open;
    if (Indicator) {
        const bool on = !frozen && indicating();
        if (on && !Indicator->is_playing()) Indicator->play();
        if (!on && Indicator->is_playing()) Indicator->stop();
    }
}

bool BusSounds::indicating() const {
    if (engine::Time::time() < pull_away_until_) return true;
    const GameObj* g = GameObj::G_INS;
    return g && g->Parking_Img && g->Parking_Img->enabled();
}

void BusSounds::on_collision_enter(engine::GameObject&) {
    if (!Crash) return;
    const double now = engine::Time::time();
    // Ignored knocks leave last_crash_ alone, so steady knocking still sounds about every 0.4 s.
    if (now - last_crash_ < kCrashGap) return;
    last_crash_ = now;
    Crash->volume = 0.5f + 0.5f * speed_share_;
    Crash->play();
}

void BusSounds::when_hidden() {
    for (engine::AudioSource* s : {Engine, Indicator, Crash})
        if (s) s->stop();
}
