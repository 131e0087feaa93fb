/*
 * Tests the Tumbler widget, a drum of string items with one current item, through its setters, Qt
 * properties, wheel, clicks, drags and painting. Recorder turns each signal into a string, so a
 * test can compare the exact order of index, value and click reports. apply drives the setters
 * from a small text script. Tests that need real input use shownTumbler, which hands its caller a
 * shown heap widget to own. Drag tests must call setDragRecord before pressing, since what a drag
 * reports depends on state left by an earlier drag. Painting is checked by reading pixels of
 * grab() along the drum axis.
 */
#include "support/eventcounter.h"
#include "support/messagelog.h"
#include "support/metaobjects.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/tumbler.h"

#include <QImage>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QScopedPointer>

namespace {

// Keeps the tumbler's signals in the order they came: "index 1", "value 2", "clicked".
class Recorder : public QObject
{
    Q_OBJECT
public:
    // Grows by one entry per signal, in delivery order; tests compare it whole, so an extra or
    // missing report fails.
    QStringList events;

    // Connects directly to the tumbler's three signals in the same thread, so each entry is
    // appended before the emitting call returns and checks right after an action see its reports.
    explicit Recorder(Tumbler *tumbler)
    {
        connect(tumbler, SIGNAL(currentIndexChanged(int)), this, SLOT(onIndex(int)));
        connect(tumbler, SIGNAL(currentValueChanged(QString)), this, SLOT(onValue(QString)));
        connect(tumbler, SIGNAL(clicked()), this, SLOT(onClicked()));
    }

private slots:
    // N is the zero-based index, so with the default list "1".."12" the matching value entry reads
    // N+1.
    void onIndex(int index) { events << QStringLiteral("index %1").arg(index); }
    void onValue(const QString &value) { events << QStringLiteral("value ") + value; }
    void onClicked() { events << QStringLiteral("clicked"); }
};

// Sets a one-item list on the tumbler whenever its index changes.
class ListShortener : public QObject
{
    Q_OBJECT

public:
    explicit ListShortener(Tumbler *tumbler) : m_tumbler(tumbler)
    {
        connect(tumbler, SIGNAL(currentIndexChanged(int)), this, SLOT(shorten()));
    }

private slots:
    // Runs inside the emission of currentIndexChanged, before the tumbler emits its value signal,
    // which is what lets a test see whether the reported value still comes from the old list.
    void shorten() { m_tumbler->setListValue(QStringList{QStringLiteral("a")}); }

private:
    // Not owned; the tumbler must outlive this object.
    Tumbler *m_tumbler;
};

// A shown tumbler of the default size, along the drum 150 pixels long (item step 50).
Tumbler *shownTumbler(bool horizontal = false)
{
    // Heap-allocated with no parent: the caller owns it, and the tests wrap it in QScopedPointer.
    auto *tumbler = new Tumbler(nullptr);
    tumbler->setHorizontal(horizontal);
    tumbler->resize(horizontal ? QSize(150, 50) : QSize(50, 150));
    // A failed activation is logged, not fatal; the tests send their events straight to the
    // widget.
    if (!WidgetKit::showActive(tumbler))
        qWarning("tumbler window did not get active");
    // Forces one synchronous paint so the widget has been drawn before the test begins.
    tumbler->repaint();
    return tumbler;
}

QPoint along(const Tumbler *tumbler, int pos)
{
    // 25 is the middle of the 50-pixel cross-axis and pos runs along the drum, so data rows give
    // one coordinate for both orientations: pos 100 becomes (25, 100) vertically and (100, 25)
    // horizontally.
    return tumbler->getHorizontal() ? QPoint(pos, 25) : QPoint(25, pos);
}

// The drag handler reports an item only when its index differs from the one last reported
// by a drag of any tumbler. A throwaway drag at `index` sets that record.
void setDragRecord(int index)
{
    // A separate, never-shown tumbler: its reports reach no Recorder, and it is destroyed on
    // return while the record it set stays for the next drag.
    Tumbler tumbler(nullptr);
    tumbler.resize(50, 150);
    // setCurrentIndex ignores indices outside the list, so callers pass 0..11.
    tumbler.setCurrentIndex(index);
    QTest::mousePress(&tumbler, Qt::LeftButton, Qt::NoModifier, QPoint(25, 75));
    // A one-pixel nudge from the middle, far less than a step, so the item does not change but the
    // followed move reports it. At index 11 the nudge goes toward larger y, because a move toward
    // smaller y on the last item is ignored, as the "up on the last" drag row shows; every other
    // index nudges toward smaller y.
    WidgetKit::moveHeld(&tumbler, QPoint(25, index == 11 ? 76 : 74));
}

// Runs "index 3; value 7; list a|b|c; list" (an empty list) on a tumbler.
void apply(Tumbler *tumbler, const QString &operations)
{
    // SkipEmptyParts drops empty pieces such as a trailing ';', so they never reach the
    // unknown-operation branch.
    for (const QString &op : operations.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The first space-separated word is the name and everything after it the argument; for
        // "list" alone the argument is empty.
        const QString name = op.trimmed().section(QLatin1Char(' '), 0, 0);
        const QString argument = op.trimmed().section(QLatin1Char(' '), 1);
        // An empty argument must become an empty list, since splitting an empty string would give
        // a one-item list holding an empty string. An unknown name fails the test through QFAIL,
        // which returns from apply, so the remaining operations are skipped.
        if (name == QLatin1String("index"))
            tumbler->setCurrentIndex(argument.toInt());
        else if (name == QLatin1String("value"))
            tumbler->setCurrentValue(argument);
        else if (name == QLatin1String("list"))
            tumbler->setListValue(argument.isEmpty() ? QStringList() : argument.split(QLatin1Char('|')));
        else
            QFAIL(qPrintable(op));
    }
}

// Used as a data column of drawing, hence the metatype declaration below.
enum class Ink { None, Current, Neighbour };

// What a band of the drum shows: only background, the current item (white text) or a
// neighbour (grey text, nothing white).
Ink inkIn(const QImage &image, bool horizontal, int from, int to)
{
    // White and grey are tracked separately so that a band holding white text reads as Current
    // whatever else it contains.
    bool white = false;
    bool grey = false;
    // a runs along the drum from from to to inclusive; b sweeps the whole cross-axis, so a band is
    // a full-width strip.
    for (int a = from; a <= to; ++a) {
        for (int b = 0; b < (horizontal ? image.height() : image.width()); ++b) {
            const QColor c = horizontal ? image.pixelColor(a, b) : image.pixelColor(b, a);
            // All three channels above 220 count as the current item's white text; pixels within 2
            // of the background are skipped; anything else counts as grey only within 12 of (140,
            // 140, 140), so other colours such as blended edges are ignored.
            if (c.red() > 220 && c.green() > 220 && c.blue() > 220)
                white = true;
            else if (!WidgetKit::near(c, QColor(40, 40, 40), 2))
                grey = grey || WidgetKit::near(c, QColor(140, 140, 140), 12);
        }
    }
    // White takes precedence: a band with the current item and some grey still reads as Current.
    if (white)
        return Ink::Current;
    return grey ? Ink::Neighbour : Ink::None;
}

bool onlyBackground(const QImage &image, bool horizontal, int from, int to)
{
    // Stricter than Ink::None: any pixel more than 2 from the background, whether grey, white or
    // another colour, fails.
    for (int a = from; a <= to; ++a) {
        for (int b = 0; b < (horizontal ? image.height() : image.width()); ++b) {
            const QColor c = horizontal ? image.pixelColor(a, b) : image.pixelColor(b, a);
            if (!WidgetKit::near(c, QColor(40, 40, 40), 2))
                return false;
        }
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Ink)

class TumblerTest : public QObject
{
    Q_OBJECT
private slots:
    void construction()
    {
        // Never shown; only stored state and size hints are checked.
        Tumbler tumbler(nullptr);
        QStringList twelve;
        for (int i = 1; i <= 12; ++i)
            twelve << QString::number(i);
        QCOMPARE(tumbler.getListValue(), twelve);
        QCOMPARE(tumbler.getCurrentIndex(), 0);
        QCOMPARE(tumbler.getCurrentValue(), QStringLiteral("1"));
        QVERIFY(!tumbler.getHorizontal());
        QVERIFY(tumbler.getClickEnable());
        QCOMPARE(tumbler.getForeground(), QColor(140, 140, 140));
        QCOMPARE(tumbler.getBackground(), QColor(40, 40, 40));
        QCOMPARE(tumbler.getLineColor(), QColor(46, 142, 180, 200));
        QCOMPARE(tumbler.getTextColor(), QColor(255, 255, 255));
        QCOMPARE(tumbler.font().family(), QStringLiteral("Arial"));
        QCOMPARE(tumbler.font().pointSize(), 8);
        // The default size hint matches the 50x150 size the other tests use, giving 50-pixel item
        // steps.
        QCOMPARE(tumbler.sizeHint(), QSize(50, 150));
        QCOMPARE(tumbler.minimumSizeHint(), QSize(10, 10));
    }

    void setters_data()
    {
        QTest::addColumn<QString>("operations");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("list");
        // Expected lists are written '|'-joined and split again in setters.
        const QString twelve = QStringLiteral("1|2|3|4|5|6|7|8|9|10|11|12");
        QTest::newRow("index") << "index 3" << QStringList{"index 3", "value 4"} << 3 << "4" << twelve;
        QTest::newRow("index, last") << "index 11" << QStringList{"index 11", "value 12"} << 11 << "12" << twelve;
        // Setting the index it already has reports nothing.
        QTest::newRow("index, current") << "index 0" << QStringList() << 0 << "1" << twelve;
        // Negative indices are ignored: after index 2, index -1 leaves 2 and adds no events.
        QTest::newRow("index, negative") << "index 2; index -1" << QStringList{"index 2", "value 3"} << 2 << "3" << twelve;
        // 12 is one past the last index of twelve items and is ignored, as is 400 below.
        QTest::newRow("index, past the end") << "index 12" << QStringList() << 0 << "1" << twelve;
        QTest::newRow("index, far past the end") << "index 4; index 400" << QStringList{"index 4", "value 5"} << 4 << "5"
                                                << twelve;
        // A value selects the index of its item, here "7" at index 6.
        QTest::newRow("value") << "value 7" << QStringList{"index 6", "value 7"} << 6 << "7" << twelve;
        QTest::newRow("value, current") << "value 1" << QStringList() << 0 << "1" << twelve;
        // A value not in the list is ignored.
        QTest::newRow("value, not listed") << "value 13" << QStringList() << 0 << "1" << twelve;
        QTest::newRow("value, then index") << "value 8; index 1"
                                           << QStringList{"index 7", "value 8", "index 1", "value 2"} << 1 << "2"
                                           << twelve;
        // A list with a new first item reports index 0 and value "a" although the index stays 0;
        // value "a" then picks its first match, index 0, not the later one at 2.
        QTest::newRow("value, first of two equal") << "list a|b|a; index 1; value a"
                                                   << QStringList{"index 0", "value a", "index 1", "value b", "index 0",
                                                                  "value a"}
                                                   << 0 << "a" << "a|b|a";
        // Matching is case-sensitive: "a" finds nothing in A|b|c, so only the list change is
        // reported.
        QTest::newRow("value, case differs") << "list A|b|c; value a" << QStringList{"index 0", "value A"} << 0 << "A"
                                             << "A|b|c";
        // An empty list is ignored entirely: the twelve items, index and value stay.
        QTest::newRow("list, empty") << "index 2; list" << QStringList{"index 2", "value 3"} << 2 << "3" << twelve;
        // The index stays 0 and the value stays "1", so nothing is reported though the list
        // changed.
        QTest::newRow("list, same first item") << "list 1|x|y" << QStringList() << 0 << "1" << "1|x|y";
        QTest::newRow("list, new first item") << "list x|y" << QStringList{"index 0", "value x"} << 0 << "x" << "x|y";
        // A new list resets the index to 0.
        QTest::newRow("list, away from the start") << "index 4; list q|r"
                                                   << QStringList{"index 4", "value 5", "index 0", "value q"} << 0
                                                   << "q" << "q|r";
        // Both signals are reported when the index changes, even though the value "5" is the same
        // before and after.
        QTest::newRow("list, current value first") << "index 4; list 5|6"
                                                   << QStringList{"index 4", "value 5", "index 0", "value 5"} << 0
                                                   << "5" << "5|6";
        QTest::newRow("list, one item") << "list only" << QStringList{"index 0", "value only"} << 0 << "only"
                                        << "only";
        // After the reset to 0, index 5 is out of range of the two-item list and ignored.
        QTest::newRow("list, shorter than the index") << "index 9; list p|q; index 5"
                                                      << QStringList{"index 9", "value 10", "index 0", "value p"} << 0
                                                      << "p" << "p|q";
    }

    void setters()
    {
        QFETCH(QString, operations);
        Tumbler tumbler(nullptr);
        Recorder recorder(&tumbler);
        apply(&tumbler, operations);
        // QTEST compares with the current row's column of that name.
        QTEST(recorder.events, "events");
        QTEST(tumbler.getCurrentIndex(), "index");
        QTEST(tumbler.getCurrentValue(), "value");
        QFETCH(QString, list);
        // The list column is split the same way the expected strings were joined.
        QCOMPARE(tumbler.getListValue(), list.split(QLatin1Char('|')));
    }

    void plainProperties_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("repaints");
        QTest::newRow("horizontal") << QByteArray("horizontal") << QVariant(true) << true;
        // Writing the value the property already has, its default, must not repaint; each property
        // has such a row.
        QTest::newRow("horizontal, same") << QByteArray("horizontal") << QVariant(false) << false;
        QTest::newRow("clickEnable") << QByteArray("clickEnable") << QVariant(false) << true;
        QTest::newRow("clickEnable, same") << QByteArray("clickEnable") << QVariant(true) << false;
        QTest::newRow("foreground") << QByteArray("foreground") << QVariant(QColor(1, 2, 3)) << true;
        QTest::newRow("foreground, same") << QByteArray("foreground") << QVariant(QColor(140, 140, 140)) << false;
        QTest::newRow("background") << QByteArray("background") << QVariant(QColor(9, 9, 9)) << true;
        QTest::newRow("background, same") << QByteArray("background") << QVariant(QColor(40, 40, 40)) << false;
        // Differs from the default only in alpha, 255 against 200, which still counts as a change.
        QTest::newRow("lineColor, alpha only") << QByteArray("lineColor") << QVariant(QColor(46, 142, 180)) << true;
        QTest::newRow("lineColor, same") << QByteArray("lineColor") << QVariant(QColor(46, 142, 180, 200)) << false;
        QTest::newRow("textColor") << QByteArray("textColor") << QVariant(QColor(Qt::yellow)) << true;
        QTest::newRow("textColor, same") << QByteArray("textColor") << QVariant(QColor(Qt::white)) << false;
    }

    // Each is stored and repaints only when it changes.
    void plainProperties()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(bool, repaints);
        QScopedPointer<Tumbler> tumbler(shownTumbler());
        Recorder recorder(tumbler.data());
        // Counts paint events delivered to the tumbler.
        WidgetKit::EventCounter paints(tumbler.data(), QEvent::Paint);
        // Called before the setter so that the later count reflects the setter alone.
        WidgetKit::settledCount(paints);
        // setProperty returns true only for a declared property, so a renamed property fails here
        // instead of becoming a dynamic one.
        QVERIFY(tumbler->setProperty(property, value));
        QCOMPARE(tumbler->property(property), value);
        QCOMPARE(WidgetKit::settledCount(paints) > 0, repaints);
        // None of these properties reports through the tumbler's signals.
        QVERIFY(recorder.events.isEmpty());
    }

