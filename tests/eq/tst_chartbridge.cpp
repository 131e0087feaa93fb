// The store's chart bridge: what a channel's record becomes on its chart, in which order.
#include "support/testmain.h"
#include "support/chartkit.h"

#include "data/alldata.h"
#include "eq/chartbridge.h"
#include "eq/chartview.h"

#include <cstring>

namespace {

// Stands in for a chart and writes down every call the bridge makes on it.
struct RecordingChart
{
    // Static, like Chartview's shared selection, so the bridge can read it through the type; init
    // sets it back to -1 before each test.
    static int selection;
    static int selectedIndex() { return selection; }

    // Each call appends its name and arguments in call order, so a test checks both what the
    // bridge did and in which sequence.
    QStringList calls;
    // Holds the last block given to setData; refreshBlock reads the converted values from here.
    EqChartData data = {};

    // The comma operator stores the block first, then logs the call.
    void setData(EqChartData d) { data = d, calls << QStringLiteral("setData"); }
    // Booleans come out as 0 or 1 here, the form the expected call lists use, e.g.
    // setHandlesEnabled(0,1).
    void setHandlesEnabled(bool hp, bool lp) { calls << QStringLiteral("setHandlesEnabled(%1,%2)").arg(hp).arg(lp); }
    void setHighPassHandleShown(bool on) { calls << QStringLiteral("setHighPassHandleShown(%1)").arg(on); }
    void setLowPassHandleShown(bool on) { calls << QStringLiteral("setLowPassHandleShown(%1)").arg(on); }
    void setBypass(bool on) { calls << QStringLiteral("setBypass(%1)").arg(on); }
    void select(int code) { calls << QStringLiteral("select(%1)").arg(code); }
};
int RecordingChart::selection = -1;

// A record whose every band, used or not, holds non-zero values.
EqChannel fullRecord(int bands)
{
    EqChannel r;
    // Zeroing first leaves every field not set below at zero, and makes the raw bytes of two
    // records comparable.
    std::memset(&r, 0, sizeof r);
    // All 31 slots are filled whatever the band count, so values copied past bandCount would show;
    // gains are in tenths of a dB, so slot 0 holds -35 (-3.5 dB) and slot 2 holds -33 (-3.3 dB).
    for (int i = 0; i < 31; ++i) {
        r.freq[i] = 100.0f + i;
        r.gain[i] = -35.0f + i;
        r.q[i] = 1.5f;
    }
    r.hpfFreq = 45;
    r.lpfFreq = 12000;
    r.bandCount = bands;
    // All four switches start at 1, so refreshCalls can see which of them the bridge rewrites and
    // which it keeps.
    std::fill(std::begin(r.handleFlags), std::end(r.handleFlags), quint8(1));
    return r;
}

} // namespace

class TestChartBridge : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test starts from the store's defaults, with no shared selection and no chart
        // registered, so state from an earlier test cannot reach the bridge.
        AllData::initDefaults();
        Chartview::s_selected = -1;
        RecordingChart::selection = -1;
        std::fill(std::begin(AllData::Charts), std::end(AllData::Charts), nullptr);
    }
    // The charts of realChartsGetTheValues are locals; clearing the table after each test leaves
    // no pointer to a destroyed chart.
    void cleanup() { std::fill(std::begin(AllData::Charts), std::end(AllData::Charts), nullptr); }

    void refreshCalls_data();
    void refreshCalls();
    void refreshBlock();
    void selectsOnlyAnotherBand();
    void realChartsGetTheValues();
    void withoutChartsNothingHappens();
};

// Each row gives the channel, the bypass byte, the calls expected in order, and the first four
// switch bytes after the refresh. Bytes 0, 2 and 3 follow the channel (high-pass pickable,
// high-pass shown, low-pass shown), while byte 1 keeps its 1. Only microphone (1) and subwoofer
// (4) show the high-pass handle, and only subwoofer shows the low-pass one.
void TestChartBridge::refreshCalls_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("bypass");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QByteArray>("flags");

    const QString data = QStringLiteral("setData");
    QTest::newRow("music") << 0 << 0
                           << QStringList{data, "setHandlesEnabled(0,1)", "setHighPassHandleShown(0)",
                                          "setLowPassHandleShown(0)", "setBypass(0)"}
                           << QByteArray::fromHex("00010000");
    QTest::newRow("microphone") << 1 << 0
                                << QStringList{data, "setHandlesEnabled(1,1)", "setHighPassHandleShown(1)",
                                               "setLowPassHandleShown(0)", "setBypass(0)"}
                                << QByteArray::fromHex("01010100");
    // A bypass byte of 255 gives setBypass(1) just as 1 does in the centre row: any non-zero byte
    // counts as on.
    QTest::newRow("effect bypassed") << 2 << 255
                                     << QStringList{data, "setHandlesEnabled(0,1)", "setHighPassHandleShown(0)",
                                                    "setLowPassHandleShown(0)", "setBypass(1)"}
                                     << QByteArray::fromHex("00010000");
    QTest::newRow("centre") << 3 << 1
                            << QStringList{data, "setHandlesEnabled(0,1)", "setHighPassHandleShown(0)",
                                           "setLowPassHandleShown(0)", "setBypass(1)"}
                            << QByteArray::fromHex("00010000");
    QTest::newRow("subwoofer") << 4 << 0
                               << QStringList{data, "setHandlesEnabled(1,1)", "setHighPassHandleShown(1)",
                                              "setLowPassHandleShown(1)", "setBypass(0)"}
                               << QByteArray::fromHex("01010101");
}

