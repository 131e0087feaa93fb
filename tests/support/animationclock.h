#pragma once

#include <QAnimationDriver>

namespace WidgetKit {

// While it lives, every Qt animation of the GUI thread (QPropertyAnimation,
// QVariantAnimation, ...) runs on this clock instead of the wall clock: time passes
// only through advance(), so a test reaches an animation's end state, or any state
// between, without waiting.
class AnimationClock : public QAnimationDriver
{
public:
    AnimationClock();
    ~AnimationClock() override;

    // Delivers the posted events that register newly started animations, lets ms
    // milliseconds pass in one tick, then delivers what the tick posted.
    void advance(int ms);

    // Qt adds this to the animation time it had when the clock (re)started.
    qint64 elapsed() const override { return m_elapsed; }

protected:
    void start() override;

private:
    using QAnimationDriver::advance;
    qint64 m_elapsed = 0;
};

} // namespace WidgetKit
