#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/dslider.h"

#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

namespace {

// Opens QSlider's protected state for comparisons with a plain slider.
template <typename Base>
class Open : public Base
{
public:
    using Base::initStyleOption;
    using Base::repeatAction;
};
using OpenDSlider = Open<DSlider>;
using OpenQSlider = Open<QSlider>;

constexpr int kLength = 300;
constexpr int kThickness = 40;

// The band table's gain slider: 0..120, steps of 1, at 60, ticks on both sides.
template <typename S>
void setUpGain(S &slider, Qt::Orientation orientation = Qt::Vertical)
{
    slider.setMinimum(0);
    slider.setMaximum(120);
    slider.setSingleStep(1);
    slider.setPageStep(1);
    slider.setValue(60);
    slider.setOrientation(orientation);
    slider.setTickPosition(QSlider::TicksBothSides);
    if (orientation == Qt::Vertical)
        slider.resize(kThickness, kLength);
    else
        slider.resize(kLength, kThickness);
}

template <typename S>
QRect subControl(S &slider, QStyle::SubControl control)
{
    QStyleOptionSlider option;
    slider.initStyleOption(&option);
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, control, &slider);
}

int along(const QPoint &p, Qt::Orientation o)
{
    return o == Qt::Vertical ? p.y() : p.x();
}

// The handle rectangle that a slider of the same set-up shows at value v.
QRect handleAt(int v, Qt::Orientation orientation)
{
    OpenDSlider probe;
    setUpGain(probe, orientation);
    probe.setValue(v);
    return subControl(probe, QStyle::SC_SliderHandle);
}

// The value whose handle centre lies nearest to pixel pos along the slider.
int valueCentredAt(int pos, Qt::Orientation orientation)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int v = 0; v <= 120; ++v) {
        const int distance = qAbs(along(handleAt(v, orientation).center(), orientation) - pos);
        if (distance < bestDistance) {
            best = v;
            bestDistance = distance;
        }
    }
    return best;
}

// A point on the groove, away from the handle, at pixel pos along the slider.
QPoint onGroove(OpenDSlider &slider, int pos)
{
    const QPoint centre = subControl(slider, QStyle::SC_SliderGroove).center();
    return slider.orientation() == Qt::Vertical ? QPoint(centre.x(), pos) : QPoint(pos, centre.y());
}

QTimer *stepTimerOf(DSlider &slider)
{
    const QList<QTimer *> timers = slider.findChildren<QTimer *>();
    return timers.size() == 1 ? timers.first() : nullptr;
}

void watchOwn(WidgetKit::SignalLog &log, DSlider *slider, const QString &prefix = QString())
{
    log.watch(slider, SIGNAL(InSelected()), prefix + QStringLiteral("InSelected"));
    log.watch(slider, SIGNAL(OutSelected()), prefix + QStringLiteral("OutSelected"));
    log.watch(slider, SIGNAL(keyPressLeft()), prefix + QStringLiteral("keyPressLeft"));
    log.watch(slider, SIGNAL(keyPressRight()), prefix + QStringLiteral("keyPressRight"));
}

// Rows of a column of the image whose colour is near the given one.
QList<int> rowsOf(const QImage &image, int x, const QColor &colour)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        if (WidgetKit::near(image.pixelColor(x, y), colour, 4))
            rows << y;
    }
    return rows;
}

} // namespace

Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(Qt::Orientation)
Q_DECLARE_METATYPE(QSlider::TickPosition)

