/*
 * Drives a GaugeProgressBar knob through Qt Test slots that check its meta-object and defaults,
 * its range and value setters, wheel and drag input, the pixels it paints, its hover animation and
 * its easing slot. Data-driven slots fill rows in a _data function and read them back with QFETCH.
 * Most slots set up a knob with prepare() before a QSignalSpy is attached, so only the operation
 * under test is recorded, and emitted() turns the spy into a list of ints. Painting checks grab
 * the widget and compare pixel colours with Pointer or with a reference image through
 * WidgetKit::near. DiagnosticsSwitch replaces the logging filter for the lifetime of one test and
 * then restores the one it replaced.
 */
#include "support/animationclock.h"
#include "support/messagelog.h"
#include "support/metaobjects.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/gaugeprogressbar.h"

#include <QLoggingCategory>
#include <QMetaProperty>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <functional>

#include <limits>

namespace {

using Operation = std::function<void(GaugeProgressBar &)>;

// Colour the tests expect for pointer pixels; it is also the default progressColor checked in
// metaObjectAndDefaults, and pixel checks accept it within a tolerance of 3.
const QColor Pointer(100, 184, 255);

// Knob centre for drags on a 200 x 200 knob: ((w - 1) / 2, (h - 1) / 2).
const QPointF DragCentre(99, 99);

// Turns an angle measured clockwise from the positive x axis (y grows downward, so 90 is below the
// centre) into a pixel on a circle round DragCentre, rounding each coordinate. For example,
// onCircle(40, 100) has cos 0.766 and sin 0.643, so (99 + 76.6, 99 + 64.3) rounds to (176, 163).
QPoint onCircle(double degreesClockwise, double radius = 80)
{
    const double a = degreesClockwise * M_PI / 180;
    return QPoint(qRound(DragCentre.x() + radius * std::cos(a)), qRound(DragCentre.y() + radius * std::sin(a)));
}

// A knob of the given size whose range and value are set without a spy listening.
void prepare(GaugeProgressBar &knob, double min, double max, double value, QSize size = QSize(200, 200))
{
    knob.resize(size);
    knob.setRange(min, max);
    knob.setValue(value);
    // Fails the test when setValue dropped start, for instance when start lies outside the new
    // range; when start equals the current value the value is already right.
    QCOMPARE(knob.value(), value);
}

// Takes the first argument of each recorded valueChanged(int) emission, in emission order, so rows
// can compare the reported values as one list; an empty spy gives an empty list.
QList<int> emitted(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &args : spy)
        values << args.at(0).toInt();
    return values;
}

// Scans every pixel and counts those that WidgetKit::near accepts against colour at the given
// tolerance; valueText and faceFillsTheSquare compare such counts instead of exact pixels.
int countNear(const QImage &image, const QColor &colour, int tolerance)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += WidgetKit::near(image.pixelColor(x, y), colour, tolerance) ? 1 : 0;
    return n;
}

// Turns the program's diagnostics (category "sonvera.diag") on or off while it lives,
// whatever the logging rules of the environment say.
class DiagnosticsSwitch
{
public:
    // s_on is stored before the filter is installed, so the filter reads the new setting whenever
    // Qt calls it; installFilter hands back the filter that was in place, which is kept for
    // chaining and for restoring.
    explicit DiagnosticsSwitch(bool on)
    {
        s_on = on;
        s_previous = QLoggingCategory::installFilter(filter);
    }
    // Puts the earlier filter back when the test slot ends, so later tests see the environment's
    // rules again.
    ~DiagnosticsSwitch() { QLoggingCategory::installFilter(s_previous); }
    // A copy would share the static state, and each destructor would reinstall the filter, so
    // copying is disabled.
    DiagnosticsSwitch(const DiagnosticsSwitch &) = delete;
    DiagnosticsSwitch &operator=(const DiagnosticsSwitch &) = delete;

private:
    // Runs the earlier filter first so every other category keeps its rule, then overrides only
    // the debug level of sonvera.diag with s_on; because of this order the switch wins over the
    // environment for that one category.
    static void filter(QLoggingCategory *category)
    {
        if (s_previous)
            s_previous(category);
        if (qstrcmp(category->categoryName(), "sonvera.diag") == 0)
            category->setEnabled(QtDebugMsg, s_on);
    }

    // Static because a CategoryFilter is a plain function pointer with no object to carry state,
    // so only one switch at a time holds meaningful values.
    static inline bool s_on = false;
    static inline QLoggingCategory::CategoryFilter s_previous = nullptr;
};

} // namespace

// Registers the std::function type so QTest::addColumn<Operation> and QFETCH can store it in test
// rows.
Q_DECLARE_METATYPE(Operation)

