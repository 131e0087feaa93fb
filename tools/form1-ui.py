#!/usr/bin/env python3
"""Writes the band table's form and its row table.

The band table has 31 identical band columns of six objects each, too many to keep
by hand. This script writes
  src/eq/form1.ui       the form (uic makes Ui_Form1 from it at build time), and
  src/eq/form1rows.inc  the member tables through which Form1RowAccess reaches a
                        band's widgets by index.
Both outputs are committed; run the script again after changing it:
  python3 tools/form1-ui.py            rewrite the two files
  python3 tools/form1-ui.py --check    exit 1 when the committed files differ
"""

import argparse
import os
import sys
from xml.sax.saxutils import escape

BANDS = 31
FRAMED_BANDS = 7  # bands 1..7 have the outlined slider frame and the white number

HERE = os.path.dirname(os.path.abspath(__file__))
EQ_DIR = os.path.join(HERE, os.pardir, "src", "eq")
UI_PATH = os.path.join(EQ_DIR, "form1.ui")
ROWS_PATH = os.path.join(EQ_DIR, "form1rows.inc")

HEADER_STYLE = 'color:#D0D0D0;font-weight:700;font-size:9pt;font-family:"Microsoft YaHei UI";'
BRIGHT_NUMBER_STYLE = 'color:#ffffff;font-size:9pt;font-family:"Microsoft YaHei UI";'
DIM_NUMBER_STYLE = "color:#D0D0D0;"
FRAME_IMAGE = "border-image: url(:/Image/img/SliderBackGroud.png);"


class Writer:
    def __init__(self):
        self.lines = []
        self.depth = 0

    def line(self, text):
        self.lines.append(" " * self.depth + text)

    def open(self, text):
        self.line(text)
        self.depth += 1

    def close(self, text):
        self.depth -= 1
        self.line(text)

    def prop(self, name, inner, stdset=True):
        attrs = ' name="%s"' % name + ("" if stdset else ' stdset="0"')
        self.open("<property%s>" % attrs)
        for text in inner:
            self.line(text)
        self.close("</property>")

    def number(self, name, value):
        self.prop(name, ["<number>%d</number>" % value])

    def string(self, name, value, translate=True):
        notr = "" if translate else ' notr="true"'
        self.prop(name, ["<string%s>%s</string>" % (notr, escape(value))])

    def text(self):
        return "\n".join(self.lines) + "\n"


def size_policy_preferred(w):
    w.prop("sizePolicy", [
        '<sizepolicy hsizetype="Preferred" vsizetype="Preferred">',
        " <horstretch>0</horstretch>",
        " <verstretch>0</verstretch>",
        "</sizepolicy>",
    ])


def font(w, point_size=None, weight=None, bold=None, italic=None):
    inner = ["<font>"]
    if point_size is not None:
        inner.append(" <pointsize>%d</pointsize>" % point_size)
    if weight is not None:
        inner.append(" <weight>%d</weight>" % weight)
    if italic is not None:
        inner.append(" <italic>%s</italic>" % ("true" if italic else "false"))
    if bold is not None:
        inner.append(" <bold>%s</bold>" % ("true" if bold else "false"))
    inner.append("</font>")
    w.prop("font", inner)


def margins(w, left, top, right, bottom):
    w.number("leftMargin", left)
    w.number("topMargin", top)
    w.number("rightMargin", right)
    w.number("bottomMargin", bottom)


def header_label(w, name, row, text, look):
    w.open('<item row="%d" column="1">' % row)
    w.open('<widget class="QLabel" name="%s">' % name)
    if look:
        font(w, point_size=9, weight=75, bold=True, italic=False)
        w.string("styleSheet", HEADER_STYLE, translate=False)
        w.string("text", text)
        w.prop("alignment", ["<set>Qt::AlignLeading|Qt::AlignLeft|Qt::AlignVCenter</set>"])
    else:
        # The header cell of the slider row: a text drawn fully transparent.
        w.string("styleSheet", "color: rgba(70,70,70,0);", translate=False)
        w.string("text", text, translate=False)
    w.close("</widget>")
    w.close("</item>")


def band_frame(w, n):
    column = n + 2
    w.open('<item row="0" column="%d">' % column)
    w.open('<widget class="QWidget" name="sl%d">' % n)
    if n <= FRAMED_BANDS:
        w.string("styleSheet", "#sl%d{%s}" % (n, FRAME_IMAGE), translate=False)
    w.open('<layout class="QGridLayout" name="gridLayout_%d">' % (n + 1))
    margins(w, 13, 6, 1, 6)
    w.open('<item row="0" column="0">')
    w.open('<widget class="DSlider" name="Slider__Gain_%d">' % n)
    size_policy_preferred(w)
    if n == 1:
        w.prop("minimumSize", ["<size>", " <width>30</width>", " <height>0</height>", "</size>"])
    w.number("minimum", 0)
    w.number("maximum", 120)
    w.number("singleStep", 1)
    w.number("pageStep", 1)
    w.number("value", 60)
    w.number("sliderPosition", 60)
    w.prop("orientation", ["<enum>Qt::Vertical</enum>"])
    w.prop("tickPosition", ["<enum>QSlider::TicksBothSides</enum>"])
    w.close("</widget>")
    w.close("</item>")
    w.close("</layout>")
    w.close("</widget>")
    w.close("</item>")


