/*
 * Tests the Form1 band table through EqBandKit's BandTable, which builds a table for one channel
 * along with a capture of the frames it writes, focus helpers and widgets before and after it.
 * Each test acts on the widgets as a user would (typing, keys, slider moves, focus moves), or
 * calls InitShowData, setEqMode or focusBand. It then checks three things together: what the edits
 * and sliders show, what the channel's record in AllData holds, and which frames went out. The
 * store is set to its defaults once and snapshotted, and cleanup restores that snapshot after
 * every test, so one test's edits never reach the next.
 */
#include "data/alldata.h"
#include "eq/form1.h"
#include "eq/form1rowaccess.h"
#include "support/eqbandkit.h"
#include "support/metaobjects.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"
#include "support/widgetkit.h"
#include "data/wirecodec.h"
#include "ui_form1.h"
#include "widgets/dslider.h"
#include "widgets/mylineedit.h"

#include <QLabel>
#include <QTranslator>

#include <memory>

// The band table: what it shows, what a typed entry or a slider move stores and sends,
// the highlight of the focused band, the EQ modes, the fonts and the texts.
using EqBandKit::BandTable;

namespace {

// The look of an ordinary editable field.
const QString kEditStyle = QStringLiteral("QLineEdit{border-image: url(:/Image/img/EDIT_OFF.png);color: rgb(255,255,255);}");
// The look of a placeholder: transparent text with no background or border, which keeps its
// column.
const QString kSpacerStyle =
    QStringLiteral("QLineEdit{background-color: rgba(255, 255, 255, 0);border:none;color: rgba(255, 255, 255, 0);}");
// The grey look of the frequency and Q edits in graphic mode.
const QString kGeqStyle = QStringLiteral("QLineEdit{background-color: rgb(235,235,235);border:2px solid rgb(190,190,190);"
                                         "border-radius:4px;color: rgb(80, 80, 80);padding-left:-2px;padding-right:-2px;}");
// Band-number colours, white and red. Tests check only the end of a label's sheet, so other rules
// may come before these.
const QString kLabelStyle = QStringLiteral("color: rgb(255,255,255);");
const QString kLabelSelectedStyle = QStringLiteral("color: rgb(236,36,36);");

// The handle rule of a slider's style sheet names the image of its look.
QString handleImage(DSlider *slider)
{
    // Returns the text between the handle rule's url( and the next closing parenthesis. When the
    // rule is missing it returns a marker string, so a comparison fails with a readable value.
    const QString sheet = slider->styleSheet();
    const QString rule = QStringLiteral("QSlider::handle:vertical{border-image:url(");
    const int at = sheet.indexOf(rule);
    if (at < 0)
        return QStringLiteral("(no handle rule)");
    const int start = at + rule.size();
    return sheet.mid(start, sheet.indexOf(QLatin1Char(')'), start) - start);
}

// A read-only view of one channel's record in the store.
const EqChannel &record(int channel)
{
    return AllData::EqChannels[channel];
}

} // namespace

// m_store holds the store as it was after initDefaults, and cleanup restores it after each test
// function.
class Form1Test : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::StoreSnapshot> m_store;

