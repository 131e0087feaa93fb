/*
 * Draws a round knob in a 200-unit square scaled to the widget's smaller side: a face image, a
 * pointer turned by the value's share of the sweep and, optionally, the value as text. The value
 * is a double kept inside [min, max], and every input path changes it through setValue. A
 * press-and-drag steps it by whole units as the mouse circles the centre. The wheel steps it by 1
 * or, for a range of exactly 20..20000, by frequency code. An animation that drives no property
 * shrinks the pointer's reach on hover and grows it back on leave.
 */
#include "widgets/gaugeprogressbar.h"

#include "data/alldata.h"
#include "data/diag.h"
#include "widgets/wheeldelta.h"

#include <QEasingCurve>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QPropertyAnimation>
#include <QRandomGenerator>
#include <QWheelEvent>

#include <cmath>
#include <limits>

namespace {

const char *const FaceImage = ":/Image/img/encore.png";

const int RestRadius = 80;   // pointer length scale at rest, in logical units
const int HoverShrink = 10;  // units the pointer moves inward while hovered
const int HoverDurationMs = 300;

// The wheel's frequency mode: a range of exactly 20..20000 Hz steps by frequency code.
const double LowestHz = 20;
const double HighestHz = 20000;
const int LowestCode = 0;
// The wheel stops at these codes rather than asking AllData for codes beyond them.
const int HighestCode = 2855;

// Number of easing curve types the easing slot chooses from (Linear .. InOutBounce).
const int EasingChoices = 40;

// Wraps an angle difference in degrees into (-180, 180], so that a drag across the
// 0/360 direction counts the short way round.
double wrapDegrees(double d)
{
    // For example 350 - 10 = 340 wraps to -20: a 20-degree turn one way rather than 340 the other.
    while (d > 180)
        d -= 360;
    while (d <= -180)
        d += 360;
    return d;
}

} // namespace

// Starts at 0 in 0..100 with no decimals and both angles at 0, so the pointer sweeps the whole
// circle. The animation is a child of this widget and is destroyed with it.
GaugeProgressBar::GaugeProgressBar(QWidget *parent)
    : QWidget(parent),
      m_minValue(0),
      m_maxValue(100),
      m_value(0),
      m_precision(0),
      m_startAngle(0),
      m_endAngle(0),
      m_bgColor(30, 30, 30),
      m_progressColor(100, 184, 255),
      m_progressBgColor(50, 50, 50),
      m_circleColorStart(80, 80, 80),
      m_circleColorEnd(50, 50, 50),
      m_textColor(200, 200, 200),
      m_showPointer(true),
      m_showValue(false),
      m_pointerStyle(PointerStyle_Circle),
      hover(false),
      pointerRadius(RestRadius),
      hoverAnimation(new QPropertyAnimation(this, QByteArray(), this)),
      pressed(false)
{
    // The animation drives no property: it counts 0..10 and reports each step.
    hoverAnimation->setStartValue(0);
    // An end value of 10 means updateRadius receives 0..10 over 300 ms.
    hoverAnimation->setEndValue(HoverShrink);
    hoverAnimation->setDuration(HoverDurationMs);
    connect(hoverAnimation, SIGNAL(valueChanged(QVariant)), this, SLOT(updateRadius(QVariant)));

    setFont(QFont(QStringLiteral("Arial"), 9));
}

QSize GaugeProgressBar::sizeHint() const
{
    // Matches the 200-unit drawing space, so at this size paintEvent scales by exactly 1.
    return QSize(200, 200);
}

QSize GaugeProgressBar::minimumSizeHint() const
{
    return QSize(20, 20);
}

QString GaugeProgressBar::valueText() const
{
    // Fixed-point with m_precision decimals: 12.345 at precision 1 gives 12.3.
    return QStringLiteral("%1").arg(m_value, 0, 'f', m_precision);
}

// ---- slots ----------------------------------------------------------------

void GaugeProgressBar::setEasingCurve()
{
    // Picks one of the first 40 easing types at random for the hover animation, so each call may
    // change how later hovers move.
    hoverAnimation->setEasingCurve(QEasingCurve::Type(QRandomGenerator::global()->bounded(EasingChoices)));
}

void GaugeProgressBar::updateRadius(QVariant radius)
{
    const int s = radius.toInt();
    // While hovered the reach runs from 80 down to 70 as s goes 0..10; after leaving it runs from
    // 70 back to 80. A restart always begins at the far end, so leaving at 75 first shows 70.
    pointerRadius = hover ? RestRadius - s : RestRadius - HoverShrink + s;
    update();
}

