// The chart stack: its charts in the store, forwarding, the per-channel re-show,
// banners and the visible chart; and pictures of every channel's chart.
#include "support/testmain.h"
#include "support/chartkit.h"
#include "support/metaobjects.h"
#include "support/widgetkit.h"

#include "data/alldata.h"
#include "eq/chartview.h"
#include "eq/eq_show.h"

#include <QDir>
#include <QImage>
#include <QStackedWidget>

#include <cmath>

using ChartKit::EditLog;

namespace {

// The containers' re-shows (each refreshes its chart), then the stack's.
void fullReshow(EQ_Show &stack)
{
    // Every container's refresh runs first, so the stack's InitShowData has the last word on each
    // chart's settings. effectAloneGetsItsChartSettingsBack shows that a lone container refresh
    // afterwards undoes them.
    for (int c = 0; c < Channel::Count; ++c)
        AllData::refreshChart(c);
    stack.InitShowData();
}

// Finds the pixel position of a band's marker. The frequency is cut to a whole number of Hz before
// the layout maps it to x, the gain maps to y, and toPoint rounds the result to the nearest pixel.
QPoint markerOf(const Chartview &chart, int band)
{
    const EqChartData &d = chart.chartData();
    return QPointF(chart.layout().x(float(int(d.freq[band]))), chart.layout().y(d.gain[band])).toPoint();
}

// Logs all ten forwarded signals of the stack, for channels 1 to 5, so a test can see that only
// the pair of the chart it acted on fires. The leading 2 is the code that the SIGNAL macro puts
// before a signal signature.
void watchAll(WidgetKit::SignalLog &log, EQ_Show &stack)
{
    for (int n = 1; n <= 5; ++n) {
        log.watch(&stack, qPrintable(QStringLiteral("2EQ_ValueChange_%1(GEQ_Param)").arg(n)), QStringLiteral("EQ_ValueChange_%1").arg(n));
        log.watch(&stack, qPrintable(QStringLiteral("2selectChang_%1(int)").arg(n)), QStringLiteral("selectChang_%1").arg(n));
    }
}

} // namespace

class TestEqShow : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test. It sets the store to its defaults, sets the subwoofer filter codes
    // to 10 and 255, and clears the shared selection to -1, so no test inherits another test's
    // chart state.
    void init()
    {
        AllData::initDefaults();
        AllData::SubHpfCode = 10;
        AllData::SubLpfCode = 255;
        Chartview::s_selected = -1;
    }

    void signatures();
    void chartsAndRanges();
    void forwardsEachChartAsItsNumber_data();
    void forwardsEachChartAsItsNumber();
    void fullReshowSettings();
    void graphicModeFromRecord();
    void bypassBanners();
    void showChannel();
    void effectAloneGetsItsChartSettingsBack();
    void microphoneHandleStopsAtItsRange();
    void chartsShowTheSharedSelection_data();
    void chartsShowTheSharedSelection();
    void pictures();
};

// Connections by signature string rely on these names and argument types.
void TestEqShow::signatures()
{
    // Chartview's own methods must be exactly these five, in this order. The stack's methods are
    // then checked as the EQ_ValueChange_n and selectChang_n pairs for n from 1 to 5.
    QCOMPARE(TestSupport::ownMethods(&Chartview::staticMetaObject),
             (QStringList{"valueChange(GEQ_Param)", "RangeChange()", "selectChang(int)", "sizeChange()",
                          "timerPaintIcon()"}));
    QStringList stack;
    for (int n = 1; n <= 5; ++n)
        stack << QStringLiteral("EQ_ValueChange_%1(GEQ_Param)").arg(n) << QStringLiteral("selectChang_%1(int)").arg(n);
    QCOMPARE(TestSupport::ownMethods(&EQ_Show::staticMetaObject), stack);
}

