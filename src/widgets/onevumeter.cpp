/*
 * Implements OneVumeter by handing its state to the shared Meter drawing. Each setter except
 * setText stores its value and schedules a repaint, and levels are clamped to the scale when set.
 * paintEvent draws the panel with its one caption, then a single bar.
 */
#include "widgets/onevumeter.h"

#include "widgets/metercommon.h"

OneVumeter::OneVumeter(QWidget *parent)
    : QWidget(parent)
{
}

QSize OneVumeter::sizeHint() const
{
    return QSize(100, 540);
}

QSize OneVumeter::minimumSizeHint() const
{
    return QSize(10, 54);
}

void OneVumeter::setColorBg(QColor color)
{
    colorBg = color;
    update();
}

void OneVumeter::setColorValue(QColor color)
{
    colorValue = color;
    update();
}

void OneVumeter::setColorHigh(QColor color)
{
    colorHigh = color;
    update();
}

void OneVumeter::setColorLow(QColor color)
{
    colorLow = color;
    update();
}

void OneVumeter::setValueDim(int dim)
{
    valueDim = dim;
    update();
}

void OneVumeter::setLeftValue(double value)
{
    // The level is clamped against the scale at the time it is set; a later change of minValue or
    // maxValue does not clamp it again.
    leftValue = Meter::clampLevel(value, minValue, maxValue);
    update();
}

void OneVumeter::setRightValue(double value)
{
    rightValue = Meter::clampLevel(value, minValue, maxValue);
    update();
}

void OneVumeter::setMinValue(double value)
{
    // placeMin swaps the two ends when the new minimum lies above maxValue.
    Meter::placeMin(value, minValue, maxValue);
    update();
}

void OneVumeter::setMaxValue(double value)
{
    Meter::placeMax(value, minValue, maxValue);
    update();
}

void OneVumeter::setText(QString text)
{
    labelText = text;
}

void OneVumeter::paintEvent(QPaintEvent *)
{
    drawPanel();
    drawBars();
}

void OneVumeter::drawPanel()
{
    // The caption box spans x 20..80 and y 505..525, just below the bar, which ends at 500.
    Meter::drawPanel(this, colorBg, {{QRectF(20, 505, 60, 20), labelText}});
}

void OneVumeter::drawBars()
{
    // The bar spans x 20..80, and its segment lines run from 21 to 79, inside the bar's edges.
    Meter::drawBars(this, colorHigh, colorLow, minValue, maxValue, {{20, 60, leftValue, 21, 79}});
}
