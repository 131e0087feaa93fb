"""The icon font: three button glyphs in the Private Use Area and a natural sign.

U+E614 upload (an arrow up out of a tray), U+E73C export (an arrow leaving an
open box to the right), U+E67B settings (a gear with eight teeth).

U+266E natural sign, for the music page's key button. The sans-serif families
that stand in for YaHei off Windows have none (Qt falls back to a hairline one a
third as wide as the letters beside it), so the page draws it from here. It is
drawn to the height of the key names ("b1", "#1") in their smaller font, centred
on the line the way Qt centres a button's text, with strokes of their weight.
"""

import math

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

FAMILY = "SonveraIcons"
UPM = 1024
ASCENT = 896
DESCENT = 128
ICON_ADVANCE = 1024
NATURAL_ADVANCE = 560
SPACE_ADVANCE = 300
# 2024-01-01 00:00:00 in seconds since 1904-01-01, fixed so the file never changes.
TIMESTAMP = 3786825600

GLYPHS = {0xE614: "upload", 0xE73C: "export", 0xE67B: "gear", 0x266E: "natural"}


def _area(points):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])) / 2.0


def _polygon(pen, points, hole=False):
    """TrueType winding: outer contours clockwise, holes counter-clockwise (y up)."""
    clockwise = _area(points) < 0
    if clockwise == hole:
        points = list(reversed(points))
    pen.moveTo(points[0])
    for p in points[1:]:
        pen.lineTo(p)
    pen.closePath()


def _circle_hole(pen, cx, cy, r, segments=8):
    """A round hole as quadratic arcs, counter-clockwise; every point is off-curve."""
    k = r / math.cos(math.pi / segments)
    offs = [(round(cx + k * math.cos((i + 0.5) * 2 * math.pi / segments)),
             round(cy + k * math.sin((i + 0.5) * 2 * math.pi / segments))) for i in range(segments)]
    pen.qCurveTo(*offs, None)
    pen.closePath()


def _upload(pen):
    _polygon(pen, [(512, 820), (772, 540), (597, 540), (597, 250), (427, 250), (427, 540), (252, 540)])
    _polygon(pen, [(102, 340), (222, 340), (222, 120), (802, 120), (802, 340), (922, 340), (922, 0), (102, 0)])


def _export(pen):
    _polygon(pen, [(90, 20), (90, 780), (650, 780), (650, 540), (530, 540), (530, 660), (210, 660),
                   (210, 140), (530, 140), (530, 260), (650, 260), (650, 20)])
    _polygon(pen, [(320, 345), (750, 345), (750, 220), (960, 400), (750, 580), (750, 455), (320, 455)])


def _gear(pen, cx=512, cy=380, tip=440, root=340, hole=150, teeth=8):
    pts = []
    pitch = 2 * math.pi / teeth
    for i in range(teeth):
        a = i * pitch
        for radius, da in ((root, -0.29), (tip, -0.19), (tip, 0.19), (root, 0.29), (root, 0.5)):
            t = a + da * pitch
            pts.append((round(cx + radius * math.cos(t)), round(cy + radius * math.sin(t))))
    _polygon(pen, pts)
    _circle_hole(pen, cx, cy, hole)


def _natural(pen):
    """Two stems and two bars rising to the right, the same sign turned half round
    about its centre, which is the middle of the line box (ascent 896, descent 128)
    so that it sits centred in a button as letters do. Qt draws it emboldened in a
    bold font, so the strokes are thinner and the window between them wider than a
    regular sign's."""
    left, right, stem, bar, rise = 100, 460, 70, 90, 70
    bottom, top = 96, 672
    low = 190                      # the lower bar's bottom edge at the left stem
    high = bottom + top - low      # the upper bar's top edge at the right stem
    _polygon(pen, [(left, low), (left + stem, low), (left + stem, top), (left, top)])
    _polygon(pen, [(right - stem, bottom), (right, bottom), (right, high), (right - stem, high)])
    _polygon(pen, [(left, low), (right, low + rise), (right, low + rise + bar), (left, low + bar)])
    _polygon(pen, [(left, high - rise - bar), (right, high - bar), (right, high), (left, high - rise)])


def _notdef(pen):
    _polygon(pen, [(128, 0), (128, 768), (896, 768), (896, 0)])
    _polygon(pen, [(208, 80), (208, 688), (816, 688), (816, 80)], hole=True)


def build(path):
    painters = {".notdef": _notdef, "upload": _upload, "export": _export, "gear": _gear, "natural": _natural}
    order = [".notdef", "space", "upload", "export", "gear", "natural"]
    glyphs = {}
    for name in order:
        pen = TTGlyphPen(None)
        if name in painters:
            painters[name](pen)
        glyphs[name] = pen.glyph()

    fb = FontBuilder(UPM, isTTF=True)
    fb.updateHead(created=TIMESTAMP, modified=TIMESTAMP)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({0x20: "space", **GLYPHS})
    fb.setupGlyf(glyphs)
    metrics = {}
    for name in order:
        g = glyphs[name]
        advance = {"space": SPACE_ADVANCE, "natural": NATURAL_ADVANCE}.get(name, ICON_ADVANCE)
        metrics[name] = (advance, getattr(g, "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    fb.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": FAMILY + " Regular 1.000",
        "fullName": FAMILY + " Regular",
        "psName": FAMILY + "-Regular",
        "version": "Version 1.000",
    })
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
                usWinAscent=ASCENT, usWinDescent=DESCENT, achVendID="SNVR", fsType=0)
    fb.setupPost()
    fb.save(path)
