/*
 * Paints a town plan from above in back-to-front layers: ground, shadows, pavements, roads and
 * their markings, then bays, buildings, trees and shelters. Later layers cover earlier ones, so
 * the order of the loops in paint_town is the stacking order. A TownPass carries the painter,
 * drawings, view and area through one such run and turns world poses into canvas shapes. Its box
 * and sprite methods skip shapes wholly outside the area, which keeps painting a single band
 * cheap.
 */
#include "frontend/town_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace frontend {
namespace {

SDL_Texture* roof_texture(SvgArt& art, std::string_view name, float w, float h);

constexpr SDL_Color kPavementColor{176, 174, 166, 255};
constexpr SDL_Color kKerbColor{214, 212, 204, 255};
constexpr SDL_Color kAsphalt{60, 63, 70, 255};
constexpr SDL_Color kMarking{236, 236, 226, 255};
constexpr SDL_Color kEdgeLine{214, 214, 204, 255};
// The rim of kerb left visible once the asphalt is painted over the larger kerb box.
constexpr float kKerb = 0.45f;
constexpr float kDash = 3, kDashGap = 3;
constexpr float kZebraDepth = 3, kZebraStripe = 0.6f;
// Where a stop's parts sit, from its lane centre towards the kerb (world units).
constexpr float kLaneToKerb = 3;
constexpr float kPlatformDepth = 9, kPlatformHalfLength = 9;
constexpr float kShelterAcross = 10.6f, kShelterAlong = 2;
constexpr float kBayWidth = 5, kBayLength = 16;

// Holds references to the painter, drawings and view, so it must not outlive them; paint_town
// makes one per call.
class TownPass {
  public:
    TownPass(Painter& p, SvgArt& a, const WorldView& v, const CanvasRect& area)
        : p_(p), art_(a), v_(v), area_(area) {}

    // A box of half sizes (hw, hl) at local offset (ox, oz) of a pose.
    void box(engine::Vec3 c, float yaw, float ox, float oz, float hw, float hl, SDL_Color col) {
        CanvasPoint pts[4];
        const float xs[4] = {-hw, hw, hw, -hw}, zs[4] = {hl, hl, -hl, -hl};
        float minx = 1e9f, maxx = -1e9f, miny = 1e9f, maxy = -1e9f;
        for (int i = 0; i < 4; ++i) {
            // The offset is added before the rotation, so it turns with the box: callers place
            // parts in the road's or stop's own frame.
            pts[i] = v_.to_canvas(c + engine::rotate_yaw({ox + xs[i], 0, oz + zs[i]}, yaw));
            minx = std::min(minx, pts[i].x);
            maxx = std::max(maxx, pts[i].x);
            miny = std::min(miny, pts[i].y);
            maxy = std::max(maxy, pts[i].y);
        }
        if (maxx < area_.x || maxy < area_.y || minx > area_.x + area_.w ||
            miny > area_.y + area_.h)
            return;
        // Upright boxes are plain rectangles: far cheaper than triangles on every renderer.
        const bool upright =
            (std::abs(pts[0].x - pts[3].x) < 0.01f && std::abs(pts[0].y - pts[1].y) < 0.01f) ||
            (std::abs(pts[0].y - pts[3].y) < 0.01f && std::abs(pts[0].x - pts[1].x) < 0.01f);
        // Corners 0 and 3 share one long side, and 0 and 1 one end. The first case is a box square
        // to the canvas, the second one given a quarter turn; in both, the bounds just found are
        // the box itself.
        if (upright)
            p_.fill_rect({minx, miny, maxx - minx, maxy - miny}, col);
        else
            p_.fill_polygon(pts, col);
    }

    void sprite(std::string_view name, engine::Vec3 at, float yaw, float w, float l,
                SDL_Color tint = {255, 255, 255, 255}) {
        CanvasPoint c = v_.to_canvas(at);
        // A turned sprite reaches half its diagonal from its centre, at most 0.71 of the longer
        // side, so testing with the whole longer side never drops a visible one.
        float pw = w * v_.scale(), pl = l * v_.scale(), r = std::max(pw, pl);
        if (c.x + r < area_.x || c.y + r < area_.y || c.x - r > area_.x + area_.w ||
            c.y - r > area_.y + area_.h)
            return;
        p_.draw_sprite(art_texture(art_, name, pw, pl), c, pw, pl, v_.screen_yaw(yaw), tint);
    }

