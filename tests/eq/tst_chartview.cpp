/*
 * Drives the chart widget through charts shown at a known size, most at 670 x 210, and checks it
 * three ways. It compares pixels of framePicture against fixed colours, pixel counts or a
 * reference chart given the same values. It reads chartData, boxes and layout after setter calls.
 * It also reads the selections and GEQ_Param edits an EditLog records while presses, drags and
 * wheel steps are sent. Chartview::s_selected is one selection shared by every chart, so init
 * clears it before each test, and several tests set it directly. Codes 100 and 200 name the
 * high-pass and low-pass handles, other non-negative codes a band, and -1 nothing.
 */
#include "data/alldata.h"
// The chart widget: its pictures, pick boxes, hit test, drags, wheel and operations.
#include "support/testmain.h"
#include "support/widgetkit.h"

#include "eq/chartview.h"
#include "support/chartkit.h"
#include "data/alldata.h"
#include "data/wirecodec.h"

#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>

#include <cmath>
#include <cstring>
#include <functional>

using ChartKit::EditLog;

namespace {

// The curve's colour; isCurve accepts pixels within a tolerance of 24 of it, since antialiased
// pixels stray from it.
const QColor kCurve(0, 140, 178);

// A chart shown on its own at the given size, so that it is laid out.
struct ShownChart
{
    Chartview chart;
    // Waits until the window is exposed, so the chart has had its first layout and draws. At 670 x
    // 210 the plot is 630 x 175 from (25, 15), with 210 pixels per decade from 20 Hz and 175 / 36
    // = 4.861 pixels per dB from +12 dB down.
    explicit ShownChart(QSize size = QSize(670, 210))
    {
        chart.resize(size);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
    }
};

// A colour within tolerance somewhere in the (2r+1)^2 square around (x, y).
bool colourAround(const QImage &image, int x, int y, const QColor &colour, int radius = 1, int tolerance = 8)
{
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            // Points outside the image are skipped, so a check near an edge cannot read out of
            // bounds.
            if (image.rect().contains(x + dx, y + dy) && WidgetKit::near(image.pixelColor(x + dx, y + dy), colour, tolerance))
                return true;
        }
    }
    return false;
}

// Pixels of one colour in a rectangle of the image.
int countColour(const QImage &image, const QRect &area, const std::function<bool(const QColor &)> &match)
{
    int n = 0;
    // Both edges of the rectangle are included, since QRect's right() and bottom() are its last
    // pixels.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += match(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

bool isWhite(const QColor &c) { return c.red() > 230 && c.green() > 230 && c.blue() > 230; }
// Red ahead of green and blue by more than 30: the tint of a band's area, which neither the grid
// colours nor the curve colour has.
bool isRedTint(const QColor &c) { return c.red() > 40 && c.red() > c.green() + 30 && c.red() > c.blue() + 30; }
bool isCurve(const QColor &c) { return WidgetKit::near(c, kCurve, 24); }

QImage picture(const Chartview &chart)
{
    // Converted to RGB32 so that pictures compare pixel for pixel whatever format the chart keeps.
    return chart.framePicture().toImage().convertToFormat(QImage::Format_RGB32);
}

QPoint markerOf(const Chartview &chart, int band)
{
    const EqChartData &d = chart.chartData();
    // toPoint rounds: a band at 1000 Hz and 0 dB, at (381.8, 73.3), is pressed at (382, 73).
    return QPointF(chart.layout().x(float(int(d.freq[band]))), chart.layout().y(d.gain[band])).toPoint();
}

QPoint handleOf(const Chartview &chart, int which)
{
    const EqPlot::Layout &l = chart.layout();
    // Handles sit 48 pixels below the 0 dB line at their filter's frequency, at y 121.3 in a
    // 210-high chart (73.3 + 48).
    return QPointF(l.x(which == 0 ? chart.hpfFreq() : chart.lpfFreq()), l.zeroDbY + 48).toPoint();
}

void press(Chartview *chart, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(chart, button, Qt::NoModifier, at);
    // Press and release at once: a click that selects without moving anything.
    QTest::mouseRelease(chart, button, Qt::NoModifier, at);
}

// A press that stays held, for drags.
void pressHeld(Chartview *chart, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(chart, button, Qt::NoModifier, at);
}

} // namespace

Q_DECLARE_METATYPE(EqChartData)

class TestChartview : public QObject
{
    Q_OBJECT

private slots:
    // The selection is shared by all charts and would otherwise carry over from the previous test.
    void init() { Chartview::s_selected = -1; }

    // Layout and drawing
    void layoutFollowsResize();
    void gridWithoutData();
    void bandAreaLiesOnItsSide_data();
    void bandAreaLiesOnItsSide();
    void curveAboveThePlotIsClipped();
    void bypassBannerInBothRedraws();
    void handlesAndTheirBoxes();
    void selectionThatIsNoItemOfThisChart_data();
    void selectionThatIsNoItemOfThisChart();
    void workPictureFollowsSharedSelection();
    void batchDrawsOnlyANewPicture_data();
    void batchDrawsOnlyANewPicture();
    void nothingDrawnBeforeFirstLayout();
    void degenerateSizeNeitherDrawsNorEdits();

    // Operations
    void operationsAreSilent();
    void bandFrequencyClamps();
    void outsideQAndFrequenciesDrawFinite();
    void filterTypes();
    void selectedValueSetters();
    void drawingDisabled();

    // Editing
    void pressCyclesThroughOverlaps();
    void pressPrefersHandles();
    void pressOnEmptySpace();
    void leftDrag_data();
    void leftDrag();
    void rightDrag_data();
    void rightDrag();
    void handleDrag_data();
    void handleDrag();
    void handleEdgeNoOpChangesNothing();
    void handleDragStaysOnTheGrid();
    void wheel_data();
    void wheel();
    void wheelStepsStayOnTenths();
    void wheelAfterDragStepsFromTheShownTenth();
    void wheelIgnoresOtherCharts();
    void reentrantSelectionDuringPress();
};

// ---------------------------------------------------------------------------

