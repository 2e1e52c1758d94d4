#!/usr/bin/env python3
"""Writes the game's drawings into assets/art/ as SVG files.

Everything is seen from above, the front of a vehicle at the top. Sizes are in
drawing units; the window rasterises each file at the size it is shown at, so
only proportions matter. The files are checked in; run this again after a
change here (`tools/art/make_art.py`) and commit what it writes.

Only what SDL_image's SVG reader understands is used: paths, rectangles,
circles, ellipses, polygons, linear and radial gradients, opacity. No text, no
filters: a soft shadow is a few stacked translucent shapes.
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "art")


def hexc(rgb):
    r, g, b = (max(0, min(255, round(c * 255))) for c in rgb)
    return f"#{r:02x}{g:02x}{b:02x}"


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


WHITE = (1, 1, 1)
BLACK = (0, 0, 0)


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{body}</svg>\n')


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


def soft_shadow(x, y, w, h, r, steps=4, alpha=0.10, grow=2.0):
    """Stacked rounded rectangles, each a little larger and fainter: a blur."""
    out = []
    for i in range(steps, 0, -1):
        g = grow * i
        out.append(f'<rect x="{x - g}" y="{y - g}" width="{w + 2 * g}" height="{h + 2 * g}" '
                   f'rx="{r + g}" fill="#000" fill-opacity="{alpha:.3f}"/>')
    out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="#000" '
               f'fill-opacity="{alpha * 1.5:.3f}"/>')
    return "".join(out)


# ---------------------------------------------------------------- buses

# How each bus of the vehicle list differs besides its colour and size.
BUS_STYLES = [
    {"roof": "ac", "panes": 5, "stripe": (0.15, 0.15, 0.18)},          # City Hopper
    {"roof": "hatches", "panes": 6, "stripe": (1, 1, 1)},               # Metro Link
    {"roof": "hybrid", "panes": 6, "stripe": (0.95, 0.9, 0.3)},         # Green Line
    {"roof": "ac", "panes": 7, "stripe": (1, 1, 1)},                    # Red Arrow
    {"roof": "night", "panes": 7, "stripe": (0.3, 0.8, 1.0)},           # Night Owl
    {"roof": "coach", "panes": 8, "stripe": (0.1, 0.3, 0.6)},           # Sky Coach
    {"roof": "solar", "panes": 6, "stripe": (0.2, 0.75, 0.95)},         # Electra
    {"roof": "decker", "panes": 6, "stripe": (0.95, 0.8, 0.2)},         # Double Decker
    {"roof": "joint", "panes": 8, "stripe": (0.2, 0.2, 0.25)},          # Articulated
    {"roof": "hatches", "panes": 7, "stripe": (0.9, 0.9, 0.9)},         # the tenth
]


def bus(v, style):
    k = 20  # drawing units per metre
    W, L = v["width"] * k, v["length"] * k
    col = tuple(v["color"])
    dark, light = mix(col, BLACK, 0.35), mix(col, WHITE, 0.18)
    glass = "#1d2a3a"
    defs = (f'<linearGradient id="roof" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="{hexc(mix(col, BLACK, 0.12))}"/>'
            f'<stop offset="0.5" stop-color="{hexc(light)}"/>'
            f'<stop offset="1" stop-color="{hexc(mix(col, BLACK, 0.12))}"/></linearGradient>'
            f'<linearGradient id="glass" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="#5b7fa6"/><stop offset="1" stop-color="{glass}"/>'
            f'</linearGradient>')
    b = []
    b.append(f'<rect x="0.5" y="0.5" width="{W - 1}" height="{L - 1}" rx="{W * 0.2}" '
             f'fill="{hexc(dark)}"/>')
    b.append(f'<rect x="2.5" y="2.5" width="{W - 5}" height="{L - 5}" rx="{W * 0.17}" '
             f'fill="url(#roof)"/>')
    # Windscreen at the front, rear window at the back.
    b.append(f'<path d="M {W * 0.1} {L * 0.035} Q {W / 2} {-L * 0.004} {W * 0.9} {L * 0.035} '
             f'L {W * 0.86} {L * 0.085} Q {W / 2} {L * 0.07} {W * 0.14} {L * 0.085} Z" '
             f'fill="url(#glass)"/>')
    b.append(f'<rect x="{W * 0.18}" y="{L * 0.955}" width="{W * 0.64}" height="{L * 0.025}" '
             f'rx="2" fill="{glass}"/>')
    # Side windows: a strip of panes along each side.
    top, bottom = L * 0.11, L * 0.93
    n = style["panes"]
    pane = (bottom - top) / n
    for i in range(n):
        y = top + i * pane + 1.5
        for x in (2.2, W - 5.2):
            b.append(f'<rect x="{x}" y="{y:.1f}" width="3" height="{pane - 3:.1f}" rx="1" '
                     f'fill="{glass}" fill-opacity="0.85"/>')
    # The door on the right side, a quarter of the length ahead of the middle.
    b.append(f'<rect x="{W - 4}" y="{L * 0.25 - 14}" width="3.5" height="28" '
             f'fill="#d8dde3" stroke="#59616b" stroke-width="0.8"/>')
    # Livery stripe along the roof edges.
    stripe = hexc(style["stripe"])
    for x in (6.5, W - 8.5):
        b.append(f'<rect x="{x}" y="{L * 0.1}" width="2" height="{L * 0.82}" fill="{stripe}" '
                 f'fill-opacity="0.8"/>')
    roof = style["roof"]
    cx = W / 2

    def unit(y, w, h, fill="#c9ced6"):
        s = (f'<rect x="{cx - w / 2}" y="{y}" width="{w}" height="{h}" rx="3" fill="{fill}" '
             f'stroke="#7b838d" stroke-width="1"/>')
        for i in range(1, 4):
            yy = y + h * i / 4
            s += (f'<line x1="{cx - w / 2 + 3}" y1="{yy}" x2="{cx + w / 2 - 3}" y2="{yy}" '
                  f'stroke="#8e96a0" stroke-width="1"/>')
        return s

    if roof in ("ac", "night"):
        b.append(unit(L * 0.16, W * 0.55, L * 0.16))
    if roof == "night":
        for i in range(6):
            b.append(f'<circle cx="{W * (0.25 + 0.1 * i)}" cy="{L * 0.7 + (i % 2) * 12}" r="1.6" '
                     f'fill="#fff7b0"/>')
    if roof in ("hatches", "hybrid"):
        for y in (L * 0.2, L * 0.72):
            b.append(f'<rect x="{cx - W * 0.18}" y="{y}" width="{W * 0.36}" height="{W * 0.36}" '
                     f'rx="2" fill="{hexc(mix(col, BLACK, 0.2))}" stroke="#e6e9ee" '
                     f'stroke-width="1"/>')
    if roof == "hybrid":
        b.append(unit(L * 0.82, W * 0.5, L * 0.1, "#b7d9b0"))
    if roof == "coach":
        for y in (L * 0.14, L * 0.62):
            b.append(f'<rect x="{cx - W * 0.22}" y="{y}" width="{W * 0.44}" height="{L * 0.22}" '
                     f'rx="4" fill="url(#glass)" fill-opacity="0.9"/>')
    if roof == "solar":
        for row in range(4):
            for c in range(2):
                y = L * 0.14 + row * L * 0.085
                if row >= 2:
                    y += L * 0.36
                b.append(f'<rect x="{cx - W * 0.3 + c * W * 0.31}" y="{y}" width="{W * 0.28}" '
                         f'height="{L * 0.075}" fill="#203a6b" stroke="#9fb6dd" '
                         f'stroke-width="0.8"/>')
    if roof == "decker":
        b.append(f'<path d="M {W * 0.12} {L * 0.09} L {W * 0.88} {L * 0.09} L {W * 0.85} {L * 0.14} '
                 f'L {W * 0.15} {L * 0.14} Z" fill="url(#glass)"/>')
        b.append(f'<rect x="{cx - W * 0.2}" y="{L * 0.76}" width="{W * 0.4}" height="{L * 0.12}" '
                 f'rx="3" fill="{hexc(mix(col, BLACK, 0.25))}"/>')
    if roof == "joint":
        y0, h = L * 0.52, L * 0.06
        b.append(f'<rect x="1.5" y="{y0}" width="{W - 3}" height="{h}" fill="#2b2e33"/>')
        for i in range(1, 6):
            y = y0 + h * i / 6
            b.append(f'<line x1="2" y1="{y}" x2="{W - 2}" y2="{y}" stroke="#555b63" '
                     f'stroke-width="1.2"/>')
        b.append(unit(L * 0.18, W * 0.5, L * 0.1))
    # Mirrors at the front corners.
    for x in (0.5, W - 3.5):
        b.append(f'<rect x="{x}" y="{L * 0.05}" width="3" height="7" rx="1" fill="#22262b"/>')
    return svg(round(W), round(L), "".join(b), defs)


# ---------------------------------------------------------------- cars

CAR_KINDS = {
    # name: (length, width, cabin from, cabin to (fractions of length), roof shade)
    "sedan": (45, 20, 0.30, 0.72),
    "hatch": (40, 19, 0.28, 0.86),
    "van": (50, 21, 0.12, 0.95),
    "pickup": (50, 21, 0.22, 0.52),
}


def car_paint(kind):
    """The body in white and greys: tinted with the car's colour when drawn."""
    L, W, c0, c1 = CAR_KINDS[kind]
    k = 4
    L, W = L * k / 4 * 2, W * k / 4 * 2
    defs = ('<linearGradient id="p" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#b0b0b0"/><stop offset="0.45" stop-color="#ffffff"/>'
            '<stop offset="1" stop-color="#a0a0a0"/></linearGradient>')
    b = [f'<rect x="1" y="1" width="{W - 2}" height="{L - 2}" rx="{W * 0.3}" fill="url(#p)"/>']
    # The cabin roof a little lighter, the bonnet line darker.
    b.append(f'<rect x="{W * 0.16}" y="{L * c0}" width="{W * 0.68}" height="{L * (c1 - c0)}" '
             f'rx="{W * 0.15}" fill="#ffffff"/>')
    if kind == "pickup":
        b.append(f'<rect x="{W * 0.14}" y="{L * 0.58}" width="{W * 0.72}" height="{L * 0.36}" '
                 f'rx="2" fill="#8c8c8c"/>')
    return svg(round(W), round(L), "".join(b), defs)