    void road_markings(const PlannedRoad& r) {
        // The stretches between crossings get the lines; each crossing gets zebras on both sides.
        std::vector<std::pair<float, float>> free;
        // The end of the last crossing passed. Crossings must come sorted by start; overlapping
        // ones merge: with hl 50, crossings (-10, 10) and (5, 20) leave (-50, -10) and (20, 50).
        float from = -r.hl;
        for (auto [a, b] : r.crossings) {
            if (a > from) free.emplace_back(from, a);
            from = std::max(from, b);
        }
        if (from < r.hl) free.emplace_back(from, r.hl);
        for (auto [a, b] : free) {
            // A stretch that ends at the road's own end gets no zebra there; the 0.01 absorbs
            // rounding.
            const bool crossed_before = a > -r.hl + 0.01f, crossed_after = b < r.hl - 0.01f;
            // For a stretch starting at a crossing's edge at 20, the zebra covers 20.8 to 23.8 and
            // the lines begin at 24.5.
            float a_lines = a + (crossed_before ? kZebraDepth + 1.5f : 0);
            float b_lines = b - (crossed_after ? kZebraDepth + 1.5f : 0);
            if (crossed_before) zebra(r, a + 0.8f);
            if (crossed_after) zebra(r, b - 0.8f - kZebraDepth);
            // Between two crossings, a stretch of 9 or less keeps its zebras but has no room for
            // lines.
            if (b_lines <= a_lines) continue;
            float mid = (a_lines + b_lines) / 2, half = (b_lines - a_lines) / 2;
            for (float side : {-1.0f, 1.0f})
                box(r.centre, r.yaw, side * (r.hw - 0.55f), mid, 0.09f, half, kEdgeLine);
            // Only whole dashes are painted: lines from 24.5 to 50 get dashes at 25.5, 31.5, 37.5
            // and 43.5, as one at 49.5 would overrun.
            for (float z = a_lines + 1; z + kDash <= b_lines; z += kDash + kDashGap)
                box(r.centre, r.yaw, 0, z + kDash / 2, 0.12f, kDash / 2, kMarking);
        }
    }

    // The sun stands in the north west: shadows fall to the south east. They are
    // painted on the grass before the pavements, in opaque steps of darker grass
    // (blending a translucent shadow the size of a building costs the software
    // renderer ten times as much), so the pavements and roads cover them.
    void shadow(const PlannedBuilding& b, SDL_Color grass) {
        // The offset is in world axes, not the building's, so shadows fall the same way however
        // buildings are turned.
        const engine::Vec3 off = b.centre + engine::Vec3{2.6f, 0, -2.6f};
        const float steps[3][2] = {{1.5f, 0.78f}, {0.9f, 0.68f}, {0.3f, 0.6f}};
        // Largest and lightest first; each smaller, darker step covers the middle of the last.
        for (const auto& [grow, shade] : steps)
            box(off, b.yaw, 0, 0, b.hw + grow, b.hl + grow, darker(grass, shade));
    }

    // A district's ground; the sea with rows of lighter ripples.
    void ground(const PlannedPatch& g) {
        box(g.centre, g.yaw, 0, 0, g.hw, g.hl, g.color);
        if (g.kind != GroundKind::Water) return;
        const SDL_Color ripple = darker(g.color, 1.3f);  // above 1: lighter
        int row = 0;
        // Odd rows shift by 4, half the spacing of 8, so ripples are staggered.
        for (float z = -g.hl + 3; z < g.hl - 1; z += 6, ++row)
            for (float x = -g.hw + 2 + (row % 2) * 4; x + 3 < g.hw; x += 8)
                box(g.centre, g.yaw, x + 1.5f, z, 1.5f, 0.18f, ripple);
    }

    void zebra(const PlannedRoad& r, float start) {
        // Stripes and gaps are equally wide; a road with hw 5 gets seven stripes, the first
        // starting at -4.1.
        for (float x = -r.hw + 0.9f; x + kZebraStripe <= r.hw - 0.5f; x += 2 * kZebraStripe)
            box(r.centre, r.yaw, x + kZebraStripe / 2, start + kZebraDepth / 2, kZebraStripe / 2,
                kZebraDepth / 2, kMarking);
    }