private slots:
    void initTestCase()
    {
        AllData::initDefaults();
        m_store.reset(new TestSupport::StoreSnapshot);
    }

    void cleanup() { m_store->restore(); }

    void methodsInTheirOrder()
    {
        // Form1's own methods must appear in exactly this order: seven general ones; then, for
        // each of ten key kinds, the Freq, QValue and Gain slots; then two slider slots. That is
        // 39 in all.
        QStringList expected = {"CommunicationWrite(QByteArray,QByteArray)", "LineEdit_Freq_slot(int)",
                                "LineEdit_QValue_slot(int)", "LineEdit_Gain_slot(int)", "LineSlider_Gain_slot(int)",
                                "IsChart_SelectedFocus_slot(int)", "IsChart_LeaveFocus_slot(int)"};
        for (const char *kind : {"To", "Down", "PressTo", "PressDown", "PressPgUp", "PressPgDn", "PressHome",
                                 "PressEnd", "PressLeft", "PressRight"}) {
            for (const char *field : {"Freq", "QValue", "Gain"})
                expected << QStringLiteral("LineEdit_%1_%2_slot(int)").arg(field, kind);
        }
        expected << "LineSlider_Gain_PressLeft_slot(int)" << "LineSlider_Gain_PressRight_slot(int)";
        QCOMPARE(TestSupport::ownMethods(&Form1::staticMetaObject), expected);
        QCOMPARE(Form1::staticMetaObject.superClass(), &QWidget::staticMetaObject);
    }

    void bandsShown_data()
    {
        // Pairs of channel and band count. The last row shows ten bands on the music table.
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("bands");
        QTest::newRow("music, 7") << 0 << 7;
        QTest::newRow("microphone, 7") << 1 << 7;
        QTest::newRow("effect, 3") << 2 << 3;
        QTest::newRow("subwoofer, 3") << 4 << 3;
        QTest::newRow("ten bands") << 0 << 10;
    }
    // The bands beyond the count take no space, but the frequency edits up to band 8
    // stay as disabled, transparent placeholders that keep their columns.
    void bandsShown()
    {
        QFETCH(int, channel);
        QFETCH(int, bands);
        AllData::EqChannels[channel].bandCount = bands;
        BandTable t(channel);
        QVERIFY(t.isActive());
        // Checks all 31 rows. For the shown bands, the Q edit, gain edit, slider, number label and
        // slider frame must be visible and enabled; for the other bands they must be hidden.
        for (int b = 0; b < 31; ++b) {
            const bool shown = b < bands;
            const QString where = QStringLiteral("band %1").arg(b);
            for (QWidget *w : {static_cast<QWidget *>(t.q(b)), static_cast<QWidget *>(t.gain(b)),
                               static_cast<QWidget *>(t.slider(b)), static_cast<QWidget *>(t.label(b)),
                               AllData::RowAccess.sliderFrameAt(b, t.table->ui)}) {
                QVERIFY2(w->isVisible() == shown, qPrintable(where + " " + w->objectName()));
                if (shown)
                    QVERIFY(w->isEnabled());
            }
            // The frequency edit has three cases: shown; a placeholder up to band 8 (visible,
            // disabled, in the spacer style and wider than 20 px); or hidden.
            MyLineEdit *freq = t.freq(b);
            if (shown) {
                QVERIFY2(freq->isVisible() && freq->isEnabled(), qPrintable(where));
                QCOMPARE(freq->styleSheet(), kEditStyle);
                QCOMPARE(t.q(b)->styleSheet(), kEditStyle);
                QCOMPARE(t.gain(b)->styleSheet(), kEditStyle);
            } else if (b <= 8) {
                QVERIFY2(freq->isVisible() && !freq->isEnabled(), qPrintable(where));
                QCOMPARE(freq->styleSheet(), kSpacerStyle);
                QVERIFY(freq->width() > 20);
            } else {
                QVERIFY2(!freq->isVisible(), qPrintable(where));
            }
        }
        // The placeholders and hidden widgets get values too, but take no focus.
        QCOMPARE(t.freq(20)->text(), QStringLiteral("2000Hz"));
        // freq(bands) is the first band past the count. With ten bands it is hidden, otherwise it
        // is a placeholder, and either way it must not take the focus.
        t.freq(bands)->setFocus();
        QVERIFY(!t.freq(bands)->hasFocus());
    }

    // A re-show writes every band and sends nothing; the slider shows an odd gain one
    // step lower but the store keeps its tenths.
    void reShowSendsNothing()
    {
        EqChannel &r = AllData::EqChannels[0];
        r.gain[2] = 25;
        r.q[2] = 0.7f;
        r.freq[1] = 1000;
        r.q[1] = 1.25f;
        r.gain[1] = -120;
        r.freq[2] = 30000; // a frequency code from a file above the device's range
        BandTable t(0);
        // A re-show writes every band from the record, and the capture must stay empty.
        t.table->InitShowData();
        QCOMPARE(t.writes->count(), 0);
        QCOMPARE(t.gain(2)->text(), QStringLiteral("2.5dB"));
        // 25 tenths put the slider at 72, which is 60 + floor(25 / 2), while the record still
        // holds 25.
        QCOMPARE(t.slider(2)->value(), 72);
        QCOMPARE(r.gain[2], 25.0f);
        QCOMPARE(t.q(2)->text(), QStringLiteral("0.7"));
        QCOMPARE(t.q(1)->text(), QStringLiteral("1.25"));
        QCOMPARE(t.freq(1)->text(), QStringLiteral("1000Hz"));
        QCOMPARE(t.gain(1)->text(), QStringLiteral("-12.0dB"));
        // -120 tenths put the slider at its bottom, 0.
        QCOMPARE(t.slider(1)->value(), 0);
        // The out-of-range 30000 is shown clamped to 20000Hz, while the record keeps 30000.
        QCOMPARE(t.freq(2)->text(), QStringLiteral("20000Hz"));
        QCOMPARE(r.freq[2], 30000.0f);
        // Band 0 is untouched and shows its defaults: 57Hz, 0.0dB and a Q of 1.
        QCOMPARE(t.freq(0)->text(), QStringLiteral("57Hz"));
        QCOMPARE(t.gain(0)->text(), QStringLiteral("0.0dB"));
        QCOMPARE(t.q(0)->text(), QStringLiteral("1"));
    }

    void typedEntries_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("stored"); // Hz, Q or gain tenths
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("slider");
        // qByte is the frame's Q in tenths and gainByte is the gain in tenths plus 120. code is
        // the frequency step, or -1 for a refused entry.
        QTest::addColumn<int>("qByte");
        QTest::addColumn<int>("gainByte");
        QTest::addColumn<int>("code");

        // Band 1 of the music table starts at 134 Hz (code 114), Q 1, 0 dB. A code of -1:
        // the entry is refused, nothing is sent and the edit shows the stored value again.
        for (const char *text : {"1000", "1000Hz", "1000hZ", "1000HZ", "1000hz"})
            QTest::newRow(qPrintable(QStringLiteral("freq %1").arg(text))) << "freq" << text << 998.0 << "998Hz" << 60 << 10 << 120 << 471;
        // As the rows above show, 1000 in any letter case of Hz falls to the grid point 998 Hz,
        // code 471. 1001 is itself a grid point, code 472.
        QTest::newRow("freq on the grid") << "freq" << "1001" << 1001.0 << "1001Hz" << 60 << 10 << 120 << 472;
        // 630 falls to the grid point 629 Hz, code 348.
        QTest::newRow("freq between grid points") << "freq" << "630" << 629.0 << "629Hz" << 60 << 10 << 120 << 348;
        // Out-of-range frequencies clamp: 50000 becomes 20000 Hz, code 2855, and both 5 and -300
        // become 20 Hz, code 0.
        QTest::newRow("freq above range") << "freq" << "50000" << 20000.0 << "20000Hz" << 60 << 10 << 120 << 2855;
        QTest::newRow("freq below range") << "freq" << "5" << 20.0 << "20Hz" << 60 << 10 << 120 << 0;
        QTest::newRow("freq negative") << "freq" << "-300" << 20.0 << "20Hz" << 60 << 10 << 120 << 0;
        // Text that is not a whole number of Hz is refused, including 1k, a fraction, an empty
        // entry and the unit alone.
        QTest::newRow("freq letters") << "freq" << "abc" << 134.0 << "134Hz" << 60 << 10 << 120 << -1;
        QTest::newRow("freq 1k") << "freq" << "1k" << 134.0 << "134Hz" << 60 << 10 << 120 << -1;
        QTest::newRow("freq with a fraction") << "freq" << "1000.5" << 134.0 << "134Hz" << 60 << 10 << 120 << -1;
        QTest::newRow("freq empty") << "freq" << "" << 134.0 << "134Hz" << 60 << 10 << 120 << -1;
        QTest::newRow("freq unit only") << "freq" << "Hz" << 134.0 << "134Hz" << 60 << 10 << 120 << -1;

        // A gain of 4.5 dB is 45 tenths: the gain byte is 165, which is 45 + 120, and the slider
        // is 82, which is 60 + floor(45 / 2).
        QTest::newRow("gain 4.5") << "gain" << "4.5" << 45.0 << "4.5dB" << 82 << 10 << 165 << 114;
        QTest::newRow("gain 4.5dB") << "gain" << "4.5dB" << 45.0 << "4.5dB" << 82 << 10 << 165 << 114;
        QTest::newRow("gain 4") << "gain" << "4" << 40.0 << "4.0dB" << 80 << 10 << 160 << 114;
        QTest::newRow("gain 4DB") << "gain" << "4DB" << 40.0 << "4.0dB" << 80 << 10 << 160 << 114;
        // -3.5 dB is -35 tenths, giving gain byte 85 and slider 42, which is 60 + floor(-17.5).
        QTest::newRow("gain -3.5db") << "gain" << "-3.5db" << -35.0 << "-3.5dB" << 42 << 10 << 85 << 114;
        QTest::newRow("gain .5") << "gain" << ".5" << 5.0 << "0.5dB" << 62 << 10 << 125 << 114;
        // Gains clamp to plus or minus 12 dB: byte 0 and slider 0 at the bottom, and byte 240 and
        // slider 120 at the top.
        QTest::newRow("gain -13") << "gain" << "-13" << -120.0 << "-12.0dB" << 0 << 10 << 0 << 114;
        QTest::newRow("gain 13") << "gain" << "13" << 120.0 << "12.0dB" << 120 << 10 << 240 << 114;
        // Refused gains, including a decimal comma and nan, keep 0.0dB with the slider at its
        // middle, 60.
        QTest::newRow("gain letters") << "gain" << "abc" << 0.0 << "0.0dB" << 60 << 10 << 120 << -1;
        QTest::newRow("gain decimal comma") << "gain" << "2,5" << 0.0 << "0.0dB" << 60 << 10 << 120 << -1;
        QTest::newRow("gain unit only") << "gain" << "dB" << 0.0 << "0.0dB" << 60 << 10 << 120 << -1;
        QTest::newRow("gain not a number") << "gain" << "nan" << 0.0 << "0.0dB" << 60 << 10 << 120 << -1;
        // Two decimals round to the nearest tenth; a trailing point is a whole number.
        QTest::newRow("gain 4.55") << "gain" << "4.55" << 46.0 << "4.6dB" << 83 << 10 << 166 << 114;
        QTest::newRow("gain 4.54") << "gain" << "4.54" << 45.0 << "4.5dB" << 82 << 10 << 165 << 114;
        QTest::newRow("gain -4.55") << "gain" << "-4.55" << -46.0 << "-4.6dB" << 37 << 10 << 74 << 114;
        // 0.25 rounds up to 3 tenths and shows as 0.3dB.
        QTest::newRow("gain 0.25") << "gain" << "0.25" << 3.0 << "0.3dB" << 61 << 10 << 123 << 114;
        QTest::newRow("gain 4.") << "gain" << "4." << 40.0 << "4.0dB" << 80 << 10 << 160 << 114;
        QTest::newRow("gain 4.50") << "gain" << "4.50" << 45.0 << "4.5dB" << 82 << 10 << 165 << 114;
        // 11.96 rounds to 120 tenths, the top of the range.
        QTest::newRow("gain 11.96") << "gain" << "11.96" << 120.0 << "12.0dB" << 120 << 10 << 240 << 114;

        // A typed Q is held in the tenths the device takes, cut toward zero as they are sent.
        QTest::newRow("q 20") << "q" << "20" << 15.0 << "15" << 60 << 150 << 120 << 114;
        // Q clamps to the range 0.3 to 15: 20 became 15 (byte 150), and 0 becomes 0.3 (byte 3).
        QTest::newRow("q 0") << "q" << "0" << 0.3 << "0.3" << 60 << 3 << 120 << 114;
        // 1.25 is cut to 1.2, byte 12, rather than rounded to 1.3.
        QTest::newRow("q 1.25") << "q" << "1.25" << 1.2 << "1.2" << 60 << 12 << 120 << 114;
        QTest::newRow("q 14.99") << "q" << "14.99" << 14.9 << "14.9" << 60 << 149 << 120 << 114;
        QTest::newRow("q 1.3") << "q" << "1.3" << 1.3 << "1.3" << 60 << 13 << 120 << 114;
        QTest::newRow("q 0.7") << "q" << "0.7" << 0.7 << "0.7" << 60 << 7 << 120 << 114;
        QTest::newRow("q 2.9") << "q" << "2.9" << 2.9 << "2.9" << 60 << 29 << 120 << 114;
        // Refused Q entries keep the stored Q of 1.
        QTest::newRow("q letters") << "q" << "abc" << 1.0 << "1" << 60 << 10 << 120 << -1;
        QTest::newRow("q decimal comma") << "q" << "2,5" << 1.0 << "1" << 60 << 10 << 120 << -1;
        QTest::newRow("q empty") << "q" << "" << 1.0 << "1" << 60 << 10 << 120 << -1;
        QTest::newRow("q infinite") << "q" << "inf" << 1.0 << "1" << 60 << 10 << 120 << -1;
    }
    void typedEntries()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        QFETCH(int, slider);
        QFETCH(int, qByte);
        QFETCH(int, gainByte);
        QFETCH(int, code);

        BandTable t(0);
        QVERIFY(t.isActive());
        const int band = 1;
        // Uses band 1 of the music table; the field column picks which of its three edits is typed
        // into.
        MyLineEdit *edit = field == "freq" ? t.freq(band) : field == "q" ? t.q(band) : t.gain(band);
        t.focus(edit);
        WidgetKit::typeInto(edit, text);

        const EqChannel &r = record(0);
        // Reads the record field that matches the edit, compared as a float with the expected
        // value.
        const float value = field == "freq" ? r.freq[band] : field == "q" ? r.q[band] : r.gain[band];
        QCOMPARE(value, float(stored));
        QCOMPARE(edit->text(), shown);
        QCOMPARE(t.slider(band)->value(), slider);
        // A refused entry sends no frame at all.
        if (code < 0) {
            QCOMPARE(t.writes->frames(), QStringList());
            return;
        }
        // One frame for module 2, band 1, carrying all three of the band's values, not only the
        // edited one.
        QCOMPARE(t.writes->frames(), QStringList{EqBandKit::frame(2, band, qByte, gainByte, code)});
        // The single signature expected for a music-table frame.
        QCOMPARE(t.writes->signatures(), QStringList{"35 82 02 01"});
    }

    // Every device step typed as the table shows it comes back as that step: the frame
    // carries it, and the edit, the store and the chart's value read as it again.
    void typedStepsRoundTrip()
    {
        BandTable t(0);
        QVERIFY(t.isActive());
        const int band = 2;
        auto enter = [&](MyLineEdit *edit, const QString &text) {
            edit->setText(text);
            QTest::keyClick(edit, Qt::Key_Return);
        };
        // byte reads one byte of the last captured frame: the Q in tenths at index 10, the gain in
        // tenths plus 120 at index 11, and the frequency code big-endian in indexes 12 and 13.
        auto byte = [&](int at) { return int(quint8(t.writes->frame(t.writes->count() - 1).at(at))); };
        QStringList wrong;
        const EqChannel &r = record(0);

        t.focus(t.freq(band));
        // Covers all 2856 frequency codes, each typed as the table shows it, with its Hz unit.
        for (int code = 0; code <= 2855; ++code) {
            const QString text = QString::number(AllData::stepToHz(code)) + QStringLiteral("Hz");
            // The grid point itself, then a frequency just above it, which falls to it:
            // the value in force already, so that entry sends nothing.
            for (const QString &typed : {text, QString::number(AllData::stepToHz(code) + (code < 130 ? 0 : 1))}) {
                t.writes->clear();
                enter(t.freq(band), typed);
                // sent is -1 when not exactly one frame went out. The second entry for each code
                // must give -1, because its value is already in force. Below code 130, that entry
                // is the grid point's bare number rather than one Hz above it.
                const int sent = t.writes->count() == 1 ? (byte(12) << 8) | byte(13) : -1;
                const int expected = typed == text ? code : -1;
                if (sent != expected || t.freq(band)->text() != text || r.freq[band] != float(AllData::stepToHz(code)))
                    wrong << QStringLiteral("freq %1: code %2, %3").arg(typed).arg(sent).arg(t.freq(band)->text());
            }
        }

        t.focus(t.q(band));
        // Covers Q from 0.3 to 15 in tenths. The second entry adds 0.05, which is cut back to the
        // same tenth and so sends nothing.
        for (int tenths = 3; tenths <= 150; ++tenths) {
            const QString text = QString::number(tenths / 10.0, 'g', 6);
            for (const QString &typed : {text, QString::number(tenths / 10.0 + 0.05)}) {
                t.writes->clear();
                enter(t.q(band), typed);
                const int sent = t.writes->count() == 1 ? byte(10) : -1;
                // Wire::qByte of the stored Q must give the tenths back, so the float stored for
                // each tenth must convert to exactly that tenth.
                if (sent != (typed == text ? tenths : -1) || t.q(band)->text() != QString::number(tenths / 10.0, 'g', 6)
                    || Wire::qByte(r.q[band]) != tenths || r.q[band] != float(tenths / 10.0))
                    wrong << QStringLiteral("q %1: byte %2, %3").arg(typed).arg(sent).arg(t.q(band)->text());
            }
        }

        t.focus(t.gain(band));
        // Covers every gain tenth from -12.0 to 12.0 dB. Each differs from the one before, so each
        // must send one frame.
        for (int tenths = -120; tenths <= 120; ++tenths) {
            const QString text = QString::number(tenths / 10.0, 'f', 1) + QStringLiteral("dB");
            t.writes->clear();
            enter(t.gain(band), text);
            // -999 marks a missing or extra frame, and lies outside the range of any real gain.
            const int sent = t.writes->count() == 1 ? byte(11) - 120 : -999;
            if (sent != tenths || t.gain(band)->text() != text || r.gain[band] != float(tenths))
                wrong << QStringLiteral("gain %1: %2, %3").arg(text).arg(sent).arg(t.gain(band)->text());
        }
        // Lists the first 20 failures, so a broken table still gives a readable message.
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 20).join("; ")));
    }

    void unchangedEntriesSendNothing_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("reset"); // the EQ-reset defaults, seven bands shown
        QTest::addColumn<int>("band");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed"); // empty: nothing typed
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");

        const int tab = Qt::Key_Tab, enter = Qt::Key_Return;
        // The music table's band 4 starts at 1000 Hz, between two grid points.
        QTest::newRow("music 1000Hz, Tab") << 0 << false << 3 << "freq" << "" << tab << "1000Hz";
        QTest::newRow("music 1000Hz, Return") << 0 << false << 3 << "freq" << "" << enter << "1000Hz";
        QTest::newRow("music 1000Hz typed as shown") << 0 << false << 3 << "freq" << "1000Hz" << enter << "1000Hz";
        QTest::newRow("music Q, Tab") << 0 << false << 3 << "q" << "" << tab << "1";
        QTest::newRow("music gain, Tab") << 0 << false << 3 << "gain" << "" << tab << "0.0dB";
        // Another spelling of the value in force changes nothing either.
        QTest::newRow("music 400 typed") << 0 << false << 2 << "freq" << "400" << enter << "400Hz";
        // 401 falls to the grid point 400 that band 2 already holds.
        QTest::newRow("music 401 typed, falls to 400") << 0 << false << 2 << "freq" << "401" << tab << "400Hz";
        // These rows expect 1.0 to stay as typed after Tab, while 1.04 after Return shows 1.
        QTest::newRow("music Q 1.0 typed") << 0 << false << 2 << "q" << "1.0" << tab << "1.0";
        QTest::newRow("music Q 1.04 typed") << 0 << false << 2 << "q" << "1.04" << enter << "1";
        QTest::newRow("music gain 0 typed") << 0 << false << 2 << "gain" << "0" << tab << "0.0dB";
        // For effect, centre and subwoofer, the reset defaults put band 4 at 630 Hz and band 5 at
        // 1000 Hz. The name list is indexed by channel, so channels 0 and 1 have empty names.
        for (int channel : {2, 3, 4}) {
            const QString name = QStringList{"", "", "effect", "centre", "subwoofer"}.at(channel);
            QTest::addRow("%s reset 630Hz, Tab", qPrintable(name)) << channel << true << 4 << "freq" << "" << tab << "630Hz";
            QTest::addRow("%s reset 1000Hz, Tab", qPrintable(name))
                << channel << true << 5 << "freq" << "" << tab << "1000Hz";
            QTest::addRow("%s reset 1000Hz, Return", qPrintable(name))
                << channel << true << 5 << "freq" << "" << enter << "1000Hz";
        }
    }
    // An edit left, or finished with Return, without an entry that changes the band's
    // value keeps what it shows, stores nothing and sends nothing.
    void unchangedEntriesSendNothing()
    {
        QFETCH(int, channel);
        QFETCH(bool, reset);
        QFETCH(int, band);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, shown);

        if (reset) {
            // The reset rows first set seven bands and then apply the EQ-reset defaults.
            AllData::EqChannels[channel].bandCount = 7;
            AllData::resetEqDefaults(channel);
        }
        // A copy of the record before the action, used to compare the band's three values
        // afterwards.
        const EqChannel before = record(channel);
        BandTable t(channel);
        QVERIFY(t.isActive());
        MyLineEdit *edit = field == "freq" ? t.freq(band) : field == "q" ? t.q(band) : t.gain(band);
        t.focus(edit);
        if (!typed.isEmpty()) {
            // The typed text replaces the whole field.
            edit->selectAll();
            QTest::keyClicks(edit, typed);
        }
        QTest::keyClick(edit, Qt::Key(key));
        // Return may keep the focus; if it does, a Tab then leaves the edit so that the leave path
        // runs as well.
        if (edit->hasFocus())
            QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(!edit->hasFocus());

        QCOMPARE(t.writes->frames(), QStringList());
        QCOMPARE(edit->text(), shown);
        const EqChannel &r = record(channel);
        QCOMPARE(r.freq[band], before.freq[band]);
        QCOMPARE(r.q[band], before.q[band]);
        QCOMPARE(r.gain[band], before.gain[band]);
    }

    void reshownEditLeftSendsNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("freq") << "freq";
        QTest::newRow("q") << "q";
        QTest::newRow("gain") << "gain";
    }
    // A re-show while an edit has the focus sets its text; leaving it afterwards sends
    // nothing, and a real entry after that sends once.
    void reshownEditLeftSendsNothing()
    {
        QFETCH(QString, field);
        BandTable t(0);
        MyLineEdit *edit = field == "freq" ? t.freq(2) : field == "q" ? t.q(2) : t.gain(2);
        t.focus(edit);
        EqChannel &r = AllData::EqChannels[0];
        // New values land in the record while the edit has the focus. The re-show must replace the
        // edit's text, and leaving the edit afterwards must send nothing.
        r.freq[2] = 1001;
        r.q[2] = 2;
        r.gain[2] = 35;
        t.table->InitShowData();
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(t.writes->count(), 0);
        QCOMPARE(edit->text(), field == "freq" ? QStringLiteral("1001Hz") : field == "q" ? QStringLiteral("2")
                                                                                          : QStringLiteral("3.5dB"));
        WidgetKit::typeInto(edit, field == "freq" ? "500" : field == "q" ? "3" : "-1");
        QTest::keyClick(edit, Qt::Key_Tab);
        // Each frame carries the record's other values: 500 Hz is code 305 and 1001 Hz is code
        // 472; a Q of 2 is byte 20; a gain of 35 tenths is byte 155 and -1 dB is byte 110.
        const QString sent = field == "freq" ? EqBandKit::frame(2, 2, 20, 155, 305)
                             : field == "q"  ? EqBandKit::frame(2, 2, 30, 155, 472)
                                             : EqBandKit::frame(2, 2, 20, 110, 472);
        QCOMPARE(t.writes->frames(), QStringList{sent});
    }

    // A stepped value is sent by its step; leaving the edit afterwards sends no more.
    void leavingAfterAStepSendsNothingMore()
    {
        BandTable t(0);
        for (MyLineEdit *edit : {t.freq(2), t.q(2), t.gain(2)}) {
            edit->setFocus(Qt::OtherFocusReason);
            // Up steps the edit's value once and sends at once; the Tab that follows must not send
            // again.
            QTest::keyClick(edit, Qt::Key_Up);
            QTest::keyClick(edit, Qt::Key_Tab);
        }
        QCOMPARE(t.writes->count(), 3);
        // After the three steps band 2 holds Q 1.1 (byte 11) and 0.2 dB (byte 122, which is 2 +
        // 120). So one Up adds one tenth to Q and two tenths to gain.
        QCOMPARE(t.writes->frames().last(), EqBandKit::frame(2, 2, 11, 122, 256));
        QCOMPARE(t.q(2)->text(), QStringLiteral("1.1"));
    }

    void modulePerChannel_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("code"); // band 0's default frequency
        QTest::newRow("music") << 0 << 2 << 37;
        QTest::newRow("microphone") << 1 << 3 << 37;
        QTest::newRow("effect") << 2 << 4 << 80;
        QTest::newRow("centre") << 3 << 6 << 80;
        QTest::newRow("subwoofer") << 4 << 7 << 43;
    }
    void modulePerChannel()
    {
        QFETCH(int, channel);
        QFETCH(int, module);
        QFETCH(int, code);
        BandTable t(channel);
        // Typing 1 dB stores 10 tenths and sends gain byte 130 with the default Q byte 10.
        WidgetKit::typeInto(t.gain(0), "1");
        QCOMPARE(t.writes->frames(), QStringList{EqBandKit::frame(module, 0, 10, 130, code)});
        // The signature carries the module as two zero-padded decimal digits.
        QCOMPARE(t.writes->signatures(), QStringList{QStringLiteral("35 82 %1 01").arg(module, 2, 10, QLatin1Char('0'))});
        QCOMPARE(record(channel).gain[0], 10.0f);
        // No other channel's record changed.
        for (int c = 0; c < 5; ++c) {
            if (c != channel)
                QCOMPARE(record(c).gain[0], 0.0f);
        }
    }

    // Of the outside example: band 0 of the music table at 57 Hz and Q 1, typed 4.5.
    void typedGainFrameBytes()
    {
        BandTable t(0);
        WidgetKit::typeInto(t.gain(0), "4.5");
        // The whole frame is compared as literal bytes, so any change in how a frame is built
        // shows up here.
        QCOMPARE(t.writes->frames(), QStringList{"A5 6B 37 32 30 34 08 02 01 00 0A A5 00 25 D7"});
    }

    // A band whose stored frequency lies above the table's range shows as 20000 Hz; an
    // edit of another of its values sends the stored frequency code with it (code FFFF,
    // as the device sends it, is stored as 646800 Hz, code 0F0F as 30000 Hz), and the
    // store keeps it until the frequency itself is edited.
    void frequencyAboveRangeKeepsItsCode_data()
    {
        QTest::addColumn<float>("stored");
        QTest::addColumn<int>("code");
        QTest::newRow("code FFFF") << 646800.0f << 0xFFFF;
        QTest::newRow("code 0F0F") << 30000.0f << 0x0F0F;
        QTest::newRow("code 0B28") << 20010.0f << 0x0B28;
    }
    void frequencyAboveRangeKeepsItsCode()
    {
        QFETCH(float, stored);
        QFETCH(int, code);
        // Band 3's record gets a frequency above the range before the table is built.
        AllData::EqChannels[0].freq[3] = stored;
        BandTable t(0);
        QCOMPARE(t.freq(3)->text(), QStringLiteral("20000Hz"));
        WidgetKit::typeInto(t.gain(3), "1");
        // The gain entry sends the code of the stored frequency, not the code of the 20000 Hz that
        // the edit shows.
        QCOMPARE(t.writes->frames(), QStringList{EqBandKit::frame(2, 3, 10, 130, code)});
        // The record keeps the out-of-range value.
        QCOMPARE(record(0).freq[3], stored);
        QCOMPARE(t.freq(3)->text(), QStringLiteral("20000Hz"));
    }

    void gainWriters_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<float>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("sends");
        // Writer words name a slider value; chart plus a slider value or typed text, written with
        // fromChart set; reshow with a gain in tenths; or typed text. One slider step is two
        // tenths, with 60 at 0 dB, so 61 stores 2.
        QTest::newRow("slider up one") << "slider 61" << 2.0f << "0.2dB" << 61 << 1;
        QTest::newRow("slider to the bottom") << "slider 0" << -120.0f << "-12.0dB" << 0 << 1;
        // While fromChart is set, the slider still stores 2 tenths, but the edit keeps 0.0dB and
        // nothing is sent. Typed text is neither stored nor reformatted.
        QTest::newRow("slider from the chart") << "chart slider 61" << 2.0f << "0.0dB" << 61 << 0;
        QTest::newRow("typed while the chart writes") << "chart typed 4.5" << 0.0f << "4.5" << 60 << 0;
        QTest::newRow("re-show of an odd gain") << "reshow 25" << 25.0f << "2.5dB" << 72 << 0;
        QTest::newRow("typed gain moves the slider") << "typed 2.5" << 25.0f << "2.5dB" << 72 << 1;
    }
    // Each writer of a band's gain: what the store, the edit and the slider end with,
    // and how many requests went out.
    void gainWriters()
    {
        QFETCH(QString, writer);
        QFETCH(float, stored);
        QFETCH(QString, shown);
        QFETCH(int, slider);
        QFETCH(int, sends);
        BandTable t(0);
        const int band = 4;
        // The gain edit of band 4 has the focus in every row.
        t.focus(t.gain(band));
        const QStringList words = writer.split(' ');
        if (words[0] == "chart") {
            // fromChart is set only around the one write and is cleared before the checks.
            t.table->fromChart = true;
            if (words[1] == "slider")
                t.slider(band)->setValue(words[2].toInt());
            else
                WidgetKit::typeInto(t.gain(band), words[2]);
            t.table->fromChart = false;
        } else if (words[0] == "slider") {
            t.slider(band)->setValue(words[1].toInt());
        } else if (words[0] == "reshow") {
            AllData::EqChannels[0].gain[band] = words[1].toFloat();
            t.table->InitShowData();
        } else {
            WidgetKit::typeInto(t.gain(band), words[1]);
        }
        QCOMPARE(record(0).gain[band], stored);
        QCOMPARE(t.gain(band)->text(), shown);
        QCOMPARE(t.slider(band)->value(), slider);
        QCOMPARE(t.writes->count(), sends);
        if (sends)
            QCOMPARE(t.writes->frames().last(), EqBandKit::frame(2, band, 10, int(stored) + 120, 880));
    }

    // Moving from band 2's gain edit to band 3's sends nothing (nothing was typed), and
    // band 3 becomes the highlighted band: red number, lit handle.
    void focusMovesTheHighlight()
    {
        BandTable t(0);
        t.focus(t.gain(2));
        // Focus on a band's gain edit turns its number red and its slider handle to true.png.
        QVERIFY(t.label(2)->styleSheet().endsWith(kLabelSelectedStyle));
        QCOMPARE(handleImage(t.slider(2)), QStringLiteral(":/Image/img/true.png"));
        t.focus(t.gain(2));
        // Moving straight to band 3's gain edit sends nothing and moves both marks from band 2 to
        // band 3.
        t.gain(3)->setFocus(Qt::OtherFocusReason);
        QCOMPARE(t.writes->frames(), QStringList());
        QVERIFY(t.label(3)->styleSheet().endsWith(kLabelSelectedStyle));
        QVERIFY(t.label(2)->styleSheet().endsWith(kLabelStyle));
        QCOMPARE(handleImage(t.slider(3)), QStringLiteral(":/Image/img/true.png"));
        QCOMPARE(handleImage(t.slider(2)), QStringLiteral(":/Image/img/false.png"));
        // The highlight touches only the labels and the handles, so all six edits keep the normal
        // look.
        for (MyLineEdit *edit : {t.freq(3), t.q(3), t.gain(3), t.freq(2), t.q(2), t.gain(2)})
            QCOMPARE(edit->styleSheet(), kEditStyle);
        // Leaving the table ends the highlight.
        t.focus(t.after);
        // Focus on the widget after the table clears band 3's red number and lit handle.
        QVERIFY(t.label(3)->styleSheet().endsWith(kLabelStyle));
        QCOMPARE(handleImage(t.slider(3)), QStringLiteral(":/Image/img/false.png"));
    }

    // A band number keeps its size and family while the highlight comes and goes; only
    // its colour changes.
    void bandNumbersKeepTheirSize()
    {
        BandTable t(0);
        auto look = [&](int b) {
            QLabel *label = t.label(b);
            // Polishing first applies the style sheet before the resolved family and pixel size
            // are read.
            label->ensurePolished();
            const QFontInfo info(label->font());
            return QStringLiteral("%1 %2px").arg(info.family()).arg(info.pixelSize());
        };
        // The colour the label paints its text with.
        auto colour = [&](int b) { return t.label(b)->palette().color(t.label(b)->foregroundRole()); };
        for (int b = 0; b < 7; ++b) {
            const QString before = look(b);
            QCOMPARE(colour(b), QColor(255, 255, 255));
            t.focus(t.gain(b));
            QCOMPARE(look(b), before);
            QCOMPARE(colour(b), QColor(236, 36, 36));
            t.focus(t.after);
            QCOMPARE(look(b), before);
            QCOMPARE(colour(b), QColor(255, 255, 255));
        }
    }

    void focusBand()
    {
        BandTable t(0);
        t.table->focusBand(5);
        // Focusing a band puts the focus on its slider and highlights the band without sending
        // anything.
        QVERIFY(t.slider(5)->hasFocus());
        QVERIFY(t.label(5)->styleSheet().endsWith(kLabelSelectedStyle));
        QCOMPARE(t.writes->count(), 0);
        // 31 and -1 lie outside the 31 rows and leave the focus where it is.
        t.table->focusBand(31);
        t.table->focusBand(-1);
        QVERIFY(t.slider(5)->hasFocus());
    }

    // Graphic mode greys the frequency and Q edits of the shown bands only; gains stay editable.
    void eqModes()
    {
        BandTable t(0);
        // Mode 2 is the graphic mode.
        t.table->setEqMode(2);
        for (int b = 0; b < 9; ++b) {
            for (MyLineEdit *edit : {t.freq(b), t.q(b)}) {
                // For the shown bands, the frequency and Q edits are greyed and disabled, bands 7
                // and 8 keep their placeholders, and the gains and sliders stay enabled.
                if (b < 7) {
                    QVERIFY(!edit->isEnabled());
                    QCOMPARE(edit->styleSheet(), kGeqStyle);
                }
            }
            if (b >= 7) {
                QVERIFY(!t.freq(b)->isEnabled());
                QCOMPARE(t.freq(b)->styleSheet(), kSpacerStyle);
            } else {
                QVERIFY(t.gain(b)->isEnabled());
                QVERIFY(t.slider(b)->isEnabled());
            }
        }
        // The grey look stays while the focus moves through the band's gains.
        t.focus(t.gain(1));
        t.focus(t.gain(2));
        for (int b : {1, 2})
            QCOMPARE(t.freq(b)->styleSheet(), kGeqStyle);
        // A gain entry in graphic mode still sends one frame.
        WidgetKit::typeInto(t.gain(2), "3");
        QCOMPARE(t.writes->count(), 1);

        // After mode 2, modes 0, 3 and -1 leave band 0's frequency edit disabled.
        for (int mode : {0, 3, -1})
            t.table->setEqMode(mode);
        QVERIFY(!t.freq(0)->isEnabled());

        // Mode 1 brings back the editable look, on the shown bands only.
        t.table->setEqMode(1);
        for (int b = 0; b < 7; ++b) {
            QVERIFY(t.freq(b)->isEnabled() && t.q(b)->isEnabled());
            QCOMPARE(t.freq(b)->styleSheet(), kEditStyle);
            QCOMPARE(t.q(b)->styleSheet(), kEditStyle);
        }
        QCOMPARE(t.freq(7)->styleSheet(), kSpacerStyle);
        QVERIFY(!t.freq(7)->isEnabled());
    }

    // A mode change is part of a re-show: the focused edit it disables sends nothing.
    void modeChangeSendsNothing()
    {
        BandTable t(0);
        t.focus(t.q(2));
        // Leaves a pending 5 in band 2's Q edit. The mode change takes the focus away, and the
        // pending text must not be sent.
        QTest::keyClicks(t.q(2), "5");
        t.table->setEqMode(2);
        QVERIFY(!t.q(2)->hasFocus());
        QCOMPARE(t.writes->count(), 0);
        t.table->setEqMode(1);
        t.focus(t.freq(2));
        // After mode 1, a real entry still sends once.
        WidgetKit::typeInto(t.freq(2), "500");
        QCOMPARE(t.writes->count(), 1);
    }

    void fonts_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("pixelSize"); // -1: the default size stays
        // In these rows the table's height sets the edits' pixel size: 250 gives 10 and 500 gives
        // 20, while at 20 the default size stays.
        QTest::newRow("250 px") << 250 << 10;
        QTest::newRow("500 px") << 500 << 20;
        QTest::newRow("20 px") << 20 << -1;
    }
    // The edits of the shown bands take a bold font sized from the table's height; the
    // numbers of bands 1 to 7 keep the font their form style names, also after a highlight.
    void fonts()
    {
        QFETCH(int, height);
        QFETCH(int, pixelSize);
        // Uses the effect table, with three bands shown, at the given height. A highlight is made
        // and removed first, so the fonts are checked after it.
        BandTable t(2, height);
        t.focus(t.gain(1));
        t.focus(t.after);
        const QFont defaultFont;
        auto check = [&](QWidget *w) {
            const QFont f = w->font();
            QCOMPARE(f.family(), QStringLiteral("Microsoft YaHei UI"));
            QCOMPARE(f.weight(), 75);
            QCOMPARE(f.pixelSize(), pixelSize > 0 ? pixelSize : defaultFont.pixelSize());
        };
        for (int b = 0; b < 31; ++b) {
            // The shown bands' edits get the bold family in the sized font, while the edits of the
            // other rows keep 8 points.
            for (QWidget *w : {t.freq(b), t.q(b), t.gain(b)}) {
                if (b < 3)
                    check(w);
                else
                    QCOMPARE(w->font().pointSize(), 8);
            }
        }
        // The band numbers and the header keep 9 points, and the slider keeps the application
        // font.
        QCOMPARE(t.label(1)->font().pointSize(), 9);
        QCOMPARE(t.label(0)->font().pointSize(), 9);
        QCOMPARE(t.label(5)->font().pointSize(), 9);
        QCOMPARE(t.slider(0)->font(), QApplication::font());
        QCOMPARE(t.table->ui->label_2->font().pointSize(), 9);
    }

    void languageChange_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("English") << ":/language/en.qm" << QStringList{"Num", "Fre:", "Q:", "Gain:"};
        QTest::newRow("Chinese") << ":/language/ch.qm" << QStringList{"标号", "频率：", "Q值：", "增益："};
    }
    void languageChange()
    {
        QFETCH(QString, catalogue);
        QFETCH(QStringList, texts);
        // Builds Form1 directly for the music channel, without BandTable.
        Form1 table(0);
        QTranslator translator;
        QVERIFY(translator.load(catalogue));
        // The translator is installed only around UpdateLanguage, so the texts set in that call
        // stay after it is removed.
        QApplication::installTranslator(&translator);
        table.UpdateLanguage();
        QApplication::removeTranslator(&translator);
        Ui_Form1 *ui = table.ui;
        QCOMPARE(QStringList({ui->label->text(), ui->label_2->text(), ui->label_3->text(), ui->label_4->text()}), texts);
        // label_5's text is the same in both catalogues.
        QCOMPARE(ui->label_5->text(), QStringLiteral("不变："));
        QCOMPARE(AllData::RowAccess.bandLabelAt(6, ui)->text(), QStringLiteral("7"));
    }

    void pictures_data()
    {
        QTest::addColumn<int>("bands");
        QTest::addColumn<QString>("language");
        // Covers every band count in both languages.
        for (int bands : {10, 7, 3}) {
            for (const char *language : {"en", "ch"})
                QTest::newRow(qPrintable(QStringLiteral("%1 bands %2").arg(bands).arg(language))) << bands << language;
        }
    }
    // Each table draws its header and the values of its shown bands. With
    // SONVERA_BANDTABLE_SHOT=<directory> the pictures are saved there
    // (tools/band-table-shot.sh does that).
    void pictures()
    {
        QFETCH(int, bands);
        QFETCH(QString, language);
        // The music table gets the given band count, an edited gain on band 1 and an edited Q on
        // band 2, so the picture shows values other than the defaults.
        AllData::EqChannels[0].bandCount = bands;
        AllData::EqChannels[0].gain[1] = -35;
        AllData::EqChannels[0].q[2] = 2.5f;
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/language/%1.qm").arg(language)));
        QApplication::installTranslator(&translator);
        BandTable t(0);
        t.table->UpdateLanguage();
        QApplication::removeTranslator(&translator);
        // A dark window behind the table (a palette, not a style sheet, which would reach
        // every widget of the table).
        QPalette palette = t.window.palette();
        palette.setColor(QPalette::Window, QColor(38, 44, 48));
        t.window.setPalette(palette);
        t.window.setAutoFillBackground(true);
        // Hides the neighbouring widgets so only the table is in the picture, at a fixed 1100 by
        // 250.
        t.before->hide();
        t.after->hide();
        t.table->setGeometry(0, 0, 1100, 250);
        t.window.resize(1100, 250);
        // Highlights band 1, so a focused band is in the picture.
        t.table->focusBand(1);
        QApplication::processEvents();

        const QImage picture = t.window.grab().toImage();
        // Pixels clearly off the background (text, edit bars, sliders) inside a widget's rectangle.
        auto drawn = [&](QWidget *w) {
            // The widget's rectangle in window coordinates.
            const QRect r(w->mapTo(&t.window, QPoint(0, 0)), w->size());
            int light = 0;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x)
                {
                    const QRgb p = picture.pixel(x, y);
                    // A pixel counts when its red, green and blue distances from the background
                    // colour add up to more than 90.
                    light += qAbs(qRed(p) - 38) + qAbs(qGreen(p) - 44) + qAbs(qBlue(p) - 48) > 90;
                }
            }
            return light;
        };
        for (QLabel *header : {t.table->ui->label, t.table->ui->label_2, t.table->ui->label_3, t.table->ui->label_4})
            QVERIFY2(drawn(header) > 5, qPrintable(header->objectName()));
        QCOMPARE(drawn(t.table->ui->label_5), 0);
        for (int b = 0; b < bands; ++b) {
            for (QWidget *w : {static_cast<QWidget *>(t.freq(b)), static_cast<QWidget *>(t.gain(b)),
                               static_cast<QWidget *>(t.slider(b)), static_cast<QWidget *>(t.label(b))})
                QVERIFY2(drawn(w) > 5, qPrintable(w->objectName()));
            // Each shown frequency edit must lie fully inside the table.
            QVERIFY2(t.table->rect().contains(t.freq(b)->geometry()), qPrintable(t.freq(b)->objectName()));
        }
        // This is empty unless the environment names a directory; when it does, the files there
        // are named by band count and language.
        const QString dir = qEnvironmentVariable("SONVERA_BANDTABLE_SHOT");
        if (!dir.isEmpty())
            QVERIFY(picture.save(QStringLiteral("%1/bandtable-%2-%3.png").arg(dir).arg(bands).arg(language)));
    }
};

SONVERA_TEST_MAIN(Form1Test)
#include "tst_form1.moc"
