#include "support/animationclock.h"
#include "support/testmain.h"

#include <QVariantAnimation>

class AnimationClockTest : public QObject
{
    Q_OBJECT
private slots:
    // The clock, not the wall clock, moves an animation: without advance() nothing
    // happens however long the test waits, and each advance() moves it by exactly
    // its milliseconds, also for an animation started after the clock has run.
    void animationsRunOnlyOnTheClock()
    {
        WidgetKit::AnimationClock clock;
        clock.advance(1000);

        QVariantAnimation animation;
        animation.setStartValue(0);
        animation.setEndValue(100);
        animation.setDuration(100);
        QSignalSpy values(&animation, SIGNAL(valueChanged(QVariant)));
        animation.start();
        QTest::qWait(150);
        QCOMPARE(animation.state(), QAbstractAnimation::Running);
        QCOMPARE(animation.currentTime(), 0);

        clock.advance(30);
        QCOMPARE(animation.currentTime(), 30);
        QCOMPARE(animation.currentValue().toInt(), 30);
        clock.advance(70);
        QCOMPARE(animation.state(), QAbstractAnimation::Stopped);
        QCOMPARE(values.last().first().toInt(), 100);

        // A second run, after Qt stopped the clock for lack of animations: the wall
        // time in between does not count.
        QTest::qWait(60);
        animation.start();
        clock.advance(50);
        QCOMPARE(animation.currentValue().toInt(), 50);
    }
};

SONVERA_TEST_MAIN(AnimationClockTest)
#include "tst_animationclock.moc"