    void building(const PlannedBuilding& b) {
        static constexpr const char* kRoofs[] = {"roof_flat", "roof_gable", "roof_hip",
                                                 "roof_garden"};
        CanvasPoint c = v_.to_canvas(b.centre);
        float pw = 2 * b.hw * v_.scale(), pl = 2 * b.hl * v_.scale();
        SDL_Texture* roof = roof_texture(art_, kRoofs[b.roof % 4], pw, pl);
        if (roof) {
            // Roofs are opaque: copied without blending.
            SDL_SetTextureBlendMode(roof, SDL_BLENDMODE_NONE);
            p_.draw_sprite(roof, c, pw, pl, v_.screen_yaw(b.yaw), b.tint);
            // The blend mode stays with the texture, so it is set back for whatever draws it next.
            SDL_SetTextureBlendMode(roof, SDL_BLENDMODE_BLEND);
        } else
            box(b.centre, b.yaw, 0, 0, b.hw, b.hl, {150, 138, 127, 255});
    }

    Painter& p_;
    SvgArt& art_;
    const WorldView& v_;
    CanvasRect area_;
};

// Doubles from 16 until v fits, stopping at 2048: 300 gives 512.
int next_pow2(float v) {
    int n = 16;
    while (n < v && n < 2048) n *= 2;
    return n;
}

// Roofs are stretched to their building, so a few square sizes serve every one.
SDL_Texture* roof_texture(SvgArt& art, std::string_view name, float w, float h) {
    const int side = next_pow2(std::max(w, h));
    return art.get(name, side, side);
}

}  // namespace

SDL_Texture* art_texture(SvgArt& art, std::string_view name, float w, float h) {
    return art.get(name, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
}

// Neither fills the background nor clips: the caller paints the grass first and sets a clip
// rectangle if shapes crossing the area's edge must not spill over.
void paint_town(Painter& painter, SvgArt& art, const TownPlan& plan, const WorldView& view,
                const CanvasRect& area) {
    TownPass t(painter, art, view, area);
    for (const PlannedPatch& g : plan.patches) t.ground(g);
    // A shadow darkens the ground it falls on.
    for (const PlannedBuilding& b : plan.buildings) {
        SDL_Color under = plan.grass;
        // The last matching patch wins, as it does when the patches are painted over one another.
        for (const PlannedPatch& g : plan.patches)
            if (std::abs(b.centre.x - g.centre.x) <= g.hw && std::abs(b.centre.z - g.centre.z) <= g.hl)
                under = g.color;
        t.shadow(b, under);
    }
    // Each road layer is finished for all roads before the next begins; painting road by road
    // would lay one road's pavement across another's asphalt at a junction.
    for (const PlannedRoad& r : plan.roads)
        t.box(r.centre, r.yaw, 0, 0, r.hw + kPavement, r.hl + kPavement, kPavementColor);
    // Platforms go under the kerbs and asphalt, which cover any part reaching into the road.
    for (const PlannedStop& s : plan.stops)
        t.box(s.at, s.yaw, kLaneToKerb + kPlatformDepth / 2, 0, kPlatformDepth / 2,
              kPlatformHalfLength, kPavementColor);
    for (const PlannedRoad& r : plan.roads)
        t.box(r.centre, r.yaw, 0, 0, r.hw + kKerb, r.hl + kKerb, kKerbColor);
    for (const PlannedRoad& r : plan.roads) t.box(r.centre, r.yaw, 0, 0, r.hw, r.hl, kAsphalt);
    for (const PlannedRoad& r : plan.roads) t.road_markings(r);
    for (const PlannedStop& s : plan.stops) t.sprite("bay", s.at, s.yaw, kBayWidth, kBayLength);
    for (const PlannedBuilding& b : plan.buildings) t.building(b);
    static constexpr const char* kTrees[] = {"tree_round", "tree_pine", "tree_bush"};
    for (const PlannedTree& tr : plan.trees)
        t.sprite(kTrees[tr.kind % 3], tr.at, 0, tr.size * 1.25f, tr.size * 1.25f);
    // The shelter spans 9.5 to 11.7 across from the lane centre, within the platform's 3 to 12.
    for (const PlannedStop& s : plan.stops)
        t.sprite("shelter", s.at + engine::rotate_yaw({kShelterAcross, 0, kShelterAlong}, s.yaw),
                 s.yaw, 2.2f, 8);
}

}  // namespace frontend
