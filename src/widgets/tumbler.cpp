/*
 * Keeps a list of texts with a current index and value, which the setters keep in step. A press
 * records where it started, and each move sets an offset clamped to one item step. paintEvent
 * turns the drum by whole items as the offset reaches a step, changing the current item without
 * signals. reportDragIndex emits during a drag, and the release reports the final item and then
 * snaps or handles a click. The wheel moves by notches, and every measure along the drum uses
 * extent(), so the same code serves both orientations.
 */
#include "widgets/tumbler.h"

#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QWheelEvent>

// Starts at -1 so that the first drag report of any tumbler goes out.
int Tumbler::lastIndex = -1;

Tumbler::Tumbler(QWidget *parent)
    : QWidget(parent)
{
    for (int i = 1; i <= 12; ++i)
        listValue << QString::number(i);
    currentValue = listValue.first();
    setFont(QFont(QStringLiteral("Arial"), 8));
}

QSize Tumbler::sizeHint() const
{
    return QSize(50, 150);
}

QSize Tumbler::minimumSizeHint() const
{
    return QSize(10, 10);
}

void Tumbler::setListValue(QStringList list)
{
    if (list.isEmpty())
        return;
    listValue = list;
    // setCurrentIndex(0) is ignored when the index is already 0, and setCurrentValue then brings
    // the new first value in. Together they emit at most one pair of signals, and none when index
    // 0 and its value already match.
    setCurrentIndex(0);
    setCurrentValue(listValue.first());
    update();
}

void Tumbler::setCurrentIndex(int index)
{
    if (index < 0 || index >= listValue.count() || index == currentIndex)
        return;
    currentIndex = index;
    currentValue = listValue.at(index);
    emit currentIndexChanged(currentIndex);
    emit currentValueChanged(currentValue);
    update();
}

void Tumbler::setCurrentValue(QString value)
{
    if (!listValue.contains(value) || value == currentValue)
        return;
    currentValue = value;
    // With duplicate texts indexOf picks the first, so a later duplicate can't be made current by
    // value.
    currentIndex = listValue.indexOf(value);
    emit currentIndexChanged(currentIndex);
    emit currentValueChanged(currentValue);
    update();
}

void Tumbler::setHorizontal(bool value)
{
    if (horizontal == value)
        return;
    horizontal = value;
    update();
}

void Tumbler::setClickEnable(bool value)
{
    if (clickEnable == value)
        return;
    clickEnable = value;
    update();
}

void Tumbler::setForeground(QColor color)
{
    if (foreground == color)
        return;
    foreground = color;
    update();
}

void Tumbler::setBackground(QColor color)
{
    if (background == color)
        return;
    background = color;
    update();
}

void Tumbler::setLineColor(QColor color)
{
    if (lineColor == color)
        return;
    lineColor = color;
    update();
}

void Tumbler::setTextColor(QColor color)
{
    if (textColor == color)
        return;
    textColor = color;
    update();
}

int Tumbler::extent() const
{
    return horizontal ? width() : height();
}

int Tumbler::itemStep() const
{
    // Three items share the length. A height of 150 with percent 3 gives 50 pixels per item.
    return extent() / percent;
}

int Tumbler::positionAlongDrum(const QMouseEvent *event) const
{
    return qRound(horizontal ? event->localPos().x() : event->localPos().y());
}

int Tumbler::indexOfCurrentValue() const
{
    const int index = listValue.indexOf(currentValue);
    // Falls back to currentIndex when the value is not in the list, and clamps the result into the
    // list.
    return qBound(0, index < 0 ? currentIndex : index, listValue.count() - 1);
}

void Tumbler::reportDragIndex(int index)
{
    if (index == lastIndex)
        return;
    // The index is shared by every tumbler, so an index reported by one tumbler's drag keeps
    // another from reporting that same index until a different one has gone out.
    lastIndex = index;
    // Taken first: a receiver of the index may set a shorter list.
    const QString value = listValue.value(index);
    emit currentIndexChanged(index);
    emit currentValueChanged(value);
}

void Tumbler::mousePressEvent(QMouseEvent *event)
{
    pressed = true;
    pressedPos = positionAlongDrum(event);
    dragged = false;
}

void Tumbler::mouseMoveEvent(QMouseEvent *event)
{
    if (listValue.count() < 2 || !pressed)
        return;
    const int pos = positionAlongDrum(event);
    const int index = indexOfCurrentValue();
    // At an end of the list the drum only follows a drag that brings a neighbour in.
    if (index == 0 && pressedPos <= pos)
        return;
    if (index == listValue.count() - 1 && pressedPos >= pos)
        return;

    const int step = itemStep();
    // A positive offset shifts the items toward the far end and brings the previous one in. With a
    // step of 50, a drag of 70 gives 50.
    offset = qBound(-step, pos - pressedPos, step);
    dragged = true;
    // Reports the index from before this move's repaint turns the drum.
    reportDragIndex(index);
    // The paint turns the drum by a whole item once the offset reaches a step.
    update();
}