void TestEqShow::chartsAndRanges()
{
    {
        // The inner scope destroys the stack before the store is checked below.
        EQ_Show stack;
        QCOMPARE(stack.objectName(), QStringLiteral("EQ_Show"));
        QCOMPARE(stack.size(), QSize(1144, 428));
        auto *pages = stack.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        QVERIFY(pages);
        QCOMPARE(pages->count(), 5);
        QCOMPARE(pages->currentIndex(), 0);
        // Each chart c sits in widget_B_(c+1) on page c of the stacked widget, and it is the same
        // pointer that the store holds in Charts[c].
        for (int c = 0; c < Channel::Count; ++c) {
            Chartview *chart = stack.chartAt(c);
            QVERIFY(chart);
            QCOMPARE(AllData::Charts[c], chart);
            QCOMPARE(chart->objectName(), QStringLiteral("widget_chart_%1").arg(c + 1));
            QCOMPARE(chart->parentWidget()->objectName(), QStringLiteral("widget_B_%1").arg(c + 1));
            QCOMPARE(pages->indexOf(chart->parentWidget()->parentWidget()), c);
        }
        // chartAt answers null for any index outside 0 to 4.
        QCOMPARE(stack.chartAt(5), nullptr);
        QCOMPARE(stack.chartAt(-1), nullptr);

        // Drag limits in Hz per channel. The microphone's high-pass handle stops at 200 Hz and
        // both subwoofer handles stop at 400 Hz; every other limit spans 20 to 20000 Hz.
        const struct { int c, hpMin, hpMax, lpMin, lpMax; } ranges[] = {
            {0, 20, 20000, 20, 20000}, {1, 20, 200, 20, 20000}, {2, 20, 20000, 20, 20000},
            {3, 20, 20000, 20, 20000}, {4, 20, 400, 20, 400},
        };
        for (const auto &r : ranges) {
            Chartview *chart = stack.chartAt(r.c);
            QCOMPARE(chart->hpfDragMin, r.hpMin);
            QCOMPARE(chart->hpfDragMax, r.hpMax);
            QCOMPARE(chart->lpfDragMin, r.lpMin);
            QCOMPARE(chart->lpfDragMax, r.lpMax);
        }
    }
    // Gone with the stack, the store does not keep dangling charts.
    for (Chartview *chart : AllData::Charts)
        QCOMPARE(chart, nullptr);
}

void TestEqShow::forwardsEachChartAsItsNumber_data()
{
    QTest::addColumn<int>("channel");
    for (int c = 0; c < Channel::Count; ++c)
        QTest::newRow(qPrintable(QStringLiteral("chart %1").arg(c + 1))) << c;
}

// Drags band 1's marker on one channel's chart to the widget's top-left corner. The stack must
// forward the selection first and then the edit, under that channel's number, with nothing from
// any other channel.
void TestEqShow::forwardsEachChartAsItsNumber()
{
    QFETCH(int, channel);
    EQ_Show stack;
    fullReshow(stack);
    stack.showChannel(channel);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    Chartview *chart = stack.chartAt(channel);
    QVERIFY(chart->isVisible());

    WidgetKit::SignalLog log;
    watchAll(log, stack);
    EditLog edits;
    edits.watch(&stack, qPrintable(QStringLiteral("2EQ_ValueChange_%1(GEQ_Param)").arg(channel + 1)),
                qPrintable(QStringLiteral("2selectChang_%1(int)").arg(channel + 1)));
    const QPoint at = markerOf(*chart, 1);
    QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, at);
    WidgetKit::moveHeld(chart, QPoint(0, 0));
    QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));

    const QString n = QString::number(channel + 1);
    QCOMPARE(log.entries(), (QStringList{"selectChang_" + n, "EQ_ValueChange_" + n}));
    QCOMPARE(edits.selections, QList<int>{1});
    QCOMPARE(edits.edits.size(), 1);
    QCOMPARE(int(edits.edits[0].index), 1);
    // The corner clamps the band to the lowest frequency and the highest gain: 20 Hz and 12 dB.
    QCOMPARE(int(edits.edits[0].freq), 20);
    QCOMPARE(edits.edits[0].gain, 12.0f);
}

void TestEqShow::fullReshowSettings()
{
    EQ_Show stack;
    fullReshow(stack);
    // qs copies a chart's four filter-stage Q values for comparison. lr24 is two stages at 0.707
    // and none is no filter stage at all.
    auto qs = [](const float *q) { return QVector<float>(q, q + 4); };
    const QVector<float> none{0, 0, 0, 0}, lr24{0.707f, 0.707f, 0, 0};

    // The microphone chart has only a high-pass filter, which is shown and can be picked.
    Chartview *mic = stack.chartAt(Channel::Microphone);
    QCOMPARE(qs(mic->highPassQs()), lr24);
    QCOMPARE(qs(mic->lowPassQs()), none);
    QVERIFY(mic->highPassPickable() && !mic->lowPassPickable());
    QVERIFY(mic->highPassShown() && !mic->lowPassShown());

    Chartview *sub = stack.chartAt(Channel::Subwoofer);
    QCOMPARE(qs(sub->highPassQs()), lr24);
    QCOMPARE(qs(sub->lowPassQs()), lr24);
    // Code 10 converts to 30 Hz, which ties the subwoofer high-pass to the store's step table.
    // With SubLpfCode 255 from init, the low-pass shows 400 Hz.
    QCOMPARE(sub->hpfFreq(), float(AllData::stepToHz(10)));
    QCOMPARE(sub->hpfFreq(), 30.0f);
    QCOMPARE(sub->lpfFreq(), 400.0f);
    // The subwoofer keeps the handle switches its refresh gave it.
    QVERIFY(sub->highPassPickable() && sub->lowPassPickable() && sub->highPassShown() && sub->lowPassShown());

    // The music, effect and centre charts have a flat 0 dB filter response at every sampled
    // frequency and no filter handles.
    for (int c : {Channel::Music, Channel::Effect, Channel::Centre}) {
        Chartview *chart = stack.chartAt(c);
        for (float f : {20.0f, 50.0f, 1000.0f, 19999.0f})
            QCOMPARE(chart->filterResponse(f), 0.0f);
        QVERIFY(!chart->highPassPickable() && !chart->lowPassPickable());
        QVERIFY(!chart->highPassShown() && !chart->lowPassShown());
    }
    // A full re-show leaves band 0 as the shared selection, where init had set -1.
    QCOMPARE(Chartview::selectedIndex(), 0);
}

