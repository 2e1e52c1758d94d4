/*
 * Draws the run's state onto an offscreen canvas, adds the overlays in the order the window uses,
 * and writes the pixels out as a PNG. Both entry points share draw_and_write and answer with an
 * empty string on success or the reason for failure; they differ in how long the canvas lives.
 */
#include "frontend/screenshot.h"

#include <fstream>
#include <memory>
#include <stdexcept>

#include "frontend/ad_overlay.h"
#include "frontend/control_scheme.h"
#include "frontend/driving_controls.h"
#include "frontend/native_dialog_overlay.h"
#include "frontend/offscreen_canvas.h"
#include "host/ads/simulated_ad_networks.h"
#include "platform/engine/engine.h"
#include "platform/engine/texture.h"
#include "platform/services.h"

namespace frontend {
namespace {

std::string draw_and_write(OffscreenCanvas& canvas, engine::Engine& engine,
                           const std::string& file) {
    // A picture is no frame of the game: buttons keep their pressed look.
    canvas.renderer().draw(engine, false);
    // As the window shows a mission: with its on-screen controls, at rest.
    if (canvas.renderer().driving_visible())
        DrivingControls().draw(canvas.renderer().painter(), current_control_scheme());
    if (const host::ads::AdSimulation* ads = host::ads::simulation_behind(engine.services().ads))
        draw_ads(canvas.renderer().painter(), *ads);
    if (const host::DesktopNativePopup* popup = desktop_popup(engine.services().native_popup))
        draw_native_dialog(canvas.renderer().painter(), *popup);
    // The texture serves only as the PNG encoder; the pixels are read after the last overlay is
    // drawn.
    engine::Texture picture(0, 0);
    picture.set_pixels(static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight),
                       canvas.rgba());
    std::string png = picture.encode_png();
    if (png.empty()) return "cannot encode the picture as PNG";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + file;
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Buffered bytes may reach the disk only on closing, so the stream is closed before the last
    // check; a full disk can show up just here.
    out.close();
    if (!out) return "cannot write " + file;
    return "";
}

}  // namespace

std::string screenshot(engine::Engine& engine, const std::string& file) {
    try {
        OffscreenCanvas canvas;
        return draw_and_write(canvas, engine, file);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
}

std::function<std::string(const std::string& file)> screenshot_hook(engine::Engine& engine) {
    // std::function needs a copyable callable, which a captured unique_ptr would prevent. Through
    // the shared pointer, copies of the hook use one canvas.
    auto canvas = std::make_shared<std::unique_ptr<OffscreenCanvas>>();
    return [&engine, canvas](const std::string& file) -> std::string {
        try {
            // If making the canvas throws, the pointer stays empty and the next picture tries
            // again.
            if (!*canvas) *canvas = std::make_unique<OffscreenCanvas>();
            return draw_and_write(**canvas, engine, file);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
    };
}

}  // namespace frontend
