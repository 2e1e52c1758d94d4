// "Level_Selection": the vehicle panel (the bus on its stand, its card, price,
// lock and the coin balance) and the level grid, which share the scene.
#include <cstdio>

#include "app/scenes/ad_layer_objects.h"
#include "app/scenes/cross_promo_widgets.h"
#include "app/scenes/native_ad_panels.h"
#include "app/scenes/scene_common.h"
#include "app/scenes/ui_kit.h"
#include "game/shell/back_key.h"
#include "game/shell/level_selection.h"
#include "game/shell/vehicle_selection.h"
#include "platform/engine/run_state.h"
#include "platform/engine/runtime.h"
#include "platform/engine/view.h"

namespace app::scenes {

using ui::Rect;
using Look = engine::RectTransform::Look;

namespace {

// Set when the player goes on with an owned bus: the scene loads again and
// then opens on the level grid instead of the vehicle panel.
bool g_open_level_grid = false;
// The flag is a plain variable outside the scene, so it outlives a scene load; this registers the
// function that puts it back to false on a run-state reset.
engine::RunStateReset g_reset_open_level_grid{[] { g_open_level_grid = false; }};

// A figure of a vehicle's card with `decimals` places.
std::string figure(double value, int decimals) {
    // Room for 31 characters and the terminator; snprintf cuts a longer text instead of writing
    // past the end. For example, figure(12.0, 1) gives "12.0" and figure(12.0, 0) gives "12".
    char out[32];
    std::snprintf(out, sizeof out, "%.*f", decimals, value);
    return out;
}

// Fills four lists of `vs` side by side, one entry per vehicle in content order.
// build_vehicle_panel adds the cards in that same order, so one index means the same bus in each
// list; leaving a vehicle out of just one of the two loops would pair buses with the wrong cards.
void build_stand(engine::Scene& scene, const Content& content, VehicleSelection& vs,
                 LevelSelection& ls) {
    engine::GameObject& camera = scene.create("DisplayCamera");
    camera.set_tag("MainCamera");
    auto& cam = camera.add_component<engine::Camera>();
    cam.half_height = 11;
    cam.follow_yaw = false;

    engine::GameObject& bus_obj = scene.create("BusObj");
    // The stand is an object of the scene, not a child of the canvas, so hiding the vehicle panel
    // does not hide it. This pointer is what lets build_level_selection switch it off separately.
    ls.BusObj = &bus_obj;
    bus_obj
        .add_component<engine::WorldShape>(engine::WorldShape::Kind::Circle, 16, 16,
                                           engine::Color{0.30f, 0.32f, 0.36f, 1}, 0)
        .art = engine::WorldShape::Art::Turntable;
    engine::GameObject& poses = bus_obj.create_child("PlayerPosition");
    engine::GameObject& models = bus_obj.create_child("Spawnablevehicle");
    for (size_t i = 0; i < content.vehicles.size(); ++i) {
        const auto& v = content.vehicles[i];
        engine::GameObject& pose = poses.create_child("Pose_" + std::to_string(i));
        // The poses are identical, yet each vehicle gets its own object so that PlayerPosition
        // keeps the same length and indices as the other lists.
        pose.set_position({0, 0, 0});
        pose.set_euler_angles({0, 35, 0});
        engine::GameObject& model = models.create_child("Bus_" + std::to_string(i));
        auto& shape = model.add_component<engine::WorldShape>(
            engine::WorldShape::Kind::Box, v.width, v.length, engine::Color{v.r, v.g, v.b, 1}, 6);
        shape.label = v.name;
        give_art(shape, engine::WorldShape::Art::StandBus, static_cast<int>(i));
        // No model is given a place of its own, so two active ones would stand inside each other;
        // they all start hidden.
        model.set_active(false);
        vs.PlayerPosition.push_back(&pose);
        vs.Spawnablevehicle.push_back(&model);
        // The same pointer goes into both lists, so a model switched on or off through one is
        // changed for the other too.
        vs.vehicleList.push_back(&model);
        vs.vehiclesPrice.push_back(v.price);
    }
}

// The button handlers keep `vs` by reference and run long after this function returns, so the
// component must live as long as the panel; both belong to the same scene.
void build_vehicle_panel(engine::GameObject& root, const Content& content, VehicleSelection& vs,
                         LevelSelection& ls, BackKey& back) {
    const content::VehicleSelectionTexts& words = content.texts.vehicle_selection;
    engine::GameObject& panel = ui::group(root, "Penal_playerSelection", {0, 0, 1280, 720});
    ls.Penal_playerSelection = &panel;
    ui::title(panel, "Title", {0, 20, 1280, 60}, words.title, 44);
    vs.totalEarningTxt =
        &ui::label(panel, "Coins", {1000, 20, 260, 50}, "$ 0", 34, {1, 0.85f, 0.2f, 1});
    ui::add_icon(vs.totalEarningTxt->object(), "icon_coin");
    engine::GameObject& cards = ui::group(panel, "Specifications", {40, 160, 320, 400});
    for (size_t i = 0; i < content.vehicles.size(); ++i) {
        const auto& v = content.vehicles[i];
        engine::GameObject& card =
            ui::dress(ui::panel(cards, "Card_" + std::to_string(i), {0, 0, 320, 400}), Look::Panel);
        ui::label(card, "Name", {10, 20, 300, 50}, v.name, 34);
        ui::label(card, "Seats", {10, 100, 300, 40},
                  content::fill(words.seats, {{"seats", std::to_string(v.seats)}}), 26);
        // The factor 3.6 turns metres per second into kilometres per hour: a max_speed of 25 is
        // shown as 90, without decimals.
        ui::label(card, "Speed", {10, 150, 300, 40},
                  content::fill(words.speed, {{"speed", figure(v.max_speed * 3.6, 0)}}), 24);
        ui::label(card, "Engine", {10, 200, 300, 40}, v.engine, 26);
        ui::label(card, "Length", {10, 250, 300, 40},
                  content::fill(words.length, {{"length", figure(v.length, 1)}}), 26);
        // The cards share one rectangle, so they start hidden and at most one should be active at
        // a time.
        card.set_active(false);
        vs.Specifications.push_back(&card);
    }
    ui::button(
        panel, "Previous", {330, 300, 90, 120}, words.previous, [&vs] { vs.PreviousVehicle(); },
        ui::kButtonAlt);
    ui::button(
        panel, "Next", {860, 300, 90, 120}, words.next, [&vs] { vs.NextVehicle(); },
        ui::kButtonAlt);
    // The price belongs to the lock: it is shown exactly while the bus on the stand is not owned.
    vs.Lock = &ui::group(panel, "Lock", {440, 480, 400, 130});
    engine::GameObject& badge = ui::dress(
        ui::panel(*vs.Lock, "Badge", {150, 0, 100, 60}, {0.6f, 0.1f, 0.1f, 0.9f}), Look::Panel);
    ui::label(badge, "Text", {0, 0, 100, 60}, words.locked, 22);
    // Reads the first vehicle without a check, so the content must hold at least one vehicle.
    vs.vehiclePrice = &ui::label(*vs.Lock, "Price", {0, 80, 400, 50},
                                 "$" + std::to_string(content.vehicles[0].price), 36);
    ui::add_icon(vs.vehiclePrice->object(), "icon_coin");
    // Ownership is read before Play() runs, so the flag follows the state at the moment of the
    // press, whatever Play() does to isLocked. The flag has to be set before the scene is built
    // again, because build_level_selection reads it there.
    vs.playButton = &ui::button(panel, "Play", {1000, 600, 240, 90}, words.play, [&vs] {
                         bool owned = !vs.isLocked;
                         vs.Play();
                         if (owned) g_open_level_grid = true;
                     }).object();
    // Lies on the same rectangle as Play, so the two must not be shown together. Both call
    // vs.Play(), but this one leaves g_open_level_grid alone: a purchase does not lead on to the
    // grid.
    vs.BuyButton = &ui::add_icon(
        ui::button(
            panel, "Buy", {1000, 600, 240, 90}, words.buy, [&vs] { vs.Play(); }, ui::kGlow)
            .object(),
        "icon_coin");
    back.buttons.push_back(&ui::button(
        panel, "Back", {40, 620, 200, 70}, words.back,
        [] { engine::SceneManager::load("Main_Menu"); }, ui::kButtonAlt));
    add_icon_widget(panel, "CrossPromoIcon", {1060, 140, 150, 150});
}

void build_level_panel(engine::GameObject& root, const Content& content, LevelSelection& ls,
                       BackKey& back) {
    const content::LevelSelectionTexts& words = content.texts.level_selection;
    engine::GameObject& panel =
        ui::panel(root, "penal_levelselection", {0, 0, 1280, 720}, {0.12f, 0.30f, 0.45f, 1});
    ls.penal_levelselection = &panel;
    ui::title(panel, "Title", {0, 20, 1280, 60}, words.title, 44);
    // Right of the top-left corner, where a medium rectangle may stand over the screen.
    constexpr float w = 160, h = 180;
    engine::GameObject& grid = ui::group(panel, "Levels", {380, 110, 864, 380});
    for (size_t i = 0; i < content.town.levels.size(); ++i) {
        // Five cards to a row, counted from the left. Level index 7 gives column 2 and row 1, so x
        // = 2 * 176 = 352 and y = 200. Five columns take 5 * 160 + 4 * 16 = 864 and two rows 2 *
        // 180 + 20 = 380, which is exactly the group's size; an eleventh level would start a row
        // below it.
        int col = static_cast<int>(i % 5), row = static_cast<int>(i / 5);
        Rect r{col * (w + 16), row * (h + 20), w, h};
        engine::GameObject& frame = ui::glow(grid, "Highlight_" + std::to_string(i), r);
        frame.set_active(false);
        ls.ButtonHolderImage.push_back(&frame);
        engine::GameObject& holder = ui::group(grid, "Level_" + std::to_string(i), r);
        engine::GameObject& locked = ui::dress(
            ui::panel(holder, "Locked", {0, 0, w, h}, {0.3f, 0.3f, 0.35f, 1}), Look::LockedCard);
        ui::label(locked, "Text", {0, 50, w, 80}, words.locked, 26);
        ui::label(holder, "Number", {0, h - 45, w, 40}, std::to_string(i + 1), 26);
        engine::GameObject& open = ui::group(holder, "Open", {0, 0, w, h});
        // StartGame gets the index counted from 0 while the card shows i + 1, so the card marked 1
        // starts level 0. The handler copies the value, since the loop variable is gone when the
        // button is pressed.
        int level = static_cast<int>(i);
        ui::dress(ui::button(open, "Button", {0, 0, w, h}, std::to_string(i + 1),
                             [&ls, level] { ls.StartGame(level); })
                      .object(),
                  Look::LevelCard, level);
        ui::label(open, "Name", {0, h - 45, w, 40}, content.town.levels[i].name, 20);
        // With Open hidden, each level starts out as its locked card; a level becomes playable by
        // showing this group, which holds the button.
        open.set_active(false);
        ls.levelsHolder.push_back(&holder);
    }
    // Returns to the vehicle panel within the scene, unlike the vehicle panel's Back, which loads
    // the main menu.
    back.buttons.push_back(&ui::button(
        panel, "Back", {40, 620, 200, 70}, words.back, [&ls] { ls.BackToPlayerSelection(); },
        ui::kButtonAlt));
    add_gif_widget(panel, "CrossPromoGif", {1150, 590, 120, 120});
}

engine::GameObject& loading_panel(engine::GameObject& root, const std::string& name,
                                  const std::string& words) {
    engine::GameObject& p = ui::panel(root, name, {0, 0, 1280, 720}, {0.05f, 0.07f, 0.10f, 1});
    ui::label(p, "Text", {0, 450, 1280, 80}, words, 48);
    p.set_active(false);
    return p;
}

}  // namespace

// The three components come first because the builders fill their fields and bind buttons to them.
// The tail of the function then relies on those fields: the panel pointers and BusObj must be set
// before one of the two views is hidden.
void build_level_selection(engine::Scene& scene, const Content& content) {
    add_game_id(scene);
    engine::GameObject& root = add_canvas(scene, "Level_Selection");
    // The level screen reads the open levels when created, so its holders exist first.
    engine::GameObject& screens = root.create_child("Screens");
    auto& ls = screens.add_component<LevelSelection>();
    auto& vs = screens.add_component<VehicleSelection>();
    // The back key does what the shown panel's Back button does; only one panel is shown at a
    // time, so their order does not matter. A mission on its way is not called back.
    auto& back = screens.add_component<BackKey>();
    build_stand(scene, content, vs, ls);
    build_vehicle_panel(root, content, vs, ls, back);
    build_level_panel(root, content, ls, back);
    // Added after both panels, so that each loading screen covers them when it is shown.
    ls.loadingScreen = &loading_panel(root, "loadingScreen", content.texts.level_selection.loading);
    vs.LoadingPanel = &loading_panel(root, "LoadingPanel", content.texts.vehicle_selection.loading);
    // Copies the two pointers, so it has to come after both loading screens are made.
    back.blockers = {ls.loadingScreen, vs.LoadingPanel};
    // ---- native ad panels of the two loading screens; the one before the grid is full-screen ----
    // Both keep clear of the bottom banner strip and the top corners' medium rectangles.
    add_native_panel(*ls.loadingScreen, {360, 110, 560, 300}, NativeAdtype::Levelloading,
                     Adplacementtype::LoadingLeft, "Loading");
    // Ends at y = 20 + 590 = 610, which leaves 110 units free at the bottom of the 720 high
    // canvas.
    add_native_panel(*vs.LoadingPanel, {140, 20, 1000, 590}, NativeAdtype::FullScreen,
                     Adplacementtype::FullScreen, "Loading");
    // ---- end of the native ad panels ----
    vs.insuficientCash = &ui::dress(
        ui::panel(root, "insuficientCash", {390, 300, 500, 120}, {0.6f, 0.1f, 0.1f, 0.95f}),
        Look::Panel);
    ui::label(*vs.insuficientCash, "Text", {0, 0, 500, 120},
              content.texts.vehicle_selection.no_coins, 36);
    vs.insuficientCash->set_active(false);
    // Both views are built active, and exactly one is hidden here. The flag is cleared as it is
    // used, so it counts for one load: entering from the main menu afterwards opens the vehicle
    // panel again.
    if (g_open_level_grid) {
        g_open_level_grid = false;
        ls.Penal_playerSelection->set_active(false);
        ls.BusObj->set_active(false);
    } else {
        ls.penal_levelselection->set_active(false);
    }
    add_level_player_hook(scene);
}

}  // namespace app::scenes