def car_trim(kind):
    """Glass, lights and wheels over the paint: drawn untinted."""
    L, W, c0, c1 = CAR_KINDS[kind]
    L, W = L * 2, W * 2
    glass = "#1f2d3d"
    b = []
    for x in (-1, W - 4):  # wheels peeking out
        for y in (L * 0.14, L * 0.74):
            b.append(f'<rect x="{x + 1.5}" y="{y}" width="3.5" height="{L * 0.13}" rx="1.5" '
                     f'fill="#1a1a1a"/>')
    b.append(f'<path d="M {W * 0.18} {L * c0} L {W * 0.82} {L * c0} L {W * 0.76} {L * (c0 + 0.09)} '
             f'L {W * 0.24} {L * (c0 + 0.09)} Z" fill="{glass}"/>')
    if kind != "pickup":
        b.append(f'<path d="M {W * 0.24} {L * (c1 - 0.06)} L {W * 0.76} {L * (c1 - 0.06)} '
                 f'L {W * 0.8} {L * c1} L {W * 0.2} {L * c1} Z" fill="{glass}"/>')
    else:
        b.append(f'<rect x="{W * 0.22}" y="{L * 0.46}" width="{W * 0.56}" height="{L * 0.05}" '
                 f'fill="{glass}"/>')
    for x in (W * 0.12, W * 0.8):
        b.append(f'<rect x="{x - 1}" y="{L * (c0 + 0.1)}" width="2.2" height="{L * (c1 - c0 - 0.2)}" '
                 f'fill="{glass}" fill-opacity="0.8"/>')
    # Headlights at the front, tail lights at the back (lit ones are drawn over them).
    for x in (W * 0.14, W * 0.72):
        b.append(f'<rect x="{x}" y="2" width="{W * 0.14}" height="3" rx="1" fill="#fff6cc"/>')
        b.append(f'<rect x="{x}" y="{L - 5}" width="{W * 0.14}" height="3" rx="1" fill="#7a1a1a"/>')
    return svg(round(W), round(L), "".join(b))


