#pragma once

#include <QPoint>
#include <QWheelEvent>
#include <QWidget>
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

// Qt hands a wheel event over a disabled widget straight to its parent, so a disabled
// widget inside a scroll area would scroll it. Widgets that keep the wheel call this
// first in event(): a wheel event while disabled is accepted and goes no further.
inline bool keptWhileDisabled(const QWidget *widget, QEvent *event)
{
    if (event->type() != QEvent::Wheel || widget->isEnabled())
        return false;
    event->accept();
    return true;
}

} // namespace WheelInput
