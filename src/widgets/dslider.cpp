#include "widgets/dslider.h"

#include "widgets/wheeldelta.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace {

constexpr int kStepInterval = 100; // ms between the steps of a held groove press

// value + step without overflow: a sum beyond the int range stops at its end.
int steppedBy(int value, int step)
{
    const qint64 sum = qint64(value) + step;
    return int(qBound<qint64>(std::numeric_limits<int>::min(), sum, std::numeric_limits<int>::max()));
}

} // namespace

DSlider::DSlider(QWidget *parent)
    : QSlider(parent)
    , wheelStep(1)
    , upperLimit(maximum())
    , dragOffset(0)
    , pressTarget(0)
    , stepTimer(new QTimer(this))
    , pressedControl(0)
{
    connect(stepTimer, SIGNAL(timeout()), this, SLOT(timerRead()));
}

void DSlider::setMaximum(int max)
{
    upperLimit = max;
    QAbstractSlider::setMaximum(max);
}

void DSlider::setRange(int min, int max)
{
    upperLimit = max;
    QAbstractSlider::setRange(min, max);
}

void DSlider::setUpperLimit(int limit)
{
    upperLimit = limit;
}

void DSlider::setWheelStep(int step)
{
    if (step > 0 && step != wheelStep)
        wheelStep = step;
}

int DSlider::positionToValue(int pos) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);

    int start;
    int end;
    if (orientation() == Qt::Horizontal) {
        start = groove.x();
        end = groove.right() - handle.width() + 1;
    } else {
        start = groove.y();
        end = groove.bottom() - handle.height() + 1;
    }
    return QStyle::sliderValueFromPosition(minimum(), maximum(), pos - start, end - start, option.upsideDown);
}

void DSlider::mousePressEvent(QMouseEvent *event)
{
    // The button is not looked at: any button steps the groove upward.
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QPoint p = event->pos();
    const bool horizontal = orientation() == Qt::Horizontal;
    pressedControl = style()->hitTestComplexControl(QStyle::CC_Slider, &option, p, this);

    if (pressedControl == QStyle::SC_SliderHandle) {
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        dragOffset = horizontal ? p.x() - handle.left() : p.y() - handle.top();
        QSlider::mousePressEvent(event);
    } else if (pressedControl == QStyle::SC_SliderGroove) {
        // Where the handle would start if it were centred on the press point.
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        const int start = horizontal ? p.x() - (handle.left() + handle.right()) / 2 + handle.left()
                                     : p.y() - (handle.top() + handle.bottom()) / 2 + handle.top();
        pressTarget = positionToValue(start);
        if (pressTarget <= value()) {
            // Below the value: the standard groove behaviour.
            QSlider::mousePressEvent(event);
        } else {
            if (pressTarget > upperLimit)
                pressTarget = upperLimit;
            setValue(std::min(pressTarget, steppedBy(value(), pageStep())));
            stepTimer->start(kStepInterval);
        }
    } else {
        QSlider::mousePressEvent(event);
    }
}

void DSlider::timerRead()
{
    // Keeps running at the target until the release; further steps change nothing.
    setValue(std::min(pressTarget, steppedBy(value(), pageStep())));
}

void DSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (pressedControl != QStyle::SC_SliderHandle) {
        event->ignore();
        return;
    }
    event->accept();
    const QPoint p = event->pos();
    const int v = positionToValue((orientation() == Qt::Horizontal ? p.x() : p.y()) - dragOffset);
    setSliderPosition(std::min(v, upperLimit));
}

void DSlider::mouseReleaseEvent(QMouseEvent *event)
{
    pressedControl = 0;
    stepTimer->stop();
    QSlider::mouseReleaseEvent(event);
}

bool DSlider::event(QEvent *event)
{
    if (WheelInput::keptWhileDisabled(this, event))
        return true;
    return QSlider::event(event);
}

void DSlider::wheelEvent(QWheelEvent *event)
{
    // No focus needed; accepted so that the wheel never scrolls a parent.
    event->accept();
    if (WheelInput::delta(event) > 0) {
        const int up = steppedBy(value(), wheelStep);
        setValue(up > upperLimit ? upperLimit : up);
    } else {
        setValue(steppedBy(value(), -wheelStep)); // QSlider clamps at the minimum
    }
}

void DSlider::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        emit keyPressLeft();
        event->accept();
        break;
    case Qt::Key_Right:
        emit keyPressRight();
        event->accept();
        break;
    default:
        // Up, Down, Page Up/Down, Home and End: bounded by the range only.
        QSlider::keyPressEvent(event);
        break;
    }
}

void DSlider::focusInEvent(QFocusEvent *event)
{
    emit InSelected();
    QSlider::focusInEvent(event);
}

void DSlider::focusOutEvent(QFocusEvent *event)
{
    emit OutSelected();
    QSlider::focusOutEvent(event);
}

void DSlider::paintEvent(QPaintEvent *event)
{
    if (tickPosition() == QSlider::TicksBothSides) {
        // Nine ticks at x 0..5 over the height with 5-pixel margins, long and short
        // in turn, whatever the range and the groove; the slider paints over them.
        QPainter painter(this);
        const float spacing = (height() - 10) / 8.0f;
        for (int k = 0; k <= 8; ++k) {
            const int y = int(5 + k * spacing);
            const bool shortTick = k % 2 == 0;
            const QColor colour = shortTick ? QColor(150, 150, 150) : QColor(100, 100, 100);
            painter.setPen(QPen(QBrush(colour), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.drawLine(5, y, shortTick ? 3 : 0, y);
        }
    }
    QSlider::paintEvent(event);
}