void TestChartview::layoutFollowsResize()
{
    ShownChart shown;
    Chartview &c = shown.chart;
    // 670 - 630 leaves 40 pixels of margin across: 25 on the left and 15 on the right of plotRight
    // 655.
    QCOMPARE(c.layout().plotWidth, 630.0f);
    QCOMPARE(c.layout().plotRight, 655);
    // The -24 dB line's offset is summed as a float and lands a pixel above the plot bottom.
    QCOMPARE(c.gridBottomY(), 189);

    // One resize must emit each of these signals exactly once.
    QSignalSpy range(&c, SIGNAL(RangeChange()));
    QSignalSpy size(&c, SIGNAL(sizeChange()));
    c.resize(400, 100);
    QCOMPARE(range.count(), 1);
    QCOMPARE(size.count(), 1);
    QCOMPARE(c.layout().plotWidth, 360.0f);
    QCOMPARE(c.layout().plotHeight, 65.0f);
    // The plot spans 36 dB, from +12 to -24, so 65 pixels give 65 / 36 per dB; 100 - 65 = 35 and
    // 400 - 360 = 40 keep the margins of the larger size.
    QCOMPARE(c.layout().pxPerDb, 65.0f / 36);
    QCOMPARE(c.framePicture().size(), QSize(400, 100));
}

void TestChartview::gridWithoutData()
{
    ShownChart shown;
    const QImage frame = picture(shown.chart);
    // Without data the frame is the grid picture itself, with nothing drawn over it.
    QCOMPARE(frame, shown.chart.gridPicture().toImage().convertToFormat(QImage::Format_RGB32));
    // The 0.8 pixel pens cover 80 % of the pixels they pass: (42, 60, 78) and (40, 60, 78) at 0.8.
    const QColor edge(33, 48, 62), inner(32, 48, 62);
    QVERIFY(colourAround(frame, 100, 73, edge, 1, 0));   // 0 dB
    QVERIFY(colourAround(frame, 100, 29, inner, 1, 0));  // 9 dB
    QVERIFY(colourAround(frame, 100, 15, edge, 1, 0));   // +12 dB
    QVERIFY(colourAround(frame, 100, 189, edge, 1, 0));  // -24 dB
    QCOMPARE(frame.pixelColor(100, 50), QColor(0, 0, 0));
    QVERIFY(colourAround(frame, 25, 100, edge, 1, 0));   // 20 Hz
    QVERIFY(colourAround(frame, 171, 100, inner, 1, 0)); // 100 Hz
    QVERIFY(colourAround(frame, 381, 100, QColor(38, 58, 75), 1, 2)); // 1 kHz, drawn twice
    QVERIFY(colourAround(frame, 655, 100, edge, 1, 0));  // 20 kHz
    // No curve pixel and empty boxes: nothing of a band or handle is drawn before data arrives.
    QCOMPARE(countColour(frame, frame.rect(), isCurve), 0);
    QCOMPARE(shown.chart.bandBox(0), QRectF());
    QCOMPARE(shown.chart.handleBox(0), QRectF());
}

void TestChartview::bandAreaLiesOnItsSide_data()
{
    QTest::addColumn<float>("gain");
    QTest::newRow("boost") << 12.0f;
    QTest::newRow("cut") << -12.0f;
}

void TestChartview::bandAreaLiesOnItsSide()
{
    QFETCH(float, gain);
    ShownChart shown;
    Chartview &c = shown.chart;
    // One band at 1 kHz has its box centred on (381, 15) for +12 dB or (381, 131) for -12 dB,
    // hence the corners (371, 5) and (371, 121).
    c.setData(ChartKit::data({{1000, gain, 1}}));

    const QRectF box = c.bandBox(0);
    QCOMPARE(box, QRectF(371, gain > 0 ? 5 : 121, 20, 20));
    const QImage frame = picture(c);
    // The curve passes x(500) at 3.964 dB (boost) or -3.964 dB (cut).
    const int y500 = int(c.layout().y(gain > 0 ? 3.964163f : -3.964163f));
    QVERIFY2(colourAround(frame, 318, y500, kCurve, 1, 24), qPrintable(WidgetKit::describe(frame.pixelColor(318, y500))));
    // The area fills between the curve and the 0 dB line on the band's side only.
    const QRect above(360, 30, 40, 38), below(360, 78, 40, 38);
    // The rectangles sit either side of the 0 dB line at y 73.3, both around x(1000) = 381.8.
    const QRect &inside = gain > 0 ? above : below;
    const QRect &outside = gain > 0 ? below : above;
    QVERIFY(countColour(frame, inside, isRedTint) > 100);
    QCOMPARE(countColour(frame, outside, isRedTint), 0);
}

void TestChartview::curveAboveThePlotIsClipped()
{
    ShownChart shown;
    Chartview &c = shown.chart;
    // Two +12 dB bands at 1 kHz lift the curve 24 dB, far above the plot top.
    c.setData(ChartKit::data({{1000, 12, 1}, {1000, 12, 1}}));
    const QImage frame = picture(c);
    // Rows 0 to 11 lie above the plot top at 15, so the clipped curve must leave none of its
    // pixels there.
    QCOMPARE(countColour(frame, QRect(0, 0, 670, 12), isCurve), 0);
    // The curve is drawn up to the top edge on both sides and carries on where it comes back.
    QVERIFY(countColour(frame, QRect(320, 13, 30, 5), isCurve) > 0);
    QVERIFY(countColour(frame, QRect(415, 13, 30, 5), isCurve) > 0);
    // Around x(1000) = 381.8 the curve is above the plot and must be missing from the top rows.
    QCOMPARE(countColour(frame, QRect(355, 13, 55, 5), isCurve), 0);
    QVERIFY(colourAround(frame, 60, int(c.totalCurvePoints().at(40).y()), kCurve, 2, 24));
}

void TestChartview::bypassBannerInBothRedraws()
{
    // -1 and 0 take the redraw without and with a selected band, and the banner must appear in
    // both.
    for (int selection : {-1, 0}) {
        ShownChart shown;
        Chartview &c = shown.chart;
        c.setData(ChartKit::data({{1000, 3, 1}, {5000, -3, 2}}));
        c.select(selection);
        const QRect plot(25, 15, 630, 175);
        const int before = countColour(picture(c), plot, isWhite);
        c.setBypass(true);
        QVERIFY(c.isBypass());
        const int with = countColour(picture(c), plot, isWhite);
        // The banner adds more than 1500 white pixels to the plot (25, 15, 630, 175), and
        // switching it off restores the exact count.
        QVERIFY2(with > before + 1500, qPrintable(QString("%1 -> %2").arg(before).arg(with)));
        c.setBypass(false);
        QCOMPARE(countColour(picture(c), plot, isWhite), before);
    }
}