    void wheel_data()
    {
        QTest::addColumn<int>("start");
        // 120 is one notch; a positive dy scrolls toward the first item, a negative one toward the
        // last.
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("down a notch") << 0 << -120 << 0 << 1 << true;
        QTest::newRow("up at the first") << 0 << 120 << 0 << 0 << true;
        QTest::newRow("down three") << 0 << -360 << 0 << 3 << true;
        // From 5, two notches up lands on 3.
        QTest::newRow("up two") << 5 << 240 << 0 << 3 << true;
        // From 1, three notches up stops at the first item.
        QTest::newRow("up past the first") << 1 << 360 << 0 << 0 << true;
        QTest::newRow("down at the last") << 11 << -120 << 0 << 11 << true;
        QTest::newRow("down past the last") << 9 << -480 << 0 << 11 << true;
        // Half a notch moves nothing in either direction, and a notch and a half (180) moves one
        // item, from 3 to 2, so each event moves whole notches only.
        QTest::newRow("half a notch down") << 3 << -60 << 0 << 3 << true;
        QTest::newRow("half a notch up") << 3 << 60 << 0 << 3 << true;
        QTest::newRow("a notch and a half up") << 3 << 180 << 0 << 2 << true;
        QTest::newRow("sideways") << 3 << 0 << -120 << 3 << false;
        // Accepted only when the vertical part is at least as large as the horizontal: dy 60 under
        // dx 120 passes on, while equal parts count as vertical and move one item.
        QTest::newRow("mostly sideways") << 3 << -60 << 120 << 3 << false;
        QTest::newRow("diagonal counts as vertical") << 3 << -120 << 120 << 4 << true;
    }