def stoppable_car():
    """The car the player must stop: a bright sports car with racing stripes."""
    L, W = 90, 40
    defs = ('<linearGradient id="p" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#8e1f8a"/><stop offset="0.5" stop-color="#e05ad8"/>'
            '<stop offset="1" stop-color="#8e1f8a"/></linearGradient>')
    b = [f'<rect x="1" y="1" width="{W - 2}" height="{L - 2}" rx="13" fill="url(#p)"/>']
    for x in (-0.5, W - 4.5):
        for y in (12, 64):
            b.append(f'<rect x="{x + 1}" y="{y}" width="4" height="13" rx="2" fill="#111"/>')
    b.append(f'<rect x="{W / 2 - 6}" y="2" width="4" height="{L - 4}" fill="#fff" fill-opacity="0.9"/>')
    b.append(f'<rect x="{W / 2 + 2}" y="2" width="4" height="{L - 4}" fill="#fff" fill-opacity="0.9"/>')
    b.append('<path d="M 8 32 L 32 32 L 29 42 L 11 42 Z" fill="#1f2d3d"/>')
    b.append('<path d="M 11 62 L 29 62 L 31 68 L 9 68 Z" fill="#1f2d3d"/>')
    b.append(f'<rect x="3" y="{L - 5}" width="{W - 6}" height="3" rx="1" fill="#7a1a1a"/>')
    b.append('<rect x="5" y="2" width="7" height="3" rx="1" fill="#fff6cc"/>')
    b.append(f'<rect x="{W - 12}" y="2" width="7" height="3" rx="1" fill="#fff6cc"/>')
    b.append(f'<path d="M 6 {L - 10} L {W - 6} {L - 10}" stroke="#222" stroke-width="2"/>')
    return svg(W, L, "".join(b), defs)