void TestChartview::handlesAndTheirBoxes()
{
    ShownChart shown;
    Chartview &c = shown.chart;
    EqChartData d = ChartKit::data({});
    d.hpfFreq = 30;
    d.lpfFreq = 400;
    c.setData(d); // bandCount 0: the high-pass handle is drawn, the low-pass one needs a band
    const QRectF hp = c.handleBox(0);
    QVERIFY(std::fabs(hp.center().x() - c.layout().x(30)) < 1e-3);
    // 121.333 is the 0 dB line at 73.333 plus the 48 pixels that handles sit below it.
    QVERIFY(std::fabs(hp.center().y() - 121.33333) < 1e-3);
    QCOMPARE(hp.size(), QSizeF(20, 20));
    QCOMPARE(c.handleBox(1), QRectF());
    // The red mark lies six pixels below the handle's centre; radius 2 and tolerance 60 absorb
    // antialiasing.
    QVERIFY(colourAround(picture(c), int(hp.center().x()), int(hp.center().y()) + 6, QColor(255, 0, 0), 2, 60));

    d = ChartKit::data({{1000, 0, 1}});
    d.hpfFreq = 30;
    d.lpfFreq = 400;
    c.setData(d);
    QVERIFY(std::fabs(c.handleBox(1).center().x() - c.layout().x(400)) < 1e-3);

    // A hidden handle is not drawn and keeps its last box.
    c.setLowPassHandleShown(false);
    // The new frequency changes the data, but the hidden handle's box stays at x(400).
    c.setFilterFreq(1, 1000);
    c.setData(c.chartData());
    QVERIFY(std::fabs(c.handleBox(1).center().x() - c.layout().x(400)) < 1e-3);
}

void TestChartview::selectionThatIsNoItemOfThisChart_data()
{
    // The shared selection may name a band this chart lacks or a handle it hides: it
    // then draws as if nothing were selected (no area twice, no marker, no info).
    QTest::addColumn<int>("selection");
    QTest::newRow("band above bandCount") << 5;
    QTest::newRow("band at bandCount") << 3;
    QTest::newRow("hidden high-pass") << 100;
    QTest::newRow("hidden low-pass") << 200;
}

void TestChartview::selectionThatIsNoItemOfThisChart()
{
    QFETCH(int, selection);
    ShownChart a, reference;
    const EqChartData d = ChartKit::data({{100, 6, 1}, {1000, -6, 2}, {8000, 3, 0.7f}});
    for (Chartview *c : {&a.chart, &reference.chart}) {
        c->setHighPassHandleShown(false);
        c->setLowPassHandleShown(false);
        c->setData(d);
    }
    // The reference is bypassed before the selection is set, so it is drawn with nothing selected.
    reference.chart.setBypass(true);
    Chartview::s_selected = selection;
    a.chart.setBypass(true); // a redraw with the selection
    QCOMPARE(picture(a.chart), picture(reference.chart));
    a.chart.select(selection);
    QCOMPARE(picture(a.chart), picture(reference.chart));
    // The code stays shared even though this chart ignores it.
    QCOMPARE(Chartview::selectedIndex(), selection);
}

void TestChartview::workPictureFollowsSharedSelection()
{
    ShownChart a, b, fresh;
    const EqChartData d = ChartKit::data({{100, 6, 1}, {1000, -6, 2}, {8000, 3, 0.7f}});
    a.chart.setData(d);
    b.chart.setData(d);
    a.chart.select(1);
    b.chart.select(0); // the selection every chart shares is now band 0
    // The wheel steps the shared selection, band 0, not band 1 that a selected itself: 6 + 0.2 =
    // 6.2 dB.
    QVERIFY(WidgetKit::wheel(&a.chart, 120, QPoint(300, 100)));
    QCOMPARE(a.chart.chartData().gain[0], 6.2f);

    EqChartData stepped = d;
    stepped.gain[0] = 6.2f;
    fresh.chart.setData(stepped);
    fresh.chart.select(0);
    // The work picture of a must have followed the selection change it was never told of.
    QCOMPARE(picture(a.chart), picture(fresh.chart));

    // New data on a chart replaces the other bands' areas too.
    EqChartData moved = stepped;
    moved.gain[1] = 9;
    a.chart.setData(moved);
    // The picture after setData and setSelectedGain must match a chart drawn fresh with band 1 at
    // 9 dB and band 0 selected.
    a.chart.setSelectedGain(6.2f);
    fresh.chart.setData(moved);
    fresh.chart.select(0);
    QCOMPARE(picture(a.chart), picture(fresh.chart));
}

// A redraw batch leaves a chart alone when what it asked for is the picture the chart
// shows already; every other batch draws once, the picture a chart given the same
// values outside a batch draws.
void TestChartview::batchDrawsOnlyANewPicture_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("draws");
    QTest::newRow("the same data") << 0 << 0;
    QTest::newRow("other data, then the same again") << 1 << 0;
    QTest::newRow("the same data, the shared selection moved by another chart") << 2 << 1;
    QTest::newRow("the same data, bypass on") << 3 << 1;
    QTest::newRow("the same data, another high-pass type") << 4 << 1;
    QTest::newRow("another gain") << 5 << 1;
}

void TestChartview::batchDrawsOnlyANewPicture()
{
    QFETCH(int, change);
    QFETCH(int, draws);
    ShownChart a, b, reference;
    const EqChartData d = ChartKit::data({{100, 6, 1}, {1000, -6, 2}, {8000, 3, 0.7f}});
    a.chart.setData(d);
    b.chart.setData(d);
    a.chart.select(1);
    // pictureDraws counts full redraws, so the difference taken after the batch counts the batch's
    // own draws.
    const int before = a.chart.pictureDraws();
    const QImage shown = picture(a.chart);

    EqChartData next = d;
    if (change == 2)
        b.chart.select(2); // a is not told
    else if (change == 4)
        next.hpfType = FilterType::Butterworth24;
    else if (change == 5)
        next.gain[0] = 4.5f;
    {
        // The batch ends at the closing brace; by then the chart has drawn at most once, and only
        // if its final state differs from the one shown.
        const Chartview::RedrawBatch batch;
        if (change == 1) {
            // An intermediate change undone within the batch: the final state is the one already
            // shown, so nothing is drawn.
            EqChartData other = d;
            other.gain[2] = -9;
            a.chart.setData(other);
        }
        a.chart.setData(next);
        if (change == 3)
            a.chart.setBypass(true);
    }
    QCOMPARE(a.chart.pictureDraws() - before, draws);
    reference.chart.setData(next);
    reference.chart.setBypass(change == 3);
    // The reference takes the shared selection, including one that b moved, so both draw the same
    // item selected.
    reference.chart.select(Chartview::selectedIndex());
    QCOMPARE(picture(a.chart), picture(reference.chart));
    if (draws == 0)
        QCOMPARE(picture(a.chart), shown);
}

