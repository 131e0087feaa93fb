#pragma once

#include <QPoint>
#include <QWheelEvent>
#include <QtGlobal>

namespace WheelInput {

// The single-axis delta of a wheel event: the angle delta of the dominant axis,
// the vertical one when both are equally large (what QWheelEvent::delta() gave
// before it was deprecated).
inline int delta(const QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    return qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y();
}

} // namespace WheelInput
