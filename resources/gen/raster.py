"""Antialiased drawing on NumPy canvases.

Shapes are signed distance fields (negative inside, in pixels), so edges are
antialiased at the target resolution without supersampling large canvases.
Gradients are computed once per row or column and broadcast over the canvas.
"""

import numpy as np
from PIL import Image

F = np.float32


def rgb(hex_colour):
    """'#RRGGBB' -> float RGB in 0..1."""
    h = hex_colour.lstrip("#")
    return np.array([int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)], F)


def mix(a, b, t):
    return a + (b - a) * t


def cover(d):
    """Coverage of a pixel by the inside (d < 0) of a distance field."""
    return np.clip(0.5 - d, 0.0, 1.0).astype(F)


def band(d, width):
    """Coverage of the band of the given width just inside the edge."""
    return np.clip(cover(d) - cover(d + width), 0.0, 1.0)


def stroke(d, width):
    """Coverage of a line of the given width centred on a distance field's zero."""
    return cover(np.abs(d) - width / 2.0)


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return (t * t * (3 - 2 * t)).astype(F)


class Canvas:
    """An RGBA canvas kept premultiplied in float32; painted with source-over."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.x = (np.arange(w, dtype=F) + 0.5)[None, :]
        self.y = (np.arange(h, dtype=F) + 0.5)[:, None]
        self.p = np.zeros((h, w, 3), F)
        self.a = np.zeros((h, w), F)

    # --- painting ---------------------------------------------------------
    def paint(self, coverage, colour, alpha=1.0):
        """Paints colour (RGB, a row, a column or a full field) where coverage > 0."""
        c = np.broadcast_to(np.asarray(coverage, F) * np.asarray(alpha, F), (self.h, self.w))
        col = np.asarray(colour, F)
        if col.ndim == 1:
            col = col[None, None, :]
        inv = 1.0 - c
        self.p = col * c[..., None] + self.p * inv[..., None]
        self.a = c + self.a * inv

    def erase(self, coverage):
        """Makes the covered part transparent again (destination-out)."""
        keep = 1.0 - np.broadcast_to(np.asarray(coverage, F), (self.h, self.w))
        self.p = self.p * keep[..., None]
        self.a = self.a * keep

    # --- gradients --------------------------------------------------------
    def _ramp(self, coords, stops):
        pos = np.array([s[0] for s in stops], F)
        cols = np.stack([rgb(s[1]) if isinstance(s[1], str) else np.asarray(s[1], F) for s in stops])
        out = np.empty(coords.shape + (3,), F)
        for ch in range(3):
            out[..., ch] = np.interp(coords, pos, cols[:, ch])
        return out

    def vgrad(self, stops, y0=0.0, y1=None):
        """A vertical gradient as one column: stops are (0..1, colour) from y0 to y1."""
        y1 = self.h if y1 is None else y1
        t = ((self.y[:, 0] - y0) / (y1 - y0)).astype(F)
        return self._ramp(t, stops)[:, None, :]

    def hgrad(self, stops, x0=0.0, x1=None):
        """A horizontal gradient as one row: stops are (0..1, colour) from x0 to x1."""
        x1 = self.w if x1 is None else x1
        t = ((self.x[0, :] - x0) / (x1 - x0)).astype(F)
        return self._ramp(t, stops)[None, :, :]

    # --- distance fields --------------------------------------------------
    def rrect(self, x0, y0, x1, y1, r):
        """Rounded rectangle; r is one radius or (top-left, top-right, bottom-right, bottom-left)."""
        cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
        hw, hh = (x1 - x0) / 2.0, (y1 - y0) / 2.0
        dx, dy = self.x - cx, self.y - cy
        if np.ndim(r) == 0:
            rad = F(r)
        else:
            tl, tr, br, bl = (F(v) for v in r)
            rad = np.where(dx < 0, np.where(dy < 0, tl, bl), np.where(dy < 0, tr, br)).astype(F)
        qx = np.abs(dx) - hw + rad
        qy = np.abs(dy) - hh + rad
        outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
        inside = np.minimum(np.maximum(qx, qy), 0)
        return (outside + inside - rad).astype(F)

    def circle(self, cx, cy, r):
        return (np.hypot(self.x - cx, self.y - cy) - r).astype(F)

    def radius(self, cx, cy):
        return np.hypot(self.x - cx, self.y - cy).astype(F)

    def angle(self, cx, cy):
        """Angle in radians, 0 to the right, growing clockwise on screen."""
        return np.arctan2(self.y - cy, self.x - cx).astype(F)

    def segment(self, ax, ay, bx, by):
        """Unsigned distance to a line segment."""
        px, py = self.x - ax, self.y - ay
        ex, ey = bx - ax, by - ay
        t = np.clip((px * ex + py * ey) / (ex * ex + ey * ey), 0.0, 1.0)
        return np.hypot(px - ex * t, py - ey * t).astype(F)

    def polyline(self, points):
        d = None
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            s = self.segment(ax, ay, bx, by)
            d = s if d is None else np.minimum(d, s)
        return d

    def polygon(self, points):
        """Exact signed distance to a closed polygon (any winding)."""
        n = len(points)
        d2 = None
        sign = np.ones((self.h, self.w), F)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = self.x - ax, self.y - ay
            t = np.clip((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0)
            bxv, byv = wx - ex * t, wy - ey * t
            dd = bxv * bxv + byv * byv
            d2 = dd if d2 is None else np.minimum(d2, dd)
            c1 = self.y >= ay
            c2 = self.y < by
            c3 = ex * wy > ey * wx
            flip = (c1 & c2 & c3) | (~c1 & ~c2 & ~c3)
            sign = np.where(flip, -sign, sign)
        return (sign * np.sqrt(d2)).astype(F)

    # --- output -----------------------------------------------------------
    def image(self):
        a = np.clip(self.a, 0.0, 1.0)
        colour = self.p / np.maximum(a, 1e-6)[..., None]
        colour = np.clip(colour, 0.0, 1.0)
        if np.all(a >= 1.0 - 1e-4):
            return Image.fromarray(np.round(colour * 255).astype(np.uint8), "RGB")
        pixels = np.concatenate([colour, a[..., None]], axis=2)
        return Image.fromarray(np.round(pixels * 255).astype(np.uint8), "RGBA")