void TestChartview::nothingDrawnBeforeFirstLayout()
{
    Chartview c;
    // Every setter runs before the first layout: the state must change, while nothing is drawn and
    // all boxes stay empty.
    c.setHandlesEnabled(true, true);
    c.setData(ChartKit::data({{1000, 6, 1}}));
    c.setHighPassType(FilterType::LinkwitzRiley24);
    c.select(0);
    c.setBypass(true);
    QVERIFY(c.framePicture().isNull());
    QCOMPARE(c.bandBox(0), QRectF());
    QCOMPARE(c.handleBox(0), QRectF());
    QCOMPARE(c.handleBox(1), QRectF());
    QCOMPARE(c.highPassQs()[1], 0.707f); // the state changes all the same

    // The first layout draws everything, with the selection of that moment.
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    QVERIFY(!c.framePicture().isNull());
    // (371, 34) comes from x(1000) = 381.8 and y(+6) = 15 + 6 x 4.861 = 44.2, each cut to whole
    // pixels and less 10.
    QCOMPARE(c.bandBox(0), QRectF(371, 34, 20, 20));
    QVERIFY(c.handleBox(0).isValid());

    ShownChart reference;
    reference.chart.setData(ChartKit::data({{1000, 6, 1}}));
    reference.chart.setHighPassType(FilterType::LinkwitzRiley24);
    reference.chart.setBypass(true);
    reference.chart.select(0);
    // The first layout must draw bypass, filter type and selection exactly as a chart set up after
    // showing does.
    QCOMPARE(picture(c), picture(reference.chart));
}

