#!/usr/bin/env python3
"""Draws the nine-slice images of the carried skins into
resources/skins/images/ (or the folder given): carved wood, a pine log,
chiselled stone, glossy glass, brushed metal, soft paper, hemmed linen and
night glass with a thin glow. Every image is light and shade only (white and
black at some alpha), so one set dresses all the skins of a family whatever
their colours. Caption and frame images vary only along the axis they are
not stretched in, so nearest-neighbour stretching leaves no seams.

    python3 tools/skin-designs/draw_images.py [out-dir]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import BLACK, WHITE, Canvas, hash01, smooth_noise  # noqa: E402

# Caption height and frame width of each look; the skins that wear a look
# use the same metrics (make_skins.py checks).
GEOMETRY = {
    "wood": (32, 6), "pine": (32, 5), "stone": (34, 7), "glass": (30, 5),
    "metal": (28, 6), "paper": (28, 3), "linen": (30, 5), "night": (30, 3),
}
CAPTION_WIDTH = 48
BUTTON, BUTTON_SLICE = 20, 6
PUSH, PUSH_SLICE = 18, 5
STATES = ("rest", "hot", "pressed", "disabled")


def grain(y, seed, dark=0.14, light=0.07, scale=0.42):
    """Wood grain across a board: dark late-wood streaks, paler early wood."""
    n = smooth_noise(y * scale, seed)
    layers = []
    if n > 0.58:
        layers.append((BLACK, dark * (n - 0.58) / 0.42))
    elif n < 0.25:
        layers.append((WHITE, light * (0.25 - n) / 0.25))
    if hash01(seed, y, 7) > 0.88:
        layers.append((BLACK, dark * 0.6))
    return layers


# Captions: (canvas, caption height, strength); inactive captions draw at a
# lower strength.

def wood_caption(c, h, s):
    c.rows(lambda y: grain(y, 91))
    c.rows(lambda y: [(BLACK, 0.30 * s)] if y == h - 4 else [(WHITE, 0.16 * s)] if y == h - 3 else [])
    c.bevel((0, 0, c.width, h), 0, 2, 0.32 * s, 0.40 * s)


def pine_caption(c, h, s):
    # A round log: lit along its upper third, falling into shade below.
    def log(y):
        t = (y + 0.5) / h
        return [(WHITE, 0.13 * s * max(0.0, 1 - abs(t - 0.25) / 0.25))] if t < 0.5 else [(BLACK, 0.40 * s * (t - 0.5) / 0.5)]
    c.rows(log)
    c.rows(lambda y: grain(y, 1010, dark=0.18, light=0.05, scale=0.6))
    c.bevel((0, 0, c.width, h), 0, 2, 0.26 * s, 0.45 * s)


def stone_caption(c, h, s):
    c.rows(lambda y: [(WHITE, 0.05 * s)] if y < h // 2 else [(BLACK, 0.05 * s)])
    c.bevel((0, 0, c.width, h), 0, 3, 0.34 * s, 0.45 * s, facets=2)


def glass_caption(c, h, s):
    cut = int(h * 0.48)

    def gloss(y):
        if y == 0:
            return [(WHITE, 0.55 * s)]
        if y == h - 1:
            return [(WHITE, 0.32 * s)]
        if y < cut:
            return [(WHITE, (0.36 - 0.24 * y / cut) * s)]
        return [(WHITE, 0.12 * s * (y - cut) / (h - cut))]
    c.rows(gloss)
    c.bevel((0, 0, c.width, h), 0, 1, 0.25 * s, 0.12 * s)


def metal_caption(c, h, s):
    def brushed(y):
        n = hash01(2020, y)
        return [(WHITE, 0.11 * s * n)] if n > 0.5 else [(BLACK, 0.08 * s * (1 - n))]
    c.rows(brushed)
    c.rows(lambda y: [(WHITE, 0.14 * s)] if y == h - 2 else [])
    c.bevel((0, 0, c.width, h), 0, 1, 0.55 * s, 0.50 * s)


def paper_caption(c, h, s):
    fade = {h - 4: 0.03, h - 3: 0.06, h - 2: 0.10, h - 1: 0.16}
    c.rows(lambda y: [(BLACK, fade[y] * s)] if y in fade else [(WHITE, 0.45 * s)] if y == 0 else
           [(WHITE, 0.15 * s)] if y == 1 else [])
    c.bevel((0, 0, c.width, h), 0, 2, 0.18 * s, 0.10 * s)


def linen_caption(c, h, s):
    hem = {0: (WHITE, 0.30), h - 6: (BLACK, 0.14), h - 5: (WHITE, 0.20), h - 1: (BLACK, 0.22)}
    c.rows(lambda y: [(hem[y][0], hem[y][1] * s)] if y in hem else [])
    c.bevel((0, 0, c.width, h), 0, 2, 0.14 * s, 0.14 * s)


def night_caption(c, h, s):
    glow = {0: 0.10, h - 3: 0.07, h - 2: 0.18, h - 1: 0.45}
    c.rows(lambda y: [(WHITE, glow[y] * s)] if y in glow else [])


# Frames: the window's rectangle, seen only through its side and bottom
# strips, `b` pixels wide.

def wood_frame(c, b, s):
    whole = (0, 0, c.width, c.height)
    c.bevel(whole, 0, 2, 0.30 * s, 0.42 * s)
    c.ring(whole, 0, BLACK, 0.35 * s, depth=b - 1)
    c.ring(whole, 0, WHITE, 0.12 * s, depth=b - 2)


def stone_frame(c, b, s):
    whole = (0, 0, c.width, c.height)
    c.bevel(whole, 0, 3, 0.32 * s, 0.48 * s, facets=2)
    c.ring(whole, 0, BLACK, 0.38 * s, depth=b - 1)


def glass_frame(c, b, s):
    whole = (0, 0, c.width, c.height)
    c.ring(whole, 0, WHITE, 0.10 * s, depth=1, width=b - 2)
    c.ring(whole, 0, WHITE, 0.38 * s, depth=0)
    c.ring(whole, 0, WHITE, 0.28 * s, depth=b - 1)


def metal_frame(c, b, s):
    whole = (0, 0, c.width, c.height)
    for x, y in c.each():
        side = x < b or x >= c.width - b
        n = hash01(2121, x if side else 1000 + y)
        c.blend(x, y, WHITE if n > 0.5 else BLACK, 0.08 * s * abs(n - 0.5) * 2)
    c.bevel(whole, 0, 1, 0.50 * s, 0.48 * s)
    c.ring(whole, 0, BLACK, 0.40 * s, depth=b - 1)
    c.ring(whole, 0, WHITE, 0.14 * s, depth=b - 2)
    for cx in (b / 2, c.width - b / 2):  # rivets in the bottom corners
        c.dome(cx, c.height - b / 2, 1.6, 0.55 * s, 0.30 * s)


def paper_frame(c, b, s):
    whole = (0, 0, c.width, c.height)
    c.ring(whole, 0, BLACK, 0.14 * s)
    c.ring(whole, 0, WHITE, 0.25 * s, depth=1)
    c.ring(whole, 0, BLACK, 0.10 * s, depth=b - 1)


def linen_frame(c, b, s):
    whole = (0, 0, c.width, c.height)
    c.ring(whole, 0, WHITE, 0.22 * s, depth=1)
    c.ring(whole, 0, BLACK, 0.16 * s, depth=b - 2)
    c.ring(whole, 0, BLACK, 0.24 * s, depth=b - 1)


def night_frame(c, b, s):
    whole = (0, 0, c.width, c.height)
    c.ring(whole, 0, WHITE, 0.24 * s)
    c.ring(whole, 0, WHITE, 0.08 * s, depth=1)


# Buttons: (canvas, state). Caption buttons lie over a hot or pressed fill
# (red on close), so their centres stay mostly clear.

def carved_button(c, state):
    whole = (0, 0, c.width, c.height)
    deep = state == "pressed"
    c.shape(whole, 4, BLACK if state != "hot" else WHITE, 0.14 if deep else 0.10 if state == "hot" else 0.05, inset=2)
    c.bevel(whole, 4, 3 if deep else 2, 0.25 if deep else 0.30, 0.55 if deep else 0.40, sunken=True)
    c.ring(whole, 4, BLACK, 0.15)


def carved_push(c, state):
    whole = (0, 0, c.width, c.height)
    if state == "pressed":
        c.bevel(whole, 3, 2, 0.22, 0.38, sunken=True)
        return
    c.within(whole, 3, lambda y: grain(y, 55, dark=0.06, light=0.04), inset=2)
    strength = 0.4 if state == "disabled" else 1.0
    c.bevel(whole, 3, 2, (0.45 if state == "hot" else 0.35) * strength, 0.30 * strength)
    if state == "hot":
        c.shape(whole, 3, WHITE, 0.08, inset=2)


def chiselled(c, state, radius):
    whole = (0, 0, c.width, c.height)
    strength = 0.45 if state == "disabled" else 1.0
    c.bevel(whole, radius, 3, 0.32 * strength, 0.42 * strength, sunken=state == "pressed", facets=2)
    if state == "hot":
        c.shape(whole, radius, WHITE, 0.10, inset=3)
    elif state == "pressed":
        c.shape(whole, radius, BLACK, 0.08, inset=3)


def glossy(c, state, radius):
    whole = (0, 0, c.width, c.height)
    half = c.height // 2
    if state == "pressed":
        c.shape(whole, radius, BLACK, 0.16, inset=1)
    gloss = {"rest": 0.28, "hot": 0.34, "pressed": 0.12, "disabled": 0.14}[state]
    c.within(whole, radius, lambda y: [(WHITE, gloss * (1 - 0.8 * y / half))] if y < half else
             [(WHITE, 0.06 * (y - half) / (c.height - half))], inset=1)
    c.ring(whole, radius, WHITE, {"rest": 0.42, "hot": 0.62, "pressed": 0.30, "disabled": 0.20}[state])
    if state == "hot":
        c.ring(whole, radius, WHITE, 0.18, depth=1)


def brushed(c, state, radius):
    whole = (0, 0, c.width, c.height)
    c.within(whole, radius, lambda y: [(WHITE, 0.07 * hash01(2222, y))], inset=1)
    if state == "hot":
        c.shape(whole, radius, WHITE, 0.08, inset=1)
    elif state == "pressed":
        c.shape(whole, radius, BLACK, 0.10, inset=1)
    strength = 0.45 if state == "disabled" else 1.0
    c.bevel(whole, radius, 1, 0.58 * strength, 0.50 * strength, sunken=state == "pressed")
    c.ring(whole, radius, BLACK, 0.32 * strength)


def soft_card(c, state, radius):
    whole = (0, 0, c.width, c.height)
    if state == "pressed":
        c.bevel(whole, radius, 2, 0.10, 0.22, sunken=True)
    else:
        lift = {"rest": 1.0, "hot": 1.4, "disabled": 0.4}[state]
        c.rows(lambda y: [(BLACK, 0.09 * lift)] if y == c.height - 1 else [(BLACK, 0.04 * lift)]
               if y == c.height - 2 else [(WHITE, 0.40 * lift)] if y == 1 else [])
    c.ring(whole, radius, BLACK, 0.14)


def pillow(c, state, radius):
    whole = (0, 0, c.width, c.height)
    strength = 0.45 if state == "disabled" else 1.3 if state == "hot" else 1.0
    c.bevel(whole, radius, 4, 0.20 * strength, 0.20 * strength, sunken=state == "pressed")
    c.ring(whole, radius, BLACK, 0.12)


def glow_ring(c, state, radius):
    whole = (0, 0, c.width, c.height)
    edge = {"rest": 0.14, "hot": 0.40, "pressed": 0.28, "disabled": 0.08}[state]
    c.ring(whole, radius, WHITE, edge)
    if state in ("hot", "pressed"):
        c.ring(whole, radius, WHITE, 0.12, depth=1)
    if state == "pressed":
        c.shape(whole, radius, WHITE, 0.07, inset=2)


CAPTIONS = {"wood": wood_caption, "pine": pine_caption, "stone": stone_caption, "glass": glass_caption,
            "metal": metal_caption, "paper": paper_caption, "linen": linen_caption, "night": night_caption}
FRAMES = {"wood": wood_frame, "pine": wood_frame, "stone": stone_frame, "glass": glass_frame,
          "metal": metal_frame, "paper": paper_frame, "linen": linen_frame, "night": night_frame}
# (caption-button drawer, push-button drawer); the pine log shares the wood's.
BUTTONS = {
    "wood": (carved_button, carved_push),
    "stone": (lambda c, s: chiselled(c, s, 1), lambda c, s: chiselled(c, s, 1)),
    "glass": (lambda c, s: glossy(c, s, 7), lambda c, s: glossy(c, s, 6)),
    "metal": (lambda c, s: brushed(c, s, 2), lambda c, s: brushed(c, s, 2)),
    "paper": (lambda c, s: soft_card(c, s, 3), lambda c, s: soft_card(c, s, 3)),
    "linen": (lambda c, s: pillow(c, s, 6), lambda c, s: pillow(c, s, 5)),
    "night": (lambda c, s: glow_ring(c, s, 5), lambda c, s: glow_ring(c, s, 4)),
}
BUTTONS_OF = {"pine": "wood"}

CAPTION_PARTS = {"caption_active": 1.0, "caption_inactive": 0.55}
FRAME_PARTS = {"frame_active": 1.0, "frame_inactive": 0.55}
BUTTON_PARTS = {"caption_button": "rest", "caption_button_hot": "hot", "caption_button_pressed": "pressed"}
PUSH_PARTS = {"push_button": "rest", "push_button_hot": "hot", "push_button_pressed": "pressed",
              "push_button_disabled": "disabled"}


def images():
    """Every image: file name -> (width, height, slice, draw(canvas))."""
    out = {}
    for look, (caption, border) in GEOMETRY.items():
        top = (caption - 2) // 2
        for part, strength in CAPTION_PARTS.items():
            out["%s-%s.png" % (look, part.replace("_", "-"))] = (
                CAPTION_WIDTH, caption, (8, top, 8, caption - 2 - top),
                lambda c, f=CAPTIONS[look], h=caption, s=strength: f(c, h, s))
        for part, strength in FRAME_PARTS.items():
            side = 2 * border + 6
            out["%s-%s.png" % (look, part.replace("_", "-"))] = (
                side, side, (border,) * 4, lambda c, f=FRAMES[look], b=border, s=strength: f(c, b, s))
        if look in BUTTONS:
            button, push = BUTTONS[look]
            for part, state in BUTTON_PARTS.items():
                out["%s-%s.png" % (look, part.replace("_", "-"))] = (
                    BUTTON, BUTTON, (BUTTON_SLICE,) * 4, lambda c, f=button, s=state: f(c, s))
            for part, state in PUSH_PARTS.items():
                out["%s-%s.png" % (look, part.replace("_", "-"))] = (
                    PUSH, PUSH, (PUSH_SLICE,) * 4, lambda c, f=push, s=state: f(c, s))
    return out


def parts(look):
    """The images a skin wearing `look` names: part -> file name."""
    own = {p: "%s-%s.png" % (look, p.replace("_", "-")) for p in list(CAPTION_PARTS) + list(FRAME_PARTS)}
    buttons = BUTTONS_OF.get(look, look)
    own.update({p: "%s-%s.png" % (buttons, p.replace("_", "-")) for p in list(BUTTON_PARTS) + list(PUSH_PARTS)})
    return own


def draw(name):
    width, height, slice_, paint = images()[name]
    canvas = Canvas(width, height)
    paint(canvas)
    return canvas, slice_


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                              "resources", "skins", "images")
    os.makedirs(out, exist_ok=True)
    for name in sorted(images()):
        canvas, _ = draw(name)
        data = canvas.png()
        # Written beside and renamed, so an interrupted run leaves no half file.
        path = os.path.join(out, name)
        with open(path + ".tmp", "wb") as f:
            f.write(data)
        os.replace(path + ".tmp", path)


if __name__ == "__main__":
    main()