# ---------------------------------------------------------------- people

SHIRTS = [(0.86, 0.33, 0.25), (0.22, 0.45, 0.85), (0.95, 0.75, 0.2), (0.3, 0.65, 0.4),
          (0.6, 0.35, 0.7), (0.95, 0.95, 0.95)]
HAIR = ["#3b2a1e", "#1b1b1b", "#a8642a", "#d9b35c", "#5a3a20", "#777777"]


def person(shirt, hair, step):
    """A walker from above: shoulders, head, arms and feet; `step` puts one foot ahead."""
    W, H = 40, 40
    s = 1 if step == 0 else -1
    b = ['<ellipse cx="21" cy="22" rx="13" ry="9" fill="#000" fill-opacity="0.18"/>']
    b.append(f'<ellipse cx="{20 - 5}" cy="{20 - 8 * s}" rx="3.2" ry="4.5" fill="#2b2b33"/>')
    b.append(f'<ellipse cx="{20 + 5}" cy="{20 + 8 * s}" rx="3.2" ry="4.5" fill="#2b2b33"/>')
    b.append(f'<ellipse cx="{20 - 12}" cy="{20 + 5 * s}" rx="3" ry="4" fill="#e8b48a"/>')
    b.append(f'<ellipse cx="{20 + 12}" cy="{20 - 5 * s}" rx="3" ry="4" fill="#e8b48a"/>')
    b.append(f'<ellipse cx="20" cy="20" rx="11" ry="6.5" fill="{hexc(shirt)}"/>')
    b.append(f'<circle cx="20" cy="19.5" r="5.2" fill="{hair}"/>')
    b.append('<circle cx="20" cy="17.6" r="2.2" fill="#e8b48a"/>')
    return svg(W, H, "".join(b))


# ---------------------------------------------------------------- town


