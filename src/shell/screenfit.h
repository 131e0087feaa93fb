#pragma once

#include <QRect>

class QWidget;

// Opening a top-level window on a screen smaller than the window: where the screen's
// available area (the screen less task bars and docks) cannot hold the window, the
// window takes as much of that area as it needs and is centred in it, so that its
// title bar and every control stay on the screen. A window that fits keeps its geometry.
namespace ScreenFit {

// The geometry that window takes in available: as it is where it fits; otherwise each
// side is shortened to the area's where it is longer, and the window centred in the area.
// Fitting is to the device pixel: at a device pixel ratio other than 1 the area's logical
// size is rounded, and a side is as long as keeps its device pixels within the area's.
// (Qt still holds the window to its layout's minimum size; a window whose minimum is
// longer than the area runs over it on the right or at the bottom.)
QRect fitted(const QRect &window, const QRect &available, qreal devicePixelRatio = 1.0);

// Fits window into the available area of the screen it is on. Called right after the
// first show(), before the event loop runs: the window's minimum size is only known
// once its panels have had their first size (their fonts follow it).
void fitToScreen(QWidget *window);

// The same into a given available area of a screen of that device pixel ratio. The
// panels take their fonts from their heights, so the width the window needs grows with
// its height: the window first takes the height it is to have (the area's, or its
// designed height and what its sliders need), and only where the area's width cannot
// hold it then does it give up widths: the action and EQ buttons their forms' minimum
// widths down to what their labels need, then the mode block its side margins, no more
// than the width asks. Where even that is too wide, the window is made lower, to the
// greatest height at which it fits across; so a window that fits an area fits every
// larger one. In every window each vertical slider keeps a travel of four handle
// lengths: where the height is short (a window fitted lower, the larger fonts of a high
// DPI) the other panels, the chart first, give up height, and a window the area can hold
// grows. A window the fit made larger or smaller is centred in the area.
void fitInto(QWidget *window, const QRect &available, qreal devicePixelRatio);

// What every screen gets of the fit, also before the window is fitted into one:
//  - where a DPI makes a label's font taller than its form lets it be (the EQ panels'
//    "PEQ", at most 15 pixels high for 9 points at 96 DPI), the label grows to its
//    font's height;
//  - the labels of the mode, action and EQ buttons keep 3 pixels between their text and
//    the button's frame in every font and language they are given: between the text's
//    advance and the style's frame, and between the text's ink, as Qt centres it, and
//    the frame line the button's picture draws. A button whose form size is too small
//    for that (a high DPI's fonts) grows, and the window with it.
// fitToScreen and fitInto do it first.
void fitTexts(QWidget *window);

} // namespace ScreenFit