void TestEqShow::graphicModeFromRecord()
{
    EQ_Show stack;
    // Only the effect record says mode 0, and only the effect chart turns graphic. Music's mode 1
    // keeps a parametric chart.
    AllData::EqChannels[Channel::Effect].eqMode = 0;
    AllData::EqChannels[Channel::Music].eqMode = 1;
    fullReshow(stack);
    for (int c = 0; c < Channel::Count; ++c)
        QCOMPARE(stack.chartAt(c)->geqMode, c == Channel::Effect);
}

void TestEqShow::bypassBanners()
{
    EQ_Show stack;
    fullReshow(stack);
    // A bypass byte of 255 shows the banner. refreshBypassBanners alone applies it, and a later
    // full re-show keeps it.
    AllData::EqChannels[Channel::Effect].bypass = 255;
    stack.refreshBypassBanners();
    for (int c = 0; c < Channel::Count; ++c)
        QCOMPARE(stack.chartAt(c)->isBypass(), c == Channel::Effect);
    fullReshow(stack);
    for (int c = 0; c < Channel::Count; ++c)
        QCOMPARE(stack.chartAt(c)->isBypass(), c == Channel::Effect);
    // A bypass byte of 0 clears the banner again.
    AllData::EqChannels[Channel::Effect].bypass = 0;
    stack.refreshBypassBanners();
    QVERIFY(!stack.chartAt(Channel::Effect)->isBypass());
}

void TestEqShow::showChannel()
{
    EQ_Show stack;
    auto *pages = stack.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    stack.showChannel(3);
    QCOMPARE(pages->currentIndex(), 3);
    // Indexes outside 0 to 4 are ignored, so the page stays at 3.
    stack.showChannel(5);
    stack.showChannel(-1);
    QCOMPARE(pages->currentIndex(), 3);
    stack.showChannel(0);
    QCOMPARE(pages->currentIndex(), 0);
}

void TestEqShow::effectAloneGetsItsChartSettingsBack()
{
    EQ_Show stack;
    fullReshow(stack);
    // The Effect container re-shown alone refreshes its chart with Butterworth12 filters
    // and a low-pass handle the mouse can pick...
    AllData::refreshChart(Channel::Effect);
    Chartview *effect = stack.chartAt(Channel::Effect);
    // A response below -10 dB at 20 Hz shows that a filter is in force.
    QVERIFY(effect->filterResponse(20) < -10);
    QVERIFY(effect->lowPassPickable());
    // ...which the stack's table takes back.
    EQ_Show::applyChannelSettings(Channel::Effect);
    for (float f : {20.0f, 1000.0f, 19999.0f})
        QCOMPARE(effect->filterResponse(f), 0.0f);
    QVERIFY(!effect->highPassPickable());
    QVERIFY(!effect->lowPassPickable());
    EQ_Show::applyChannelSettings(7); // nothing
}

void TestEqShow::microphoneHandleStopsAtItsRange()
{
    EQ_Show stack;
    fullReshow(stack);
    stack.showChannel(Channel::Microphone);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    Chartview *mic = stack.chartAt(Channel::Microphone);
    EditLog edits;
    edits.watch(&stack, SIGNAL(EQ_ValueChange_2(GEQ_Param)), SIGNAL(selectChang_2(int)));
    // Grabs the high-pass handle at its frequency's x, 48 px below the 0 dB line, and then drags
    // it past the widget's right edge.
    const QPoint handle = QPointF(mic->layout().x(mic->hpfFreq()), mic->layout().zeroDbY + 48).toPoint();
    QTest::mousePress(mic, Qt::LeftButton, Qt::NoModifier, handle);
    WidgetKit::moveHeld(mic, QPoint(mic->width() + 5, handle.y()));
    QTest::mouseRelease(mic, Qt::LeftButton, Qt::NoModifier, QPoint(mic->width() + 5, handle.y()));
    // The high-pass handle reports as index 100. Its frequency stops at 200 Hz, the microphone's
    // hpfDragMax, not at the widget's edge.
    QCOMPARE(edits.selections, QList<int>{100});
    QCOMPARE(edits.edits.size(), 1);
    QCOMPARE(int(edits.edits[0].index), 100);
    QCOMPARE(int(edits.edits[0].freq), 200);
    // 200 Hz is device step 155.
    QCOMPARE(AllData::hzToStep(200), 155);
}

