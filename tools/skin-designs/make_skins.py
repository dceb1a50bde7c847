#!/usr/bin/env python3
"""Writes resources/skins/skin-01.skin ... skin-33.skin from the families and
palettes below: each family fixes the shape (metrics, glyph set, gradients,
textures, title effect), each palette its colours. State colours are derived
from a few base colours and nudged until every text colour reads at 4.5:1 or
better on its surface; pinefort-skinc checks that again when it compiles.

    python3 tools/skin-designs/make_skins.py [out-dir]
"""
import colorsys
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import draw_images  # noqa: E402


def rgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


def hexc(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v))) for v in c)


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return hexc([a[i] + (b[i] - a[i]) * t for i in range(3)])


def lum(h):
    def lin(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = rgb(h)
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b)


def contrast(a, b):
    la, lb = lum(a), lum(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def legible(text, surfaces, need=5.2):
    """Moves `text` toward black or white, the nearer way first, until it
    reaches `need` against all the surfaces; None when neither way does."""
    dark = sum(lum(s) for s in surfaces) / len(surfaces) > 0.22
    for goal in (("#000000", "#ffffff") if dark else ("#ffffff", "#000000")):
        for step in range(0, 101):
            t = mix(text, goal, step / 100)
            if min(contrast(t, s) for s in surfaces) >= need:
                return t
    return None


def darken_until(base, fits):
    """`base` darkened step by step until `fits(colour)` gives a result."""
    for _ in range(40):
        got = fits(base)
        if got is not None:
            return base, got
        base = shade(base, -0.03)
    raise SystemExit("no legible colours for %s" % base)


def shade(h, dv, ds=0.0):
    r, g, b = (v / 255 for v in rgb(h))
    hh, s, v = colorsys.rgb_to_hsv(r, g, b)
    v = max(0, min(1, v + dv))
    s = max(0, min(1, s + ds))
    return hexc([c * 255 for c in colorsys.hsv_to_rgb(hh, s, v)])


GLYPHS = {
    # thin window-manager lines
    "line": [("close", "cross", 10, 1.0, ""), ("minimise", "bar", 10, 1.0, "middle"),
             ("maximise", "box", 10, 1.0, ""), ("restore", "boxes", 10, 1.0, "")],
    # heavy strokes with a title bar
    "bold": [("close", "cross", 11, 2.2, ""), ("minimise", "bar", 11, 2.4, "bottom"),
             ("maximise", "box", 11, 1.8, "2"), ("restore", "boxes", 11, 1.5, "1")],
    # chevrons: down to minimise, up to maximise
    "chevron": [("close", "cross", 10, 1.6, ""), ("minimise", "chevron-down", 10, 1.8, ""),
                ("maximise", "chevron-up", 10, 1.8, ""), ("restore", "boxes", 10, 1.4, "")],
    # round lamps
    "round": [("close", "disc", 11, 1.0, ""), ("minimise", "bar", 11, 2.0, "middle"),
              ("maximise", "ring", 11, 1.6, ""), ("restore", "boxes", 11, 1.3, "")],
}

# family: metrics, glyph set, what it lays over its surfaces.
FAMILIES = {
    "flat": dict(border=4, caption=30, bw=42, bh=28, space=0, radius=0, bold=False, glyphs="line"),
    "gradient": dict(border=4, caption=30, bw=40, bh=26, space=2, radius=6, bold=True, glyphs="chevron",
                     caption_stops=[(0, "#ffffff", 16), (48, "#ffffff", 4), (52, "#000000", 0), (100, "#000000", 16)],
                     button_stops=[(0, "#ffffff", 45), (100, "#000000", 8)], shadow=(1, 1)),
    "wood": dict(border=6, caption=32, bw=38, bh=24, space=3, radius=8, bold=True, glyphs="bold", look="wood",
                 texture="wood", noise=16, frame_texture="wood",
                 button_face=[(0, "#000000", 24), (35, "#000000", 6), (100, "#ffffff", 18)],
                 emboss=(0, 1, "#ffffff", 30), shadow=(1, 1),
                 push_stops=[(0, "#ffffff", 30), (100, "#000000", 12)]),
    "stone": dict(border=7, caption=34, bw=40, bh=26, space=2, radius=0, bold=True, glyphs="bold", look="stone",
                  texture="stone", noise=20, frame_texture="stone",
                  frame_stops=[(0, "#ffffff", 10), (100, "#000000", 18)], shadow=(1, 1),
                  push_stops=[(0, "#ffffff", 20), (100, "#000000", 16)]),
    "glass": dict(border=5, caption=30, bw=44, bh=22, space=4, radius=12, bold=False, glyphs="round", look="glass",
                  frame_stops=[(0, "#ffffff", 26), (100, "#ffffff", 0)], glow=1,
                  push_stops=[(0, "#ffffff", 60), (50, "#ffffff", 15), (51, "#ffffff", 0), (100, "#000000", 6)]),
    "metal": dict(border=6, caption=28, bw=36, bh=22, space=2, radius=3, bold=True, glyphs="line", look="metal",
                  texture="metal", noise=14, frame_texture="metal", horizontal=True,
                  caption_stops=[(0, "#000000", 12), (50, "#ffffff", 14), (100, "#000000", 12)],
                  button_face=[(0, "#ffffff", 12), (100, "#000000", 12)], emboss=(0, -1, "#000000", 30),
                  push_stops=[(0, "#ffffff", 35), (45, "#ffffff", 10), (100, "#000000", 14)]),
    "paper": dict(border=3, caption=28, bw=40, bh=26, space=1, radius=4, bold=False, glyphs="chevron", look="paper",
                  texture="paper", noise=10, frame_texture="paper"),
    "linen": dict(border=5, caption=30, bw=40, bh=26, space=1, radius=6, bold=False, glyphs="round", look="linen",
                  texture="linen", noise=12, frame_texture="linen", shadow=(0, 1),
                  push_stops=[(0, "#ffffff", 18), (100, "#000000", 6)]),
    "night": dict(border=3, caption=30, bw=42, bh=26, space=2, radius=10, bold=True, glyphs="line", look="night",
                  caption_stops=[(0, "#ffffff", 10), (100, "#000000", 30)], glow=1,
                  frame_stops=[(0, "#ffffff", 12), (100, "#000000", 0)],
                  push_stops=[(0, "#ffffff", 10), (100, "#000000", 20)]),
}

# (number, family, name, caption colour, accent, client background, comment)
SKINS = [
    (1, "flat", "Birch Morning", "#e6ecf1", "#2b7bb9", "#ffffff", "Pale birch bark greys with a sky-blue accent."),
    (2, "flat", "Slate Desk", "#4b5560", "#e0a030", "#f4f5f6", "A plain slate band, amber accent."),
    (3, "flat", "Moss Flat", "#3e6b48", "#c9e27a", "#f5f8f2", "Moss green, flat and square."),
    (4, "flat", "Brick Flat", "#9b3b2e", "#f0c070", "#fbf6f2", "Brick red, flat and square."),
    (5, "gradient", "Dawn Sky", "#3d6fb6", "#ffb347", "#f7f9fc", "A morning-blue band with a sheen."),
    (6, "gradient", "Sunset Ridge", "#c05a2c", "#ffd27a", "#fdf7f2", "Orange dusk over the ridge."),
    (7, "gradient", "Lagoon", "#1c8c8a", "#f4e285", "#f3fbfa", "Teal water under a glossy band."),
    (8, "gradient", "Plum Orchard", "#6a3d7a", "#f2a7c3", "#faf6fb", "Plum purple, polished."),
    (9, "wood", "Oak Cabin", "#8a5a2b", "#3f7a4a", "#f8f1e2", "Light oak boards and carved buttons."),
    (10, "wood", "Pine Cone", "#6b4426", "#2f5d3a", "#f7f0dc",
     "The house look: pine bark with wood grain, carved caption buttons, pine-green accents, a cream client area."),
    (11, "wood", "Walnut Study", "#4a3020", "#c9a227", "#f6efe4", "Dark walnut with brass."),
    (12, "wood", "Cherry Workshop", "#7e3422", "#e8b04a", "#fbf3ec", "Red cherry wood."),
    (13, "stone", "Granite Keep", "#5a5a5e", "#b5402f", "#f2f2f0", "Grey granite walls."),
    (14, "stone", "Sandstone Gate", "#a67c52", "#5a3b1f", "#faf4ea", "Warm sandstone blocks."),
    (15, "stone", "Slate Tower", "#34414e", "#6fb1c9", "#eff3f6", "Blue-grey slate."),
    (16, "glass", "Ice Pane", "#4f8fc0", "#ffffff", "#f5f9fd", "Clear blue glass with a bright lip."),
    (17, "glass", "Jade Pane", "#2e8b62", "#f7e48b", "#f3faf6", "Green glass."),
    (18, "glass", "Amber Pane", "#b8741a", "#4a2a08", "#fdf8ef", "Amber glass."),
    (19, "glass", "Smoke Pane", "#4a4f57", "#9ad0ff", "#f4f5f7", "Smoked glass."),
    (20, "metal", "Brushed Steel", "#7d8690", "#1f5fa8", "#f1f3f5", "Brushed steel, blue accent."),
    (21, "metal", "Bronze Forge", "#8c6239", "#2c5e4a", "#f7f1ea", "Warm brushed bronze."),
    (22, "metal", "Gunmetal", "#3d434a", "#e05a3a", "#eeeff1", "Dark gunmetal."),
    (23, "metal", "Copper Still", "#a4573a", "#2f6f73", "#fbf2ee", "Polished copper."),
    (24, "paper", "Rice Paper", "#efe8d8", "#b03a2e", "#fffdf7", "Light rice paper, ink-red accent."),
    (25, "paper", "Parchment", "#d9c49a", "#6b3e1e", "#fcf6e8", "Old parchment."),
    (26, "paper", "Blueprint", "#2a5a8c", "#ffffff", "#f4f8fc", "Blueprint paper."),
    (27, "linen", "Flax Linen", "#c8b48a", "#5b4a2a", "#fbf8f1", "Natural flax cloth."),
    (28, "linen", "Indigo Cloth", "#2f3f73", "#e8c35a", "#f4f5fa", "Indigo-dyed cloth."),
    (29, "linen", "Rose Cotton", "#b46a7a", "#ffffff", "#fcf5f6", "Rose cotton."),
    (30, "night", "Midnight", "#141a2a", "#5fa8ff", "#20283a", "Deep midnight blue, glowing title."),
    (31, "night", "Ember Night", "#1e1512", "#ff8a3c", "#2a201c", "Charcoal with ember orange."),
    (32, "night", "Aurora", "#0f2224", "#5fe0b0", "#1b2e30", "Dark teal with an aurora glow."),
    (33, "night", "Violet Hour", "#1c1428", "#c79bff", "#2a2136", "Dark violet."),
]


def painted(colours, stops, texture=None, layers=()):
    """The colours a surface shows with a ramp, a texture and the rows of an
    image (colour, alpha pairs) laid over it."""
    out = list(colours)
    for c in colours:
        for _, over, alpha in stops or []:
            out.append(mix(c, over, alpha / 100))
    if texture:
        light, dark = texture
        out = out + [mix(c, light, 0.12) for c in out] + [mix(c, dark, 0.12) for c in out]
    if layers:
        out = out + [mix(c, over, alpha) for c in out for over, alpha in layers]
    return out


def image_layers(look, part):
    """What the image that `look` lays over `part` adds where text or a glyph
    sits: the average of the middle half of its rows at its middle column, as
    one (colour, alpha) layer (thin streaks do not hide a title; their mean
    shade does)."""
    if not look:
        return []
    canvas, _ = draw_images.draw(draw_images.parts(look)[part])
    x, h = canvas.width // 2, canvas.height
    rows = [canvas.pixels[y * canvas.width + x] for y in range(h // 4, h - h // 4)]
    alpha = sum(p[3] for p in rows) / len(rows)
    if alpha == 0:
        return []
    return [(hexc([sum(p[i] * p[3] for p in rows) / len(rows) / alpha for i in range(3)]), alpha)]


def lighten(base, k):
    """`base` k steps toward white (k < 0: darker, by HSV value)."""
    return mix(base, "#ffffff", 0.035 * k) if k > 0 else shade(base, 0.03 * k)


def readable_caption(base, surfaces, need=5.3):
    """The caption colour nearest `base` on which a white or a near-black
    title reads at `need`, with that title: moving the base as little as
    possible either way keeps the skin's colour."""
    for k in range(40):
        for step in ((-k, k) if k else (0,)):
            b = lighten(base, step)
            for first in ("#ffffff", "#161616"):
                text = legible(mix(first, b, 0.12), surfaces(b), need)
                if text is not None and min(contrast(text, s) for s in surfaces(b)) >= need:
                    return b, text
    raise SystemExit("no legible caption for %s" % base)


def clearly_apart(a, b):
    """Whether two captions look different at a glance: in lightness, or in
    lightness and colour together."""
    ratio = contrast(a, b)
    dist = sum((x - y) ** 2 for x, y in zip(rgb(a), rgb(b))) ** 0.5
    return ratio >= 1.7 or (ratio >= 1.3 and dist >= 75)


def inactive_caption(base, client, text_a, surfaces):
    """A greyed caption, clearly apart from the active one, with a softened
    title that still reads."""
    grey = mix(base, "#8c8c8c", 0.6)
    # Toward the client colour first, then back toward the grey, then darker.
    tries = ([mix(grey, client, t / 20) for t in range(6, 19)] + [mix(grey, client, t / 20) for t in range(5, -1, -1)] +
             [shade(grey, -0.04 * k) for k in range(1, 16)])
    for g in tries:
        if not clearly_apart(g, base):
            continue
        dark_title = contrast("#161616", g) > contrast("#ffffff", g)
        goal = "#161616" if dark_title else "#ffffff"
        # Only where the plain title reads well is there room to soften it.
        if min(contrast(goal, s) for s in surfaces(g)) < 6.0:
            continue
        text = legible(mix(goal, g, 0.4), surfaces(g), 5.3)
        if text is not None:
            return g, text
    raise SystemExit("no inactive caption for %s" % base)


def palette(base, accent, client, f):
    cap_stops = f.get("caption_stops")
    in_stops = [(at, c, a // 2) for at, c, a in cap_stops] if cap_stops else None
    look = f.get("look")
    tex = (lambda b: (mix(b, "#ffffff", 0.7), mix(b, "#000000", 0.7))) if "texture" in f else (lambda b: None)
    push = f.get("push_stops")
    button = f.get("button_face")
    dark_client = lum(client) < 0.2
    cap_layers = image_layers(look, "caption_active")
    base, text_a = readable_caption(
        base, lambda b: painted([shade(b, 0.06), shade(b, -0.06)], cap_stops, tex(b), cap_layers))
    cap_top, cap_bottom = shade(base, 0.06), shade(base, -0.06)
    in_layers = image_layers(look, "caption_inactive")
    grey, text_i = inactive_caption(base, client, text_a, lambda g: painted(
        [shade(g, 0.04), shade(g, -0.04)], in_stops, tex(base), in_layers))
    in_top, in_bottom = shade(grey, 0.04), shade(grey, -0.04)
    border_a = shade(base, -0.12)
    border_i = mix(grey, client, 0.25)
    text = legible("#e8e8e8" if dark_client else "#202020", [client], 7)
    face = mix(client, base, 0.16)
    face_hot = mix(client, accent if lum(accent) > 0.05 else base, 0.22)
    face_pressed = mix(client, base, 0.32)
    face_disabled = mix(client, "#808080", 0.12)
    faces = [(face, "push_button"), (face_hot, "push_button_hot"), (face_pressed, "push_button_pressed")]
    button_text = legible(text, [c for fc, part in faces for c in painted([fc], push, None, image_layers(look, part))],
                          5.0)
    button_text_disabled = legible(mix(button_text, face_disabled, 0.45),
                                   painted([face_disabled], push, None, image_layers(look, "push_button_disabled")),
                                   4.7)
    hot_layers = image_layers(look, "caption_button_hot")
    pressed_layers = image_layers(look, "caption_button_pressed")

    def white_fits(layers):
        return lambda c: True if min(contrast("#ffffff", p) for p in painted([c], button, None, layers)) >= 3.4 else None

    cap_hot, _ = darken_until(shade(base, 0.1 if lum(base) < 0.1 else -0.1), white_fits(hot_layers))
    cap_pressed, _ = darken_until(shade(cap_hot, -0.1), white_fits(pressed_layers))
    close_hot, close_pressed = "#c0332a", "#8a1f18"
    glyph_a = text_a
    glyph_i = text_i
    glyph_hot = legible("#ffffff", painted([cap_hot, close_hot], button, None, hot_layers) +
                        painted([cap_pressed, close_pressed], button, None, pressed_layers), 3.3)
    assert glyph_hot and text_i and button_text and button_text_disabled, (base, glyph_hot, text_i, button_text, button_text_disabled)
    glyph_disabled = mix(text_a, cap_top, 0.55)
    return [
        ("caption_active_top", cap_top), ("caption_active_bottom", cap_bottom),
        ("caption_inactive_top", in_top), ("caption_inactive_bottom", in_bottom),
        ("caption_text_active", text_a), ("caption_text_inactive", text_i),
        ("border_active", border_a), ("border_inactive", border_i),
        ("client_background", client), ("text", text),
        ("button_face", face), ("button_face_hot", face_hot),
        ("button_face_pressed", face_pressed), ("button_face_disabled", face_disabled),
        ("button_text", button_text), ("button_text_disabled", button_text_disabled),
        ("button_border", mix(base, client, 0.25)), ("button_border_default", accent if lum(accent) < 0.5 else base),
        ("focus_ring", accent if lum(accent) < 0.5 else base),
        ("caption_button_hot", cap_hot), ("caption_button_pressed", cap_pressed),
        ("close_button_hot", close_hot), ("close_button_pressed", close_pressed),
        ("glyph_active", glyph_a), ("glyph_inactive", glyph_i),
        ("glyph_disabled", glyph_disabled), ("glyph_hot", glyph_hot),
    ]


def gradient(name, stops, horizontal=False):
    out = ["", "[gradient %s]" % name, "direction = %s" % ("horizontal" if horizontal else "vertical")]
    out += ["stop = %d%% %s %d%%" % (at, c, a) for at, c, a in stops]
    return out


def texture(section, pattern, w, h, light, dark, noise, seed):
    return ["", "[%s]" % section, "size    = %d x %d" % (w, h), "top     = %s 11%%" % light,
            "bottom  = %s 10%%" % dark, "noise   = %d" % noise, "pattern = %s" % pattern, "seed    = %d" % seed]


# Skins whose shape differs from their family's. Skin 10 keeps the house
# window's geometry, which the window tests measure.
OVERRIDES = {10: dict(border=5, caption=32, bw=38, bh=26, space=2, radius=8, look="pine")}


def skin_text(number, family, name, base, accent, client, comment):
    f = dict(FAMILIES[family], **OVERRIDES.get(number, {}))
    pal = palette(base, accent, client, f)
    lines = ["# Skin %d, %s family: %s" % (number, family, comment), "name = %s" % name, "", "[palette]"]
    lines += ["%-23s = %s" % kv for kv in pal]
    lines += ["", "[metrics]", "border_width   = %d" % f["border"], "caption_height = %d" % f["caption"],
              "button_width   = %d" % f["bw"], "button_height  = %d" % f["bh"],
              "button_spacing = %d" % f["space"], "icon_size      = 16", "corner_radius  = %d" % f["radius"],
              "title_bold     = %s" % ("yes" if f["bold"] else "no")]
    for glyph, shape, size, stroke, extra in GLYPHS[f["glyphs"]]:
        lines += ["", "[glyph %s]" % glyph, "shape  = %s" % shape, "size   = %d x %d" % (size, size),
                  "stroke = %s" % stroke]
        if shape == "bar" and extra:
            lines.append("align  = %s" % extra)
        elif shape in ("box", "boxes") and extra:
            lines.append("title  = %s" % extra)
    if "caption_stops" in f:
        lines += gradient("caption_active", f["caption_stops"], f.get("horizontal", False))
        lines += gradient("caption_inactive", [(at, c, a // 2) for at, c, a in f["caption_stops"]],
                          f.get("horizontal", False))
    if "button_face" in f:
        lines += gradient("caption_button", f["button_face"])
    if "push_stops" in f:
        lines += gradient("push_button", f["push_stops"])
    if "frame_stops" in f:
        lines += gradient("frame_active", f["frame_stops"], True)
        lines += gradient("frame_inactive", [(at, c, a // 2) for at, c, a in f["frame_stops"]], True)
    light, dark = mix(base, "#ffffff", 0.7), mix(base, "#000000", 0.7)
    if "look" in f:
        caption, border = draw_images.GEOMETRY[f["look"]]
        assert (caption, border) == (f["caption"], f["border"]), (number, f["look"])
        for part, name in sorted(draw_images.parts(f["look"]).items()):
            _, _, slice_, _ = draw_images.images()[name]
            lines += ["", "[image %s]" % part, "file  = images/%s" % name, "slice = %d %d %d %d" % slice_]
    if "texture" in f:
        lines += texture("texture", f["texture"], 32, f["caption"], light, dark, f["noise"], 1000 + number)
    if "frame_texture" in f:
        lines += texture("frame texture", f["frame_texture"], 16, 16, light, dark, f["noise"], 2000 + number)
    if "shadow" in f:
        dx, dy = f["shadow"]
        dark_text = lum(pal[4][1]) < 0.3
        lines += ["", "[caption text]", "effect   = shadow", "offset   = %d %d" % (dx, dy),
                  "active   = %s" % (mix(pal[0][1], "#ffffff", 0.45) if dark_text else mix(pal[1][1], "#000000", 0.5)),
                  "inactive = %s" % (mix(pal[2][1], "#ffffff", 0.3) if lum(pal[5][1]) < 0.3 else
                                     mix(pal[3][1], "#000000", 0.35))]
    if "glow" in f:
        lines += ["", "[caption text]", "effect   = glow", "offset   = 1 1",
                  "active   = %s" % mix(pal[0][1], accent, 0.5), "inactive = %s" % mix(pal[2][1], "#000000", 0.2)]
    if "emboss" in f:
        dx, dy, c, a = f["emboss"]
        lines += ["", "[glyph emboss]", "offset = %d %d" % (dx, dy), "colour = %s %d%%" % (c, a)]
    return "\n".join(lines) + "\n"


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..",
                                                              "resources", "skins")
    assert len(SKINS) == 33 and len({s[2] for s in SKINS}) == 33
    for skin in SKINS:
        with open(os.path.join(out, "skin-%02d.skin" % skin[0]), "w") as f:
            f.write(skin_text(*skin))


if __name__ == "__main__":
    main()
