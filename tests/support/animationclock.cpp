#include "support/animationclock.h"

#include <QCoreApplication>

namespace WidgetKit {

namespace {

// Starting and stopping the animation timers goes through chains of queued calls.
void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

} // namespace

AnimationClock::AnimationClock()
{
    install();
}

AnimationClock::~AnimationClock()
{
    uninstall();
}

void AnimationClock::start()
{
    // Qt starts the clock when the first animation runs and stops it when the last
    // one ends; each run counts from zero.
    m_elapsed = 0;
    QAnimationDriver::start();
}

void AnimationClock::advance(int ms)
{
    settle();
    m_elapsed += ms;
    advanceAnimation();
    settle();
}

} // namespace WidgetKit
