"""A tiny RGBA canvas for drawing skin images: straight-alpha pixels as floats,
source-over blending, a rounded-rectangle distance field for antialiased
shapes and bevels, repeatable noise, and an 8-bit RGBA PNG writer. Standard
library only, and deterministic: the same calls give the same bytes."""
import math
import struct
import zlib

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def hash01(*values):
    """A repeatable pseudo-random number in [0, 1) from integers."""
    h = 0x811C9DC5
    for v in values:
        h = ((h ^ (v & 0xFFFFFFFF)) * 0x01000193) & 0xFFFFFFFF
        h ^= h >> 15
        h = (h * 0x2C1B3C6D) & 0xFFFFFFFF
        h ^= h >> 12
    return h / 2 ** 32


def smooth_noise(t, seed):
    """Value noise along one axis: smooth between random values at integers."""
    i = math.floor(t)
    f = t - i
    f = f * f * (3 - 2 * f)
    return hash01(seed, i) * (1 - f) + hash01(seed, i + 1) * f


def rounded_rect_distance(px, py, rect, radius):
    """Signed distance from (px, py) to a rounded rectangle (negative inside)."""
    x0, y0, x1, y1 = rect
    r = min(radius, (x1 - x0) / 2, (y1 - y0) / 2)
    qx = abs(px - (x0 + x1) / 2) - ((x1 - x0) / 2 - r)
    qy = abs(py - (y0 + y1) / 2) - ((y1 - y0) / 2 - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def blend(self, x, y, colour, alpha):
        """Lays `colour` at `alpha` (0..1) over the pixel, source-over."""
        if alpha <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        alpha = min(alpha, 1.0)
        p = self.pixels[y * self.width + x]
        below = p[3] * (1 - alpha)
        out = alpha + below
        for i in range(3):
            p[i] = (colour[i] * alpha + p[i] * below) / out
        p[3] = out

    def each(self):
        for y in range(self.height):
            for x in range(self.width):
                yield x, y

    def rows(self, profile):
        """Gives every pixel of row y the (colour, alpha) layers of profile(y):
        rows that do not vary across stretch without seams."""
        for y in range(self.height):
            for colour, alpha in profile(y):
                for x in range(self.width):
                    self.blend(x, y, colour, alpha)

    def columns(self, profile, y0=0, y1=None):
        for x in range(self.width):
            for colour, alpha in profile(x):
                for y in range(y0, self.height if y1 is None else y1):
                    self.blend(x, y, colour, alpha)

    def shape(self, rect, radius, colour, alpha, inset=0.0):
        """A filled, antialiased rounded rectangle, shrunk by `inset`."""
        x0, y0, x1, y1 = rect
        inner = (x0 + inset, y0 + inset, x1 - inset, y1 - inset)
        for x, y in self.each():
            d = rounded_rect_distance(x + 0.5, y + 0.5, inner, max(radius - inset, 0))
            self.blend(x, y, colour, alpha * clamp(0.5 - d))

    def ring(self, rect, radius, colour, alpha, depth=0.0, width=1.0):
        """A line `width` thick running `depth` pixels inside the shape's edge."""
        for x, y in self.each():
            d = -rounded_rect_distance(x + 0.5, y + 0.5, rect, radius)
            cover = clamp(d - depth + 0.5) * clamp(depth + width - d + 0.5)
            self.blend(x, y, colour, alpha * cover)

    def bevel(self, rect, radius, width, light, dark, sunken=False, facets=0, to=(-0.55, -0.83)):
        """A bevel `width` pixels wide inside the shape's edge, lit from `to`:
        edges facing the light get white at up to `light`, the others black at
        up to `dark`; sunken swaps them. `facets` > 0 quantises the shading
        into flat cut faces."""
        for x, y in self.each():
            px, py = x + 0.5, y + 0.5
            d = rounded_rect_distance(px, py, rect, radius)
            depth = -d
            if depth <= -0.5 or depth >= width + 0.5:
                continue
            nx = rounded_rect_distance(px + 0.25, py, rect, radius) - rounded_rect_distance(px - 0.25, py, rect, radius)
            ny = rounded_rect_distance(px, py + 0.25, rect, radius) - rounded_rect_distance(px, py - 0.25, rect, radius)
            norm = math.hypot(nx, ny) or 1.0
            facing = (nx * to[0] + ny * to[1]) / norm
            if facets:
                facing = round(facing * facets) / facets
            if sunken:
                facing = -facing
            cover = clamp(0.5 - d) * clamp(width + 0.5 - depth)
            falloff = 1.0 - 0.45 * clamp(depth / max(width, 1))
            if facing > 0:
                self.blend(x, y, WHITE, light * facing * cover * falloff)
            else:
                self.blend(x, y, BLACK, dark * -facing * cover * falloff)

    def dome(self, cx, cy, r, light, dark):
        """A small round stud lit from the top left (a rivet, a nail head)."""
        for x, y in self.each():
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            d = math.hypot(dx, dy)
            cover = clamp(r + 0.5 - d)
            if cover <= 0:
                continue
            self.blend(x, y, BLACK, dark * cover)
            lit = clamp(1 - math.hypot(dx + r * 0.35, dy + r * 0.35) / r)
            self.blend(x, y, WHITE, light * lit * cover)

    def png(self):
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)
            for x in range(self.width):
                r, g, b, a = self.pixels[y * self.width + x]
                a8 = round(clamp(a) * 255)
                raw += bytes((round(r), round(g), round(b), a8) if a8 else (0, 0, 0, 0))

        def chunk(tag, body):
            return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))

    def centre_average(self, left, top, right, bottom):
        """The premultiplied average of the part that stretches, as the
        compiler's contrast check samples it: (r, g, b) straight and alpha."""
        x1, y1 = self.width - right, self.height - bottom
        if x1 <= left or y1 <= top:
            left, top, x1, y1 = 0, 0, self.width, self.height
        sums = [0.0] * 4
        for y in range(top, y1):
            for x in range(left, x1):
                r, g, b, a = self.pixels[y * self.width + x]
                a = round(clamp(a) * 255) / 255
                sums[0] += r * a
                sums[1] += g * a
                sums[2] += b * a
                sums[3] += a
        n = (x1 - left) * (y1 - top)
        alpha = sums[3] / n
        if alpha == 0:
            return (0, 0, 0), 0.0
        return tuple(s / n / alpha for s in sums[:3]), alpha

    def within(self, rect, radius, profile, inset=0.0):
        """Layers profile(y) (a list of colour, alpha) inside a rounded shape."""
        x0, y0, x1, y1 = rect
        inner = (x0 + inset, y0 + inset, x1 - inset, y1 - inset)
        for y in range(self.height):
            layers = profile(y)
            for x in range(self.width):
                cover = clamp(0.5 - rounded_rect_distance(x + 0.5, y + 0.5, inner, max(radius - inset, 0)))
                for colour, alpha in layers:
                    self.blend(x, y, colour, alpha * cover)