void TestChartview::degenerateSizeNeitherDrawsNorEdits()
{
    // With 40 pixels of margin across and 35 down, 40 x 30 leaves no plot: nothing is drawn and no
    // input edits.
    ShownChart shown(QSize(40, 30));
    Chartview &c = shown.chart;
    EditLog log(&c);
    c.setData(ChartKit::data({{1000, 0, 1}}));
    c.select(0);
    QVERIFY(c.framePicture().isNull());
    pressHeld(&c, QPoint(20, 15));
    WidgetKit::moveHeld(&c, QPoint(5, 5));
    WidgetKit::wheel(&c, 120, QPoint(20, 15));
    QTest::mouseRelease(&c, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(log.edits.size(), 0);
    // The press still reports -1, no selection, and the drag and wheel that follow send nothing.
    QCOMPARE(log.selections, QList<int>{-1});
    QCOMPARE(c.chartData().gain[0], 0.0f);
}

// ---------------------------------------------------------------------------

void TestChartview::operationsAreSilent()
{
    ShownChart shown;
    Chartview &c = shown.chart;
    // The four signals for edits, selection, range and size are watched, and none may fire from
    // any setter below.
    WidgetKit::SignalLog log;
    log.watch(&c, SIGNAL(valueChange(GEQ_Param)), "valueChange");
    log.watch(&c, SIGNAL(selectChang(int)), "selectChang");
    log.watch(&c, SIGNAL(RangeChange()), "RangeChange");
    log.watch(&c, SIGNAL(sizeChange()), "sizeChange");

    c.setData(ChartKit::data({{100, 3, 1}, {1000, -3, 1}}));
    c.select(1);
    c.setSelectedFreq(2000);
    c.setSelectedGain(4);
    c.setSelectedQ(2);
    c.setFilterFreq(0, 50);
    c.setHighPassType(FilterType::Butterworth24);
    c.setLowPassType(FilterType::Bessel12);
    c.setHandlesEnabled(true, true);
    c.setHighPassHandleShown(true);
    c.setLowPassHandleShown(true);
    c.setBypass(true);
    c.setBandFreq(0, 200);
    c.setDrawEnabled(false);
    c.setDrawEnabled(true);
    c.select(-1);
    QCOMPARE(log.entries(), QStringList());
}

void TestChartview::bandFrequencyClamps()
{
    ShownChart shown;
    Chartview &c = shown.chart;
    // Outside data can decode far above 20 kHz; the chart keeps to 20..20000 Hz.
    c.setData(ChartKit::data({{650000, 0, 1}, {5, 0, 1}, {std::nanf(""), 0, 1}}));
    QCOMPARE(c.chartData().freq[0], 20000.0f);
    QCOMPARE(c.chartData().freq[1], 20.0f);
    QCOMPARE(c.chartData().freq[2], 20.0f);

    const struct { int band; int hz; float expected; } cases[] = {
        {0, 10, 20}, {0, 30000, 20000}, {1, 1234, 1234}, {3, 500, 0}, {-1, 500, 0},
    };
    for (const auto &k : cases) {
        c.setBandFreq(k.band, k.hz);
        if (k.band >= 0 && k.band < 3)
            QCOMPARE(c.chartData().freq[k.band], k.expected);
    }
    QCOMPARE(c.chartData().freq[3], 0.0f); // band == bandCount: unchanged

    // Filter 0 is the high-pass and 1 the low-pass, each clamped to 20..20000 Hz; 2 and -1 name no
    // filter and change nothing.
    c.setFilterFreq(0, 5);
    c.setFilterFreq(1, 99999);
    QCOMPARE(c.hpfFreq(), 20.0f);
    QCOMPARE(c.lpfFreq(), 20000.0f);
    c.setFilterFreq(2, 300);
    c.setFilterFreq(-1, 300);
    QCOMPARE(c.hpfFreq(), 20.0f);
    QCOMPARE(c.lpfFreq(), 20000.0f);
}

void TestChartview::outsideQAndFrequenciesDrawFinite()
{
    ShownChart shown;
    Chartview &c = shown.chart;
    // Q 0 and -2 lie outside any working range, yet the curve must still come out finite.
    c.setData(ChartKit::data({{1000, 6, 0}, {3000, -6, -2}}));
    c.select(0);
    for (const QPointF &p : c.totalCurvePoints())
        QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
    QCOMPARE(c.chartData().q[0], 0.0f); // kept as given
    // The box is placed from frequency and gain alone: the same (371, 34) as a normal 6 dB band at
    // 1 kHz.
    QCOMPARE(c.bandBox(0), QRectF(371, 34, 20, 20));
}

void TestChartview::filterTypes()
{
    ShownChart shown;
    Chartview &c = shown.chart;
    c.setData(ChartKit::data({}));
    c.setHighPassType(FilterType::LinkwitzRiley24);
    c.setHighPassType(12); // outside the table: the sections stay
    QCOMPARE(c.highPassType(), 12);
    // The Linkwitz-Riley 24 sections, two of Q 0.707, stay in place after the unknown type.
    QCOMPARE(QVector<float>(c.highPassQs(), c.highPassQs() + 4), (QVector<float>{0.707f, 0.707f, 0, 0}));
    c.setFilterFreq(0, 100);
    // -6.02 dB at the cutoff is the level two Butterworth sections of Q 0.707 give there together.
    QVERIFY(std::fabs(c.filterResponse(100) + 6.02322f) < 1e-4);

    c.setHighPassType(FilterType::FilterOff);
    c.setLowPassType(FilterType::FilterOff);
    for (float f : {20.0f, 100.0f, 1000.0f, 20000.0f})
        QCOMPARE(c.filterResponse(f), 0.0f);
    // With both filters off and no bands, the whole curve lies on the 0 dB line.
    for (const QPointF &p : c.totalCurvePoints())
        QVERIFY(std::fabs(p.y() - c.layout().zeroDbY) < 1e-4);
}

void TestChartview::selectedValueSetters()
{
    ShownChart shown;
    Chartview &c = shown.chart;
    c.setData(ChartKit::data({{100, 0, 1}, {1000, 0, 1}}));
    c.select(1);
    c.setSelectedGain(20); // not clamped
    c.setSelectedQ(0.1f);
    c.setSelectedFreq(2345.9f);
    QCOMPARE(c.chartData().gain[1], 20.0f);
    QCOMPARE(c.chartData().q[1], 0.1f);
    // The frequency is cut to whole hertz: 2345.9 becomes 2345.
    QCOMPARE(c.chartData().freq[1], 2345.0f);
    c.geqMode = true;
    // In graphic EQ mode the frequency is fixed, so 500 is ignored.
    c.setSelectedFreq(500);
    QCOMPARE(c.chartData().freq[1], 2345.0f);

    // A handle or no selection: nothing changes.
    const EqChartData before = c.chartData();
    // No selection, either handle, and band 5 of a two-band chart: each setter must leave every
    // byte of the data as it was.
    for (int code : {-1, 100, 200, 5}) {
        Chartview::s_selected = code;
        c.setSelectedGain(-3);
        c.setSelectedQ(4);
        c.geqMode = false;
        c.setSelectedFreq(700);
        QCOMPARE(std::memcmp(&before, &c.chartData(), sizeof before), 0);
    }
}

void TestChartview::drawingDisabled()
{
    ShownChart a, b;
    a.chart.setData(ChartKit::data({{100, 3, 1}, {1000, -3, 1}, {5000, 6, 1}, {9000, 0, 1}}));
    EditLog logA(&a.chart), logB(&b.chart);
    // While drawing is off, the selection and data still change, but the picture stays frozen.
    a.chart.setDrawEnabled(false);
    const QImage before = picture(a.chart);
    a.chart.select(3);
    QCOMPARE(Chartview::selectedIndex(), 3);
    a.chart.setData(ChartKit::data({{200, 12, 1}}));
    QCOMPARE(picture(a.chart), before);
    QCOMPARE(a.chart.chartData().bandCount, 1);

    // Enabling clears the shared selection without a word and draws from scratch.
    a.chart.setDrawEnabled(true);
    QCOMPARE(Chartview::selectedIndex(), -1);
    QVERIFY(picture(a.chart) != before);
    // Neither chart emits a selection, neither the one that was enabled nor the other.
    QVERIFY(logA.selections.isEmpty() && logB.selections.isEmpty());
}

// ---------------------------------------------------------------------------

void TestChartview::pressCyclesThroughOverlaps()
{
    ShownChart shown;
    Chartview &c = shown.chart;
    // Bands 2 and 5 both sit at 1000 Hz and 0 dB, one marker on top of the other.
    c.setData(ChartKit::data({{57, 0, 1}, {134, 0, 1}, {1000, 0, 1}, {2500, 0, 1}, {6300, 0, 1}, {1000, 0, 1}, {16000, 0, 1}}));
    EditLog log(&c);
    // Three pixels right and two up still hit both boxes, each 20 pixels wide.
    const QPoint at = markerOf(c, 2) + QPoint(3, -2);
    for (int i = 0; i < 4; ++i)
        press(&c, at);
    // Each press on the same point takes the next overlapping item, the higher index first: 5, 2,
    // 5, 2; no press edits.
    QCOMPARE(log.selections, (QList<int>{5, 2, 5, 2}));
    QCOMPARE(log.edits.size(), 0);
    // A press elsewhere starts a new hit test.
    press(&c, markerOf(c, 6));
    press(&c, at);
    // After band 6 the cycle restarts at 5.
    QCOMPARE(log.selections.mid(4), (QList<int>{6, 5}));
}

void TestChartview::pressPrefersHandles()
{
    ShownChart shown;
    Chartview &c = shown.chart;
    EqChartData d = ChartKit::data({{100, 0, 1}});
    d.hpfFreq = 100;
    d.lpfFreq = 100;
    // A gain of -48 / pxPerDb dB puts the marker 48 pixels below 0 dB, on the handle row, with
    // both handles and the band at 100 Hz.
    d.gain[0] = -48 / c.layout().pxPerDb; // the band marker sits on the handles
    c.setData(d);
    c.setHandlesEnabled(true, true);
    EditLog log(&c);
    const QPoint at = handleOf(c, 0);
    press(&c, at);
    press(&c, at);
    press(&c, at);
    // Presses on the shared point cycle through low-pass, high-pass and band: codes 200, 100, 0.
    QCOMPARE(log.selections, (QList<int>{200, 100, 0}));

    // A handle that cannot be picked is passed over.
    c.setHandlesEnabled(false, true);
    press(&c, QPoint(5, 5));
    press(&c, at);
    press(&c, at);
    // The press at (5, 5) hits nothing and logs -1 at index 3; after it the high-pass is skipped:
    // 200, then 0.
    QCOMPARE(log.selections.mid(4), (QList<int>{200, 0}));
}

void TestChartview::pressOnEmptySpace()
{
    ShownChart shown;
    Chartview &c = shown.chart;
    QVERIFY(WidgetKit::showActive(&c));
    c.setData(ChartKit::data({{1000, 0, 1}}));
    c.clearFocus();
    EditLog log(&c);
    // A press on empty plot logs -1, no selection, and takes focus; the drag from there edits
    // nothing.
    pressHeld(&c, QPoint(200, 150));
    QCOMPARE(log.selections, QList<int>{-1});
    QVERIFY(c.hasFocus());
    WidgetKit::moveHeld(&c, QPoint(10, 10));
    QCOMPARE(log.edits.size(), 0);
    QCOMPARE(c.chartData().gain[0], 0.0f);
}

void TestChartview::leftDrag_data()
{
    QTest::addColumn<bool>("geq");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("freq");
    QTest::addColumn<float>("gain");

    // Outside the plot the drag clamps to 20..20000 Hz and ±12 dB, although the plot reaches -24
    // dB.
    QTest::newRow("top left corner") << false << QPoint(0, 0) << 20 << 12.0f;
    QTest::newRow("bottom right corner") << false << QPoint(670, 210) << 20000 << -12.0f;
    QTest::newRow("far outside") << false << QPoint(-500, 900) << 20 << -12.0f;
    // The frequency under the mouse falls to the device's grid point at or below it.
    QTest::newRow("inside, 0 dB at x(1000)") << false << QPoint(382, 73) << 1001 << 0.068571f;
    // In graphic EQ mode only the gain moves, and the band keeps its 400 Hz.
    QTest::newRow("graphic EQ keeps frequency") << true << QPoint(0, 0) << 400 << 12.0f;
}

void TestChartview::leftDrag()
{
    QFETCH(bool, geq);
    QFETCH(QPoint, to);
    QFETCH(int, freq);
    QFETCH(float, gain);

    ShownChart shown;
    Chartview &c = shown.chart;
    c.geqMode = geq;
    c.setData(ChartKit::data({{57, 3, 1}, {134, -2.5f, 1}, {400, 0, 1}}));
    EditLog log(&c);
    pressHeld(&c, markerOf(c, 2));
    WidgetKit::moveHeld(&c, to);
    QTest::mouseRelease(&c, Qt::LeftButton, Qt::NoModifier, to);
    WidgetKit::moveHeld(&c, QPoint(300, 100)); // released: nothing more

    // The press selects first, and the single move sends one edit.
    QCOMPARE(log.order, (QStringList{"select 2", "value"}));
    const GEQ_Param p = log.edits.value(0);
    QCOMPARE(int(p.index), 2);
    QCOMPARE(int(p.freq), freq);
    QVERIFY2(std::fabs(p.gain - gain) < 1e-4, qPrintable(QString::number(p.gain, 'g', 8)));
    QCOMPARE(p.q, 1.0f);
    QCOMPARE(c.chartData().freq[2], float(freq));
    QCOMPARE(c.chartData().gain[2], p.gain);
    // The box follows the sent values: 20 x 20, centred on x and y cut to whole pixels.
    QCOMPARE(c.bandBox(2), QRectF(int(c.layout().x(float(freq))) - 10, int(c.layout().y(p.gain)) - 10, 20, 20));
}

void TestChartview::rightDrag_data()
{
    QTest::addColumn<float>("q");
    QTest::addColumn<int>("dx");
    QTest::addColumn<bool>("geq");
    QTest::addColumn<float>("expected"); // negative: no edit

    // Q moves 0.1 per pixel across, e.g. +15 gives 1.0 + 1.5 = 2.5 and 0.7 + 2 gives 0.9, kept
    // within 0.3..15; a one-pixel move leaves Q alone.
    QTest::newRow("+15 px") << 1.0f << 15 << false << 2.5f;
    QTest::newRow("+1 px keeps") << 1.0f << 1 << false << 1.0f;
    QTest::newRow("-1 px keeps") << 1.0f << -1 << false << 1.0f;
    QTest::newRow("+2 px") << 1.0f << 2 << false << 1.2f;
    QTest::newRow("-20 px floor") << 1.0f << -20 << false << 0.3f;
    QTest::newRow("+200 px ceiling") << 1.0f << 200 << false << 15.0f;
    QTest::newRow("0.7 +2 px is 0.9") << 0.7f << 2 << false << 0.9f;
    QTest::newRow("1.3 -4 px is 0.9") << 1.3f << -4 << false << 0.9f;
    // In graphic EQ mode a right drag changes no Q.
    QTest::newRow("graphic EQ") << 1.0f << 15 << true << -1.0f;
}

void TestChartview::rightDrag()
{
    QFETCH(float, q);
    QFETCH(int, dx);
    QFETCH(bool, geq);
    QFETCH(float, expected);

    ShownChart shown;
    Chartview &c = shown.chart;
    c.geqMode = geq;
    c.setData(ChartKit::data({{400, 0, q}}));
    EditLog log(&c);
    const QPoint at = markerOf(c, 0);
    pressHeld(&c, at, Qt::RightButton);
    WidgetKit::moveHeld(&c, at + QPoint(dx, 30), Qt::RightButton);
    // Two buttons at once, or the left one with the right one's press, are no right drag.
    WidgetKit::moveHeld(&c, at + QPoint(dx + 40, 0), Qt::LeftButton | Qt::RightButton);
    QTest::mouseRelease(&c, Qt::RightButton, Qt::NoModifier, at);

    if (expected < 0) {
        QCOMPARE(log.edits.size(), 0);
        QCOMPARE(c.chartData().q[0], q);
        return;
    }
    // Only the first move edits; the two-button move afterwards sends nothing.
    QCOMPARE(log.edits.size(), 1);
    const GEQ_Param p = log.edits[0];
    QCOMPARE(p.q, expected);
    // The Q sent must sit exactly on a tenth: its wire step is the rounded tenths, 25 for 2.5.
    QCOMPARE(Wire::toStep(p.q * 10.0), qint64(std::lround(expected * 10)));
    QCOMPARE(p.gain, 0.0f);
    QCOMPARE(int(p.freq), 400);
    QCOMPARE(c.chartData().q[0], expected);
    QCOMPARE(c.chartData().gain[0], 0.0f); // the vertical move changes no gain
}

void TestChartview::handleDrag_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("hpf");
    QTest::addColumn<int>("lpf");
    QTest::addColumn<int>("dragMax");
    QTest::addColumn<int>("toHz");   // target inside the plot; 0: past the left edge, -1: past the right
    QTest::addColumn<int>("expected"); // -1: nothing happens

    // Microphone: high-pass range 20..200 Hz.
    QTest::newRow("mic hp inside stops at 200") << 0 << 100 << 20000 << 200 << 1000 << 200;
    QTest::newRow("mic hp past right edge") << 0 << 100 << 20000 << 200 << -1 << 200;
    QTest::newRow("mic hp past left edge") << 0 << 100 << 20000 << 200 << 0 << 20;
    // A handle at its limit and dragged further sends nothing.
    QTest::newRow("mic hp already at 200") << 0 << 200 << 20000 << 200 << -1 << -1;
    QTest::newRow("mic hp inside to 50") << 0 << 100 << 20000 << 200 << 50 << 50;
    // Subwoofer: both 20..400 Hz, kept in order.
    QTest::newRow("sub hp inside stops at lp") << 0 << 30 << 300 << 400 << 350 << 300;
    QTest::newRow("sub hp past right stops at lp") << 0 << 30 << 300 << 400 << -1 << 300;
    QTest::newRow("sub hp past right up to range") << 0 << 30 << 20000 << 400 << -1 << 400;
    QTest::newRow("sub lp inside stops at hp") << 1 << 100 << 400 << 400 << 50 << 100;
    QTest::newRow("sub lp past left stops at hp") << 1 << 30 << 400 << 400 << 0 << 30;
    QTest::newRow("sub lp past left down to hp at 20") << 1 << 20 << 400 << 400 << 0 << 20;
    QTest::newRow("sub lp already at 20") << 1 << 20 << 20 << 400 << 0 << -1;
    QTest::newRow("sub lp past right") << 1 << 30 << 200 << 400 << -1 << 400;
    // With both handles at 100 Hz, neither can move past the other, so there is no edit either
    // way.
    QTest::newRow("equal past left") << 1 << 100 << 100 << 400 << 0 << -1;
    QTest::newRow("equal past right") << 0 << 100 << 100 << 400 << -1 << -1;
}