def tree(kind):
    W = 100
    b = []
    # Shadow cast towards the south east.
    for i, a in enumerate((0.06, 0.08, 0.1)):
        b.append(f'<circle cx="{58 + i}" cy="{58 + i}" r="{40 - 4 * i}" fill="#000" '
                 f'fill-opacity="{a}"/>')
    if kind == "round":
        b.append('<circle cx="48" cy="48" r="38" fill="#2f6b2a"/>')
        for x, y, r in ((40, 40, 22), (60, 48, 20), (46, 62, 18), (34, 54, 16)):
            b.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#3f8a35"/>')
        for x, y, r in ((38, 36, 10), (56, 42, 8), (44, 56, 7)):
            b.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#62ad4f"/>')
    elif kind == "pine":
        pts = []
        for i in range(16):
            a = math.pi * 2 * i / 16
            r = 38 if i % 2 == 0 else 26
            pts.append(f"{48 + r * math.cos(a):.1f},{48 + r * math.sin(a):.1f}")
        b.append(f'<polygon points="{" ".join(pts)}" fill="#1f5230"/>')
        pts = []
        for i in range(12):
            a = math.pi * 2 * i / 12 + 0.3
            r = 24 if i % 2 == 0 else 15
            pts.append(f"{48 + r * math.cos(a):.1f},{48 + r * math.sin(a):.1f}")
        b.append(f'<polygon points="{" ".join(pts)}" fill="#2d6e3f"/>')
        b.append('<circle cx="48" cy="48" r="6" fill="#4d8f57"/>')
    else:  # bush: a low cluster of small round tops
        for x, y, r in ((36, 44, 18), (58, 40, 16), (50, 60, 17), (34, 62, 12)):
            b.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#447d2e"/>')
        for x, y, r in ((32, 38, 7), (54, 34, 6), (46, 54, 6)):
            b.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#6aa84a"/>')
        for x, y in ((40, 46), (60, 44), (52, 62)):
            b.append(f'<circle cx="{x}" cy="{y}" r="2.5" fill="#e85a7a"/>')
    return svg(W, W, "".join(b))


def roof(kind):
    W = 200
    b = []
    if kind == "flat":
        b.append(f'<rect x="0" y="0" width="{W}" height="{W}" fill="#8d9096"/>')
        b.append(f'<rect x="8" y="8" width="{W - 16}" height="{W - 16}" fill="#a9acb1"/>')
        for i in range(0, 184, 12):
            b.append(f'<line x1="8" y1="{8 + i}" x2="192" y2="{8 + i}" stroke="#a0a3a8" '
                     f'stroke-width="1"/>')
        for x, y in ((30, 30), (30, 62), (62, 30)):
            b.append(f'<rect x="{x}" y="{y}" width="24" height="24" rx="2" fill="#d3d6da" '
                     f'stroke="#6d7177" stroke-width="1.5"/>')
            b.append(f'<circle cx="{x + 12}" cy="{y + 12}" r="8" fill="#9da1a6" stroke="#5f6369"/>')
        b.append('<rect x="120" y="120" width="50" height="40" fill="#6f8fb0" stroke="#e0e4e8" '
                 'stroke-width="2"/>')
        b.append('<line x1="145" y1="120" x2="145" y2="160" stroke="#e0e4e8" stroke-width="2"/>')
    elif kind == "gable":
        b.append(f'<rect x="0" y="0" width="{W}" height="{W / 2}" fill="#b5523b"/>')
        b.append(f'<rect x="0" y="{W / 2}" width="{W}" height="{W / 2}" fill="#8e3b2a"/>')
        for i in range(8, W, 10):
            b.append(f'<line x1="0" y1="{i}" x2="{W}" y2="{i}" stroke="#000" '
                     f'stroke-opacity="0.12" stroke-width="2"/>')
        b.append(f'<rect x="0" y="{W / 2 - 3}" width="{W}" height="6" fill="#5e261b"/>')
        b.append('<rect x="140" y="30" width="22" height="26" fill="#7a7470" stroke="#4b4642" '
                 'stroke-width="2"/>')
    elif kind == "hip":
        c = W / 2
        for pts, fill in ((f"0,0 {W},0 {c + 40},{c} {c - 40},{c}", "#6e6258"),
                          (f"{W},0 {W},{W} {c + 40},{c}", "#5a5048"),
                          (f"0,{W} {W},{W} {c + 40},{c} {c - 40},{c}", "#4a4139"),
                          (f"0,0 0,{W} {c - 40},{c}", "#62574e")):
            b.append(f'<polygon points="{pts}" fill="{fill}"/>')
        b.append(f'<line x1="{c - 40}" y1="{c}" x2="{c + 40}" y2="{c}" stroke="#3a332d" '
                 f'stroke-width="4"/>')
        for x1, y1 in ((0, 0), (W, 0), (0, W), (W, W)):
            xe = c - 40 if x1 == 0 else c + 40
            b.append(f'<line x1="{x1}" y1="{y1}" x2="{xe}" y2="{c}" stroke="#3a332d" '
                     f'stroke-width="3"/>')
    else:  # garden roof: planted beds and a deck
        b.append(f'<rect x="0" y="0" width="{W}" height="{W}" fill="#9a9488"/>')
        b.append(f'<rect x="10" y="10" width="{W - 20}" height="{W - 20}" fill="#c8b48a"/>')
        for x, y, w, h in ((18, 18, 70, 70), (112, 18, 70, 70), (18, 112, 70, 70)):
            b.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="6" fill="#5c9a45"/>')
            for i in range(3):
                b.append(f'<circle cx="{x + 18 + i * 17}" cy="{y + 20 + (i % 2) * 28}" r="9" '
                         f'fill="#79b85a"/>')
        b.append('<rect x="120" y="120" width="56" height="56" rx="4" fill="#5f86a8"/>')
        b.append('<rect x="126" y="126" width="44" height="44" rx="3" fill="#7fb0d6"/>')
    b.append(f'<rect x="1" y="1" width="{W - 2}" height="{W - 2}" fill="none" stroke="#000" '
             f'stroke-opacity="0.35" stroke-width="2"/>')
    return svg(W, W, "".join(b))


