/*
 * Implements HSlider's focus-gated wheel and its key and focus signals: focusInEvent and
 * focusOutEvent keep selected, and wheelEvent checks it before moving the value by one within
 * minimum..maximum.
 */
#include "widgets/hslider.h"

#include "widgets/wheeldelta.h"

#include <QKeyEvent>
#include <QWheelEvent>

HSlider::HSlider(QWidget *parent)
    : QSlider(parent)
    , selected(false)
{
}

bool HSlider::event(QEvent *event)
{
    // When WheelInput::keptWhileDisabled reports the event as handled, it stops here and QSlider
    // never sees it.
    if (WheelInput::keptWhileDisabled(this, event))
        return true;
    return QSlider::event(event);
}

void HSlider::wheelEvent(QWheelEvent *event)
{
    // Accepted in every case, so the wheel never scrolls a parent.
    event->accept();
    if (!selected)
        return;
    // One step of 1 per event, whatever the delta, the steps, the modifiers or
    // invertedControls say.
    if (WheelInput::delta(event) > 0) {
        // At the top the value is set to maximum again rather than raised; setValue with an
        // unchanged value emits no valueChanged, so receivers hear nothing.
        if (value() >= maximum())
            setValue(maximum());
        else
            setValue(value() + 1);
    } else {
        if (value() > minimum())
            setValue(value() - 1);
        else
            setValue(minimum());
    }
}

void HSlider::keyPressEvent(QKeyEvent *event)
{
    // Up and Down become signals and never reach QSlider, so they leave the value alone; Left,
    // Right, PageUp and the rest still move it.
    switch (event->key()) {
    case Qt::Key_Up:
        emit keyPressLeft();
        event->accept();
        break;
    case Qt::Key_Down:
        emit keyPressRight();
        event->accept();
        break;
    default:
        QSlider::keyPressEvent(event);
        break;
    }
}

void HSlider::focusInEvent(QFocusEvent *event)
{
    selected = true;
    emit InSelected();
    QSlider::focusInEvent(event);
}

void HSlider::focusOutEvent(QFocusEvent *event)
{
    selected = false;
    emit OutSelected();
    QSlider::focusOutEvent(event);
}
