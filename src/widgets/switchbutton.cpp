/*
 * Draws the switch from its state and a knob offset: paintEvent picks the look, and drawTrack,
 * drawKnob and drawLabel share knobRect, labelRect and onPosition for geometry, as widthForTexts
 * does. A press flips checked, emits checkedChanged and starts a 5 ms timer whose updateValue
 * moves startX by step toward endX until it arrives. resizeEvent instead sets startX to the
 * state's end at once. setChecked animates the same way only after ChangeBug has been called, and
 * the other setters store their values and ask for a repaint.
 */
#include "widgets/switchbutton.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTimer>

namespace {
const char *const KnobImage = ":/Image/img/Button.png";
const int TickMs = 5;
}

SwitchButton::SwitchButton(QWidget *parent)
    : QWidget(parent),
      checked(false),
      buttonStyle(ButtonStyle_RoundedRect),
      bgColorOff(190, 190, 190),
      bgColorOn(209, 233, 255),
      sliderColorOff(80, 80, 80),
      sliderColorOn(100, 184, 255),
      textColorOff(255, 255, 255),
      textColorOn(10, 10, 10),
      imageOff(QStringLiteral(":/image/btncheckoff1.png")),
      imageOn(QStringLiteral(":/image/btncheckon1.png")),
      space(2),
      rectRadius(5),
      step(1),
      startX(0),
      endX(0),
      animationTimer(new QTimer(this)),
      animateOnSet(false)
{
    // step depends on the width, so it is computed here and again before each animation and on
    // every resize.
    recomputeStep();
    animationTimer->setInterval(TickMs);
    connect(animationTimer, SIGNAL(timeout()), this, SLOT(updateValue()));

    setFont(QFont(QStringLiteral("Microsoft Yahei"), 10, QFont::Bold, false));
    update();
}

int SwitchButton::onPosition(int present, int w) const
{
    const int h = height();
    switch (buttonStyle) {
    case ButtonStyle_RoundedRect:
        // Half the width rounded up. With w = 61 this gives 31, and with space 2 the knob, 26
        // wide, runs from 33 to 58, two pixels short of the edge.
        return w - w / 2;
    case ButtonStyle_Pill:
        // With w = 80 and h = 30 this gives 50. The knob starts at 52 and is 26 wide, so it ends
        // space short of the right end.
        return w - h;
    case ButtonStyle_Inset:
        // Here the knob is h - space wide with no left margin. w = 80, h = 30 and space 2 give 52,
        // and the knob ends exactly at 80.
        return w - h + space;
    case ButtonStyle_Images:
        break;
    }
    return present;
}

QRect SwitchButton::knobRect(int x, int w) const
{
    const int h = height();
    switch (buttonStyle) {
    case ButtonStyle_RoundedRect:
        return QRect(x + space, space, w / 2 - 2 * space, h - 2 * space);
    case ButtonStyle_Pill:
        return QRect(x + space, space, h - 2 * space, h - 2 * space);
    case ButtonStyle_Inset:
        return QRect(x, space / 2, h - space, h - space);
    case ButtonStyle_Images:
        break;
    }
    // A null rectangle: the Images look has no knob.
    return QRect();
}

QRect SwitchButton::labelRect(bool on, int w) const
{
    const int h = height();
    // The on text goes in the left part, away from the knob at rest, and reaches 2 * space past
    // the middle. The off text goes in the right half.
    return on ? QRect(0, 0, w / 2 + 2 * space, h) : QRect(w / 2, 0, w / 2 - space, h);
}

int SwitchButton::widthForTexts() const
{
    if (buttonStyle == ButtonStyle_Images)
        return width();
    constexpr int margin = 2;
    const QFontMetrics metrics(font());
    const int advances[2] = {metrics.horizontalAdvance(textOff), metrics.horizontalAdvance(textOn)};
    // A text is centred in its rectangle; it stands clear when its advance and the margins
    // fit the rectangle and the knob at rest lies beyond it.
    const auto clear = [&](bool on, int w) {
        const int advance = advances[on ? 1 : 0];
        const QRect room = labelRect(on, w);
        if (advance + 2 * margin > room.width())
            return false;
        const qreal left = room.left() + (room.width() - advance) / 2.0;
        const QRect knob = knobRect(on ? onPosition(0, w) : 0, w);
        // Example at h = 30, space 2, RoundedRect and w = 60: an off text 20 wide has a room from
        // 30 that is 28 wide, so it starts at 34. The knob at rest ends at 27, and 27 + 1 + 2 = 30
        // ≤ 34 holds.
        return on ? left + advance + margin <= knob.left() : knob.right() + 1 + margin <= left;
    };
    int w = 1;
    // Widens one pixel at a time from 1 and stops at 100 times the sum of the widget height and
    // the font's line height. That bound is returned when no width clears both texts.
    while (w < 100 * (height() + metrics.height()) && !(clear(false, w) && clear(true, w)))
        ++w;
    return w;
}

void SwitchButton::recomputeStep()
{
    // At least one pixel per tick. A width of 120 gives 2, so the knob moves 2 pixels every 5 ms.
    step = qMax(1, width() / 50);
}

void SwitchButton::animateToState()
{
    recomputeStep();
    // In the Images look onPosition hands endX back, so the target stays where it was.
    endX = checked ? onPosition(endX) : 0;
    animationTimer->start();
}

void SwitchButton::mousePressEvent(QMouseEvent *)
{
    // Any mouse button toggles, and the signal goes out before the knob starts to move.
    checked = !checked;
    emit checkedChanged(checked);
    animateToState();
}