def building_shadow():
    """The soft shadow under a building, drawn offset towards the south east."""
    W = 200
    return svg(W, W, soft_shadow(16, 16, W - 32, W - 32, 6, steps=5, alpha=0.07, grow=3))


def shelter():
    """A bus shelter from above: glass roof in a frame over a bench, an end panel."""
    W, L = 44, 160
    b = [soft_shadow(6, 6, W - 8, L - 8, 4, steps=3, alpha=0.08, grow=1.5)]
    b.append(f'<rect x="2" y="2" width="{W - 8}" height="{L - 8}" rx="3" fill="#3b4a5a"/>')
    b.append(f'<rect x="5" y="5" width="{W - 14}" height="{L - 14}" rx="2" fill="#8fc3e6" '
             f'fill-opacity="0.85"/>')
    for y in range(5, L - 9, 30):
        b.append(f'<line x1="5" y1="{y}" x2="{W - 9}" y2="{y}" stroke="#3b4a5a" stroke-width="2"/>')
    b.append(f'<line x1="9" y1="12" x2="{W - 14}" y2="{L - 30}" stroke="#ffffff" '
             f'stroke-opacity="0.5" stroke-width="3"/>')
    # The sign post: a yellow disc on the kerb side.
    b.append(f'<circle cx="6" cy="{L - 12}" r="6" fill="#ffd23a" stroke="#7a5c00" '
             f'stroke-width="1.5"/>')
    return svg(W, L, "".join(b))


def bay():
    """The painted bus bay: a yellow frame with zig-zag lines along it."""
    W, L = 100, 320
    b = [f'<rect x="3" y="3" width="{W - 6}" height="{L - 6}" fill="#f3c623" fill-opacity="0.10" '
         f'stroke="#f3c623" stroke-width="5"/>']
    zig = []
    n = 8
    for i in range(n + 1):
        y = 10 + i * (L - 20) / n
        x = 14 if i % 2 == 0 else W - 14
        zig.append(f"{x},{y:.1f}")
    b.append(f'<polyline points="{" ".join(zig)}" fill="none" stroke="#f3c623" '
             f'stroke-opacity="0.35" stroke-width="3"/>')
    return svg(W, L, "".join(b))