class GaugeProgressBarTest : public QObject
{
    Q_OBJECT
private slots:
    void metaObjectAndDefaults()
    {
        // A knob with no parent and no setters called, so every property read below shows a
        // default.
        GaugeProgressBar knob(nullptr);
        const QMetaObject *mo = knob.metaObject();

        // QStringList comparison goes element by element, so the expected list also fixes the
        // order in which ownMethods returns the class's own methods.
        const QStringList methods = TestSupport::ownMethods(mo);
        QCOMPARE(methods,
                 (QStringList{"valueChanged(int)", "setEasingCurve()", "updateRadius(QVariant)",
                              "setRange(double,double)", "setRange(int,int)", "setMinValue(double)",
                              "setMaxValue(double)", "setValue(double)", "setValue(int)", "setPrecision(int)",
                              "setStartAngle(int)", "setEndAngle(int)", "setBgColor(QColor)",
                              "setProgressColor(QColor)", "setProgressBgColor(QColor)",
                              "setCircleColorStart(QColor)", "setCircleColorEnd(QColor)", "setTextColor(QColor)",
                              "setShowPointer(bool)", "setShowValue(bool)", "setPointerStyle(PointerStyle)"}));

        // Defaults are listed in the same order as names; index i pairs a property with its
        // expected value, so the two lists must be edited together.
        const QVariantList defaults{0.0, 100.0, 0.0, 0, 0, 0, QColor(30, 30, 30), Pointer, QColor(50, 50, 50),
                                    QColor(80, 80, 80), QColor(50, 50, 50), QColor(200, 200, 200), true, false,
                                    int(GaugeProgressBar::PointerStyle_Circle)};
        const QStringList names{"minValue", "maxValue", "value", "precision", "startAngle", "endAngle",
                                "bgColor", "progressColor", "progressBgColor", "circleColorStart",
                                "circleColorEnd", "textColor", "showPointer", "showValue", "pointerStyle"};
        // Counts only the properties the class adds beyond its base classes (those past
        // propertyOffset); there must be exactly the fifteen in names.
        QCOMPARE(mo->propertyCount() - mo->propertyOffset(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            const QMetaProperty p = mo->property(mo->propertyOffset() + i);
            QCOMPARE(QString::fromLatin1(p.name()), names.at(i));
            // Every own property must be writable, designable, scriptable and stored, and must
            // have no notify signal.
            QVERIFY(p.isWritable() && p.isDesignable() && p.isScriptable() && p.isStored() && !p.hasNotifySignal());
            const QVariant v = p.read(&knob);
            // An enum property reads back as its enum type, so it is converted to int before being
            // compared with int(PointerStyle_Circle).
            QCOMPARE(p.isEnumType() ? QVariant(v.toInt()) : v, defaults.at(i));
        }
        const QMetaEnum style = mo->enumerator(mo->indexOfEnumerator("PointerStyle"));
        QVERIFY(style.isValid() && !style.isFlag());
        // Four styles are defined; out-of-range values such as 7 are tried in pointerStyles and
        // valueText.
        QCOMPARE(style.keyCount(), 4);
        QCOMPARE(style.keyToValue("PointerStyle_Triangle"), 3);

        QCOMPARE(knob.sizeHint(), QSize(200, 200));
        QCOMPARE(knob.minimumSizeHint(), QSize(20, 20));
        // Font family and point size are part of the defaults as well.
        QCOMPARE(knob.font().family(), QStringLiteral("Arial"));
        QCOMPARE(knob.font().pointSize(), 9);
    }

    // Range and value setters: a value outside the range or equal to the present one
    // is dropped (never clamped); a range that shuts the value out pulls it in and
    // reports it.
    void rangeAndValue_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("start");
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<double>("expectedMin");
        QTest::addColumn<double>("expectedMax");
        QTest::addColumn<double>("expectedValue");
        QTest::addColumn<QList<int>>("reports");

        // Streams the nine values in addColumn order; the name becomes the row tag.
        auto row = [](const char *name, double min, double max, double start, Operation op, double eMin, double eMax,
                      double eValue, QList<int> sig) {
            QTest::newRow(name) << min << max << start << op << eMin << eMax << eValue << sig;
        };
        row("narrower range keeps an inside value", 0, 100, 0, [](GaugeProgressBar &k) { k.setRange(0, 80); }, 0, 80, 0, {});
        // Start 70 with a new range of 0..50: the value moves to the new upper end and 50 is
        // reported once.
        row("range below the value pulls it down", 0, 100, 70, [](GaugeProgressBar &k) { k.setRange(0.0, 50.0); }, 0, 50, 50, {50});
        row("range above the value pulls it up", 0, 100, 5, [](GaugeProgressBar &k) { k.setRange(10, 50); }, 10, 50, 10, {10});
        // A range whose min is equal to or above its max leaves both ends and the value untouched
        // and reports nothing; the single-end setters in the next two rows behave the same.
        row("empty range", 0, 100, 30, [](GaugeProgressBar &k) { k.setRange(5, 5); }, 0, 100, 30, {});
        row("reversed range", 0, 100, 30, [](GaugeProgressBar &k) { k.setRange(10.0, 0.0); }, 0, 100, 30, {});
        row("lower end at the upper end", 0, 100, 30, [](GaugeProgressBar &k) { k.setMinValue(100); }, 0, 100, 30, {});
        row("upper end at the lower end", 0, 100, 30, [](GaugeProgressBar &k) { k.setMaxValue(0); }, 0, 100, 30, {});
        // Raising only the lower end to 40, past value 30, pulls the value up to 40 and reports
        // it.
        row("lower end raised past the value", 0, 100, 30, [](GaugeProgressBar &k) { k.setMinValue(40); }, 40, 100, 40, {40});
        row("upper end lowered past the value", 0, 100, 90, [](GaugeProgressBar &k) { k.setMaxValue(80); }, 0, 80, 80, {80});
        row("value at the top", 0, 80, 10, [](GaugeProgressBar &k) { k.setValue(80.0); }, 0, 80, 80, {80});
        // 80.5 lies outside 0..80 and is dropped rather than clamped, so 10 stays and nothing is
        // reported.
        row("value above the top", 0, 80, 10, [](GaugeProgressBar &k) { k.setValue(80.5); }, 0, 80, 10, {});
        row("value below the bottom", 0, 80, 10, [](GaugeProgressBar &k) { k.setValue(-1); }, 0, 80, 10, {});
        row("same value", 0, 80, 30, [](GaugeProgressBar &k) { k.setValue(30); }, 0, 80, 30, {});
        // 12.9 is stored as is but reported as 12. In the next row -0.5 reports 0, so the int
        // report truncates toward zero rather than flooring to -1.
        row("fraction reports truncated", 0, 80, 10, [](GaugeProgressBar &k) { k.setValue(12.9); }, 0, 80, 12.9, {12});
        row("negative fraction reports 0", -5, 5, 3, [](GaugeProgressBar &k) { k.setValue(-0.5); }, -5, 5, -0.5, {0});
        row("int value", 0, 80, 10, [](GaugeProgressBar &k) { k.setValue(42); }, 0, 80, 42, {42});
        // NaN and infinite arguments, whether as values or as range ends, are rejected: in each of
        // these rows the range stays 0..80 and the value 10. In the endless-range row even
        // setRange(-inf, inf) does not take effect.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        row("NaN value", 0, 80, 10, [nan](GaugeProgressBar &k) { k.setValue(nan); }, 0, 80, 10, {});
        row("infinite value in an endless range", 0, 80, 10, [inf](GaugeProgressBar &k) { k.setRange(-inf, inf); k.setValue(inf); }, 0, 80, 10, {});
        row("infinite upper end", 0, 80, 10, [inf](GaugeProgressBar &k) { k.setMaxValue(inf); }, 0, 80, 10, {});
        row("infinite lower end", 0, 80, 10, [inf](GaugeProgressBar &k) { k.setMinValue(-inf); }, 0, 80, 10, {});
        row("NaN range end", 0, 80, 10, [nan](GaugeProgressBar &k) { k.setRange(0.0, nan); }, 0, 80, 10, {});
        // 5e9 exceeds the int range, so the report saturates at the largest int while value()
        // keeps the full double; the next row saturates at the smallest int.
        row("huge value reports the int maximum", 0, 1e12, 0, [](GaugeProgressBar &k) { k.setValue(5e9); }, 0, 1e12, 5e9,
            {std::numeric_limits<int>::max()});
        row("huge negative value reports the int minimum", -1e12, 0, 0, [](GaugeProgressBar &k) { k.setValue(-5e9); }, -1e12, 0,
            -5e9, {std::numeric_limits<int>::min()});
    }
    void rangeAndValue()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, start);
        QFETCH(Operation, operation);
        QFETCH(double, expectedMin);
        QFETCH(double, expectedMax);
        QFETCH(double, expectedValue);
        QFETCH(QList<int>, reports);

        GaugeProgressBar knob(nullptr);
        // prepare runs before the spy exists, so reports holds only the emissions caused by
        // operation.
        prepare(knob, min, max, start);
        QSignalSpy spy(&knob, SIGNAL(valueChanged(int)));
        operation(knob);
        QCOMPARE(knob.minValue(), expectedMin);
        QCOMPARE(knob.maxValue(), expectedMax);
        QCOMPARE(knob.value(), expectedValue);
        QCOMPARE(emitted(spy), reports);
    }

    // One notch is one step, within the range; a range of exactly 20..20000 steps by
    // frequency code. The knob keeps every wheel event.
    void wheel_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("start");
        QTest::addColumn<QPoint>("delta");  // angle delta (x, y)
        QTest::addColumn<double>("expected");
        QTest::addColumn<QList<int>>("reports");

        // 120 is one notch of angle delta; rows with other deltas check the direction rule, not
        // the size.
        QTest::newRow("up") << 0.0 << 80.0 << 40.0 << QPoint(0, 120) << 41.0 << QList<int>{41};
        QTest::newRow("down") << 0.0 << 80.0 << 40.0 << QPoint(0, -120) << 39.0 << QList<int>{39};
        // A zero delta goes the same way as a negative one.
        QTest::newRow("no delta counts as down") << 0.0 << 80.0 << 40.0 << QPoint(0, 0) << 39.0 << QList<int>{39};
        // When |x| exceeds |y| the horizontal delta decides, so x 120 with y -15 steps up; with
        // equal magnitudes (x 120, y -120) the vertical sign is used and the value steps down.
        QTest::newRow("horizontal turn") << 0.0 << 80.0 << 40.0 << QPoint(120, -15) << 41.0 << QList<int>{41};
        QTest::newRow("tie counts as vertical") << 0.0 << 80.0 << 40.0 << QPoint(120, -120) << 39.0 << QList<int>{39};
        QTest::newRow("up at the top") << 0.0 << 80.0 << 80.0 << QPoint(0, 120) << 80.0 << QList<int>{};
        QTest::newRow("down at the bottom") << 0.0 << 80.0 << 0.0 << QPoint(0, -120) << 0.0 << QList<int>{};
        // From 79.5, a step of 1 would pass 80, so the value lands on the top and 80 is reported.
        QTest::newRow("up near the top") << 0.0 << 80.0 << 79.5 << QPoint(0, 120) << 80.0 << QList<int>{80};
        // Only the exact 20..20000 range takes these steps. Up from 150 gives 152 but down gives
        // 149; up from 1000 gives 1001 but down gives 995; up from 4000 gives 4010. The 20..19999
        // row below steps by one.
        QTest::newRow("Hz 150 up") << 20.0 << 20000.0 << 150.0 << QPoint(0, 120) << 152.0 << QList<int>{152};
        QTest::newRow("Hz 150 down") << 20.0 << 20000.0 << 150.0 << QPoint(0, -120) << 149.0 << QList<int>{149};
        QTest::newRow("Hz 1000 up") << 20.0 << 20000.0 << 1000.0 << QPoint(0, 120) << 1001.0 << QList<int>{1001};
        QTest::newRow("Hz 1000 down") << 20.0 << 20000.0 << 1000.0 << QPoint(0, -120) << 995.0 << QList<int>{995};
        QTest::newRow("Hz 4000 up") << 20.0 << 20000.0 << 4000.0 << QPoint(0, 120) << 4010.0 << QList<int>{4010};
        QTest::newRow("Hz 20000 up stays") << 20.0 << 20000.0 << 20000.0 << QPoint(0, 120) << 20000.0 << QList<int>{};
        QTest::newRow("Hz 20 down stays") << 20.0 << 20000.0 << 20.0 << QPoint(0, -120) << 20.0 << QList<int>{};
        QTest::newRow("almost Hz steps by one") << 20.0 << 19999.0 << 150.0 << QPoint(0, 120) << 151.0 << QList<int>{151};
    }
    void wheel()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, start);
        QFETCH(QPoint, delta);
        QFETCH(double, expected);
        QFETCH(QList<int>, reports);

        GaugeProgressBar knob(nullptr);
        prepare(knob, min, max, start);
        QSignalSpy spy(&knob, SIGNAL(valueChanged(int)));
        // QVERIFY requires the helper's result to be true on every row, including those where the
        // value does not move.
        QVERIFY(WidgetKit::wheel(&knob, delta.y(), QPoint(-1, -1), true, delta.x()));
        QCOMPARE(knob.value(), expected);
        QCOMPARE(emitted(spy), reports);
    }

    // Also at the end of its range, where nothing changes, and while disabled, the wheel
    // must not scroll the page the knob sits on.
    void wheelNeverScrollsTheParent_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<double>("value"); // after a notch up and a notch down
        QTest::newRow("enabled") << true << 79.0;
        QTest::newRow("disabled") << false << 80.0;
    }
    void wheelNeverScrollsTheParent()
    {
        QFETCH(bool, enabled);
        // The area is 250 high and its content 1000, so its vertical bar can move; a bar value of
        // 0 after both notches shows the wheel events stayed with the knob.
        QScrollArea area;
        area.resize(250, 250);
        auto *content = new QWidget;
        content->setMinimumSize(220, 1000);
        auto *knob = new GaugeProgressBar(content);
        knob->setGeometry(10, 10, 200, 200);
        knob->setRange(0, 80);
        // Starting at the top, the notch up changes nothing. When enabled, the notch down then
        // gives 79; when disabled, the value stays at 80.
        knob->setValue(80);
        knob->setEnabled(enabled);
        area.setWidget(content);
        QVERIFY(WidgetKit::showActive(&area));
        WidgetKit::wheel(knob, 120);
        WidgetKit::wheel(knob, -120);
        QCOMPARE(area.verticalScrollBar()->value(), 0);
        QTEST(knob->value(), "value");
    }

    // Dragging round the centre: a turn of more than one degree since the last step
    // makes one step (clockwise up), however far the mouse went in one move.
    void drag_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("button");  // Qt::NoButton: no press before the moves
        QTest::addColumn<bool>("releaseFirst");
        QTest::addColumn<QList<QPoint>>("moves");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QList<int>>("reports");

        const int left = Qt::LeftButton;
        // The press at (199, 99) is at 0 degrees, 100 from DragCentre, and (199, 100) is about
        // 0.57 degrees, under the threshold. In the next row, (199, 101) is about 1.15 degrees
        // from the anchor, which has not moved, so one step follows.
        QTest::newRow("under one degree") << 40.0 << left << false << QList<QPoint>{{199, 100}} << 40.0 << QList<int>{};
        QTest::newRow("small turns add up") << 40.0 << left << false << QList<QPoint>{{199, 100}, {199, 101}} << 41.0 << QList<int>{41};
        QTest::newRow("clockwise") << 40.0 << left << false << QList<QPoint>{{199, 102}} << 41.0 << QList<int>{41};
        QTest::newRow("anticlockwise") << 40.0 << left << false << QList<QPoint>{{199, 96}} << 39.0 << QList<int>{39};
        // A 40 degree jump in a single move still gives only one step.
        QTest::newRow("forty degrees is one step") << 40.0 << left << false << QList<QPoint>{onCircle(40, 100)} << 41.0 << QList<int>{41};
        // (199, 102), at about 1.15 degrees, steps to 41 and moves the anchor there. (199, 105),
        // at about 3.43 degrees, is 2.3 past the anchor and gives 42. (199, 104), at about 2.86
        // degrees, is back only 0.57, so there is no third step.
        QTest::newRow("each step moves the anchor") << 40.0 << left << false << QList<QPoint>{{199, 102}, {199, 105}, {199, 104}}
                                                    << 42.0 << QList<int>{41, 42};
        QTest::newRow("right button drags too") << 40.0 << int(Qt::RightButton) << false << QList<QPoint>{{199, 102}} << 41.0 << QList<int>{41};
        // From 10.5 one step ends on the whole value 11, which is also what is reported.
        QTest::newRow("fraction truncates") << 10.5 << left << false << QList<QPoint>{{199, 102}} << 11.0 << QList<int>{11};
        QTest::newRow("near the top") << 79.5 << left << false << QList<QPoint>{{199, 102}} << 80.0 << QList<int>{80};
        QTest::newRow("held at the top") << 80.0 << left << false << QList<QPoint>{{199, 102}} << 80.0 << QList<int>{};
        QTest::newRow("held at the bottom") << 0.0 << left << false << QList<QPoint>{{199, 96}} << 0.0 << QList<int>{};
        // Without a press the moves are still sent with the left button held, yet nothing changes;
        // the after-release row presses, releases and then moves, also without effect.
        QTest::newRow("no press") << 40.0 << int(Qt::NoButton) << false << QList<QPoint>{{199, 102}} << 40.0 << QList<int>{};
        QTest::newRow("after release") << 40.0 << left << true << QList<QPoint>{{199, 102}} << 40.0 << QList<int>{};
    }
    void drag()
    {
        QFETCH(double, start);
        QFETCH(int, button);
        QFETCH(bool, releaseFirst);
        QFETCH(QList<QPoint>, moves);
        QFETCH(double, expected);
        QFETCH(QList<int>, reports);

        GaugeProgressBar knob(nullptr);
        prepare(knob, 0, 80, start);
        QSignalSpy spy(&knob, SIGNAL(valueChanged(int)));
        const QPoint press(199, 99);
        // button is an int column so that Qt::NoButton can mark rows with no press.
        if (button != Qt::NoButton)
            QTest::mousePress(&knob, Qt::MouseButton(button), Qt::NoModifier, press);
        if (releaseFirst)
            QTest::mouseRelease(&knob, Qt::MouseButton(button), Qt::NoModifier, press);
        for (const QPoint &p : moves)
            WidgetKit::moveHeld(&knob, p, button == Qt::NoButton ? Qt::LeftButton : Qt::MouseButtons(button));
        QCOMPARE(knob.value(), expected);
        QCOMPARE(emitted(spy), reports);
    }

    // The two lines of every move while pressed are diagnostics: they come under the
    // program's category, and not at all while it is off.
    void dragLinesAreDiagnostics_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("diagnostics on") << true
                                        << QStringList{"sonvera.diag: preV: 180 CurV: 179.427",
                                                       "sonvera.diag: GaugeProgressBar::mouseMoveEvent 179.427"};
        QTest::newRow("diagnostics off") << false << QStringList();
    }
    void dragLinesAreDiagnostics()
    {
        QFETCH(bool, on);
        GaugeProgressBar knob(nullptr);
        prepare(knob, 0, 80, 40);
        // The switch is built before the log and so outlives it. The move to (199, 100) is under
        // one degree, so it produces the lines without changing the value.
        DiagnosticsSwitch diagnostics(on);
        WidgetKit::MessageLog log;
        QTest::mousePress(&knob, Qt::LeftButton, Qt::NoModifier, QPoint(199, 99));
        WidgetKit::moveHeld(&knob, QPoint(199, 100));
        // With diagnostics off the log must be empty, which shows both lines are debug messages in
        // that category only.
        QTEST(log.messages(), "lines");
    }

    // Going round, every move of ten degrees is one step in the direction of the
    // motion, also where the mouse crosses the line left of the centre (the direction
    // toward the centre passes 0/360 degrees there).
    void dragRoundTheLeftFollowsTheMotion_data()
    {
        QTest::addColumn<int>("turn");  // +1 clockwise, -1 anticlockwise
        QTest::newRow("clockwise") << 1;
        QTest::newRow("anticlockwise") << -1;
    }
    void dragRoundTheLeftFollowsTheMotion()
    {
        QFETCH(int, turn);
        GaugeProgressBar knob(nullptr);
        prepare(knob, 0, 100, 50);
        QSignalSpy spy(&knob, SIGNAL(valueChanged(int)));

        // From 90 degrees (below the centre) through 180 (left) to 270 (above), or back.
        const double from = turn > 0 ? 95 : 265;
        QTest::mousePress(&knob, Qt::LeftButton, Qt::NoModifier, onCircle(from));
        QList<int> expected;
        for (int i = 1; i <= 17; ++i) {
            WidgetKit::moveHeld(&knob, onCircle(from + turn * 10 * i));
            expected << 50 + turn * i;
        }
        QCOMPARE(emitted(spy), expected);
    }

    // The pointer's dot, 50 units from the centre, at the angle of the value: minValue
    // startAngle clockwise from straight down, maxValue endAngle short of a full turn.
    void pointerAngle_data()
    {
        QTest::addColumn<int>("startAngle");
        QTest::addColumn<int>("endAngle");
        QTest::addColumn<double>("value");
        QTest::addColumn<QPoint>("dot");

        // With startAngle and endAngle both 0 the sweep is a full 360 degrees clockwise from
        // straight down, so 20 of 0..80 is a quarter turn, to the left at (50, 100), and 80 comes
        // back to the bottom.
        QTest::newRow("0 points down") << 0 << 0 << 0.0 << QPoint(100, 150);
        QTest::newRow("20 points left") << 0 << 0 << 20.0 << QPoint(50, 100);
        QTest::newRow("40 points up") << 0 << 0 << 40.0 << QPoint(100, 50);
        QTest::newRow("60 points right") << 0 << 0 << 60.0 << QPoint(150, 100);
        QTest::newRow("80 is a full turn") << 0 << 0 << 80.0 << QPoint(100, 150);
        // With 45 and 45 the sweep is 270 degrees. Value 0 sits 45 degrees clockwise from down at
        // (65, 135), value 80 sits at 315 at (135, 135), and value 40 sits at 45 + 135 = 180,
        // straight up at (100, 50).
        QTest::newRow("start angle 45") << 45 << 45 << 0.0 << QPoint(65, 135);
        QTest::newRow("end angle 45") << 45 << 45 << 80.0 << QPoint(135, 135);
        QTest::newRow("middle of a 270 sweep") << 45 << 45 << 40.0 << QPoint(100, 50);
    }
    void pointerAngle()
    {
        QFETCH(int, startAngle);
        QFETCH(int, endAngle);
        QFETCH(double, value);
        QFETCH(QPoint, dot);

        GaugeProgressBar knob(nullptr);
        prepare(knob, 0, 80, value);
        knob.setStartAngle(startAngle);
        knob.setEndAngle(endAngle);
        const QImage image = knob.grab().toImage();
        int hits = 0;
        // Samples the eight points at 45 degree steps on the radius-50 circle. Only the point
        // within two pixels of the expected dot may have the pointer colour, and the hit count
        // confirms that exactly one did.
        for (int a = 0; a < 360; a += 45) {
            const QPoint p = QPoint(100, 100) + QPoint(qRound(50 * std::cos(a * M_PI / 180)), qRound(50 * std::sin(a * M_PI / 180)));
            const bool isDot = (p - dot).manhattanLength() <= 2;
            QCOMPARE(WidgetKit::near(image.pixelColor(p), Pointer, 3), isDot);
            hits += isDot ? 1 : 0;
        }
        QCOMPARE(hits, 1);
    }

    // Each pointer style covers its own shape and leaves the face elsewhere; a style
    // outside the four, or a hidden pointer, draws no pointer at all.
    void pointerStyles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QList<QPoint>>("covered");
        QTest::addColumn<QList<QPoint>>("bare");

        // Coordinates are widget pixels on a 200 x 200 knob at value 0, so the pointer lies below
        // the centre. covered pixels must be pointer coloured and bare pixels must match the
        // pointerless face.
        QTest::newRow("circle") << 0 << true << QList<QPoint>{{100, 138}, {100, 162}, {88, 150}} << QList<QPoint>{{100, 100}, {100, 170}};
        QTest::newRow("indicator") << 1 << true << QList<QPoint>{{100, 100}, {100, 140}, {95, 110}} << QList<QPoint>{{100, 170}, {92, 130}};
        QTest::newRow("outlined indicator") << 2 << true << QList<QPoint>{{100, 100}, {100, 163}} << QList<QPoint>{{100, 172}, {92, 135}};
        QTest::newRow("triangle") << 3 << true << QList<QPoint>{{100, 158}, {93, 156}} << QList<QPoint>{{100, 100}, {100, 140}, {100, 178}};
        // Style 7 is outside the four keys and draws nothing at the spots where the other styles
        // would.
        QTest::newRow("unknown style") << 7 << true << QList<QPoint>{} << QList<QPoint>{{100, 100}, {100, 150}, {100, 158}};
        QTest::newRow("hidden pointer") << 0 << false << QList<QPoint>{} << QList<QPoint>{{100, 150}};
    }
    void pointerStyles()
    {
        QFETCH(int, style);
        QFETCH(bool, shown);
        QFETCH(QList<QPoint>, covered);
        QFETCH(QList<QPoint>, bare);

        // A second knob with the pointer hidden gives the face alone, so bare points are compared
        // exactly with it instead of with a fixed colour.
        GaugeProgressBar face(nullptr);
        prepare(face, 0, 80, 0);
        face.setShowPointer(false);
        const QImage faceOnly = face.grab().toImage();

        GaugeProgressBar knob(nullptr);
        prepare(knob, 0, 80, 0);
        knob.setPointerStyle(GaugeProgressBar::PointerStyle(style));
        knob.setShowPointer(shown);
        const QImage image = knob.grab().toImage();
        for (const QPoint &p : covered)
            QVERIFY2(WidgetKit::near(image.pixelColor(p), Pointer, 3), qPrintable(WidgetKit::describe(image.pixelColor(p))));
        for (const QPoint &p : bare)
            QCOMPARE(image.pixelColor(p), faceOnly.pixelColor(p));
    }

    // The knob picture fills the square of the shorter side, a pixel in from its
    // edges, centred in the widget; outside it the background shows.
    void faceFillsTheSquare_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("square");
        // At 300 x 200 the shorter side gives a 198 pixel square, centred at x = (300 - 198) / 2 =
        // 51; at 400 x 400 the inset grows to 2 pixels.
        QTest::newRow("200x200") << QSize(200, 200) << QRect(1, 1, 198, 198);
        QTest::newRow("300x200") << QSize(300, 200) << QRect(51, 1, 198, 198);
        QTest::newRow("400x400") << QSize(400, 400) << QRect(2, 2, 396, 396);
    }
    void faceFillsTheSquare()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, square);

        GaugeProgressBar knob(nullptr);
        prepare(knob, 0, 80, 0, size);
        knob.setShowPointer(false);
        const QImage image = knob.grab().toImage().convertToFormat(QImage::Format_ARGB32);

        // The palette's Window colour is expected everywhere outside the square.
        const QColor background = knob.palette().color(QPalette::Window);
        QImage expected(size, QImage::Format_ARGB32);
        expected.fill(background);
        {
            QPainter p(&expected);
            // The reference is the resource image scaled into the expected square and painted over
            // the background.
            p.drawImage(square, QImage(QStringLiteral(":/Image/img/encore.png")));
        }
        // Requires the reference to be under 60 percent background, so the comparison below cannot
        // pass on an almost empty picture.
        QVERIFY(countNear(expected, background, 10) < size.width() * size.height() * 0.6);

        int differing = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                differing += WidgetKit::near(image.pixelColor(x, y), expected.pixelColor(x, y), 40) ? 0 : 1;
        // The grab may differ from the reference at tolerance 40 in fewer than one percent of
        // pixels, and two opposite corners must be exactly the background.
        QVERIFY2(differing < size.width() * size.height() / 100, qPrintable(QString::number(differing)));
        QCOMPARE(image.pixelColor(0, 0), background);
        QCOMPARE(image.pixelColor(size.width() - 1, size.height() - 1), background);
    }

    // While the pointer is over the knob the dot moves 10 units inward, and back out
    // after it leaves.
    void hoverPullsThePointerIn()
    {
        WidgetKit::AnimationClock clock;
        GaugeProgressBar knob(nullptr);
        prepare(knob, 0, 80, 0);
        auto dotAt = [&](int y) { return WidgetKit::near(WidgetKit::pixel(&knob, 100, y), Pointer, 3); };
        // Before hovering, the dot covers (100, 160) and not (100, 130).
        QVERIFY(dotAt(160) && !dotAt(130));

        WidgetKit::hoverEnter(&knob);
        // 300 ms after entering, the dot has moved in to 130; a further 300 ms shows that it stays
        // there.
        clock.advance(300);
        QVERIFY(dotAt(130) && !dotAt(160));
        clock.advance(300);
        QVERIFY(dotAt(130) && !dotAt(160));

        WidgetKit::hoverLeave(&knob);
        // 150 ms after leaving, the dot is halfway back at 145; another 150 ms returns it to 160.
        clock.advance(150);
        QVERIFY(dotAt(145));
        clock.advance(150);
        QVERIFY(dotAt(160) && !dotAt(130));
    }

    // The value text is drawn over the pointer, larger when the pointer is hidden,
    // with the chosen decimals; a precision above 3 is refused.
    void valueText()
    {
        GaugeProgressBar knob(nullptr);
        prepare(knob, 0, 80, 42);
        knob.setTextColor(QColor(250, 20, 20));
        // The text follows precision; the default of 0 prints no decimals.
        QCOMPARE(knob.valueText(), QStringLiteral("42"));
        knob.setPrecision(2);
        QCOMPARE(knob.valueText(), QStringLiteral("42.00"));
        // 4 is above the maximum of 3 and is refused, so precision stays 2.
        knob.setPrecision(4);
        QCOMPARE(knob.property("precision").toInt(), 2);
        knob.setValue(12.5);
        knob.setPrecision(1);
        QCOMPARE(knob.valueText(), QStringLiteral("12.5"));

        const QColor red(250, 20, 20);
        // Red pixel counts measure the drawn text: there are none while showValue is false, more
        // than 50 with the pointer shown, and over twice that with the pointer hidden, where the
        // text is larger.
        QCOMPARE(countNear(knob.grab().toImage(), red, 30), 0);
        knob.setShowValue(true);
        const int small = countNear(knob.grab().toImage(), red, 30);
        knob.setShowPointer(false);
        const int large = countNear(knob.grab().toImage(), red, 30);
        QVERIFY2(small > 50 && large > small * 2, qPrintable(QStringLiteral("%1 %2").arg(small).arg(large)));

        knob.setShowPointer(true);
        // With an unknown pointer style the text keeps its small size, giving the same red count
        // as with a pointer, and no pointer-coloured pixel appears.
        knob.setPointerStyle(GaugeProgressBar::PointerStyle(7));
        const QImage unknownStyle = knob.grab().toImage();
        QCOMPARE(countNear(unknownStyle, red, 30), small);
        QCOMPARE(countNear(unknownStyle, Pointer, 3), 0);
    }

    // The easing slot (connected to nothing) gives the hover animation one of the
    // first forty easing curves.
    void easingSlotPicksAKnownCurve()
    {
        GaugeProgressBar knob(nullptr);
        // The hover animation is found as a QPropertyAnimation child of the knob.
        auto *animation = knob.findChild<QPropertyAnimation *>();
        QVERIFY(animation);
        QCOMPARE(animation->duration(), 300);
        for (int i = 0; i < 100; ++i) {
            // The slot is invoked by name through the meta-object 100 times; after each call the
            // curve type must be below 40.
            QVERIFY(QMetaObject::invokeMethod(&knob, "setEasingCurve"));
            QVERIFY(animation->easingCurve().type() < 40);
        }
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
SONVERA_TEST_MAIN(GaugeProgressBarTest)
#include "tst_gaugeprogressbar.moc"
