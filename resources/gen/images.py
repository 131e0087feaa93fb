"""The program's images: one dark theme with light-blue edges and orange and blue accents.

Every image is drawn at its final pixel size. Sizes are part of the program's
contract (style sheets and widgets stretch or scale them), so they are listed
here once, next to the painter of each image.
"""

import math

import numpy as np

from .raster import Canvas, F, band, cover, mix, rgb, smoothstep, stroke

# --- the theme's colours ----------------------------------------------------
EDGE = rgb("#4F94CD")        # light-blue panel edge
EDGE_BRIGHT = rgb("#459BED")
ORANGE = rgb("#FA8C00")
BLUE = rgb("#0097FB")
MAGENTA = rgb("#C23A9E")
CYAN = rgb("#1EC8E6")
GREEN = rgb("#46D17F")
WHITE = rgb("#FFFFFF")
BLACK = rgb("#000000")


def edge_width(w, h):
    """A panel edge that stays about one screen pixel wide when the image is stretched."""
    return max(2.0, round(max(w, h) / 560.0))


def dark_panel(c, top, bottom, radius, edge=EDGE, edge_alpha=0.55, width=None, inset=0.0):
    """A rounded dark panel: vertical gradient, a faint top sheen and a thin edge."""
    width = edge_width(c.w, c.h) if width is None else width
    d = c.rrect(inset, inset, c.w - inset, c.h - inset, radius)
    c.paint(cover(d), c.vgrad([(0.0, top), (1.0, bottom)]))
    sheen = np.clip(1.0 - (c.y - inset) / (0.18 * c.h), 0.0, 1.0) ** 2
    c.paint(cover(d + width), WHITE, 0.05 * sheen)
    c.paint(band(d, width), edge, edge_alpha)
    return d


# --- title bar ----------------------------------------------------------------
def title(c):
    # Deep pink through violet and blue to cyan: dark enough for the white caption.
    c.paint(1.0, c.hgrad([(0.0, "#4C1A48"), (0.34, "#37205F"), (0.68, "#1A3570"), (1.0, "#0B5468")]))
    c.paint(1.0, WHITE, 0.07 * np.clip(1.0 - c.y / (0.5 * c.h), 0.0, 1.0))
    c.paint(1.0, BLACK, 0.25 * np.clip((c.y - 0.55 * c.h) / (0.45 * c.h), 0.0, 1.0))
    bottom_line = cover(c.h - 5.0 - c.y)
    c.paint(bottom_line, c.hgrad([(0.0, "#C23A9E"), (0.5, "#0097FB"), (1.0, "#1EC8E6")]), 0.7)


def window_button(kind):
    def paint(c):
        w = 1.25
        if kind == "min":
            c.paint(cover(c.rrect(2.0, 8.0, 10.0, 9.4, 0.3)), WHITE)
        elif kind == "max":
            c.paint(stroke(c.rrect(2.6, 2.6, 9.4, 9.4, 0.8), w), WHITE)
        elif kind == "close":
            d = np.minimum(c.segment(2.6, 2.6, 9.4, 9.4), c.segment(9.4, 2.6, 2.6, 9.4))
            c.paint(cover(d - w / 2.0), WHITE)
        elif kind == "restore":
            back = stroke(c.rrect(4.4, 1.6, 10.4, 7.6, 0.6), w)
            front_area = cover(c.rrect(1.6, 4.4, 7.6 + w / 2.0, 10.4, 0.6) - w / 2.0)
            c.paint(back * (1.0 - front_area), WHITE)
            c.paint(stroke(c.rrect(1.6, 4.4, 7.6, 10.4, 0.6), w), WHITE)
    return paint