// Every channel's chart in the states a user meets. With SONVERA_CHART_SHOTS=<dir>
// the pictures are saved there as PNG files.
void TestEqShow::chartsShowTheSharedSelection_data()
{
    QTest::addColumn<int>("alone"); // a container re-shown on its own afterwards, -1 none
    QTest::newRow("full re-show") << -1;
    QTest::newRow("effect container alone") << int(Channel::Effect);
    QTest::newRow("microphone container alone") << int(Channel::Microphone);
}

// After a re-show each chart draws as selected the band that a wheel over it edits:
// drawing it again with the shared selection changes no pixel.
void TestEqShow::chartsShowTheSharedSelection()
{
    QFETCH(int, alone);
    EQ_Show stack;
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    for (int c = 0; c < Channel::Count; ++c) {
        // Showing each page once gives every chart a layout before the re-show.
        stack.showChannel(c); // lays the chart out
        QCoreApplication::processEvents();
    }
    fullReshow(stack);
    if (alone >= 0) {
        // A lone container refresh, followed by the stack's table for that channel, as in
        // effectAloneGetsItsChartSettingsBack.
        AllData::refreshChart(alone);
        EQ_Show::applyChannelSettings(alone);
    }
    const int shared = Chartview::selectedIndex();
    // The shared selection must be band 0, 1 or 2.
    QVERIFY(shared >= 0 && shared < 3);
    for (int c = 0; c < Channel::Count; ++c) {
        Chartview *chart = stack.chartAt(c);
        // A frame before and after selecting the shared band must match pixel for pixel. Any
        // difference means the chart was drawing another band as selected.
        const QImage shownNow = chart->framePicture().toImage();
        chart->select(shared);
        QVERIFY2(chart->framePicture().toImage() == shownNow, qPrintable(QStringLiteral("chart %1").arg(c + 1)));
    }
}

void TestEqShow::pictures()
{
    // This is empty unless the environment names a directory; when it does, each picture is saved
    // there.
    const QString dir = qEnvironmentVariable("SONVERA_CHART_SHOTS");
    EQ_Show stack;
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));

    // shoot shows every page in turn and grabs the whole stack. It then scans every second pixel
    // in both directions for the curve colour, within a tolerance of 20. The state name labels
    // both failures and file names.
    auto shoot = [&](const QString &state) {
        for (int c = 0; c < Channel::Count; ++c) {
            stack.showChannel(c);
            QCoreApplication::processEvents();
            const QImage image = stack.grab().toImage();
            // Something beyond the grid is drawn: the curve colour is there.
            bool curve = false;
            for (int y = 0; y < image.height() && !curve; y += 2)
                for (int x = 0; x < image.width() && !curve; x += 2)
                    curve = WidgetKit::near(image.pixelColor(x, y), QColor(0, 140, 178), 20);
            QVERIFY2(curve, qPrintable(state));
            if (!dir.isEmpty())
                QVERIFY(image.save(QDir(dir).filePath(QStringLiteral("chart%1-%2.png").arg(c + 1).arg(state))));
        }
    };

    fullReshow(stack);
    shoot(QStringLiteral("default"));

    // Gains are in tenths of a dB, as the store keeps them: 60 is 6 dB and -120 is -12 dB.
    const float gains[7] = {60, -45, 120, -120, 30, 0, 90};
    const float qs[7] = {1, 2.5f, 0.7f, 4, 1, 1, 1.4f};
    for (int c = 0; c < Channel::Count; ++c) {
        for (int b = 0; b < 7; ++b) {
            AllData::EqChannels[c].gain[b] = gains[b];
            AllData::EqChannels[c].q[b] = qs[b];
        }
    }
    // New subwoofer filter codes move its handles away from the init values.
    AllData::SubHpfCode = 40;
    AllData::SubLpfCode = 200;
    fullReshow(stack);
    // These per-chart changes come after the re-show so that it does not overwrite them:
    // microphone filter 0 is set to 120, the microphone selects band 2 and the subwoofer selects
    // index 200.
    stack.chartAt(Channel::Microphone)->setFilterFreq(0, 120);
    stack.chartAt(Channel::Microphone)->select(2);
    stack.chartAt(Channel::Subwoofer)->select(200);
    shoot(QStringLiteral("edited"));

    // Every channel is bypassed for the third set of pictures.
    for (int c = 0; c < Channel::Count; ++c)
        AllData::EqChannels[c].bypass = 255;
    stack.refreshBypassBanners();
    shoot(QStringLiteral("bypass"));
}

SONVERA_TEST_MAIN(TestEqShow)
#include "tst_eqshow.moc"