def band_edit(w, name, row, column):
    w.open('<item row="%d" column="%d">' % (row, column))
    w.open('<widget class="MyLineEdit" name="%s">' % name)
    size_policy_preferred(w)
    font(w, point_size=8)
    w.prop("alignment", ["<set>Qt::AlignCenter</set>"])
    w.close("</widget>")
    w.close("</item>")


def band_label(w, n):
    w.open('<item row="6" column="%d">' % (n + 2))
    w.open('<widget class="QLabel" name="label%d">' % n)
    w.prop("minimumSize", ["<size>", " <width>0</width>", " <height>17</height>", "</size>"])
    if n <= FRAMED_BANDS:
        font(w, point_size=9, weight=50, bold=False, italic=False)
        w.string("styleSheet", BRIGHT_NUMBER_STYLE, translate=False)
    else:
        font(w, point_size=10)
        w.string("styleSheet", DIM_NUMBER_STYLE, translate=False)
    w.string("text", str(n), translate=False)
    w.prop("alignment", ["<set>Qt::AlignCenter</set>"])
    w.close("</widget>")
    w.close("</item>")


def form_ui():
    w = Writer()
    w.line('<?xml version="1.0" encoding="UTF-8"?>')
    w.line("<!-- Written by tools/form1-ui.py; change the script, not this file. -->")
    w.open('<ui version="4.0">')
    w.line("<class>Form1</class>")
    w.open('<widget class="QWidget" name="Form1">')
    w.prop("geometry", ["<rect>", " <x>0</x>", " <y>0</y>", " <width>2580</width>", " <height>251</height>", "</rect>"])
    w.open('<layout class="QGridLayout" name="gridLayout" rowstretch="5,0,1,1,1,0,1">')
    margins(w, 20, 8, 5, 0)
    w.number("horizontalSpacing", 20)
    w.number("verticalSpacing", 6)
    header_label(w, "label_5", 0, "不变：", look=False)
    header_label(w, "label_2", 2, "频率：", look=True)
    header_label(w, "label_3", 3, "Q值：", look=True)
    header_label(w, "label_4", 4, "增益：", look=True)
    header_label(w, "label", 6, "标号", look=True)
    for n in range(1, BANDS + 1):
        band_frame(w, n)
        band_edit(w, "lineEdit_Freq_%d" % n, 2, n + 2)
        band_edit(w, "lineEdit_QValue_%d" % n, 3, n + 2)
        band_edit(w, "lineEdit_Gain_%d" % n, 4, n + 2)
        band_label(w, n)
    # The one item that grows: spare width goes left of the header column.
    w.open('<item row="2" column="0">')
    w.open('<spacer name="horizontalSpacer">')
    w.prop("orientation", ["<enum>Qt::Horizontal</enum>"])
    w.prop("sizeHint", ["<size>", " <width>40</width>", " <height>20</height>", "</size>"], stdset=False)
    w.close("</spacer>")
    w.close("</item>")
    w.close("</layout>")
    w.close("</widget>")
    w.open("<customwidgets>")
    for cls, base, header in (("MyLineEdit", "QLineEdit", "widgets/mylineedit.h"),
                              ("DSlider", "QSlider", "widgets/dslider.h")):
        w.open("<customwidget>")
        w.line("<class>%s</class>" % cls)
        w.line("<extends>%s</extends>" % base)
        w.line("<header>%s</header>" % header)
        w.close("</customwidget>")
    w.close("</customwidgets>")
    w.open("<tabstops>")
    for prefix in ("lineEdit_Freq_", "lineEdit_QValue_", "lineEdit_Gain_", "Slider__Gain_"):
        for n in range(1, BANDS + 1):
            w.line("<tabstop>%s%d</tabstop>" % (prefix, n))
    w.close("</tabstops>")
    w.line("<resources/>")
    w.line("<connections/>")
    w.close("</ui>")
    return w.text()


def rows_inc():
    out = ["// Written by tools/form1-ui.py; change the script, not this file.",
           "// The band widgets of Ui_Form1 in band order, one table per kind of widget.",
           ""]
    tables = (("MyLineEdit", "kFreqEdits", "lineEdit_Freq_"),
              ("MyLineEdit", "kQEdits", "lineEdit_QValue_"),
              ("MyLineEdit", "kGainEdits", "lineEdit_Gain_"),
              ("DSlider", "kGainSliders", "Slider__Gain_"),
              ("QLabel", "kBandLabels", "label"),
              ("QWidget", "kSliderFrames", "sl"))
    for cls, table, prefix in tables:
        out.append("constexpr %s *Ui_Form1::*%s[%d] = {" % (cls, table, BANDS))
        for n in range(1, BANDS + 1):
            out.append("    &Ui_Form1::%s%d," % (prefix, n))
        out.append("};")
        out.append("")
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the committed files, write nothing")
    args = parser.parse_args()
    outputs = ((UI_PATH, form_ui()), (ROWS_PATH, rows_inc()))
    stale = []
    for path, text in outputs:
        current = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                current = f.read()
        if current == text:
            continue
        if args.check:
            stale.append(os.path.relpath(path))
        else:
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    if stale:
        print("out of date (run tools/form1-ui.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
