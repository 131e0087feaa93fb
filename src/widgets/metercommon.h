#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QVector>

class QWidget;

// The scale rules and the drawing shared by the level meters. Both draw in a logical window of 100 x 540
// stretched over the whole widget, so the meter scales independently in x and y.
namespace Meter {

constexpr int LogicalWidth = 100;
constexpr int LogicalHeight = 540;
constexpr int BarTop = 20;
constexpr int BarHeight = 480;
constexpr int Segments = 50;

struct Caption
{
    QRectF box;
    QString text;
};

struct Bar
{
    qreal x;
    qreal width;
    double level;
    // Segment lines run from lineLeft to lineRight at every segment boundary.
    int lineLeft;
    int lineRight;
};

// A level clamped to the scale minValue..maxValue.
double clampLevel(double level, double minValue, double maxValue);
// Moves one end of the scale to value; an end that would cross the other swaps the two.
void placeMin(double value, double &minValue, double &maxValue);
void placeMax(double value, double &minValue, double &maxValue);

// Lit height in logical units of a level on the scale minValue..maxValue, clamped to the
// bar. An empty scale (equal ends) lights nothing.
qreal litHeight(double level, double minValue, double maxValue);

// The rounded panel in colorBg with the captions underneath the bars.
void drawPanel(QWidget *meter, const QColor &colorBg, const QVector<Caption> &captions);

// The gradient bars, the dark covers over their unlit parts and the segment lines.
void drawBars(QWidget *meter, const QColor &colorHigh, const QColor &colorLow, double minValue, double maxValue,
              const QVector<Bar> &bars);

} // namespace Meter
