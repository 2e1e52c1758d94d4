#include "frontend/celebration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "frontend/painter.h"
#include "frontend/svg_art.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"

namespace frontend {
namespace {

constexpr int kPieces = 90;
constexpr int kCoins = 7;
constexpr double kCoinSeconds = 0.55;
constexpr double kCoinStagger = 0.12;
constexpr std::array<SDL_Color, 6> kPaper = {{{255, 206, 60, 255},
                                              {240, 84, 80, 255},
                                              {80, 180, 250, 255},
                                              {110, 220, 120, 255},
                                              {250, 140, 40, 255},
                                              {235, 120, 220, 255}}};

// A fixed pseudo-random 0..1 per piece and purpose, so every frame sees the same confetti.
float hash01(int piece, int salt) {
    std::uint32_t h =
        static_cast<std::uint32_t>(piece) * 2654435761u ^ static_cast<std::uint32_t>(salt) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

using Look = engine::RectTransform::Look;

bool has_look(const UiNode& n, Look look) {
    return n.transform && n.transform->look == look;
}

// The panel's own element in `look`: a coin prize or balance of another panel is not this one's.
const UiNode* find_in(const UiTree& ui, Look look, const engine::GameObject* panel) {
    for (const UiNode& n : ui.nodes)
        if (has_look(n, look) && n.object->parent() == panel) return &n;
    return nullptr;
}

}  // namespace

void Celebration::draw(Painter& p, const UiTree& ui, double now, bool game_frame) {
    const UiNode* panel = nullptr;
    for (const UiNode& n : ui.nodes)
        if (has_look(n, Look::Celebration)) panel = &n;
    if (!panel) {
        since_.reset();
        return;
    }
    if (!since_) since_ = now;
    const double t = game_frame ? now - *since_ : kPictureMoment;
    if (t < 0 || t > kSeconds) return;
    // A picture shows the confetti only: coins caught in flight would hide the balance.
    if (game_frame) coins(p, ui, *panel, t);
    confetti(p, panel->rect, t);
}

void Celebration::confetti(Painter& p, const CanvasRect& panel, double t) const {
    // The last half second fades out rather than stopping on a frame.
    const float fade = static_cast<float>(std::clamp((kSeconds - t) / 0.5, 0.0, 1.0));
    for (int i = 0; i < kPieces; ++i) {
        const float start = hash01(i, 1) * 0.5f;  // pieces leave in a short burst
        const float age = static_cast<float>(t) - start;
        if (age < 0) continue;
        const float speed = 170 + 170 * hash01(i, 2);
        const float x0 = panel.x - 220 + (panel.w + 440) * hash01(i, 3);
        const float y = panel.y - 60 - 160 * hash01(i, 4) + speed * age;
        const float x =
            x0 + 26 * std::sin(age * (2.0f + 2.5f * hash01(i, 5)) + 6.28f * hash01(i, 6));
        if (y > kCanvasHeight + 20) continue;
        const float turn = age * (3 + 5 * hash01(i, 7)) + 6.28f * hash01(i, 8);
        const float w = 5 + 4 * hash01(i, 9), h = 10 + 6 * hash01(i, 10);
        // A flat piece tumbling: its width follows the cosine of its flip.
        const float flip = std::max(0.25f, std::abs(std::cos(age * (4 + 4 * hash01(i, 11)))));
        const float c = std::cos(turn), s = std::sin(turn);
        const float hw = w * flip / 2, hh = h / 2;
        const CanvasPoint quad[4] = {{x + (-hw * c - -hh * s), y + (-hw * s + -hh * c)},
                                     {x + (hw * c - -hh * s), y + (hw * s + -hh * c)},
                                     {x + (hw * c - hh * s), y + (hw * s + hh * c)},
                                     {x + (-hw * c - hh * s), y + (-hw * s + hh * c)}};
        SDL_Color col = kPaper[static_cast<size_t>(i) % kPaper.size()];
        col.a = static_cast<Uint8>(col.a * fade);
        p.fill_polygon(quad, col);
    }
}

void Celebration::coins(Painter& p, const UiTree& ui, const UiNode& panel, double t) const {
    const UiNode* from = find_in(ui, Look::CoinPrize, panel.object);
    const UiNode* to = find_in(ui, Look::CoinBalance, panel.object);
    if (!from || !to) return;
    const CanvasPoint a{from->rect.x + from->rect.w / 2, from->rect.y + from->rect.h / 2};
    // Into the coin in front of the balance, left of its middle.
    const CanvasPoint b{to->rect.x + to->rect.w / 2 - 100, to->rect.y + to->rect.h / 2};
    constexpr float kSize = 30;
    SDL_Texture* coin = art_.get("icon_coin", static_cast<int>(kSize), static_cast<int>(kSize));
    if (!coin) return;
    for (int i = 0; i < kCoins; ++i) {
        const double k = (t - 0.1 - i * kCoinStagger) / kCoinSeconds;
        if (k <= 0 || k >= 1) continue;
        const float u = static_cast<float>(k);
        // An arc up and over: the coins leap from the reward into the total.
        const float spread = (hash01(i, 20) - 0.5f) * 120;
        const float x = a.x + spread * (1 - u) + (b.x - a.x) * u;
        const float y = a.y + (b.y - a.y) * u - 28 * std::sin(u * 3.14159f);
        const float size = kSize * (1 - 0.3f * u);
        p.draw_sprite(coin, {x, y}, size, size, 0, {255, 255, 255, 255});
    }
}

}  // namespace frontend