# --- the logo: a dark disc with a blue-to-orange rim and five level bars ------
def logo_disc(c, cx, cy, r):
    d = c.circle(cx, cy, r)
    c.paint(cover(d), c.vgrad([(0.0, "#12304F"), (1.0, "#0A1626")], cy - r, cy + r))
    small = r < 17
    rim = max(1.6, 0.11 * r)
    ring = c.hgrad([(0.0, "#0097FB"), (0.55, "#1EC8E6"), (1.0, "#FA8C00")], cx - r, cx + r)
    c.paint(band(d, rim), ring)
    # Level bars; small icons get three wider ones so they stay readable.
    heights = [0.5, 1.0, 0.5] if small else [0.34, 0.66, 1.0, 0.66, 0.34]
    bar_w = (0.24 if small else 0.16) * r
    gap = (0.12 if small else 0.07) * r
    total = len(heights) * bar_w + (len(heights) - 1) * gap
    x = cx - total / 2.0
    for i, k in enumerate(heights):
        half = 0.5 * k * r
        bar = c.rrect(x, cy - half, x + bar_w, cy + half, bar_w / 2.0)
        c.paint(cover(bar), ORANGE if i == len(heights) // 2 else WHITE)
        x += bar_w + gap


def logo_icon(size):
    c = Canvas(size, size)
    r = size / 2.0 - max(0.5, size / 64.0)
    logo_disc(c, size / 2.0, size / 2.0, r)
    return c.image()


def logo_banner(c):
    r = c.h / 2.0 - 4.0
    logo_disc(c, c.h / 2.0, c.h / 2.0, r)
    x0 = c.h + 14.0
    for i, (y, colour) in enumerate([(0.34, BLUE), (0.5, WHITE), (0.66, ORANGE)]):
        fade = np.clip(1.0 - (c.x - x0) / (c.w - x0), 0.0, 1.0)
        d = c.rrect(x0, c.h * y - 4.0, c.w - 8.0 - 40.0 * i, c.h * y + 4.0, 4.0)
        c.paint(cover(d), colour, 0.9 * fade)


# --- channel tabs -------------------------------------------------------------
def tab(corners):
    def paint(c):
        r = 30.0
        radii = tuple(r if k else 0.0 for k in corners)
        d = c.rrect(0.0, 0.0, c.w, c.h, radii)
        c.paint(cover(d), c.vgrad([(0.0, "#141B2E"), (0.55, "#1C1C3A"), (1.0, "#2B1E4A")]))
        sheen = np.clip(1.0 - c.y / (0.35 * c.h), 0.0, 1.0) ** 2
        c.paint(cover(d + 4.0), WHITE, 0.06 * sheen)
        c.paint(band(d, 4.0), EDGE, 0.45)
    return paint


def tab_selected(c):
    # Also stretched over the whole channel container, so the frame stays thin.
    frame = 3.0
    d = c.rrect(0.0, 0.0, c.w, c.h, 26.0)
    c.paint(cover(d), c.vgrad([(0.0, "#1A1626"), (0.5, "#12141C"), (1.0, "#101A22")]))
    inner = cover(d + frame)
    top = np.clip(1.0 - c.y / (0.42 * c.h), 0.0, 1.0) ** 2
    bottom = np.clip((c.y - 0.62 * c.h) / (0.38 * c.h), 0.0, 1.0) ** 2
    c.paint(inner, MAGENTA, 0.42 * top)
    c.paint(inner, CYAN, 0.30 * bottom)
    glow = np.exp(np.minimum(d + frame, 0.0) / 8.0) * inner
    c.paint(glow, ORANGE, 0.25)
    c.paint(band(d, frame), ORANGE)


# --- connect switch -----------------------------------------------------------
def knob(c, cx, cy, r):
    c.paint(cover(c.circle(cx, cy + 0.06 * r, r)), BLACK, 0.35)  # shadow
    d = c.circle(cx, cy, r)
    c.paint(cover(d), c.vgrad([(0.0, "#F4F6F9"), (1.0, "#9AA4B1")], cy - r, cy + r))
    c.paint(band(d, max(1.5, 0.08 * r)), rgb("#6B7480"), 0.8)
    c.paint(cover(c.circle(cx, cy, 0.62 * r)), c.vgrad([(0.0, "#B8C0CA"), (1.0, "#E9EDF2")], cy - r, cy + r))


def switch_off(c):
    m = 6.0
    d = c.rrect(m, m, c.w - m, c.h - m, (c.h - 2 * m) / 2.0)
    c.paint(cover(d), c.vgrad([(0.0, "#1B2029"), (1.0, "#262C37")]))
    c.paint(band(d, 3.0), EDGE, 0.75)
    r = (c.h - 2 * m) / 2.0 - 7.0
    knob(c, c.w - m - 7.0 - r, c.h / 2.0, r)


def switch_on(c):
    m = 6.0
    d = c.rrect(m, m, c.w - m, c.h - m, (c.h - 2 * m) / 2.0)
    r = (c.h - 2 * m) / 2.0 - 7.0
    kx = m + 7.0 + r
    c.paint(cover(d), c.hgrad([(0.0, "#1E7A47"), (0.35, "#3FC57A"), (1.0, "#8BF0B4")]))
    c.paint(cover(d), WHITE, 0.18 * np.clip(1.0 - (c.y - m) / (0.45 * c.h), 0.0, 1.0))
    glow = np.exp(-np.maximum(c.radius(c.w - m - 0.3 * c.h, c.h / 2.0) - 0.2 * c.h, 0.0) / (0.5 * c.h))
    c.paint(cover(d), rgb("#C8FFE0"), 0.35 * glow)
    c.paint(band(d, 3.0), rgb("#2E9E5E"))
    knob(c, kx, c.h / 2.0, r)


# --- prompt icons -------------------------------------------------------------
def warning(c):
    s = c.w
    tri = [(0.5 * s, 0.13 * s), (0.93 * s, 0.86 * s), (0.07 * s, 0.86 * s)]
    rr = 0.06 * s
    # Shrink towards the centroid by the rounding so the rounded triangle keeps its size.
    gx, gy = sum(p[0] for p in tri) / 3.0, sum(p[1] for p in tri) / 3.0
    k = 1.0 - 2.0 * rr / (0.29 * s)
    inner = [(gx + (x - gx) * k, gy + (y - gy) * k) for x, y in tri]
    d = c.polygon(inner) - rr
    c.paint(cover(d - 0.01 * s), BLACK, 0.18)
    c.paint(cover(d), c.vgrad([(0.0, "#FFB13B"), (1.0, "#E87600")], 0.13 * s, 0.86 * s))
    c.paint(band(d, 0.025 * s), rgb("#C25F00"), 0.8)
    bar = c.rrect(0.455 * s, 0.36 * s, 0.545 * s, 0.64 * s, 0.045 * s)
    c.paint(cover(bar), WHITE)
    c.paint(cover(c.circle(0.5 * s, 0.735 * s, 0.05 * s)), WHITE)


def information(c):
    s = c.w
    d = c.circle(0.5 * s, 0.5 * s, 0.46 * s)
    c.paint(cover(d - 0.012 * s), BLACK, 0.15)
    c.paint(cover(d), c.vgrad([(0.0, "#29AAFF"), (1.0, "#0079D6")], 0.04 * s, 0.96 * s))
    c.paint(cover(d + 0.02 * s), WHITE, 0.12 * np.clip(1.0 - c.y / (0.5 * s), 0.0, 1.0))
    c.paint(band(d, 0.02 * s), rgb("#005FA8"), 0.8)
    check = c.polyline([(0.29 * s, 0.52 * s), (0.44 * s, 0.67 * s), (0.72 * s, 0.36 * s)])
    c.paint(cover(check - 0.045 * s), rgb("#0B1A2A"))


# --- buttons --------------------------------------------------------------------
def mode_on(c):
    d = c.rrect(0.0, 0.0, c.w, c.h, 22.0)
    c.paint(cover(d), c.vgrad([(0.0, "#232A3C"), (1.0, "#141824")]))
    inner = cover(d + 4.0)
    glow = np.exp(np.minimum(d + 4.0, 0.0) / 14.0)
    c.paint(inner, ORANGE, 0.35 * glow)
    bottom = np.clip((c.y - 0.55 * c.h) / (0.45 * c.h), 0.0, 1.0) ** 2
    c.paint(inner, BLUE, 0.28 * bottom)
    c.paint(band(d, 4.0), ORANGE)


def mode_off(c):
    dark_panel(c, "#2B3344", "#1D222E", 22.0, edge=EDGE, edge_alpha=0.6, width=3.0)


def edit_on(c):
    d = c.rrect(0.0, 0.0, c.w, c.h, 14.0)
    c.paint(cover(d), c.vgrad([(0.0, "#B56200"), (0.5, "#8C4A00"), (1.0, "#6A3500")]))
    c.paint(cover(d + 3.0), rgb("#FFD08A"), 0.22 * np.clip(1.0 - c.y / (0.4 * c.h), 0.0, 1.0) ** 2)
    c.paint(band(d, 3.0), ORANGE)


def edit_off(c):
    dark_panel(c, "#243046", "#172030", 14.0, edge=BLUE, edge_alpha=0.9, width=3.0)


def action_bar(c):
    d = c.rrect(0.0, 0.0, c.w, c.h, 110.0)
    c.paint(cover(d), c.vgrad([(0.0, "#444444"), (1.0, "#2E2E2E")]))
    c.paint(cover(d + 14.0), WHITE, 0.06 * np.clip(1.0 - c.y / (0.45 * c.h), 0.0, 1.0))
    c.paint(band(d, 14.0), rgb("#8E99A8"), 0.65)


def control_back(c):
    dark_panel(c, "#1B2232", "#0F131B", 40.0, edge=EDGE_BRIGHT, edge_alpha=0.8, width=5.0)


def connect_back(c):
    dark_panel(c, "#243042", "#19212D", 30.0, edge=EDGE, edge_alpha=0.7, width=3.0)


# --- small parts -----------------------------------------------------------------
def chevron(c):
    d = c.polyline([(0.18 * c.w, 0.25 * c.h), (0.5 * c.w, 0.78 * c.h), (0.82 * c.w, 0.25 * c.h)])
    c.paint(cover(d - 0.085 * c.h), WHITE)


def gauge_face(c):
    cx, cy = c.w / 2.0, c.h / 2.0
    r = min(c.w, c.h) / 2.0 - 1.5
    rad = c.radius(cx, cy)
    ang = c.angle(cx, cy)
    d = rad - r
    rim_w = 0.11 * r
    c.paint(cover(d - 1.0), BLACK, 0.4)
    # Silver rim lit from the top left.
    light = 0.5 + 0.5 * np.cos(ang + 2.3)
    rim = mix(rgb("#7D8794")[None, None, :], rgb("#F2F4F7")[None, None, :], light[..., None])
    c.paint(cover(d), rim)
    c.paint(stroke(d + rim_w, 1.2), BLACK, 0.6)
    # Brushed black face: fine concentric rings and a soft conical reflection.
    face = cover(d + rim_w)
    rings = 0.5 + 0.5 * np.sin(rad * (2.0 * math.pi / 2.6))
    sheen = 0.5 + 0.5 * np.cos(2.0 * (ang + 0.8))
    level = 0.075 + 0.03 * rings + 0.07 * sheen ** 3
    c.paint(face, np.repeat(level[..., None], 3, axis=2) * rgb("#E8EEFF"))
    c.paint(stroke(d + 0.2 * r, 1.0), WHITE, 0.05)


def switch_knob(c):
    m = 6.0
    d = c.rrect(m, m, c.w - m, c.h - m, 110.0)
    c.paint(cover(c.rrect(m, m + 6.0, c.w - m, c.h - m + 4.0, 110.0)), BLACK, 0.3)
    c.paint(cover(d), c.vgrad([(0.0, "#F6F8FA"), (0.5, "#D9DEE4"), (1.0, "#AEB6C0")]))
    c.paint(cover(d + 8.0), WHITE, 0.35 * np.clip(1.0 - c.y / (0.35 * c.h), 0.0, 1.0) ** 2)
    c.paint(band(d, 6.0), rgb("#7F8894"), 0.9)


def slider_handle(lit):
    def paint(c):
        cx, cy = c.w / 2.0, c.h / 2.0
        r = min(c.w, c.h) / 2.0 - 1.0
        d = c.circle(cx, cy, r)
        ring_w = 0.22 * r
        if lit:
            ring = c.hgrad([(0.0, "#0097FB"), (1.0, "#D23CA8")], cx - r, cx + r)
        else:
            ring = c.vgrad([(0.0, "#3A414D"), (1.0, "#15181E")], cy - r, cy + r)
        c.paint(cover(d), ring)
        k = c.circle(cx, cy, r - ring_w)
        c.paint(cover(k), c.vgrad([(0.0, "#FBFCFD"), (1.0, "#A7B0BB")], cy - r, cy + r))
        c.paint(stroke(k, 1.0), BLACK, 0.35)
        c.paint(cover(c.circle(cx, cy - 0.25 * r, 0.35 * r)), WHITE, 0.35)
    return paint


def slider_frame(c):
    d = c.rrect(2.0, 2.0, c.w - 2.0, c.h - 2.0, 40.0)
    c.paint(band(d, 6.0), rgb("#E6EBF2"), 0.7)


def rule(c):
    along = smoothstep(0.0, 0.3, c.x / c.w) * smoothstep(1.0, 0.7, c.x / c.w)
    d = np.abs(c.y - c.h / 2.0) - 2.0
    c.paint(cover(d), WHITE, along)


# --- panel backgrounds ------------------------------------------------------------
def panel(top, bottom, radius):
    def paint(c):
        dark_panel(c, top, bottom, radius)
    return paint


# name -> (width, height, painter); 0329.ico is made separately (several sizes).
IMAGES = {
    "Title.png": (4584, 122, title),
    "white_min.png": (12, 12, window_button("min")),
    "white_max.png": (12, 12, window_button("max")),
    "white_close.png": (12, 12, window_button("close")),
    "white_restore.png": (12, 12, window_button("restore")),
    "Logo.png": (540, 102, logo_banner),
    "Putton_left.png": (323, 243, tab((True, False, False, True))),
    "Putton_Middle.png": (320, 243, tab((False, False, False, False))),
    "Putton_right.png": (323, 243, tab((False, True, True, False))),
    "Putton_ON.png": (334, 252, tab_selected),
    "connect_close.png": (282, 95, switch_off),
    "connect_open.png": (305, 102, switch_on),
    "Backgroud_connect.png": (642, 257, connect_back),
    "error1.png": (256, 256, warning),
    "devices1.png": (512, 512, information),
    "ModeButton_ON.png": (212, 177, mode_on),
    "ModeButton_OFF.png": (206, 170, mode_off),
    "EDIT_ON.png": (396, 72, edit_on),
    "EDIT_OFF.png": (396, 72, edit_off),
    "ButtonBackgroud.png": (3840, 698, action_bar),
    "Modeback.png": (1260, 1419, control_back),
    "down_white.png": (744, 442, chevron),
    "encore.png": (220, 226, gauge_face),
    "Button.png": (800, 475, switch_knob),
    "true.png": (61, 61, slider_handle(True)),
    "false.png": (69, 68, slider_handle(False)),
    "SliderBackGroud.png": (183, 398, slider_frame),
    "witeline.png": (674, 10, rule),
    "7.png": (439, 142, panel("#1A2232", "#111621", 12.0)),
    "8.png": (351, 459, panel("#1D1F30", "#12141E", 14.0)),
    "9.png": (489, 237, panel("#17232D", "#0F171F", 12.0)),
    "10.png": (3840, 674, panel("#1B212B", "#11151C", 44.0)),
    "111111.png": (2060, 565, panel("#1E1F2E", "#13141D", 28.0)),
    "left.png": (1165, 565, panel("#18202D", "#10151E", 22.0)),
    "middle.png": (1297, 564, panel("#1A1F2C", "#11141D", 22.0)),
    "right.png": (639, 836, panel("#1A1E2B", "#10131B", 18.0)),
    "MICleft.png": (532, 186, panel("#1F1F2F", "#14141F", 12.0)),
    "MICright.png": (483, 169, panel("#17232C", "#0F181F", 12.0)),
}

ICON_SIZES = (256, 128, 64, 48, 32, 16)


def render(name):
    w, h, painter = IMAGES[name]
    c = Canvas(w, h)
    painter(c)
    return c.image()


def logo_frames():
    return [logo_icon(s) for s in ICON_SIZES]
