/*
 * Tests the Allvol master volume panel: its declared methods and form, that each of its three
 * knobs stores its value in AllData, shows it in its box and writes one frame, that InitShowData
 * reshows stored values without sending, that label fonts scale with the panel's height, and that
 * a wheel notch reaches a fake device. Each knob is described by one Knob row. init zeroes the
 * three stored volumes, so each test starts from the same values.
 */
#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "shell/allvol.h"
#include "support/hex.h"
#include "support/linkkit.h"
#include "support/metaobjects.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/gaugeprogressbar.h"

#include <QLabel>

using TestSupport::hex;

namespace {

// One knob of the panel: the object names of its gauge and of its number label, the AllData value
// it writes, and the module and item bytes its frame carries.
struct Knob
{
    const char *knob;
    const char *box;
    int *stored;
    int module;
    int item;
};

// The order matters: knobSends and reshowSendsNothing index these rows 0 to 2 as music, mic and
// effect, matching the column order of their stored and expected lists.
const Knob kKnobs[] = {
    {"widget_mus", "label_mus_vol", &AllData::MusicVolume, 0x02, 0x06},
    {"widget_mic", "label_mic_vol", &AllData::MicVolume, 0x03, 0x07},
    {"widget_eff", "label_eff_vol", &AllData::EffectVolume, 0x04, 0x1A},
};

GaugeProgressBar *knob(Allvol &panel, const char *name)
{
    return panel.findChild<GaugeProgressBar *>(name);
}
// Assumes the label exists; interface checks the labels are there.
QString box(Allvol &panel, const char *name)
{
    return panel.findChild<QLabel *>(name)->text();
}

} // namespace

class AllvolTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The volumes are static, so without this reset each test would see the values the
        // previous one left behind.
        AllData::MusicVolume = AllData::MicVolume = AllData::EffectVolume = 0;
    }

    void interface()
    {
        // Compared as an exact list, so an added, missing or renamed slot or signal fails here.
        QCOMPARE(TestSupport::ownMethods(&Allvol::staticMetaObject),
                 (QStringList{"CommunicationWrite(QByteArray,QByteArray)", "on_widget_eff_valueChanged(int)",
                              "on_widget_mic_valueChanged(int)", "on_widget_mus_valueChanged(int)"}));
        Allvol panel;
        QCOMPARE(panel.objectName(), QStringLiteral("Allvol"));
        QCOMPARE(panel.size(), QSize(639, 72));
        for (const char *name : {"label_mus", "label_mic", "label_eff"})
            QVERIFY(panel.findChild<QLabel *>(name));
        QCOMPARE(panel.findChild<QLabel *>("label_mus")->text(), QStringLiteral("MUS"));
        QCOMPARE(panel.findChild<QLabel *>("label_mic")->text(), QStringLiteral("MIC"));
        QCOMPARE(panel.findChild<QLabel *>("label_eff")->text(), QStringLiteral("EFF"));
        for (const Knob &k : kKnobs) {
            QCOMPARE(knob(panel, k.knob)->minValue(), 0.0);
            QCOMPARE(knob(panel, k.knob)->maxValue(), 80.0);
            QCOMPARE(knob(panel, k.knob)->progressColor(), QColor(255, 255, 255));
            QCOMPARE(knob(panel, k.knob)->styleSheet(), QStringLiteral("border-image: url(:/Image/img/encore.png);"));
            QCOMPARE(box(panel, k.box), QStringLiteral("0"));
        }
    }

    // Each knob shows, stores and sends its value; a value out of the knob's range is
    // refused by the knob and nothing is sent.
    void knobSends_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("sent");
        // Fifteen rows: each knob with 1, 80 and 0 inside the 0 to 80 range, and 81 and -1 outside
        // it; sent is true only for the first three.
        for (int row = 0; row < 3; ++row) {
            for (int value : {1, 80, 0, 81, -1})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(kKnobs[row].knob).arg(value)))
                    << row << value << (value >= 0 && value <= 80);
        }
    }
    void knobSends()
    {
        QFETCH(int, row);
        QFETCH(int, value);
        QFETCH(bool, sent);
        const Knob &k = kKnobs[row];
        Allvol panel;
        panel.InitShowData();
        knob(panel, k.knob)->setValue(40); // start away from every value of the table
        // Created after the value is set to 40, so the count covers only the value under test.
        WidgetKit::WriteRecorder writes(&panel);
        knob(panel, k.knob)->setValue(value);
        if (!sent) {
            QCOMPARE(writes.count(), 0);
            QCOMPARE(*k.stored, 40);
            QCOMPARE(box(panel, k.box), QStringLiteral("40"));
            return;
        }
        QCOMPARE(writes.count(), 1);
        // The last byte is the low eight bits of module + item + value; for music at 80 that is
        // 0x02 + 0x06 + 0x50 = 0x58.
        const quint8 sum = quint8(k.module + k.item + value);
        const QString tail = QStringLiteral("%1 %2 %3 %4")
                                 .arg(k.module, 2, 16, QChar('0'))
                                 .arg(k.item, 2, 16, QChar('0'))
                                 .arg(value, 2, 16, QChar('0'))
                                 .arg(sum, 2, 16, QChar('0'))
                                 .toUpper();
        // The frame is the fixed bytes A5 6B 37 32 30 34 04 followed by module, item, value and
        // sum; the signature is 35 82 followed by module and item only, since tail.left(5) is "MM
        // II". For the mic at 1: frame ends "03 07 01 0B", signature "35 82 03 07".
        QCOMPARE(hex(writes.frame(0)), "A5 6B 37 32 30 34 04 " + tail);
        QCOMPARE(hex(writes.signature(0)), "35 82 " + tail.left(5));
        QCOMPARE(*k.stored, value);
        QCOMPARE(box(panel, k.box), QString::number(value));
        // Only the knob under test changes its stored value; the others stay at the 0 that init
        // set.
        for (const Knob &other : kKnobs) {
            if (&other != &k)
                QCOMPARE(*other.stored, 0);
        }
    }

    void reshowSendsNothing_data()
    {
        QTest::addColumn<QList<int>>("stored"); // music, mic, effect
        QTest::addColumn<QList<int>>("knobs");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("in range") << QList<int>{80, 1, 33} << QList<int>{80, 1, 33} << QStringList{"80", "1", "33"};
        QTest::newRow("unchanged") << QList<int>{40, 40, 40} << QList<int>{40, 40, 40} << QStringList{"40", "40", "40"};
        // A device byte above the range: the knob stays, the box shows the number.
        QTest::newRow("device byte 200") << QList<int>{200, 40, 255} << QList<int>{40, 40, 40}
                                         << QStringList{"200", "40", "255"};
    }
    // InitShowData copies the stored values into the knobs and boxes, and must not write anything
    // while doing so.
    void reshowSendsNothing()
    {
        QFETCH(QList<int>, stored);
        QFETCH(QList<int>, knobs);
        QFETCH(QStringList, boxes);
        Allvol panel;
        // Every knob starts at 40 and every box at "stale", so the checks show InitShowData really
        // rewrote them; the "unchanged" row checks that an equal value sends nothing either.
        for (const Knob &k : kKnobs)
            knob(panel, k.knob)->setValue(40);
        for (const Knob &k : kKnobs)
            panel.findChild<QLabel *>(k.box)->setText("stale");
        WidgetKit::WriteRecorder writes(&panel);
        // The stored values are set after the recorder exists, so any write InitShowData made
        // would be counted.
        for (int i = 0; i < 3; ++i)
            *kKnobs[i].stored = stored[i];
        panel.InitShowData();
        QCOMPARE(writes.count(), 0);
        for (int i = 0; i < 3; ++i) {
            // For 200 and 255 the knob keeps 40, because it refuses values above 80, while the box
            // shows the stored number as it is.
            QCOMPARE(knob(panel, kKnobs[i].knob)->value(), double(knobs[i]));
            QCOMPARE(box(panel, kKnobs[i].box), boxes[i]);
            QCOMPARE(*kKnobs[i].stored, stored[i]);
        }
        // Afterwards the knobs send again.
        knob(panel, "widget_mic")->setValue(41);
        QCOMPARE(writes.count(), 1);
    }

    void fontFollowsHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("pixels");
        QTest::newRow("designed") << 72 << 14;
        // The rows fix the label pixel size at three heights: 6 px at 30, 14 px at the designed
        // 72, 20 px at 100.
        QTest::newRow("30") << 30 << 6;
        QTest::newRow("100") << 100 << 20;
    }
    void fontFollowsHeight()
    {
        QFETCH(int, height);
        QFETCH(int, pixels);
        // A child, as in the main view: its layout does not hold it to a minimum height.
        QWidget host;
        host.resize(700, 300);
        // Owned by host, which deletes it; the reference only shortens the calls.
        Allvol &panel = *new Allvol(&host);
        // Taken before the resize, so the last check shows the knob's font is left alone while the
        // labels scale.
        const QFont knobFont = knob(panel, "widget_mus")->font();
        panel.resize(639, height);
        host.show();
        // Delivers the pending show and resize events before the fonts are read.
        QCoreApplication::processEvents();
        QCOMPARE(panel.height(), height);
        for (const char *name : {"label_mus", "label_mus_vol", "label_mic", "label_mic_vol", "label_eff", "label_eff_vol"}) {
            const QFont font = panel.findChild<QLabel *>(name)->font();
            QCOMPARE(font.pixelSize(), pixels);
            QCOMPARE(font.family(), QStringLiteral("Microsoft YaHei UI"));
            QCOMPARE(font.weight(), int(QFont::Bold));
        }
        QCOMPARE(knob(panel, "widget_mus")->font(), knobFont);
    }

    // Against the fake amplifier: one notch of the wheel on the music knob at 79.
    void wheelReachesTheDevice()
    {
        FakeDevice device(FakeDevice::Tcp);
        LinkKit::Recorder recorder;
        QVERIFY(LinkKit::open(device, recorder));
        AllData::MusicVolume = 79;
        Allvol panel;
        panel.InitShowData();
        QVERIFY(WidgetKit::showActive(&panel));
        // Drops the frames the connection and InitShowData produced, so only frames from the wheel
        // are checked.
        device.clearFrames();
        // 120 is one standard wheel notch; from 79 it moves the knob by one, to 80.
        WidgetKit::wheel(knob(panel, "widget_mus"), 120);
        QCOMPARE(AllData::MusicVolume, 80);
        QVERIFY(LinkKit::waitUntil([&] { return !device.frames(FakeDevice::SetValue).isEmpty(); }, 3000));
        // All SetValue frames the device received must carry the same bytes.
        QCOMPARE(LinkKit::distinct(device.frameBytes(FakeDevice::SetValue)).size(), 1);
        // 0x50 is 80, and 0x58 is the sum 0x02 + 0x06 + 0x50.
        QCOMPARE(hex(device.frameBytes(FakeDevice::SetValue).first()),
                 QStringLiteral("A5 6B 37 32 30 34 04 02 06 50 58"));
        LinkKit::close();
    }
};

SONVERA_TEST_MAIN(AllvolTest)
#include "tst_allvol.moc"