void GaugeProgressBar::setRange(double minValue, double maxValue)
{
    // Non-finite bounds, or a min not below the max, leave the range as it was. Equal bounds would
    // make beginPointer divide by zero.
    if (!std::isfinite(minValue) || !std::isfinite(maxValue) || !(minValue < maxValue))
        return;
    m_minValue = minValue;
    m_maxValue = maxValue;
    // The bounds are stored first so that setValue accepts the clamped value. With 0..100 at 80,
    // setRange(0, 50) moves the value to 50 and emits 50.
    if (m_value < minValue)
        setValue(minValue);
    else if (m_value > maxValue)
        setValue(maxValue);
    update();
}

void GaugeProgressBar::setRange(int minValue, int maxValue)
{
    setRange(double(minValue), double(maxValue));
}

void GaugeProgressBar::setMinValue(double minValue)
{
    if (!(minValue < m_maxValue))
        return;
    setRange(minValue, m_maxValue);
}

void GaugeProgressBar::setMaxValue(double maxValue)
{
    if (!(maxValue > m_minValue))
        return;
    setRange(m_minValue, maxValue);
}

void GaugeProgressBar::setValue(double value)
{
    // NaN fails every comparison, so it is turned away by name.
    if (!std::isfinite(value) || value < m_minValue || value > m_maxValue || value == m_value)
        return;
    // Only a new, finite, in-range value reaches this point. An out-of-range value is dropped, not
    // clamped, so callers that may overshoot clamp first, as the wheel and drag code do.
    m_value = value;
    // A range beyond the int range reports its ends as the nearest ints.
    const double reported = qBound(double(std::numeric_limits<int>::min()), std::trunc(value),
                                   double(std::numeric_limits<int>::max()));
    // The signal carries the value truncated toward zero: 3.7 reports 3 and -2.5 reports -2. Two
    // values with the same whole part both emit that number.
    emit valueChanged(int(reported));
    update();
}

void GaugeProgressBar::setValue(int value)
{
    setValue(double(value));
}

void GaugeProgressBar::setPrecision(int precision)
{
    // More than 3 decimals is refused; the new count shows in the text on the next paint.
    if (precision > 3 || precision == m_precision)
        return;
    m_precision = precision;
    update();
}

void GaugeProgressBar::setStartAngle(int startAngle)
{
    if (startAngle == m_startAngle)
        return;
    // Degrees the pointer turns clockwise from straight down before the value's sweep begins.
    m_startAngle = startAngle;
    update();
}

void GaugeProgressBar::setEndAngle(int endAngle)
{
    if (endAngle == m_endAngle)
        return;
    // Degrees taken off the sweep as well, which leaves 360 minus both angles for the whole range.
    m_endAngle = endAngle;
    update();
}

void GaugeProgressBar::setBgColor(QColor bgColor)
{
    // This setter and the ones after it follow one pattern: an equal value changes nothing and
    // schedules no repaint.
    if (bgColor == m_bgColor)
        return;
    m_bgColor = bgColor;
    update();
}

void GaugeProgressBar::setProgressColor(QColor progressColor)
{
    if (progressColor == m_progressColor)
        return;
    m_progressColor = progressColor;
    update();
}

void GaugeProgressBar::setProgressBgColor(QColor progressBgColor)
{
    if (progressBgColor == m_progressBgColor)
        return;
    m_progressBgColor = progressBgColor;
    update();
}

void GaugeProgressBar::setCircleColorStart(QColor circleColorStart)
{
    if (circleColorStart == m_circleColorStart)
        return;
    m_circleColorStart = circleColorStart;
    update();
}

void GaugeProgressBar::setCircleColorEnd(QColor circleColorEnd)
{
    if (circleColorEnd == m_circleColorEnd)
        return;
    m_circleColorEnd = circleColorEnd;
    update();
}

void GaugeProgressBar::setTextColor(QColor textColor)
{
    if (textColor == m_textColor)
        return;
    m_textColor = textColor;
    update();
}

void GaugeProgressBar::setShowPointer(bool showPointer)
{
    if (showPointer == m_showPointer)
        return;
    m_showPointer = showPointer;
    update();
}

void GaugeProgressBar::setShowValue(bool showValue)
{
    if (showValue == m_showValue)
        return;
    m_showValue = showValue;
    update();
}