void Tumbler::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pressed)
        return;
    pressed = false;
    releasedPos = positionAlongDrum(event);
    const int count = listValue.count();
    if (count < 2)
        return;

    const bool wasDrag = dragged;
    dragged = false;
    // The last item may have been turned in by the paint after the last move.
    if (wasDrag)
        reportDragIndex(currentIndex);

    const int length = extent();
    // A click is a release at exactly the press position with no drag. With a length of 150 it
    // steps back at 50 or less and forward at 100 or more, and the middle third does nothing.
    // clicked goes out only when the index moves.
    if (clickEnable && !wasDrag && releasedPos == pressedPos) {
        if (releasedPos <= length / 3) {
            if (currentIndex > 0) {
                setCurrentIndex(currentIndex - 1);
                emit clicked();
            }
        } else if (releasedPos >= (2 * length) / 3) {
            if (currentIndex < count - 1) {
                setCurrentIndex(currentIndex + 1);
                emit clicked();
            }
        }
    }

    // A drag left part-way snaps to the item whose text box passed the middle.
    const int half = length / 2;
    // currentPos is the leading edge of the current item's box as last painted, compared with the
    // middle. At a list end the clamped index equals the current one, so only the offset is reset.
    if (offset < 0 && currentPos <= half) {
        offset = 0;
        setCurrentIndex(qMin(currentIndex + 1, count - 1));
        update();
    } else if (offset >= 0 && currentPos >= half) {
        offset = 0;
        setCurrentIndex(qMax(currentIndex - 1, 0));
        update();
    }
}

void Tumbler::wheelEvent(QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    if (qAbs(angle.y()) < qAbs(angle.x())) {
        event->ignore(); // a sideways wheel is not ours: let the parent have it
        return;
    }
    const int delta = angle.y();
    // Each 120 units is one notch, and a positive delta moves toward the start: 240 at index 1
    // gives -1, which is clamped to 0. Deltas under 120 either way divide to zero and change
    // nothing.
    const int index = currentIndex - delta / 120;
    // Only a positive delta can go below 0 and only a negative one past the end, so each branch
    // needs one bound.
    if (delta >= 120)
        setCurrentIndex(qMax(index, 0));
    else
        setCurrentIndex(qMin(index, listValue.count() - 1));
    event->accept(); // a wheel arrives ignored; keep it from scrolling a parent
}

void Tumbler::paintEvent(QPaintEvent *)
{
    const int count = listValue.count();
    if (count < 2)
        return;

    // Turn the drum by the drag offset. A step under one pixel (a widget shorter than
    // `percent` pixels) would turn it on every paint, so nothing turns then.
    int index = indexOfCurrentValue();
    const int step = itemStep();
    if (step >= 1) {
        if (offset >= step && index > 0) {
            // pressedPos moves with the turn so that later moves measure from the new item. Step
            // 50 with offset 50 at index 4 becomes index 3 with offset 0.
            pressedPos += step;
            offset -= step;
            --index;
        }
        if (offset <= -step && index < count - 1) {
            pressedPos -= step;
            offset += step;
            ++index;
        }
    }
    // The paint sets the current item itself and emits nothing; the release reports it.
    currentIndex = index;
    currentValue = listValue.at(index);

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    drawBackground(painter);
    drawLines(painter);

    painter.setPen(textColor);
    // The current item is drawn first in textColor, and this draw records currentPos. The
    // neighbours are drawn a step to either side in foreground.
    drawItem(painter, currentValue, offset, true);
    painter.setPen(foreground);
    if (index > 0)
        drawItem(painter, listValue.at(index - 1), offset - step, false);
    if (index < count - 1)
        drawItem(painter, listValue.at(index + 1), offset + step, false);
}

void Tumbler::drawBackground(QPainter &painter)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRect(rect());
    painter.restore();
}

void Tumbler::drawLines(QPainter &painter)
{
    painter.save();
    QPen pen = painter.pen();
    pen.setWidth(3);
    pen.setColor(lineColor);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (horizontal) {
        const int third = width() / 3;
        // The two lines mark the thirds, 10 pixels in from the edges, with the current item
        // between them.
        painter.drawLine(third, 10, third, height() - 10);
        painter.drawLine(2 * third, 10, 2 * third, height() - 10);
    } else {
        const int third = height() / 3;
        painter.drawLine(10, third, width() - 10, third);
        painter.drawLine(10, 2 * third, width() - 10, 2 * third);
    }
    painter.restore();
}

void Tumbler::drawItem(QPainter &painter, const QString &text, int shift, bool current)
{
    // Items shrink away from the centre; a pixel size under 1 is not a font.
    QFont font;
    // An extent of 150 gives 18 pixels at the centre and 12 for a neighbour a step of 50 away.
    font.setPixelSize(qMax(1, (extent() - qAbs(shift)) / 8));
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();

    QRect box;
    if (horizontal) {
        const int advance = metrics.horizontalAdvance(text);
        // The box is centred on the middle plus the shift. currentPos keeps its left edge here and
        // its top edge in the vertical case.
        box = QRect(width() / 2 + shift - advance / 2, 0, advance, height());
        if (current)
            currentPos = box.left();
    } else {
        const int lineHeight = metrics.height();
        box = QRect(0, height() / 2 + shift - lineHeight / 2, width(), lineHeight);
        if (current)
            currentPos = box.top();
    }
    painter.drawText(box, Qt::AlignCenter, text);
}
