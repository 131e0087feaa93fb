/*
 * Implements the Meter helpers: the scale functions keep minValue not above maxValue and turn a
 * level into a lit height. The two drawing functions each open their own QPainter on the meter, so
 * a paintEvent must call drawPanel before drawBars for the bars to lie over the panel.
 */
#include "widgets/metercommon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QWidget>

#include <cmath>

namespace Meter {

namespace {

const QColor CaptionColor(210, 210, 210);
const QColor CoverColor(50, 50, 50);
const QColor SegmentLineColor(70, 70, 70);

void beginLogical(QPainter &painter)
{
    painter.setWindow(0, 0, LogicalWidth, LogicalHeight);
    painter.setRenderHint(QPainter::Antialiasing);
}

} // namespace

double clampLevel(double level, double minValue, double maxValue)
{
    // A NaN level fails both tests and comes back unchanged; litHeight later draws it unlit.
    if (level > maxValue)
        return maxValue;
    if (level < minValue)
        return minValue;
    return level;
}

void placeMin(double value, double &minValue, double &maxValue)
{
    // With the scale 0..100, a value of 150 gives 100..150 and a value of 50 gives 50..100.
    if (value > maxValue) {
        minValue = maxValue;
        maxValue = value;
    } else {
        minValue = value;
    }
}

void placeMax(double value, double &minValue, double &maxValue)
{
    // With the scale 0..100, a value of -10 gives -10..0.
    if (value < minValue) {
        maxValue = minValue;
        minValue = value;
    } else {
        maxValue = value;
    }
}

qreal litHeight(double level, double minValue, double maxValue)
{
    const double span = maxValue - minValue;
    // A span of zero, below zero or NaN lights nothing, which also avoids dividing by zero.
    if (!(span > 0))
        return 0;
    // The height is the level's distance from minValue: on 0..100 a level of 25 gives 25 * 480 /
    // 100 = 120.
    const double height = std::fabs(minValue - level) * BarHeight / span;
    if (!(height > 0))
        return 0;
    return height > BarHeight ? BarHeight : height;
}

void drawPanel(QWidget *meter, const QColor &colorBg, const QVector<Caption> &captions)
{
    QPainter painter(meter);
    beginLogical(painter);

    painter.setPen(QPen(colorBg, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient shade(QPointF(85, 250), QPointF(95, 250));
    shade.setColorAt(0, colorBg.darker(60)); // a factor below 100 gives a lighter shade
    shade.setColorAt(1, colorBg);
    shade.setSpread(QGradient::PadSpread);
    painter.setBrush(shade);
    // With RelativeSize the radii are percentages of half the sides: 3 % of 40 = 1.2 and 3 % of
    // 265 ≈ 7.95 logical units.
    painter.drawRoundedRect(QRectF(10, 5, 80, 530), 3, 3, Qt::RelativeSize);

    painter.setPen(QPen(CaptionColor, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setFont(QFont(QStringLiteral("Microsoft Yahei"), 16, 75));
    for (const Caption &caption : captions)
        painter.drawText(caption.box, Qt::AlignCenter, caption.text);
}

void drawBars(QWidget *meter, const QColor &colorHigh, const QColor &colorLow, double minValue, double maxValue,
              const QVector<Bar> &bars)
{
    QPainter painter(meter);
    beginLogical(painter);

    // The bars and their covers keep the painter's initial pen as outline.
    QLinearGradient scale(QPointF(50, 0), QPointF(50, BarTop + BarHeight));
    scale.setColorAt(0, colorHigh);
    scale.setColorAt(1, colorLow);
    // The gradient runs from y = 0 to 500, so the top of each bar shows colorHigh and the bottom
    // colorLow.
    painter.setBrush(scale);
    for (const Bar &bar : bars)
        painter.drawRect(QRectF(bar.x, BarTop, bar.width, BarHeight));

    painter.setBrush(CoverColor);
    for (const Bar &bar : bars) {
        const qreal lit = litHeight(bar.level, minValue, maxValue);
        // Each cover hides the bar from the top down, leaving the lit part at the bottom: a lit
        // height of 120 gives a cover 360 high.
        painter.drawRect(QRectF(bar.x, BarTop, bar.width, BarHeight - lit));
    }

    painter.setPen(QPen(SegmentLineColor, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    for (int i = 0; i <= Segments; ++i) {
        // Integer division puts the lines at whole units: i = 0 gives 500, i = 1 gives 500 - 9 =
        // 491, and i = 50 gives 20.
        const int y = BarTop + BarHeight - (BarHeight * i) / Segments;
        for (const Bar &bar : bars)
            painter.drawLine(bar.lineLeft, y, bar.lineRight, y);
    }
}

} // namespace Meter