void TestChartview::handleDrag()
{
    QFETCH(int, which);
    QFETCH(int, hpf);
    QFETCH(int, lpf);
    QFETCH(int, dragMax);
    QFETCH(int, toHz);
    QFETCH(int, expected);

    ShownChart shown;
    Chartview &c = shown.chart;
    // The upper drag limit of each handle: 200 Hz in the microphone rows and 400 in the subwoofer
    // rows.
    c.hpfDragMax = dragMax;
    c.lpfDragMax = dragMax;
    EqChartData d = ChartKit::data({{1000, 0, 1}});
    d.hpfFreq = hpf;
    d.lpfFreq = lpf;
    c.setData(d);
    // Only the dragged handle is pickable, so the press selects it as code 100 or 200.
    c.setHandlesEnabled(which == 0, which == 1);
    EditLog log(&c);
    const QPoint at = handleOf(c, which);
    pressHeld(&c, at);
    QCOMPARE(log.selections, QList<int>{which == 0 ? 100 : 200});
    // Targets past the edges: x 10 lies left of plotLeft 25, and x 665 right of plotRight 655.
    const int x = toHz > 0 ? qRound(c.layout().x(float(toHz))) : (toHz == 0 ? 10 : 665);
    // The move also goes 40 pixels up, and the expected frequency does not depend on it.
    WidgetKit::moveHeld(&c, QPoint(x, at.y() - 40));
    QTest::mouseRelease(&c, Qt::LeftButton, Qt::NoModifier, QPoint(x, at.y()));

    const float own = which == 0 ? c.hpfFreq() : c.lpfFreq();
    if (expected < 0) {
        QCOMPARE(log.edits.size(), 0);
        QCOMPARE(own, float(which == 0 ? hpf : lpf));
        return;
    }
    QCOMPARE(log.edits.size(), 1);
    QCOMPARE(int(log.edits[0].index), which == 0 ? 100 : 200);
    QCOMPARE(int(log.edits[0].freq), expected);
    QCOMPARE(own, float(expected));
    // Whatever the drag, the high-pass never ends above the low-pass.
    QVERIFY(c.hpfFreq() <= c.lpfFreq());
}