void GaugeProgressBar::setPointerStyle(PointerStyle pointerStyle)
{
    if (pointerStyle == m_pointerStyle)
        return;
    m_pointerStyle = pointerStyle;
    update();
}

// ---- input ----------------------------------------------------------------

void GaugeProgressBar::mousePressEvent(QMouseEvent *event)
{
    // Any button arms the drag, and the press point becomes the anchor that the next turn is
    // measured from.
    pressed = true;
    anchorPoint = event->pos();
    currentPoint = event->pos();
}

void GaugeProgressBar::mouseReleaseEvent(QMouseEvent *)
{
    pressed = false;
}

// The angle of the line from the mouse toward the centre decides the direction: it
// falls when the mouse goes clockwise round the centre, which raises the value. A turn
// of more than one degree since the last step makes one step, however far it went.
void GaugeProgressBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed)
        return;
    currentPoint = event->pos();
    // Integer halves: a 200-pixel-wide widget puts the centre at x 99.
    const QPointF centre((width() - 1) / 2, (height() - 1) / 2);
    const double a0 = QLineF(anchorPoint, centre).angle();
    const double a1 = QLineF(currentPoint, centre).angle();
    qCDebug(lcDiag) << "preV:" << a0 << "CurV:" << a1;
    qCDebug(lcDiag) << "GaugeProgressBar::mouseMoveEvent" << a1;

    // A turn of one degree or less returns without moving the anchor, so slow turns add up until
    // one passes the threshold.
    const double d = wrapDegrees(a1 - a0);
    double candidate;
    if (d > 1)
        candidate = m_value - 1;
    else if (d < -1)
        candidate = m_value + 1;
    else
        return;
    // Moving the anchor only on a step means the next step needs another full degree from here.
    anchorPoint = currentPoint;
    // Truncated and then clamped: at 12.6 a step up gives 13.6 and lands on 13. At the minimum a
    // step down clamps to the same value, which setValue drops.
    setValue(qBound(m_minValue, std::trunc(candidate), m_maxValue));
}

bool GaugeProgressBar::event(QEvent *event)
{
    // When WheelInput::keptWhileDisabled reports the event handled, it ends here and QWidget's
    // handling never sees it.
    if (WheelInput::keptWhileDisabled(this, event))
        return true;
    return QWidget::event(event);
}

void GaugeProgressBar::wheelEvent(QWheelEvent *event)
{
    // Kept here: a knob inside a scroll area must not scroll it.
    event->accept();
    const bool up = WheelInput::delta(event) > 0;

    // An exact comparison: only a range set to precisely 20 and 20000 steps by frequency code.
    if (m_minValue == LowestHz && m_maxValue == HighestHz) {
        // The current Hz is truncated to an int before the lookup, and the next or previous code
        // is turned back into Hz.
        const int code = AllData::hzToStep(int(m_value));
        // At code 2855 a step up asks for 20000, and at code 0 a step down asks for 20; setValue
        // drops either when the value is already there.
        if (up)
            setValue(code < HighestCode ? double(AllData::stepToHz(code + 1)) : HighestHz);
        else
            setValue(code > LowestCode ? double(AllData::stepToHz(code - 1)) : LowestHz);
        return;
    }
    // Outside that mode each notch moves one unit, capped at the bounds: 99.5 in 0..100 steps up
    // to 100.
    if (up)
        setValue(qMin(m_value + 1, m_maxValue));
    else
        setValue(qMax(m_value - 1, m_minValue));
}

void GaugeProgressBar::restartHoverAnimation()
{
    // Stopped first so that start() runs from 0 again even while the previous hover animation is
    // still going.
    hoverAnimation->stop();
    hoverAnimation->start();
}

void GaugeProgressBar::enterEvent(QEvent *)
{
    // The flag is set before the restart so that updateRadius takes the shrinking branch from its
    // first value.
    hover = true;
    restartHoverAnimation();
}

void GaugeProgressBar::leaveEvent(QEvent *)
{
    // Clearing the flag before the restart sends updateRadius down the growing branch.
    hover = false;
    restartHoverAnimation();
}

// ---- painting -------------------------------------------------------------

