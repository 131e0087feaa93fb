#include "widgets/animationbutton.h"

#include <QPainter>
#include <QPixmap>
#include <QPropertyAnimation>

namespace {

const int Growth = 25;     // pixels the image gains in each direction while hovered
const int StepGrowth = 5;  // pixels per animation value (values 0..5)
const int DurationMs = 200;

// The animation drives no property: it only counts 0..5 over its duration and
// reports each value to the slot it is connected to.
QPropertyAnimation *makeClock(QObject *target)
{
    auto *animation = new QPropertyAnimation(target, QByteArray());
    animation->setStartValue(0);
    animation->setEndValue(Growth / StepGrowth);
    animation->setDuration(DurationMs);
    return animation;
}

} // namespace

AnimationButton::AnimationButton(QWidget *parent)
    : QWidget(parent),
      imageWidth(0),
      imageHeight(0),
      naturalWidth(0),
      naturalHeight(0),
      enterAnimation(makeClock(this)),
      leaveAnimation(makeClock(this)),
      targetWidth(0),
      targetHeight(0)
{
    connect(enterAnimation, SIGNAL(valueChanged(QVariant)), this, SLOT(enterImageChanged(QVariant)));
    connect(leaveAnimation, SIGNAL(valueChanged(QVariant)), this, SLOT(leaveImageChanged(QVariant)));
}

AnimationButton::~AnimationButton()
{
    delete enterAnimation;
    delete leaveAnimation;
}

void AnimationButton::setImage(QString image)
{
    this->image = image;
    const QPixmap pixmap(image);
    imageWidth = naturalWidth = pixmap.width();
    imageHeight = naturalHeight = pixmap.height();
    targetWidth = pixmap.width() - Growth;
    targetHeight = pixmap.height() - Growth;
    update();
}

void AnimationButton::setText(QString text)
{
    this->text = text;
    update();
}

void AnimationButton::enterEvent(QEvent *)
{
    imageWidth -= Growth;
    imageHeight -= Growth;
    enterAnimation->start();
}

void AnimationButton::leaveEvent(QEvent *)
{
    imageWidth = naturalWidth;
    imageHeight = naturalHeight;
    leaveAnimation->start();
}

void AnimationButton::enterImageChanged(QVariant index)
{
    const int i = index.toInt();
    targetWidth = imageWidth + StepGrowth * i;
    targetHeight = imageHeight + StepGrowth * i;
    updateImage();
}

void AnimationButton::leaveImageChanged(QVariant index)
{
    const int i = index.toInt();
    targetWidth = imageWidth - StepGrowth * i;
    targetHeight = imageHeight - StepGrowth * i;
    updateImage();
}

void AnimationButton::updateImage()
{
    // Without an image the box is drawn nowhere: as a plain container (the main view's
    // full-size one) a repaint would redraw everything inside it for nothing.
    if (!image.isEmpty())
        update();
}

void AnimationButton::paintEvent(QPaintEvent *)
{
    if (image.isEmpty())
        return;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const int w = width();
    const int h = height();
    const QPixmap source(image);
    if (!source.isNull() && targetWidth > 0 && targetHeight > 0) {
        // Placed by the box, not by the scaled image: an image whose aspect ratio
        // differs from the box's sits off centre in one direction.
        const QPixmap scaled = source.scaled(targetWidth, targetHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawPixmap((w - 1) / 2 - targetWidth / 2, (h - 1) / 2 - targetHeight / 2 - 10, scaled);
    }
    painter.drawText(QRect(0, h - 20, w, 20), Qt::AlignCenter, text);
}