def turntable():
    W = 200
    defs = ('<radialGradient id="t"><stop offset="0" stop-color="#5a606b"/>'
            '<stop offset="1" stop-color="#2e3238"/></radialGradient>')
    b = ['<circle cx="100" cy="100" r="99" fill="#1c1f24"/>',
         '<circle cx="100" cy="100" r="94" fill="url(#t)"/>']
    for r in (80, 60):
        b.append(f'<circle cx="100" cy="100" r="{r}" fill="none" stroke="#6d7480" '
                 f'stroke-width="1.5"/>')
    for i in range(24):
        a = math.pi * 2 * i / 24
        b.append(f'<line x1="{100 + 84 * math.cos(a):.1f}" y1="{100 + 84 * math.sin(a):.1f}" '
                 f'x2="{100 + 92 * math.cos(a):.1f}" y2="{100 + 92 * math.sin(a):.1f}" '
                 f'stroke="#f5c542" stroke-width="3"/>')
    return svg(W, W, "".join(b), defs)


def skyline():
    """The town's skyline behind the main menu, in two shades of the menu's blue."""
    W, H = 1280, 240
    b = []
    import random
    rnd = random.Random(7)
    for layer, (fill, base, tall) in enumerate((("#23608f", 60, 150), ("#1d527d", 120, 110))):
        x = -20 if layer == 0 else -60
        while x < W:
            w = rnd.randint(50, 110)
            h = base + rnd.randint(0, tall)
            b.append(f'<rect x="{x}" y="{H - h}" width="{w}" height="{h}" fill="{fill}"/>')
            if layer == 1:
                for wy in range(H - h + 14, H - 20, 22):
                    for wx in range(x + 10, x + w - 14, 18):
                        if rnd.random() < 0.35:
                            b.append(f'<rect x="{wx}" y="{wy}" width="8" height="10" '
                                     f'fill="#ffe9a0" fill-opacity="0.45"/>')
            x += w + rnd.randint(4, 30)
    b.append(f'<rect x="0" y="{H - 14}" width="{W}" height="14" fill="#1a3f5f"/>')
    for x in range(10, W, 60):
        b.append(f'<rect x="{x}" y="{H - 8}" width="30" height="3" fill="#e8e4d0" '
                 f'fill-opacity="0.6"/>')
    return svg(W, H, "".join(b))


# ---------------------------------------------------------------- icons


