/*
 * Holds a left and a right level and a scale, and each setter asks for a repaint. The panel and
 * both bars are drawn by the shared Meter helpers from fixed coordinates, with the bars side by
 * side at x 20 and 55.
 */
#include "widgets/vumeter.h"

#include "widgets/metercommon.h"

Vumeter::Vumeter(QWidget *parent)
    : QWidget(parent)
{
}

QSize Vumeter::sizeHint() const
{
    return QSize(100, 540);
}

QSize Vumeter::minimumSizeHint() const
{
    return QSize(10, 54);
}

void Vumeter::setColorBg(QColor color)
{
    colorBg = color;
    update();
}

void Vumeter::setColorValue(QColor color)
{
    colorValue = color;
    update();
}

void Vumeter::setColorHigh(QColor color)
{
    colorHigh = color;
    update();
}

void Vumeter::setColorLow(QColor color)
{
    colorLow = color;
    update();
}

void Vumeter::setValueDim(int dim)
{
    valueDim = dim;
    update();
}

void Vumeter::setLeftValue(double value)
{
    // The level passes through Meter::clampLevel against the scale as it is at the time of the
    // call, before it is stored.
    leftValue = Meter::clampLevel(value, minValue, maxValue);
    update();
}

void Vumeter::setRightValue(double value)
{
    rightValue = Meter::clampLevel(value, minValue, maxValue);
    update();
}

void Vumeter::setMinValue(double value)
{
    // Meter::placeMin works on both ends by reference, so it may change maxValue as well.
    Meter::placeMin(value, minValue, maxValue);
    update();
}

void Vumeter::setMaxValue(double value)
{
    Meter::placeMax(value, minValue, maxValue);
    update();
}

void Vumeter::paintEvent(QPaintEvent *)
{
    drawPanel();
    drawBars();
}

void Vumeter::drawPanel()
{
    // Each caption box starts at the same x as its bar in drawBars, at y 505.
    Meter::drawPanel(this, colorBg,
                     {{QRectF(20, 505, 25, 20), QStringLiteral("L")}, {QRectF(55, 505, 25, 20), QStringLiteral("R")}});
}

void Vumeter::drawBars()
{
    Meter::drawBars(this, colorHigh, colorLow, minValue, maxValue,
                    {{20, 25, leftValue, 21, 44}, {55, 25, rightValue, 56, 79}});
}