void TestChartBridge::refreshCalls()
{
    QFETCH(int, channel);
    QFETCH(int, bypass);
    QFETCH(QStringList, calls);
    QFETCH(QByteArray, flags);

    EqChannel record = fullRecord(7);
    record.bypass = bypass;
    RecordingChart chart;
    ChartBridge::refresh(&chart, record, channel);
    QCOMPARE(chart.calls, calls);
    // Reads the first four switch bytes raw and compares them with the row, e.g. 01010100 for the
    // microphone.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(record.handleFlags), 4), flags);

    // The low-pass pick switch is the record's own and is never rewritten.
    record.handleFlags[1] = 0;
    chart.calls.clear();
    ChartBridge::refresh(&chart, record, channel);
    // value(1) is the second call, setHandlesEnabled; its low-pass argument now follows the
    // cleared byte, so ",1)" in the expected string becomes ",0)".
    QCOMPARE(chart.calls.value(1), calls.value(1).replace(QStringLiteral(",1)"), QStringLiteral(",0)")));
}

void TestChartBridge::refreshBlock()
{
    // Three bands out of 31 filled slots: only slots 0 to 2 may arrive on the chart, and the rest
    // must come out zero.
    EqChannel record = fullRecord(3);
    RecordingChart chart;
    ChartBridge::refresh(&chart, record, 0);
    const EqChartData &d = chart.data;
    QCOMPARE(d.bandCount, 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(d.freq[i], 100.0f + i);
        QCOMPARE(d.q[i], 1.5f);
        QCOMPARE(d.bandType[i], 0);
    }
    QCOMPARE(d.gain[0], -3.5f); // tenths of a dB to dB
    QCOMPARE(d.gain[2], -3.3f);
    for (int i = 3; i < 31; ++i) {
        QCOMPARE(d.freq[i], 0.0f);
        QCOMPARE(d.gain[i], 0.0f);
        QCOMPARE(d.q[i], 0.0f);
        QCOMPARE(d.bandType[i], 0);
    }
    QCOMPARE(d.hpfFreq, 45.0f);
    QCOMPARE(d.lpfFreq, 12000.0f);
    QCOMPARE(d.hpfType, int(FilterType::Butterworth12));
    QCOMPARE(d.lpfType, int(FilterType::Butterworth12));

    // A band count from outside the 31 slots copies no more than there are.
    record.bandCount = 500;
    ChartBridge::refresh(&chart, record, 0);
    // The count itself passes through as 500, while gain[30] = (-35 + 30) / 10 = -0.5 dB shows the
    // copy stopped at the last slot.
    QCOMPARE(chart.data.bandCount, 500);
    QCOMPARE(chart.data.gain[30], -0.5f);
}

void TestChartBridge::selectsOnlyAnotherBand()
{
    RecordingChart chart;
    // The chart already shows band 2, so the bridge makes no select call; with selection 5 it
    // selects 2.
    RecordingChart::selection = 2;
    ChartBridge::selectBand(&chart, 2);
    QCOMPARE(chart.calls, QStringList());
    RecordingChart::selection = 5;
    ChartBridge::selectBand(&chart, 2);
    QCOMPARE(chart.calls, QStringList{"select(2)"});
}

void TestChartBridge::realChartsGetTheValues()
{
    Chartview music, mic;
    AllData::Charts[0] = &music;
    AllData::Charts[1] = &mic;
    // In tenths of a dB, -35 must reach the microphone chart as -3.5 dB.
    AllData::EqChannels[1].gain[2] = -35;
    AllData::refreshChart(1);
    QCOMPARE(mic.bandCount(), 7);
    QCOMPARE(mic.chartData().gain[2], -3.5f);
    QVERIFY(mic.highPassPickable() && mic.lowPassPickable() && mic.highPassShown() && !mic.lowPassShown());
    // -1 is the count of a chart that never got data: refreshing channel 1 leaves the music chart
    // untouched.
    QCOMPARE(music.bandCount(), -1);

    AllData::refreshChart(0);
    // A selection other than 2, so the select step of setChartGain shows up as a change to 2.
    Chartview::s_selected = 5;
    AllData::setChartGain(2, -3.5f, 0, true);
    QCOMPARE(Chartview::selectedIndex(), 2);
    QCOMPARE(music.chartData().gain[2], -3.5f);
    AllData::setChartQ(2, 4.5f, 0, true);
    AllData::setChartFreq(2, 1234, 0, true);
    QCOMPARE(music.chartData().q[2], 4.5f);
    QCOMPARE(music.chartData().freq[2], 1234.0f);
    AllData::setChartFreq(3, 999, 0, false); // selects only
    QCOMPARE(Chartview::selectedIndex(), 3);
    // Band 3 keeps the 1000 Hz it had; the 999 given with false was not applied.
    QCOMPARE(music.chartData().freq[3], 1000.0f);
    // Edits on channel 0 leave the microphone chart's band 2 at its 400 Hz.
    QCOMPARE(mic.chartData().freq[2], 400.0f);
}

void TestChartBridge::withoutChartsNothingHappens()
{
    // A raw snapshot of every channel record, compared byte for byte at the end.
    const QByteArray before(reinterpret_cast<const char *>(AllData::EqChannels), sizeof AllData::EqChannels);
    // Out-of-range channels -1 and 5 and in-range channels 0 and 4, all with no chart registered:
    // nothing may be selected or written.
    for (int channel : {-1, 0, 4, 5}) {
        AllData::refreshChart(channel);
        AllData::setChartQ(1, 2, channel, true);
        AllData::setChartFreq(1, 200, channel, true);
        AllData::setChartGain(1, 2, channel, true);
    }
    QCOMPARE(Chartview::selectedIndex(), -1);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(AllData::EqChannels), sizeof AllData::EqChannels), before);
}

SONVERA_TEST_MAIN(TestChartBridge)
#include "tst_chartbridge.moc"