void SwitchButton::updateValue()
{
    // startX can pass endX by up to step - 1 pixels for one tick. The next tick finds it past,
    // sets it to endX and stops the timer.
    if (checked) {
        if (startX < endX) {
            startX += step;
        } else {
            startX = endX;
            animationTimer->stop();
        }
    } else {
        if (startX > endX) {
            startX -= step;
        } else {
            startX = endX;
            animationTimer->stop();
        }
    }
    update();
}

void SwitchButton::setChecked(bool checked)
{
    // An unchanged state does nothing, not even a repaint.
    if (this->checked == checked)
        return;
    this->checked = checked;
    // Without animateOnSet the colours and the text follow the new state at once, while startX
    // stays where it is until a resize or an animation moves it.
    if (!animateOnSet) {
        update();
        return;
    }
    animateToState();
}

void SwitchButton::setButtonStyle(ButtonStyle buttonStyle)
{
    this->buttonStyle = buttonStyle;
    update();
}

void SwitchButton::setBgColor(QColor bgColorOff, QColor bgColorOn)
{
    this->bgColorOff = bgColorOff;
    this->bgColorOn = bgColorOn;
    update();
}

void SwitchButton::setSliderColor(QColor sliderColorOff, QColor sliderColorOn)
{
    this->sliderColorOff = sliderColorOff;
    this->sliderColorOn = sliderColorOn;
    update();
}

void SwitchButton::setTextColor(QColor textColorOff, QColor textColorOn)
{
    this->textColorOff = textColorOff;
    this->textColorOn = textColorOn;
    update();
}

void SwitchButton::setText(QString textOff, QString textOn)
{
    this->textOff = textOff;
    this->textOn = textOn;
    update();
}

void SwitchButton::setImage(QString imageOff, QString imageOn)
{
    this->imageOff = imageOff;
    this->imageOn = imageOn;
    update();
}

void SwitchButton::setSpace(int space)
{
    this->space = space;
    update();
}

void SwitchButton::setRectRadius(int rectRadius)
{
    this->rectRadius = rectRadius;
    update();
}

void SwitchButton::ChangeBug()
{
    animateOnSet = true;
    update();
}

void SwitchButton::setFontSize(QFont font)
{
    setFont(font);
    update();
}

void SwitchButton::resizeEvent(QResizeEvent *)
{
    recomputeStep();
    // Snaps the knob to the end of the present state without animating, since the on offset
    // depends on the width.
    startX = checked ? onPosition(startX) : 0;
    update();
}

void SwitchButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The Images look draws only the state image, with no track, knob or text.
    if (buttonStyle == ButtonStyle_Images) {
        drawStateImage(&painter);
        return;
    }
    drawTrack(&painter);
    drawKnob(&painter);
    // The label is painted last, over the track and the knob.
    drawLabel(&painter);
}

void SwitchButton::drawTrack(QPainter *painter)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(checked ? bgColorOn : bgColorOff);

    const int w = width();
    const int h = height();
    switch (buttonStyle) {
    case ButtonStyle_RoundedRect:
        painter->drawRoundedRect(QRect(0, 0, w, h), rectRadius, rectRadius);
        break;
    case ButtonStyle_Pill: {
        QPainterPath path;
        path.moveTo(h / 2, 0);
        // The stadium runs from the top point round the left half circle to the bottom, then along
        // a straight bottom edge. The right half circle brings it back up, and a line closes it at
        // the top.
        path.arcTo(QRectF(0, 0, h, h), 90, 180);
        path.lineTo(w - h / 2, h);
        path.arcTo(QRectF(w - h, 0, h, h), 270, 180);
        path.lineTo(h / 2, 0);
        painter->drawPath(path);
        break;
    }
    case ButtonStyle_Inset:
        painter->drawRoundedRect(QRect(space, space, w - 2 * space, h - 2 * space), rectRadius, rectRadius);
        break;
    case ButtonStyle_Images:
        break;
    }
    painter->restore();
}

void SwitchButton::drawKnob(QPainter *painter)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(checked ? sliderColorOn : sliderColorOff);

    const QRect knobArea = knobRect(startX, width());
    switch (buttonStyle) {
    case ButtonStyle_RoundedRect:
        // The knob image is loaded on every paint and stretched to the knob rectangle. The slider
        // colours set above play no part in this look.
        painter->drawPixmap(knobArea, QPixmap(QString::fromLatin1(KnobImage)));
        break;
    case ButtonStyle_Pill:
    case ButtonStyle_Inset:
        painter->drawEllipse(knobArea);
        break;
    case ButtonStyle_Images:
        break;
    }
    painter->restore();
}

void SwitchButton::drawLabel(QPainter *painter)
{
    painter->save();
    painter->setFont(font());
    painter->setPen(checked ? textColorOn : textColorOff);
    // The present state picks both the rectangle and the text, so only one text is shown.
    painter->drawText(labelRect(checked, width()), Qt::AlignCenter, checked ? textOn : textOff);
    painter->restore();
}

void SwitchButton::drawStateImage(QPainter *painter)
{
    painter->save();
    // A pixmap that fails to load is null and nothing is drawn. A loaded one is centred at its own
    // size, not scaled.
    const QPixmap image(checked ? imageOn : imageOff);
    if (!image.isNull()) {
        const QPoint centre = rect().center();
        painter->drawPixmap(centre.x() - image.width() / 2, centre.y() - image.height() / 2, image);
    }
    painter->restore();
}
