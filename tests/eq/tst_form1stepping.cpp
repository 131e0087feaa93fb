/*
 * Drives the band table through EqBandKit::BandTable. For each step it checks the value stored in
 * AllData::EqChannels, the text the edit shows, the gain slider's position and the frames written.
 * For navigation keys it checks which widget ends up with the focus. Each test builds a fresh
 * BandTable on one channel, and cleanup restores the store from the snapshot taken once in
 * initTestCase, so values a test sets or steps do not carry into the next.
 */
#include "data/alldata.h"
#include "eq/form1.h"
#include "support/eqbandkit.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "widgets/dslider.h"
#include "widgets/mylineedit.h"

#include <memory>

// Stepping in the band table: wheel and Up/Down step a focused edit's value, the
// navigation keys move the focus between the fields and bands.
using EqBandKit::BandTable;

namespace {

// Listed in tab-chain order: frequency, Q, gain, slider.
enum Field { Freq, Q, Gain, Slider };

// Any value other than Freq, Q or Gain falls through to the slider.
QWidget *widgetOf(const BandTable &t, int field, int band)
{
    switch (field) {
    case Freq:
        return t.freq(band);
    case Q:
        return t.q(band);
    case Gain:
        return t.gain(band);
    default:
        return t.slider(band);
    }
}

QString nameOf(QWidget *w)
{
    // A null focus prints as "(none)", so a lost focus still compares as text.
    return w ? w->objectName() : QStringLiteral("(none)");
}

} // namespace

class Form1SteppingTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::StoreSnapshot> m_store;

