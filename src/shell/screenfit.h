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
// (Qt still holds the window to its layout's minimum size; a window whose minimum is
// longer than the area runs over it on the right or at the bottom.)
QRect fitted(const QRect &window, const QRect &available);

// Fits window into the available area of the screen it is on. Called right after the
// first show(), before the event loop runs: the window's minimum size is only known
// once its panels have had their first size (their fonts follow it).
void fitToScreen(QWidget *window);

} // namespace ScreenFit