class DSliderTest : public QObject
{
    Q_OBJECT
private slots:
    // The wheel works without focus: up by the wheel step but no higher than the upper
    // limit, down by the wheel step to the minimum; one step per event by the sign of
    // the dominant axis (a tie counts as vertical). setWheelStep ignores 0 and negatives.
    void wheel_data()
    {
        QTest::addColumn<bool>("gain"); // set up as the band table does, else a fresh slider
        QTest::addColumn<int>("upper"); // setUpperLimit, -1 none
        QTest::addColumn<QList<int>>("steps"); // setWheelStep calls
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("expected");
        const QList<int> none;
        QTest::newRow("fresh slider, up") << false << -1 << none << 50 << 120 << 0 << 51;
        QTest::newRow("fresh slider, at its maximum") << false << -1 << none << 99 << 120 << 0 << 99;
        QTest::newRow("up") << true << -1 << none << 60 << 120 << 0 << 61;
        QTest::newRow("up by 480") << true << -1 << none << 60 << 480 << 0 << 61;
        QTest::newRow("down") << true << -1 << none << 60 << -120 << 0 << 59;
        QTest::newRow("zero delta") << true << -1 << none << 60 << 0 << 0 << 59;
        QTest::newRow("step 5 up") << true << -1 << QList<int>{5} << 60 << 120 << 0 << 65;
        QTest::newRow("step 5 down") << true << -1 << QList<int>{5} << 60 << -120 << 0 << 55;
        QTest::newRow("step 5 up to the limit") << true << 100 << QList<int>{5} << 99 << 120 << 0 << 100;
        QTest::newRow("step 5 up to the maximum") << true << -1 << QList<int>{5} << 118 << 120 << 0 << 120;
        QTest::newRow("at the limit") << true << 100 << none << 100 << 120 << 0 << 100;
        QTest::newRow("above the limit goes to it") << true << 100 << none << 110 << 120 << 0 << 100;
        QTest::newRow("at the minimum") << true << -1 << none << 0 << -120 << 0 << 0;
        QTest::newRow("step 5 down to the minimum") << true << -1 << QList<int>{5} << 3 << -120 << 0 << 0;
        QTest::newRow("step 0 is ignored") << true << -1 << QList<int>{5, 0} << 60 << 120 << 0 << 65;
        QTest::newRow("step -3 is ignored") << true << -1 << QList<int>{5, -3} << 60 << 120 << 0 << 65;
        QTest::newRow("step 0 keeps 1") << true << -1 << QList<int>{0} << 60 << 120 << 0 << 61;
        QTest::newRow("horizontal right") << true << -1 << none << 60 << 0 << 120 << 61;
        QTest::newRow("horizontal left over a smaller up") << true << -1 << none << 60 << 30 << -120 << 59;
        QTest::newRow("tie, vertical down") << true << -1 << none << 60 << -120 << 120 << 59;
    }
    // Steps near the ends of the int range stop at them instead of wrapping round.
    void wheelAtTheIntLimits_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("expected");
        const int max = std::numeric_limits<int>::max();
        const int min = std::numeric_limits<int>::min();
        QTest::newRow("up by 10 below the int maximum") << 10 << max - 3 << 120 << max;
        QTest::newRow("down by 10 above the int minimum") << 10 << min + 3 << -120 << min;
        QTest::newRow("up by the largest step") << max << 5 << 120 << max;
        QTest::newRow("down by the largest step") << max << -5 << -120 << min;
        QTest::newRow("down by the largest step from the top") << max << max << -120 << 0;
    }
    void wheelAtTheIntLimits()
    {
        QFETCH(int, step);
        QFETCH(int, value);
        QFETCH(int, dy);
        QFETCH(int, expected);
        DSlider slider;
        slider.setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        slider.setWheelStep(step);
        slider.setValue(value);
        WidgetKit::wheel(&slider, dy, QPoint(-1, -1), true);
        QCOMPARE(slider.value(), expected);
    }

    void wheel()
    {
        QFETCH(bool, gain);
        QFETCH(int, upper);
        QFETCH(QList<int>, steps);
        QFETCH(int, value);
        QFETCH(int, dy);
        QFETCH(int, dx);
        QFETCH(int, expected);
        DSlider slider;
        if (gain)
            setUpGain(slider);
        if (upper >= 0)
            slider.setUpperLimit(upper);
        for (int step : steps)
            slider.setWheelStep(step);
        slider.setValue(value);
        QCOMPARE(slider.value(), value);
        QVERIFY(!slider.hasFocus());
        QSignalSpy changed(&slider, SIGNAL(valueChanged(int)));

        QVERIFY(WidgetKit::wheel(&slider, dy, QPoint(-1, -1), true, dx));

        QCOMPARE(slider.value(), expected);
        QCOMPARE(changed.count(), expected == value ? 0 : 1);
    }

    // setMaximum and setRange of the slider set the upper limit; QSlider's own
    // setMaximum (reached through a base pointer) does not. The wheel shows the limit.
    void upperLimitFollowsTheCalls_data()
    {
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("reached");
        QTest::newRow("fresh") << QStringList{} << 99;
        QTest::newRow("setMaximum") << QStringList{"max 120"} << 120;
        QTest::newRow("setUpperLimit") << QStringList{"max 120", "upper 100"} << 100;
        QTest::newRow("setMaximum after setUpperLimit") << QStringList{"upper 100", "max 120"} << 120;
        QTest::newRow("setRange") << QStringList{"max 120", "range 0 50"} << 50;
        QTest::newRow("setRange after setUpperLimit") << QStringList{"upper 10", "range 0 110"} << 110;
        QTest::newRow("QSlider's setMaximum") << QStringList{"max 120", "base max 200"} << 120;
    }
    void upperLimitFollowsTheCalls()
    {
        QFETCH(QStringList, calls);
        QFETCH(int, reached);
        DSlider slider;
        for (const QString &call : calls) {
            const QStringList w = call.split(' ');
            if (w.at(0) == "max")
                slider.setMaximum(w.at(1).toInt());
            else if (w.at(0) == "upper")
                slider.setUpperLimit(w.at(1).toInt());
            else if (w.at(0) == "range")
                slider.setRange(w.at(1).toInt(), w.at(2).toInt());
            else if (w.at(0) == "base")
                static_cast<QSlider &>(slider).setMaximum(w.at(2).toInt());
        }
        slider.setValue(0);
        slider.setWheelStep(1000);
        WidgetKit::wheel(&slider, 120);
        QCOMPARE(slider.value(), reached);
    }

    // Left and Right are reported and leave the value alone; the other keys are
    // QSlider's (single step 2, page step 5 here) and pass a lowered upper limit.
    void keys_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QStringList>("emitted");
        QTest::newRow("Left") << Qt::Key_Left << 100 << QStringList{"keyPressLeft"};
        QTest::newRow("Right") << Qt::Key_Right << 100 << QStringList{"keyPressRight"};
        QTest::newRow("Up") << Qt::Key_Up << 102 << QStringList{};
        QTest::newRow("Down") << Qt::Key_Down << 98 << QStringList{};
        QTest::newRow("PageUp") << Qt::Key_PageUp << 105 << QStringList{};
        QTest::newRow("PageDown") << Qt::Key_PageDown << 95 << QStringList{};
        QTest::newRow("Home") << Qt::Key_Home << 0 << QStringList{};
        QTest::newRow("End") << Qt::Key_End << 120 << QStringList{};
    }
    void keys()
    {
        QFETCH(Qt::Key, key);
        QFETCH(int, expected);
        QFETCH(QStringList, emitted);
        DSlider slider;
        setUpGain(slider);
        slider.setUpperLimit(100);
        slider.setSingleStep(2);
        slider.setPageStep(5);
        slider.setValue(100);
        WidgetKit::SignalLog log;
        watchOwn(log, &slider);

        QTest::keyClick(&slider, key);

        QCOMPARE(slider.value(), expected);
        QCOMPARE(log.entries(), emitted);
    }

    // A press on the groove above the value, with any button, steps one page at once
    // and one more on every tick of the 100 ms timer, up to the value whose handle is
    // centred on the press point (or the upper limit), and stays there until the
    // release. Moving the mouse meanwhile changes nothing.
    void heldGroovePressClimbsToThePressPoint_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("pressAt"); // pixel along the slider
        QTest::addColumn<int>("upper");   // -1: the maximum
        QTest::addColumn<int>("pageStep");
        QTest::newRow("vertical, left button") << Qt::Vertical << Qt::LeftButton << 60 << -1 << 1;
        QTest::newRow("vertical, right button") << Qt::Vertical << Qt::RightButton << 60 << -1 << 1;
        QTest::newRow("vertical, middle button") << Qt::Vertical << Qt::MiddleButton << 60 << -1 << 1;
        QTest::newRow("vertical, page step 4") << Qt::Vertical << Qt::LeftButton << 60 << -1 << 4;
        QTest::newRow("vertical, just above the handle") << Qt::Vertical << Qt::LeftButton << 128 << -1 << 1;
        QTest::newRow("vertical, capped by the limit") << Qt::Vertical << Qt::LeftButton << 10 << 100 << 1;
        QTest::newRow("horizontal, left button") << Qt::Horizontal << Qt::LeftButton << 240 << -1 << 1;
    }
    void heldGroovePressClimbsToThePressPoint()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, pressAt);
        QFETCH(int, upper);
        QFETCH(int, pageStep);
        OpenDSlider slider;
        setUpGain(slider, orientation);
        slider.setPageStep(pageStep);
        if (upper >= 0)
            slider.setUpperLimit(upper);
        QTimer *timer = stepTimerOf(slider);
        QVERIFY(timer);
        const QPoint press = onGroove(slider, pressAt);
        QVERIFY(!subControl(slider, QStyle::SC_SliderHandle).contains(press));
        const int target = qMin(valueCentredAt(pressAt, orientation), upper >= 0 ? upper : 120);
        QVERIFY(target > 60);
        QSignalSpy changed(&slider, SIGNAL(valueChanged(int)));

        QTest::mousePress(&slider, button, Qt::NoModifier, press);
        QCOMPARE(slider.value(), qMin(60 + pageStep, target));
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 100);

        int expected = slider.value();
        for (int tick = 0; expected < target; ++tick) {
            if (tick == 2) {
                // Moving while the groove is held neither moves the value nor the target.
                const int before = slider.value();
                WidgetKit::moveHeld(&slider, onGroove(slider, kLength - 20), button);
                WidgetKit::moveHeld(&slider, onGroove(slider, 5), button);
                QCOMPARE(slider.value(), before);
            }
            QVERIFY(QMetaObject::invokeMethod(&slider, "timerRead"));
            expected = qMin(expected + pageStep, target);
            QCOMPARE(slider.value(), expected);
        }
        for (int tick = 0; tick < 3; ++tick)
            QVERIFY(QMetaObject::invokeMethod(&slider, "timerRead"));
        QCOMPARE(slider.value(), target);
        QVERIFY(timer->isActive());

        QTest::mouseRelease(&slider, button, Qt::NoModifier, press);
        QVERIFY(!timer->isActive());
        QCOMPARE(slider.value(), target);
        QCOMPARE(changed.count(), (target - 60 + pageStep - 1) / pageStep);
    }

    // The timer really steps while the button is held.
    void heldGroovePressStepsOverTime()
    {
        OpenDSlider slider;
        setUpGain(slider);
        const QPoint press = onGroove(slider, 60);
        QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, press);
        QCOMPARE(slider.value(), 61);
        QTRY_VERIFY_WITH_TIMEOUT(slider.value() >= 63, 5000);
        QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, press);
        const int released = slider.value();
        QTest::qWait(250);
        QCOMPARE(slider.value(), released);
    }

    // Below the value the press is QSlider's own, whatever the button.
    void groovePressBelowTheHandleIsQSlidersOwn_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("middle") << Qt::MiddleButton;
        QTest::newRow("right") << Qt::RightButton;
    }
    void groovePressBelowTheHandleIsQSlidersOwn()
    {
        QFETCH(Qt::MouseButton, button);
        OpenDSlider slider;
        OpenQSlider plain;
        setUpGain(slider);
        setUpGain(plain);
        const QPoint press = onGroove(slider, kLength - 40);
        QVERIFY(!subControl(slider, QStyle::SC_SliderHandle).contains(press));

        QTest::mousePress(&slider, button, Qt::NoModifier, press);
        QTest::mousePress(&plain, button, Qt::NoModifier, press);
        QCOMPARE(slider.value(), plain.value());
        QCOMPARE(slider.isSliderDown(), plain.isSliderDown());
        QCOMPARE(slider.repeatAction(), plain.repeatAction());
        QVERIFY(!stepTimerOf(slider)->isActive());

        QTest::mouseRelease(&slider, button, Qt::NoModifier, press);
        QTest::mouseRelease(&plain, button, Qt::NoModifier, press);
        QCOMPARE(slider.value(), plain.value());
        QCOMPARE(slider.isSliderDown(), plain.isSliderDown());
        QCOMPARE(slider.repeatAction(), plain.repeatAction());
    }

    // Dragging the handle keeps the press point on the handle, follows the mouse with
    // valueChanged(int) on the way, and stops at the upper limit. After the release a
    // move does nothing.
    void dragHandle_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<int>("to"); // a value, or -1 beyond the top end, -2 beyond the bottom end
        QTest::addColumn<int>("upper");
        QTest::addColumn<int>("expected");
        QTest::newRow("no distance") << Qt::Vertical << 60 << -1 << 60;
        QTest::newRow("up to 70") << Qt::Vertical << 70 << -1 << 70;
        QTest::newRow("down to 30") << Qt::Vertical << 30 << -1 << 30;
        QTest::newRow("up beyond the end") << Qt::Vertical << -1 << -1 << 120;
        QTest::newRow("down beyond the end") << Qt::Vertical << -2 << -1 << 0;
        QTest::newRow("to 110 under limit 100") << Qt::Vertical << 110 << 100 << 100;
        QTest::newRow("beyond the end under limit 100") << Qt::Vertical << -1 << 100 << 100;
        QTest::newRow("horizontal to 90") << Qt::Horizontal << 90 << -1 << 90;
        QTest::newRow("horizontal beyond the end") << Qt::Horizontal << -1 << 100 << 100;
    }
    void dragHandle()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(int, to);
        QFETCH(int, upper);
        QFETCH(int, expected);
        OpenDSlider slider;
        setUpGain(slider, orientation);
        if (upper >= 0)
            slider.setUpperLimit(upper);
        QSignalSpy changed(&slider, SIGNAL(valueChanged(int)));
        // Grab the handle off its centre, 3 pixels in from its start.
        const QRect handle = subControl(slider, QStyle::SC_SliderHandle);
        const QPoint grip = handle.center() + (orientation == Qt::Vertical ? QPoint(0, handle.top() + 3 - handle.center().y())
                                                                          : QPoint(handle.left() + 3 - handle.center().x(), 0));
        QPoint dest;
        if (to >= 0) {
            dest = grip + handleAt(to, orientation).topLeft() - handle.topLeft();
        } else {
            const bool high = to == -1; // greater values lie at the top, or to the right
            const int beyond = high == (orientation == Qt::Vertical) ? -50 : kLength + 50;
            dest = orientation == Qt::Vertical ? QPoint(grip.x(), beyond) : QPoint(beyond, grip.y());
        }

        QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, grip);
        QCOMPARE(slider.value(), 60);
        WidgetKit::moveHeld(&slider, dest);
        QCOMPARE(slider.value(), expected);
        QCOMPARE(changed.count(), expected == 60 ? 0 : 1);
        QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, dest);
        QCOMPARE(slider.value(), expected);
        QVERIFY(!slider.isSliderDown());

        WidgetKit::moveHeld(&slider, grip);
        QCOMPARE(slider.value(), expected);
    }

    // Nine ticks of its own at x 0..5, only with TicksBothSides: at y = int(5 + k(h - 10) / 8),
    // long dark ones (x 0..5) for odd k, short light ones (x 3..5) for even k.
    void ticks_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QSlider::TickPosition>("position");
        QTest::addColumn<QList<int>>("longAt");
        QTest::addColumn<QList<int>>("shortAt");
        QTest::newRow("height 90") << 90 << QSlider::TicksBothSides << QList<int>{15, 35, 55, 75}
                                   << QList<int>{5, 25, 45, 65, 85};
        QTest::newRow("height 10") << 10 << QSlider::TicksBothSides << QList<int>{5} << QList<int>{5};
        QTest::newRow("height 300") << 300 << QSlider::TicksBothSides << QList<int>{41, 113, 186, 258}
                                    << QList<int>{5, 77, 150, 222, 295};
        QTest::newRow("no ticks") << 90 << QSlider::NoTicks << QList<int>{} << QList<int>{};
        QTest::newRow("ticks on the left") << 90 << QSlider::TicksLeft << QList<int>{} << QList<int>{};
        QTest::newRow("ticks on the right") << 90 << QSlider::TicksRight << QList<int>{} << QList<int>{};
    }
    void ticks()
    {
        QFETCH(int, height);
        QFETCH(QSlider::TickPosition, position);
        QFETCH(QList<int>, longAt);
        QFETCH(QList<int>, shortAt);
        DSlider slider;
        setUpGain(slider);
        slider.setTickPosition(position);
        // One tick interval over the whole range keeps the style's own tick marks to
        // the two ends, so that they do not cover the slider's own.
        slider.setTickInterval(120);
        slider.resize(kThickness, height);
        const QImage image = slider.grab().toImage();
        QCOMPARE(image.height(), height);
        const QColor dark(100, 100, 100);
        const QColor light(150, 150, 150);

        // Every tick shows at its row; a 2-pixel pen may also cover the row next to it.
        auto covers = [](const QList<int> &ticks, const QList<int> &rows) {
            for (int row : rows) {
                bool near = false;
                for (int y : ticks)
                    near = near || qAbs(row - y) <= 1;
                if (!near)
                    return false;
            }
            return true;
        };
        for (int x : {0, 1}) {
            const QList<int> rows = rowsOf(image, x, dark);
            for (int y : longAt)
                QVERIFY2(rows.contains(y), qPrintable(QStringLiteral("long tick at (%1, %2)").arg(x).arg(y)));
            QVERIFY2(covers(longAt, rows), qPrintable(QStringLiteral("dark rows at x %1: %2").arg(x).arg(QTest::toString(rows))));
            QVERIFY(rowsOf(image, x, light).isEmpty()); // short ticks do not reach here
        }
        for (int x : {4, 5}) {
            const QList<int> rows = rowsOf(image, x, light);
            for (int y : shortAt)
                QVERIFY2(rows.contains(y), qPrintable(QStringLiteral("short tick at (%1, %2)").arg(x).arg(y)));
            QVERIFY2(covers(shortAt, rows), qPrintable(QStringLiteral("light rows at x %1").arg(x)));
        }
        if (height > 10) {
            for (int y : longAt)
                QVERIFY(WidgetKit::near(image.pixelColor(4, y), dark, 4));
        }
    }
};

SONVERA_TEST_MAIN(DSliderTest)
#include "tst_dslider.moc"