    // One notch moves one item; a vertical wheel is the tumbler's, also at the ends,
    // so it never scrolls a parent; a sideways one passes on.
    void wheel()
    {
        QFETCH(int, start);
        QFETCH(int, dy);
        QFETCH(int, dx);
        QFETCH(int, index);
        Tumbler tumbler(nullptr);
        tumbler.resize(50, 150);
        tumbler.setCurrentIndex(start);
        Recorder recorder(&tumbler);
        // WidgetKit::wheel returns whether the event was accepted, which is compared with the
        // row's accepted column.
        QTEST(WidgetKit::wheel(&tumbler, dy, QPoint(25, 75), true, dx), "accepted");
        QCOMPARE(tumbler.getCurrentIndex(), index);
        // Index and value are reported together only when the index moved; in the default list the
        // value of index N is N+1.
        const QStringList expected = index == start
            ? QStringList()
            : QStringList{QStringLiteral("index %1").arg(index), QStringLiteral("value %1").arg(index + 1)};
        QCOMPARE(recorder.events, expected);
    }

    void clicks_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("start");
        // at is a position along the 150-pixel drum, whose thirds end at 50 and 100.
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("index");
        QTest::newRow("lower third") << false << true << 0 << 100 << 1;
        QTest::newRow("bottom edge") << false << true << 4 << 149 << 5;
        // 100 belongs to the lower third but 99 does not, and 50 belongs to the upper third but 51
        // does not, so the outer thirds include their boundary pixels.
        QTest::newRow("just above the lower third") << false << true << 0 << 99 << 0;
        QTest::newRow("middle") << false << true << 3 << 75 << 3;
        QTest::newRow("upper third") << false << true << 3 << 50 << 2;
        QTest::newRow("top edge") << false << true << 3 << 0 << 2;
        QTest::newRow("just below the upper third") << false << true << 3 << 51 << 3;
        // A click that would step past either end leaves the index and reports nothing, not even
        // the click.
        QTest::newRow("before the first") << false << true << 0 << 20 << 0;
        QTest::newRow("after the last") << false << true << 11 << 130 << 11;
        // With clicks disabled neither outer third steps.
        QTest::newRow("disabled, lower") << false << false << 3 << 130 << 3;
        QTest::newRow("disabled, upper") << false << false << 3 << 20 << 3;
        // Horizontally the right third steps to the next item and the left third to the previous.
        QTest::newRow("horizontal, right third") << true << true << 0 << 120 << 1;
        QTest::newRow("horizontal, left third") << true << true << 5 << 10 << 4;
        QTest::newRow("horizontal, middle") << true << true << 5 << 75 << 5;
        QTest::newRow("horizontal, disabled") << true << false << 5 << 10 << 5;
    }

    // A press and release at one spot in an outer third steps one item and reports the click.
    void clicks()
    {
        QFETCH(bool, horizontal);
        QFETCH(bool, enabled);
        QFETCH(int, start);
        QFETCH(int, at);
        QFETCH(int, index);
        QScopedPointer<Tumbler> tumbler(shownTumbler(horizontal));
        tumbler->setClickEnable(enabled);
        tumbler->setCurrentIndex(start);
        // Repaints so the drum is drawn at start before the click arrives.
        tumbler->repaint();
        Recorder recorder(tumbler.data());
        QTest::mouseClick(tumbler.data(), Qt::LeftButton, Qt::NoModifier, along(tumbler.data(), at));
        QCOMPARE(tumbler->getCurrentIndex(), index);
        // A click that changes nothing, including one in the middle third, reports no clicked;
        // otherwise clicked follows both reports.
        const QStringList expected = index == start ? QStringList()
                                                    : QStringList{QStringLiteral("index %1").arg(index),
                                                                  QStringLiteral("value %1").arg(index + 1),
                                                                  QStringLiteral("clicked")};
        QCOMPARE(recorder.events, expected);
    }

    void drags_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("record"); // the item the drag record holds before the drag
        // press, moves and release are positions along the drum, 50 pixels per item.
        QTest::addColumn<int>("press");
        QTest::addColumn<QList<int>>("moves");
        QTest::addColumn<bool>("paint");
        QTest::addColumn<int>("release");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("events");
        // Moving toward smaller positions turns to higher indices: 100 to 50 is one step, from 0
        // to 1.
        QTest::newRow("a step up from the first") << false << 0 << 0 << 100 << QList<int>{50} << true << 50 << 1
                                                  << QStringList{"index 1", "value 2"};
        // 70 pixels, 100 to 30, still ends one step on, at 1.
        QTest::newRow("past a step from the first") << false << 0 << 0 << 100 << QList<int>{30} << true << 30 << 1
                                                    << QStringList{"index 1", "value 2"};
        // Moves away from the ends of the list are ignored, and report nothing.
        QTest::newRow("down on the first") << false << 0 << 5 << 50 << QList<int>{120} << true << 120 << 0
                                           << QStringList();
        // On the last item a move toward smaller positions is ignored, and nothing is reported
        // even though the record, 5, differs from 11.
        QTest::newRow("up on the last") << false << 11 << 5 << 50 << QList<int>{10} << true << 10 << 11
                                        << QStringList();
        // From 10 to 13 on the last item is followed; the record 5 differs from 11, so the
        // unchanged item is still reported.
        QTest::newRow("a followed move reports the item") << false << 11 << 5 << 10 << QList<int>{13} << true << 13
                                                          << 11 << QStringList{"index 11", "value 12"};
        // Three 50-pixel moves from 140, the last to -10 outside the widget, turn three items,
        // each reported as it happens.
        QTest::newRow("three steps up") << false << 0 << 0 << 140 << QList<int>{90, 40, -10} << true << -10 << 3
                                        << QStringList{"index 1", "value 2", "index 2", "value 3", "index 3", "value 4"};
        // Toward larger positions turns to lower indices: 10 to 60 to 110 goes 5, 4, 3.
        QTest::newRow("two steps down") << false << 5 << 5 << 10 << QList<int>{60, 110} << true << 110 << 3
                                        << QStringList{"index 4", "value 5", "index 3", "value 4"};
        // A 20-pixel move, 0.4 of a step, ends on the next item, 4.
        QTest::newRow("part-way up snaps on") << false << 3 << 3 << 100 << QList<int>{80} << true << 80 << 4
                                              << QStringList{"index 4", "value 5"};
        // 30 pixels toward larger positions ends on the previous item, 2.
        QTest::newRow("part-way down snaps back") << false << 3 << 3 << 40 << QList<int>{70} << true << 70 << 2
                                                  << QStringList{"index 2", "value 3"};
        // A 3-pixel move leaves the index at 3.
        QTest::newRow("a nudge down stays") << false << 3 << 3 << 40 << QList<int>{43} << true << 43 << 3
                                            << QStringList();
        // The press at 20 lies in the upper third, yet after moves the release takes no click
        // step, and the net zero move leaves 3.
        QTest::newRow("back to the press point is no click") << false << 3 << 3 << 20 << QList<int>{30, 20} << true
                                                             << 20 << 3 << QStringList();
        // Without paints between moves the drag still ends one item on, at 4.
        QTest::newRow("a step without a paint snaps on") << false << 3 << 3 << 100 << QList<int>{50} << false << 50
                                                         << 4 << QStringList{"index 4", "value 5"};
        QTest::newRow("horizontal, a step left") << true << 0 << 0 << 100 << QList<int>{50} << true << 50 << 1
                                                 << QStringList{"index 1", "value 2"};
        // From 6, moves toward larger x turn 6 to 5 to 4.
        QTest::newRow("horizontal, two steps right") << true << 6 << 6 << 0 << QList<int>{50, 100} << true << 100 << 4
                                                     << QStringList{"index 5", "value 6", "index 4", "value 5"};
    }

    // Held moves with a forced paint after each, as the event loop would run it between
    // them. Where the drag record starts at the item the drag starts on, every report
    // comes from a turn of the drum.
    void drags()
    {
        QFETCH(bool, horizontal);
        QFETCH(int, start);
        QFETCH(int, press);
        QFETCH(QList<int>, moves);
        QFETCH(bool, paint);
        QFETCH(int, release);
        QScopedPointer<Tumbler> tumbler(shownTumbler(horizontal));
        tumbler->setCurrentIndex(start);
        tumbler->repaint();
        QFETCH(int, record);
        // Fixes the drag record for this row; the throwaway tumbler's reports never reach the
        // recorder.
        setDragRecord(record);
        Recorder recorder(tumbler.data());

        QTest::mousePress(tumbler.data(), Qt::LeftButton, Qt::NoModifier, along(tumbler.data(), press));
        for (int pos : moves) {
            WidgetKit::moveHeld(tumbler.data(), along(tumbler.data(), pos));
            // A row with paint false checks that the outcome does not rest on paints between
            // moves.
            if (paint)
                tumbler->repaint();
        }
        QTest::mouseRelease(tumbler.data(), Qt::LeftButton, Qt::NoModifier, along(tumbler.data(), release));
        QTEST(tumbler->getCurrentIndex(), "index");
        // The value must match the final index in the default list, N+1.
        QCOMPARE(tumbler->getCurrentValue(), QString::number(tumbler->getCurrentIndex() + 1));
        QTEST(recorder.events, "events");

        // Settled: later paints turn nothing further.
        tumbler->repaint();
        QTEST(tumbler->getCurrentIndex(), "index");
    }

    // The value reported by a drag is the one of the reported index, also when a receiver
    // of the index sets a shorter list at once.
    void dragSurvivesAReceiverShorteningTheList()
    {
        QScopedPointer<Tumbler> tumbler(shownTumbler());
        // Starts on the last item with the record at 5, so the small move from 10 to 13 is
        // followed and reports index 11.
        tumbler->setCurrentIndex(11);
        tumbler->repaint();
        setDragRecord(5);
        Recorder recorder(tumbler.data());
        // Connected after the recorder, so for the index report the recorder logs first and only
        // then is the list replaced.
        ListShortener shortener(tumbler.data());

        QTest::mousePress(tumbler.data(), Qt::LeftButton, Qt::NoModifier, along(tumbler.data(), 10));
        WidgetKit::moveHeld(tumbler.data(), along(tumbler.data(), 13));
        QTest::mouseRelease(tumbler.data(), Qt::LeftButton, Qt::NoModifier, along(tumbler.data(), 13));
        // value(0) gives an empty string when nothing was recorded, so a missing report fails the
        // comparison instead of crashing.
        QCOMPARE(recorder.events.value(0), QStringLiteral("index 11"));
        // contains rather than an exact list: replacing the list may add reports of its own, but
        // the old value "12" must be among them.
        QVERIFY2(recorder.events.contains(QStringLiteral("value 12")), qPrintable(recorder.events.join(", ")));
        // The one-item list set by the shortener is the one left in place.
        QCOMPARE(tumbler->getListValue(), QStringList{QStringLiteral("a")});
    }

    // A move without a button down on the widget does nothing.
    void movesWithoutPressAreIgnored()
    {
        QScopedPointer<Tumbler> tumbler(shownTumbler());
        // Record 5 differs from index 0, so a followed move would show up as a report.
        setDragRecord(5);
        Recorder recorder(tumbler.data());
        // No press precedes this move.
        WidgetKit::moveHeld(tumbler.data(), QPoint(25, 10));
        tumbler->repaint();
        QTest::mouseRelease(tumbler.data(), Qt::LeftButton, Qt::NoModifier, QPoint(25, 10));
        QCOMPARE(tumbler->getCurrentIndex(), 0);
        QVERIFY(recorder.events.isEmpty());
    }

    void tooSmallToTurn_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("horizontal");
        // 2 and 1 pixel lie under three, and 6 under eight.
        QTest::newRow("two pixels high") << QSize(50, 2) << false;
        QTest::newRow("one pixel wide") << QSize(1, 50) << true;
        QTest::newRow("six pixels high") << QSize(50, 6) << false;
    }

    // Under three pixels along the drum an item step is zero pixels: no paint may turn the
    // drum. Under eight pixels the item fonts would have no size.
    void tooSmallToTurn()
    {
        QFETCH(QSize, size);
        QFETCH(bool, horizontal);
        Tumbler tumbler(nullptr);
        tumbler.setHorizontal(horizontal);
        tumbler.resize(size);
        Recorder recorder(&tumbler);
        // Collects warnings raised while showing and painting; the test expects none.
        WidgetKit::MessageLog log;
        QVERIFY(WidgetKit::showActive(&tumbler));
        // Several synchronous paints: a drum that turned on paint would drift further with each
        // one.
        for (int i = 0; i < 3; ++i)
            tumbler.repaint();
        // grab() paints once more, into a pixmap.
        tumbler.grab();
        QCOMPARE(tumbler.getCurrentIndex(), 0);
        QCOMPARE(tumbler.getCurrentValue(), QStringLiteral("1"));
        QVERIFY(recorder.events.isEmpty());
        QCOMPARE(log.warnings(), QStringList());
    }

    void drawing_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("index");
        QTest::addColumn<Ink>("before");
        QTest::addColumn<Ink>("middle");
        QTest::addColumn<Ink>("after");
        // Columns give the ink of the band before, in and after the middle third; the first item
        // has nothing before it and the last nothing after.
        QTest::newRow("first") << false << QString() << 0 << Ink::None << Ink::Current << Ink::Neighbour;
        QTest::newRow("inner") << false << QString() << 5 << Ink::Neighbour << Ink::Current << Ink::Neighbour;
        QTest::newRow("last") << false << QString() << 11 << Ink::Neighbour << Ink::Current << Ink::None;
        // A two-item list behaves like the default at its last item.
        QTest::newRow("two items, second") << false << "AB|CD" << 1 << Ink::Neighbour << Ink::Current << Ink::None;
        QTest::newRow("horizontal, first") << true << QString() << 0 << Ink::None << Ink::Current << Ink::Neighbour;
        QTest::newRow("horizontal, last") << true << QString() << 11 << Ink::Neighbour << Ink::Current << Ink::None;
    }

    // The current item is drawn white in the middle third, its neighbours grey in the outer
    // thirds, on the background with two framing lines.
    void drawing()
    {
        QFETCH(bool, horizontal);
        QFETCH(QString, list);
        QFETCH(int, index);
        Tumbler tumbler(nullptr);
        tumbler.setHorizontal(horizontal);
        // Never shown; grab() paints it off-screen at this size.
        tumbler.resize(horizontal ? QSize(150, 50) : QSize(50, 150));
        if (!list.isEmpty())
            tumbler.setListValue(list.split(QLatin1Char('|')));
        tumbler.setCurrentIndex(index);
        const QImage image = tumbler.grab().toImage();
        // Bands stop 4 pixels short of the lines at 50 and 100, so line pixels fall in none of
        // them.
        QTEST(inkIn(image, horizontal, 0, 46), "before");
        QTEST(inkIn(image, horizontal, 54, 96), "middle");
        QTEST(inkIn(image, horizontal, 104, 149), "after");
        // At the first item the band before must be pure background, stricter than Ink::None.
        if (tumbler.getCurrentIndex() == 0)
            QVERIFY(onlyBackground(image, horizontal, 0, 46));

        // The lines at a third and two thirds, 10 pixels short of each side.
        const QColor line(45, 120, 150); // rgba(46, 142, 180, 200) over rgb(40, 40, 40)
        // Each line is sampled on the middle of the cross-axis and 4 pixels in from the edge,
        // inside the gap where only background shows.
        for (int at : {50, 100}) {
            const QPoint middle = horizontal ? QPoint(at, 25) : QPoint(25, at);
            const QPoint outside = horizontal ? QPoint(at, 4) : QPoint(4, at);
            QVERIFY2(WidgetKit::near(image.pixelColor(middle), line, 4), qPrintable(WidgetKit::describe(image.pixelColor(middle))));
            QVERIFY(WidgetKit::near(image.pixelColor(outside), QColor(40, 40, 40), 2));
        }
    }

    void colours()
    {
        Tumbler tumbler(nullptr);
        tumbler.resize(50, 150);
        tumbler.setCurrentIndex(5);
        // Each colour setter gets a distinct saturated colour so each can be told apart in the
        // grab.
        tumbler.setBackground(QColor(0, 0, 90));
        tumbler.setLineColor(QColor(255, 0, 0));
        tumbler.setTextColor(QColor(0, 255, 0));
        tumbler.setForeground(QColor(255, 255, 0));
        const QImage image = tumbler.grab().toImage();
        QVERIFY(WidgetKit::near(image.pixelColor(4, 4), QColor(0, 0, 90), 2));
        // The line colour is opaque here, so a pixel on the upper line is pure red within 2.
        QVERIFY(WidgetKit::near(image.pixelColor(25, 50), QColor(255, 0, 0), 2));
        int green = 0;
        int yellow = 0;
        for (int y = 0; y < 150; ++y) {
            for (int x = 0; x < 50; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Green, the text colour, must appear only in the middle band; any stray pixel
                // outside costs 1000, so one misplaced pixel makes the total negative.
                if (WidgetKit::near(c, QColor(0, 255, 0), 20))
                    green += (y > 52 && y < 98) ? 1 : -1000;
                // Yellow, the foreground, likewise only in the outer bands, with 48 and 102 as
                // their inner edges.
                if (WidgetKit::near(c, QColor(255, 255, 0), 20))
                    yellow += (y < 48 || y > 102) ? 1 : -1000;
            }
        }
        QVERIFY2(green > 0, qPrintable(QString::number(green)));
        QVERIFY2(yellow > 0, qPrintable(QString::number(yellow)));
    }

    // With one item there is no drum: nothing is painted and drags are ignored.
    void oneItem()
    {
        QScopedPointer<Tumbler> tumbler(shownTumbler());
        // A one-item list: index 0, value solo.
        tumbler->setListValue(QStringList{QStringLiteral("solo")});
        // Record 3 differs from index 0, so a followed drag would report.
        setDragRecord(3);
        Recorder recorder(tumbler.data());
        const QImage image = tumbler->grab().toImage();
        // The centre is not the background colour, which shows the drum background was not
        // painted.
        QVERIFY(!WidgetKit::near(image.pixelColor(25, 75), QColor(40, 40, 40), 2));
        // A press in the lower third dragged to the top, then a separate click there; none may
        // move or report.
        QTest::mousePress(tumbler.data(), Qt::LeftButton, Qt::NoModifier, QPoint(25, 140));
        WidgetKit::moveHeld(tumbler.data(), QPoint(25, 10));
        QTest::mouseRelease(tumbler.data(), Qt::LeftButton, Qt::NoModifier, QPoint(25, 10));
        QTest::mouseClick(tumbler.data(), Qt::LeftButton, Qt::NoModifier, QPoint(25, 140));
        // The wheel is still accepted with one item, so it does not pass on to a parent.
        QVERIFY(WidgetKit::wheel(tumbler.data(), -120));
        QCOMPARE(tumbler->getCurrentValue(), QStringLiteral("solo"));
        QVERIFY(recorder.events.isEmpty());
    }

    void metaObject()
    {
        const QMetaObject *meta = &Tumbler::staticMetaObject;
        // Tumbler derives directly from QWidget.
        QCOMPARE(meta->superClass(), &QWidget::staticMetaObject);
        QStringList properties;
        // Only properties Tumbler declares itself, from propertyOffset on, in declaration order.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            properties << QStringLiteral("%1 %2").arg(QString::fromLatin1(p.typeName()), QString::fromLatin1(p.name()));
            // Every own property must be writable.
            QVERIFY(p.isWritable());
        }
        QCOMPARE(properties, (QStringList{"int currentIndex", "QString currentValue", "bool horizontal",
                                          "bool clickEnable", "QColor foreground", "QColor background",
                                          "QColor lineColor", "QColor textColor"}));
        // Each expected string gives a method's kind, its signature and then its parameter names.
        const QStringList methods = TestSupport::ownMethods(meta, TestSupport::WithKind | TestSupport::WithParameterNames);
        // Signals come first, then slots; listValue has only a setter slot and no property.
        QCOMPARE(methods, (QStringList{"signal clicked()", "signal currentIndexChanged(int) currentIndex",
                                       "signal currentValueChanged(QString) currentValue",
                                       "slot setListValue(QStringList) listValue",
                                       "slot setCurrentIndex(int) currentIndex",
                                       "slot setCurrentValue(QString) currentValue",
                                       "slot setHorizontal(bool) horizontal", "slot setClickEnable(bool) clickEnable",
                                       "slot setForeground(QColor) foreground", "slot setBackground(QColor) background",
                                       "slot setLineColor(QColor) lineColor", "slot setTextColor(QColor) textColor"}));
    }
};

SONVERA_TEST_MAIN(TumblerTest)
#include "tst_tumbler.moc"