private slots:
    void initTestCase()
    {
        AllData::initDefaults();
        // The snapshot is taken after the defaults load, so each restore returns the store to
        // them.
        m_store.reset(new TestSupport::StoreSnapshot);
    }

    void cleanup() { m_store->restore(); }

    void steps_data()
    {
        QTest::addColumn<bool>("byWheel");
        QTest::addColumn<int>("field");
        // start and stored use the units the store keeps: Hz for frequency, Q as is, and gain in
        // tenths of a dB, so 25 means 2.5 dB.
        QTest::addColumn<double>("start"); // Hz, Q or gain tenths
        QTest::addColumn<bool>("up");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("slider");   // -1: not looked at
        QTest::addColumn<QString>("frame");

        struct Row
        {
            const char *name;
            int field;
            double start;
            // The step size depends on where the value sits, as the rows show. From 1000 Hz a step
            // is 1 Hz up and 5 Hz down, from 150 Hz it is 2 Hz up, from 4000 Hz it is 10 Hz up.
            // Gain steps by 2 tenths and Q by 0.1.
            bool up;
            // Out-of-range starts are pulled into range first. 30000 Hz up gives 20000 and down
            // gives 19990, gain 135 down gives 120, Q 0 up gives 0.3 and Q 1.25 up gives 1.4.
            double stored;
            const char *shown;
            // The expected slider position is the gain tenths plus 120, halved and rounded down:
            // gain 27 gives 147/2 = 73, and gain 1 gives 60.
            int slider;
            // These build the single expected frame with EqBandKit::frame. In the rows, qByte is Q
            // times 10 and gainByte is the gain tenths plus 120, so Q 1.1 gives 11 and gain 27
            // gives 147. code follows the frequency, so 57 Hz gives 37.
            int qByte, gainByte, code;
        };
        // Band 0 of the music table: 57 Hz (code 37), Q 1, 0 dB unless the row sets it.
        const Row rows[] = {
            {"freq 1000 up", Freq, 1000, true, 1001, "1001Hz", -1, 10, 120, 472},
            {"freq 1000 down", Freq, 1000, false, 995, "995Hz", -1, 10, 120, 470},
            {"freq 150 up", Freq, 150, true, 152, "152Hz", -1, 10, 120, 131},
            {"freq 152 down", Freq, 152, false, 150, "150Hz", -1, 10, 120, 130},
            {"freq 4000 up", Freq, 4000, true, 4010, "4010Hz", -1, 10, 120, 1256},
            {"freq 20000 up stays", Freq, 20000, true, 20000, "20000Hz", -1, 10, 120, 2855},
            {"freq 20 down stays", Freq, 20, false, 20, "20Hz", -1, 10, 120, 0},
            {"freq 57 up", Freq, 57, true, 58, "58Hz", -1, 10, 120, 38},
            {"freq above range up", Freq, 30000, true, 20000, "20000Hz", -1, 10, 120, 2855},
            {"freq above range down", Freq, 30000, false, 19990, "19990Hz", -1, 10, 120, 2854},
            {"q 1 up", Q, 1.0, true, 1.1, "1.1", -1, 11, 120, 37},
            {"q 1 down", Q, 1.0, false, 0.9, "0.9", -1, 9, 120, 37},
            {"q 14.95 up", Q, 14.95, true, 15.0, "15.0", -1, 150, 120, 37},
            {"q 15 up stays", Q, 15.0, true, 15.0, "15.0", -1, 150, 120, 37},
            {"q 0.3 down stays", Q, 0.3, false, 0.3, "0.3", -1, 3, 120, 37},
            {"q 1.2 up", Q, 1.2, true, 1.3, "1.3", -1, 13, 120, 37},
            {"q 0.8 down", Q, 0.8, false, 0.7, "0.7", -1, 7, 120, 37},
            {"q 1.25 up", Q, 1.25, true, 1.4, "1.4", -1, 14, 120, 37},
            {"q 0 up", Q, 0.0, true, 0.3, "0.3", -1, 3, 120, 37},
            {"gain 11.9 up", Gain, 119, true, 120, "12.0dB", 120, 10, 240, 37},
            {"gain 12.0 up stays", Gain, 120, true, 120, "12.0dB", 120, 10, 240, 37},
            {"gain -0.1 up", Gain, -1, true, 1, "0.1dB", 60, 10, 121, 37},
            {"gain 0 down", Gain, 0, false, -2, "-0.2dB", 59, 10, 118, 37},
            {"gain -12.0 down stays", Gain, -120, false, -120, "-12.0dB", 0, 10, 0, 37},
            {"gain 2.5 up", Gain, 25, true, 27, "2.7dB", 73, 10, 147, 37},
            {"gain above range down", Gain, 135, false, 120, "12.0dB", 120, 10, 240, 37},
        };
        // Each row runs twice, once by wheel and once by key, with the same expectations, so both
        // inputs must step alike.
        for (bool byWheel : {true, false}) {
            for (const Row &r : rows) {
                QTest::newRow(qPrintable(QStringLiteral("%1 by %2").arg(r.name, byWheel ? "wheel" : "key")))
                    << byWheel << r.field << r.start << r.up << r.stored << QString(r.shown) << r.slider
                    << EqBandKit::frame(2, 0, r.qByte, r.gainByte, r.code);
            }
        }
    }
    void steps()
    {
        QFETCH(bool, byWheel);
        QFETCH(int, field);
        QFETCH(double, start);
        QFETCH(bool, up);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        QFETCH(int, slider);
        QFETCH(QString, frame);

        EqChannel &r = AllData::EqChannels[0];
        // Picks band 0's store cell for the field under test. It is set before BandTable is built,
        // so the table starts from that value.
        float *value = field == Freq ? &r.freq[0] : field == Q ? &r.q[0] : &r.gain[0];
        *value = float(start);
        BandTable t(0);
        QVERIFY(t.isActive());
        auto *edit = static_cast<MyLineEdit *>(widgetOf(t, field, 0));
        // An edit takes the wheel only while it holds the focus (see wheelWithoutFocus), so focus
        // comes first for both inputs.
        t.focus(edit);
        if (byWheel)
            WidgetKit::wheel(edit, up ? 120 : -120);
        else
            QTest::keyClick(edit, up ? Qt::Key_Up : Qt::Key_Down);

        QCOMPARE(*value, float(stored));
        QCOMPARE(edit->text(), shown);
        if (slider >= 0)
            QCOMPARE(t.slider(0)->value(), slider);
        // Exactly one frame per step, even when the value cannot move: "freq 20000 up stays" still
        // sends the frame for 20000 Hz.
        QCOMPARE(t.writes->frames(), QStringList{frame});
    }

    // The outside example: band 0's frequency edit at 57 Hz, one Up.
    void frequencyStepFrameBytes()
    {
        BandTable t(0);
        t.focus(t.freq(0));
        QTest::keyClick(t.freq(0), Qt::Key_Up);
        QCOMPARE(t.writes->frames(), QStringList{"A5 6B 37 32 30 34 08 02 01 00 0A 78 00 26 AB"});
        QCOMPARE(t.freq(0)->text(), QStringLiteral("58Hz"));
    }

    // The wheel steps an edit only while it has the focus; a slider takes it anyway.
    void wheelWithoutFocus()
    {
        BandTable t(0);
        t.focus(t.gain(0));
        // The focus stays on gain(0); wheeling other edits must neither step them nor send
        // anything.
        WidgetKit::wheel(t.gain(1), 120);
        WidgetKit::wheel(t.freq(1), -120);
        QCOMPARE(t.writes->count(), 0);
        QCOMPARE(AllData::EqChannels[0].gain[1], 0.0f);
        QCOMPARE(AllData::EqChannels[0].freq[1], 134.0f);
        QCOMPARE(t.gain(1)->text(), QStringLiteral("0.0dB"));

        // A slider takes the wheel without the focus. 60 to 61 sets band 1's gain to 2 tenths,
        // shown as 0.2dB, and sends one frame with gain byte 122.
        WidgetKit::wheel(t.slider(1), 120);
        QCOMPARE(t.slider(1)->value(), 61);
        QCOMPARE(AllData::EqChannels[0].gain[1], 2.0f);
        QCOMPARE(t.gain(1)->text(), QStringLiteral("0.2dB"));
        QCOMPARE(t.writes->frames(), QStringList{EqBandKit::frame(2, 1, 10, 122, 114)});
        // Wheeling the slider did not take the focus from gain(0).
        QVERIFY(t.gain(0)->hasFocus());
    }

    // While the chart writes the band, a gain step changes nothing at all; frequency
    // and Q steps do not look at that.
    void gainStepWhileTheChartWrites()
    {
        BandTable t(0);
        // Marks the table as being written by the chart. The gain step then changes nothing, while
        // the Q step below still sends its frame.
        t.table->fromChart = true;
        t.focus(t.gain(2));
        QTest::keyClick(t.gain(2), Qt::Key_Up);
        QCOMPARE(AllData::EqChannels[0].gain[2], 0.0f);
        QCOMPARE(t.gain(2)->text(), QStringLiteral("0.0dB"));
        QCOMPARE(t.slider(2)->value(), 60);
        QCOMPARE(t.writes->count(), 0);
        t.focus(t.q(2));
        QTest::keyClick(t.q(2), Qt::Key_Up);
        QCOMPARE(t.writes->count(), 1);
        t.table->fromChart = false;
    }

    void navigation_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("toField");
        QTest::addColumn<int>("toBand");

        // Music: 7 bands.
        QTest::newRow("7: End in Q3") << 0 << int(Q) << 3 << int(Qt::Key_End) << int(Q) << 6;
        QTest::newRow("7: End in Q6 stays") << 0 << int(Q) << 6 << int(Qt::Key_End) << int(Q) << 6;
        QTest::newRow("7: Home in F0 stays") << 0 << int(Freq) << 0 << int(Qt::Key_Home) << int(Freq) << 0;
        QTest::newRow("7: Home in G5") << 0 << int(Gain) << 5 << int(Qt::Key_Home) << int(Gain) << 0;
        QTest::newRow("7: Right in G6 wraps") << 0 << int(Gain) << 6 << int(Qt::Key_Right) << int(Gain) << 0;
        QTest::newRow("7: Left in G0 wraps") << 0 << int(Gain) << 0 << int(Qt::Key_Left) << int(Gain) << 6;
        QTest::newRow("7: Left in S0 wraps") << 0 << int(Slider) << 0 << int(Qt::Key_Left) << int(Slider) << 6;
        QTest::newRow("7: Right in S6 wraps") << 0 << int(Slider) << 6 << int(Qt::Key_Right) << int(Slider) << 0;
        QTest::newRow("7: Right in S5") << 0 << int(Slider) << 5 << int(Qt::Key_Right) << int(Slider) << 6;
        QTest::newRow("7: Left in S3") << 0 << int(Slider) << 3 << int(Qt::Key_Left) << int(Slider) << 2;
        QTest::newRow("7: Right in F2") << 0 << int(Freq) << 2 << int(Qt::Key_Right) << int(Freq) << 3;
        QTest::newRow("7: Right in F5") << 0 << int(Freq) << 5 << int(Qt::Key_Right) << int(Freq) << 6;
        QTest::newRow("7: Right in F6 wraps") << 0 << int(Freq) << 6 << int(Qt::Key_Right) << int(Freq) << 0;
        QTest::newRow("7: Left in Q4") << 0 << int(Q) << 4 << int(Qt::Key_Left) << int(Q) << 3;
        QTest::newRow("7: Left in Q1") << 0 << int(Q) << 1 << int(Qt::Key_Left) << int(Q) << 0;
        // PageDown cycles the field Gain to Freq to Q to Gain within the same band, and PageUp
        // cycles the other way.
        QTest::newRow("7: PageDown in G4") << 0 << int(Gain) << 4 << int(Qt::Key_PageDown) << int(Freq) << 4;
        QTest::newRow("7: PageDown in F4") << 0 << int(Freq) << 4 << int(Qt::Key_PageDown) << int(Q) << 4;
        QTest::newRow("7: PageDown in Q4") << 0 << int(Q) << 4 << int(Qt::Key_PageDown) << int(Gain) << 4;
        QTest::newRow("7: PageUp in F4") << 0 << int(Freq) << 4 << int(Qt::Key_PageUp) << int(Gain) << 4;
        QTest::newRow("7: PageUp in Q4") << 0 << int(Q) << 4 << int(Qt::Key_PageUp) << int(Freq) << 4;
        QTest::newRow("7: PageUp in G4") << 0 << int(Gain) << 4 << int(Qt::Key_PageUp) << int(Q) << 4;
        // Effect: 3 bands; the wrap follows the table's own count.
        QTest::newRow("3: Right in G2 wraps") << 2 << int(Gain) << 2 << int(Qt::Key_Right) << int(Gain) << 0;
        // Left and Right wrap at the table's own count, so band 0 goes to band 2 with three bands
        // and to band 6 with seven.
        QTest::newRow("3: Left in F0 wraps") << 2 << int(Freq) << 0 << int(Qt::Key_Left) << int(Freq) << 2;
        QTest::newRow("3: Right in F1") << 2 << int(Freq) << 1 << int(Qt::Key_Right) << int(Freq) << 2;
        QTest::newRow("3: End in Q0") << 2 << int(Q) << 0 << int(Qt::Key_End) << int(Q) << 2;
        QTest::newRow("3: Right in S2 wraps") << 2 << int(Slider) << 2 << int(Qt::Key_Right) << int(Slider) << 0;
        QTest::newRow("3: Left in S0 wraps") << 2 << int(Slider) << 0 << int(Qt::Key_Left) << int(Slider) << 2;
    }
    // Where the focus goes; moving it sends nothing, from an edit or a slider.
    void navigation()
    {
        QFETCH(int, channel);
        QFETCH(int, field);
        QFETCH(int, band);
        QFETCH(int, key);
        QFETCH(int, toField);
        QFETCH(int, toBand);
        // Channel 0 has 7 bands and channel 2 has 3, as the data rows use them.
        BandTable t(channel);
        QVERIFY(t.isActive());
        QWidget *from = widgetOf(t, field, band);
        t.focus(from);
        QTest::keyClick(from, Qt::Key(key));
        QCOMPARE(nameOf(QApplication::focusWidget()), nameOf(widgetOf(t, toField, toBand)));
        // Moving the focus writes no frame.
        QCOMPARE(t.writes->frames(), QStringList());
    }

    // A slider's own keys move its value: Home and End to the ends, Up and PageUp one step.
    void sliderKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");
        // Home and End take the slider to its ends, 0 and 120.
        QTest::newRow("Home") << int(Qt::Key_Home) << 0;
        QTest::newRow("End") << int(Qt::Key_End) << 120;
        QTest::newRow("Up") << int(Qt::Key_Up) << 61;
        // PageDown moves one step down because pageStep is 1.
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 59;
    }
    void sliderKeys()
    {
        QFETCH(int, key);
        QFETCH(int, value);
        BandTable t(0);
        t.focus(t.slider(3));
        QTest::keyClick(t.slider(3), Qt::Key(key));
        QCOMPARE(t.slider(3)->value(), value);
        // A slider value v stores a gain of 2v - 120 tenths, so 61 gives 2 and 0 gives -120; the
        // frame's gain byte is 2v.
        QCOMPARE(AllData::EqChannels[0].gain[3], float(2 * value - 120));
        QCOMPARE(t.writes->frames(), QStringList{EqBandKit::frame(2, 3, 10, 2 * value, 471)});
        QVERIFY(t.slider(3)->hasFocus());
    }

    // In graphic mode the frequency and Q edits take no focus: PageUp and PageDown in
    // a gain edit keep it there, and Up still steps the gain.
    void graphicMode()
    {
        BandTable t(0);
        t.table->setEqMode(2);
        t.focus(t.gain(4));
        // PageUp and PageDown would move to the frequency or Q edit, which take no focus in this
        // mode, so the focus stays and nothing is sent.
        QTest::keyClick(t.gain(4), Qt::Key_PageUp);
        QVERIFY(t.gain(4)->hasFocus());
        QTest::keyClick(t.gain(4), Qt::Key_PageDown);
        QVERIFY(t.gain(4)->hasFocus());
        QCOMPARE(t.writes->count(), 0);
        QTest::keyClick(t.gain(4), Qt::Key_Up);
        // One Up from 0 gives 2 tenths, sent with gain byte 122.
        QCOMPARE(AllData::EqChannels[0].gain[4], 2.0f);
        QCOMPARE(t.writes->frames(), QStringList{EqBandKit::frame(2, 4, 10, 122, 880)});
        t.focus(t.gain(4));
        QTest::keyClick(t.gain(4), Qt::Key_Right);
        // Right still moves along the gain row to the next band.
        QVERIFY(t.gain(5)->hasFocus());
    }
};

SONVERA_TEST_MAIN(Form1SteppingTest)
#include "tst_form1stepping.moc"