// A handle dragged across the plot stands, at every position, on the frequency grid
// whose code the receiver stores and sends, and reports that frequency.
void TestChartview::handleDragStaysOnTheGrid()
{
    ShownChart shown;
    Chartview &c = shown.chart;
    EqChartData d = ChartKit::data({{1000, 0, 1}});
    d.hpfFreq = 20;
    // With the low-pass at 400 and the high-pass at 20, the low-pass can travel the whole plot
    // down to 20 Hz.
    d.lpfFreq = 400;
    c.setData(d);
    c.setHandlesEnabled(false, true);
    EditLog log(&c);
    const QPoint at = handleOf(c, 1);
    pressHeld(&c, at);
    QStringList wrong;
    // Every whole pixel across the plot, 26 to 654 at the default size.
    for (int x = int(c.layout().plotLeft) + 1; x < int(c.layout().plotLeft + c.layout().plotWidth); ++x) {
        WidgetKit::moveHeld(&c, QPoint(x, at.y()));
        const int hz = log.edits.isEmpty() ? -1 : log.edits.last().freq;
        // A frequency off the grid changes when it goes to a step and back; the handle must also
        // stand on the value it reported.
        if (hz != AllData::stepToHz(AllData::hzToStep(hz)) || c.lpfFreq() != float(hz))
            wrong << QStringLiteral("x %1: %2 Hz, handle %3 Hz").arg(x).arg(hz).arg(double(c.lpfFreq()));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 12).join("; ")));
}

void TestChartview::handleEdgeNoOpChangesNothing()
{
    ShownChart shown;
    Chartview &c = shown.chart;
    EqChartData d = ChartKit::data({{1000, 0, 1}});
    // Both filters are at 150 Hz, and only the high-pass is pickable.
    d.hpfFreq = 150;
    d.lpfFreq = 150;
    c.setData(d);
    c.setHandlesEnabled(true, false);
    EditLog log(&c);
    pressHeld(&c, handleOf(c, 0));
    // The picture after the press, with the handle selected, is the reference for both moves.
    const QImage selected = picture(c);
    WidgetKit::moveHeld(&c, QPoint(669, 100));
    WidgetKit::moveHeld(&c, QPoint(0, 100));
    QCOMPARE(log.edits.size(), 0);
    QCOMPARE(picture(c), selected);
}