void GaugeProgressBar::paintEvent(QPaintEvent *)
{
    // The smaller side sets the scale, so the dial stays round: a 300x400 widget draws the
    // 200-unit space 1.5 times larger, centred.
    const int side = qMin(width(), height());
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.translate(width() / 2, height() / 2);
    painter.scale(side / 200.0, side / 200.0);

    // The face goes first, then the pointer, then the text, so later layers cover earlier ones.
    drawFaceImage(&painter);
    if (m_showPointer) {
        switch (m_pointerStyle) {
        case PointerStyle_Circle:
            drawPointerCircle(&painter);
            break;
        case PointerStyle_Indicator:
            drawPointerIndicator(&painter);
            break;
        case PointerStyle_IndicatorR:
            drawPointerIndicatorR(&painter);
            break;
        case PointerStyle_Triangle:
            drawPointerTriangle(&painter);
            break;
        }
    }
    drawValueText(&painter);
}

void GaugeProgressBar::drawFaceImage(QPainter *painter)
{
    // Loaded from resources on each paint and stretched to 198 units, one unit inside the edge of
    // the 200-unit space.
    painter->drawPixmap(QRect(-99, -99, 198, 198), QPixmap(QString::fromLatin1(FaceImage)));
}

void GaugeProgressBar::beginPointer(QPainter *painter)
{
    // Each draw function restores after drawing, so the rotation and brush never reach the value
    // text.
    painter->save();
    painter->setBrush(m_progressColor);
    painter->rotate(m_startAngle);
    // Maps the value onto the sweep left after both angles. With both angles at 0 in 0..100, a
    // value of 25 turns the pointer 90 degrees. Pointers are drawn along +y, straight down before
    // turning.
    painter->rotate((360 - m_startAngle - m_endAngle) / (m_maxValue - m_minValue) * (m_value - m_minValue));
}

void GaugeProgressBar::drawPointerCircle(QPainter *painter)
{
    beginPointer(painter);
    painter->setPen(Qt::NoPen);
    // A 30-unit disc centred at pointerRadius - 30: 50 units out at rest and 40 while hovered.
    painter->drawEllipse(-15, pointerRadius - 45, 30, 30);
    painter->restore();
}

void GaugeProgressBar::drawPointerIndicator(QPainter *painter)
{
    beginPointer(painter);
    painter->setPen(Qt::NoPen);
    // The base is 16 units wide at the centre and the tip sits at pointerRadius - 15, which is 65
    // units out at rest.
    const QPolygon needle({QPoint(-8, 0), QPoint(8, 0), QPoint(0, pointerRadius - 15)});
    painter->drawConvexPolygon(needle);
    // The hub's radius is a quarter of the needle by integer division: 16 at rest, 13 while
    // hovered.
    const int q = (pointerRadius - 15) / 4;
    painter->drawEllipse(-q, -q, 2 * q, 2 * q);
    painter->restore();
}

void GaugeProgressBar::drawPointerIndicatorR(QPainter *painter)
{
    beginPointer(painter);
    // Outlined in the progress colour instead of drawn without a pen, with a thick round-capped
    // spine along the middle.
    QPen pen(m_progressColor);
    pen.setWidth(1);
    painter->setPen(pen);
    const QPolygon needle({QPoint(-8, 0), QPoint(8, 0), QPoint(0, pointerRadius - 15)});
    painter->drawConvexPolygon(needle);
    pen.setCapStyle(Qt::RoundCap);
    pen.setWidth(4);
    painter->setPen(pen);
    painter->drawLine(0, 0, 0, pointerRadius - 15);
    const int q = (pointerRadius - 15) / 4;
    painter->drawEllipse(-q, -q, 2 * q, 2 * q);
    painter->restore();
}

void GaugeProgressBar::drawPointerTriangle(QPainter *painter)
{
    beginPointer(painter);
    painter->setPen(Qt::NoPen);
    // Only the tip is drawn, floating 55 to 75 units out at rest.
    const QPolygon tip({QPoint(-10, pointerRadius - 25), QPoint(10, pointerRadius - 25), QPoint(0, pointerRadius - 5)});
    painter->drawConvexPolygon(tip);
    painter->restore();
}

void GaugeProgressBar::drawValueText(QPainter *painter)
{
    if (!m_showValue)
        return;
    painter->save();
    painter->setPen(m_textColor);
    QFont font;
    // Pixel sizes apply in the scaled space. The text is larger when the pointer is hidden and has
    // the face to itself.
    font.setPixelSize(m_showPointer ? 50 : 85);
    font.setWeight(QFont::Bold);
    painter->setFont(font);
    // Centred in the whole 200-unit square and drawn after the pointer, so it sits on top.
    painter->drawText(QRectF(-100, -100, 200, 200), Qt::AlignCenter, valueText());
    painter->restore();
}