def icon(name):
    W = 64
    b = []
    if name == "coin":
        b.append('<circle cx="32" cy="33" r="28" fill="#b07a12"/>')
        b.append('<circle cx="32" cy="31" r="28" fill="#f6c431"/>')
        b.append('<circle cx="32" cy="31" r="21" fill="#ffd95a" stroke="#d19a1c" stroke-width="3"/>')
        b.append('<path d="M 27 18 L 37 18 L 37 44 L 27 44 Z" fill="#d19a1c"/>')
        b.append('<path d="M 18 20 Q 24 12 34 12" stroke="#fff3b8" stroke-width="3" fill="none"/>')
    elif name == "lock":
        b.append('<path d="M 20 28 L 20 20 Q 20 8 32 8 Q 44 8 44 20 L 44 28" fill="none" '
                 'stroke="#c9ced6" stroke-width="6"/>')
        b.append('<rect x="12" y="26" width="40" height="32" rx="6" fill="#f0b429"/>')
        b.append('<rect x="12" y="26" width="40" height="8" rx="4" fill="#ffd36b"/>')
        b.append('<circle cx="32" cy="40" r="5" fill="#6b4a00"/>')
        b.append('<rect x="30" y="42" width="4" height="9" fill="#6b4a00"/>')
    elif name == "pause":
        b.append('<rect x="16" y="12" width="11" height="40" rx="3" fill="#ffffff"/>')
        b.append('<rect x="37" y="12" width="11" height="40" rx="3" fill="#ffffff"/>')
    elif name == "settings":
        teeth = []
        for i in range(16):
            a = math.pi * 2 * i / 16
            r = 27 if (i // 2) % 2 == 0 else 20
            teeth.append(f"{32 + r * math.cos(a):.1f},{32 + r * math.sin(a):.1f}")
        b.append(f'<polygon points="{" ".join(teeth)}" fill="#ffffff"/>')
        b.append('<circle cx="32" cy="32" r="19" fill="#ffffff"/>')
        b.append('<circle cx="32" cy="32" r="8" fill="#2d3e57"/>')
    elif name == "sound":
        b.append('<path d="M 8 24 L 20 24 L 34 10 L 34 54 L 20 40 L 8 40 Z" fill="#ffffff"/>')
        b.append('<path d="M 42 22 Q 48 32 42 42" stroke="#ffffff" stroke-width="4" fill="none"/>')
        b.append('<path d="M 48 14 Q 60 32 48 50" stroke="#ffffff" stroke-width="4" fill="none"/>')
    elif name == "music":
        b.append('<path d="M 24 14 L 52 8 L 52 44" stroke="#ffffff" stroke-width="5" fill="none"/>')
        b.append('<path d="M 24 14 L 24 50" stroke="#ffffff" stroke-width="5" fill="none"/>')
        b.append('<rect x="24" y="8" width="28" height="8" fill="#ffffff"/>')
        b.append('<ellipse cx="17" cy="50" rx="9" ry="7" fill="#ffffff"/>')
        b.append('<ellipse cx="45" cy="44" rx="9" ry="7" fill="#ffffff"/>')
    elif name in ("star", "star_empty"):
        pts = []
        for i in range(10):
            a = -math.pi / 2 + math.pi * i / 5
            r = 29 if i % 2 == 0 else 12
            pts.append(f"{32 + r * math.cos(a):.1f},{34 + r * math.sin(a):.1f}")
        if name == "star":
            b.append(f'<polygon points="{" ".join(pts)}" fill="#ffd23a" stroke="#b8860b" '
                     f'stroke-width="2.5"/>')
        else:
            b.append(f'<polygon points="{" ".join(pts)}" fill="#000" fill-opacity="0.25" '
                     f'stroke="#ffffff" stroke-opacity="0.6" stroke-width="2.5"/>')
    elif name == "arrow":
        b.append('<path d="M 32 4 L 58 40 L 42 40 L 42 60 L 22 60 L 22 40 L 6 40 Z" fill="#000" '
                 'fill-opacity="0.3" transform="translate(2 2)"/>')
        b.append('<path d="M 32 4 L 58 40 L 42 40 L 42 60 L 22 60 L 22 40 L 6 40 Z" '
                 'fill="#ffd23a" stroke="#7a5c00" stroke-width="2.5"/>')
    elif name == "shop":
        b.append('<path d="M 6 12 L 16 12 L 22 42 L 52 42 L 58 20 L 19 20" stroke="#ffffff" '
                 'stroke-width="5" fill="none"/>')
        b.append('<circle cx="25" cy="52" r="5" fill="#ffffff"/>')
        b.append('<circle cx="48" cy="52" r="5" fill="#ffffff"/>')
    return svg(W, W, "".join(b))


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(ROOT, "assets", "scenes", "vehicles.json")) as f:
        vehicles = json.load(f)["vehicles"]
    for i, v in enumerate(vehicles):
        write(f"bus_{i}", bus(v, BUS_STYLES[i % len(BUS_STYLES)]))
    for kind in CAR_KINDS:
        write(f"car_{kind}_paint", car_paint(kind))
        write(f"car_{kind}_trim", car_trim(kind))
    write("car_stoppable", stoppable_car())
    for i, shirt in enumerate(SHIRTS):
        for step in (0, 1):
            write(f"person_{i}_{step}", person(shirt, HAIR[i], step))
    for kind in ("round", "pine", "bush"):
        write(f"tree_{kind}", tree(kind))
    for kind in ("flat", "gable", "hip", "garden"):
        write(f"roof_{kind}", roof(kind))
    write("building_shadow", building_shadow())
    write("shelter", shelter())
    write("bay", bay())
    write("turntable", turntable())
    write("menu_skyline", skyline())
    for name in ("coin", "lock", "pause", "settings", "sound", "music", "star", "star_empty",
                 "arrow", "shop"):
        write(f"icon_{name}", icon(name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