void TestChartview::wheel_data()
{
    QTest::addColumn<float>("gain");
    QTest::addColumn<int>("delta");
    QTest::addColumn<float>("expected");

    // One notch is 0.2 dB, clamped to ±12; a delta of 15 still counts as one step up.
    QTest::newRow("11.9 up") << 11.9f << 120 << 12.0f;
    QTest::newRow("12 up stays") << 12.0f << 120 << 12.0f;
    QTest::newRow("-11.9 down") << -11.9f << -120 << -12.0f;
    QTest::newRow("-12 down stays") << -12.0f << -120 << -12.0f;
    QTest::newRow("0 down") << 0.0f << -120 << -0.2f;
    QTest::newRow("3 up") << 3.0f << 15 << 3.2f;
    QTest::newRow("-0.1 up") << -0.1f << 120 << 0.1f;
    // A dragged gain lies between tenths; the step starts from the tenth it shows.
    QTest::newRow("9.87 (9.9) up") << 9.87f << 120 << 10.1f;
    QTest::newRow("9.84 (9.8) up") << 9.84f << 120 << 10.0f;
    QTest::newRow("-0.05 (-0.1) down") << -0.05f << -120 << -0.3f;
    QTest::newRow("-3.46 (-3.5) up") << -3.46f << 120 << -3.3f;
    QTest::newRow("11.96 (12.0) up stays") << 11.96f << 120 << 12.0f;
}

void TestChartview::wheel()
{
    QFETCH(float, gain);
    QFETCH(int, delta);
    QFETCH(float, expected);

    ShownChart shown;
    Chartview &c = shown.chart;
    c.geqMode = true; // the wheel works in graphic EQ too
    c.setData(ChartKit::data({{100, 0, 1}, {1000, gain, 2}}));
    c.select(1);
    EditLog log(&c);
    // (100, 150) is away from every marker; the wheel acts on the selected band.
    QVERIFY(WidgetKit::wheel(&c, delta, QPoint(100, 150)));
    // The wheel reports band 1 as selected before it sends the edit.
    QCOMPARE(log.order, (QStringList{"select 1", "value"}));
    QCOMPARE(log.edits[0].gain, expected);
    QCOMPARE(log.edits[0].q, 2.0f);
    // The band at 1000 Hz goes out, and is held, at the device's grid point 998 Hz.
    QCOMPARE(int(log.edits[0].freq), 998);
    QCOMPARE(c.chartData().freq[1], 998.0f);
    QCOMPARE(int(log.edits[0].index), 1);
    QCOMPARE(c.chartData().gain[1], expected);
}

void TestChartview::wheelStepsStayOnTenths()
{
    ShownChart shown;
    Chartview &c = shown.chart;
    c.setData(ChartKit::data({{1000, 0, 1}}));
    c.select(0);
    EditLog log(&c);
    // Sixty notches from 0 dB: notch i must send exactly 2i tenths, reaching 12 dB at the last;
    // Wire::toStep checks the tenths and the float compare checks the exact value.
    for (int i = 1; i <= 60; ++i) {
        WidgetKit::wheel(&c, 120);
        QCOMPARE(Wire::toStep(log.edits.last().gain * 10.0), qint64(qMin(2 * i, 120)));
        QCOMPARE(log.edits.last().gain, float(qMin(2 * i, 120) / 10.0));
    }
    QCOMPARE(log.edits.last().gain, 12.0f);
}

// A band dragged to any height of the plot, then stepped three notches up and three
// down: every notch moves the one-decimal gain that the drag left by exactly 0.2 dB.
void TestChartview::wheelAfterDragStepsFromTheShownTenth()
{
    ShownChart shown;
    Chartview &c = shown.chart;
    // Rounds the gain to the one decimal it shows and returns it as whole tenths, e.g. 9.87 gives
    // 99.
    auto tenthsOf = [](float dB) { return qRound(QString::number(double(dB), 'f', 1).toDouble() * 10); };
    const EqPlot::Layout &l = c.layout();
    QStringList wrong;
    // Every pixel row from the plot top at 15 to its bottom at 190.
    for (int y = int(l.plotTop); y <= int(l.plotTop + l.plotHeight); ++y) {
        c.setData(ChartKit::data({{1000, 0, 1}}));
        EditLog log(&c);
        const QPoint to(int(l.x(1000.0f)), y);
        pressHeld(&c, markerOf(c, 0));
        WidgetKit::moveHeld(&c, to);
        QTest::mouseRelease(&c, Qt::LeftButton, Qt::NoModifier, to);
        const int dragged = tenthsOf(log.edits.last().gain);
        int expected = dragged;
        for (int notch : {1, 1, 1, -1, -1, -1}) {
            WidgetKit::wheel(&c, 120 * notch, to);
            // Each notch moves 2 tenths from the tenth the drag left, bounded at ±120 tenths.
            expected = qBound(-120, expected + 2 * notch, 120);
            // The gain sent is that very tenth, not just a value that shows as it.
            if (log.edits.last().gain != float(expected / 10.0))
                wrong << QStringLiteral("y %1 (%2 tenths): %3 for %4").arg(y).arg(dragged).arg(log.edits.last().gain).arg(expected);
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
}

void TestChartview::wheelIgnoresOtherCharts()
{
    ShownChart shown;
    Chartview &c = shown.chart;
    c.setData(ChartKit::data({{100, 0, 1}, {1000, 0, 1}, {5000, 0, 1}}));
    EditLog log(&c);
    const QImage before = picture(c);
    // No selection, band 3 of a three-band chart, band 5, and both handles: no step may be sent or
    // drawn.
    for (int selection : {-1, 3, 5, 100, 200}) {
        Chartview::s_selected = selection;
        WidgetKit::wheel(&c, 120);
        WidgetKit::wheel(&c, -120);
    }
    // A wheel without movement is no step.
    Chartview::s_selected = 1;
    // Delta 0, with band 1 selected.
    WidgetKit::wheel(&c, 0);
    QCOMPARE(log.order, QStringList());
    QCOMPARE(picture(c), before);
}

void TestChartview::reentrantSelectionDuringPress()
{
    // The receiver of selectChang moves the focus in the band table, which selects
    // bands on this very chart before the press handler goes on.
    ShownChart shown, reference;
    Chartview &c = shown.chart;
    const EqChartData d = ChartKit::data({{100, 3, 1}, {1000, -3, 1}, {5000, 6, 1}});
    c.setData(d);
    ChartKit::Reselector reselect(&c, {2, -1});
    press(&c, markerOf(c, 1));
    // Only the press's own selection, band 1, reaches the receiver; afterwards the shared
    // selection is -1, and the picture must be that of a chart with nothing selected.
    QCOMPARE(reselect.seen, QList<int>{1});
    QCOMPARE(Chartview::selectedIndex(), -1);
    reference.chart.setData(d);
    QCOMPARE(picture(c), picture(reference.chart));
}

SONVERA_TEST_MAIN(TestChartview)
#include "tst_chartview.moc"
