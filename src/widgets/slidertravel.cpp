/*
 * Computes SliderTravel by asking the slider's style for its groove and handle rectangles, with an
 * option filled from the slider's current state, then measuring along the slider's orientation.
 */
#include "widgets/slidertravel.h"

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

SliderTravel SliderTravel::of(QSlider *slider)
{
    slider->ensurePolished(); // its style sheet draws the groove and the handle
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->value();
    option.sliderValue = slider->value();
    option.tickPosition = slider->tickPosition();
    option.upsideDown = slider->orientation() == Qt::Vertical;
    option.subControls = QStyle::SC_All;
    const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider);
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    // For a vertical slider 220 high with a groove of 200 and a handle of 20, the result is travel
    // 180, handle 20, outside 20.
    if (slider->orientation() == Qt::Vertical)
        return {groove.height() - handle.height(), handle.height(), slider->height() - groove.height()};
    return {groove.width() - handle.width(), handle.width(), slider->width() - groove.width()};
}
