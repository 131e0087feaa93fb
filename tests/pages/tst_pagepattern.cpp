/*
 * Checks PagePattern's request builders and small helpers, and the PageKit page spy that the page
 * tests use to read requests. Each request row is built and compared as hex frame and flag. It is
 * then sent through a page-like signal, so that the spy's decoding can be checked against
 * PageKit's own payload helpers. The remaining slots cover text for frequency codes, parsing of
 * typed entries, clamping of integer entries, highlighting in a button group, the on/off button
 * look and page font sizing.
 */
#include "data/alldata.h"
#include "pages/pagepattern.h"
#include "support/hex.h"
#include "support/messagelog.h"
#include "support/pagekit.h"
#include "support/testmain.h"

#include <QLabel>
#include <QPushButton>

// Sends given bytes as its CommunicationWrite, to show what the page spy accepts.
class Emitter : public QObject
{
    Q_OBJECT
public:
    // Emits flag first and data second, the argument order of a page's CommunicationWrite, so the
    // spy sees what a page would send.
    void send(const PagePattern::Request &r) { emit CommunicationWrite(r.flag, r.data); }
signals:
    void CommunicationWrite(QByteArray flag, QByteArray data);
};

// Has no shared fixture: each slot builds its own widgets or emitter, so no row depends on
// another.
class PagePatternTest : public QObject
{
    Q_OBJECT
private slots:
    void requests_data()
    {
        // The kind column picks the builder in requests(): 19 picks setValue, 20 picks setValue16,
        // and any other value picks effectMode.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("flag");
        QTest::newRow("mic high-pass 130") << 19 << 3 << 2 << 130 << "A5 6B 37 32 30 34 04 03 02 82 87" << "35 82 03 02";
        QTest::newRow("exciter on") << 19 << 2 << 3 << 255 << "A5 6B 37 32 30 34 04 02 03 FF 04" << "35 82 02 03";
        QTest::newRow("key 8") << 19 << 8 << 0x0A << 8 << "A5 6B 37 32 30 34 04 08 0A 08 1A" << "35 82 08 0A";
        // A setValue16 frame is one byte longer than a setValue frame, because 471 (0x1D7) takes
        // two value bytes, 01 D7.
        QTest::newRow("reverb high-pass 471") << 20 << 4 << 2 << 471 << "A5 6B 37 32 30 34 05 04 02 01 D7 DE"
                                              << "35 82 04 02";
        QTest::newRow("reverb low-pass 150") << 20 << 4 << 3 << 150 << "A5 6B 37 32 30 34 05 04 03 00 96 9D"
                                             << "35 82 04 03";
        // effectMode takes only the value; the module and item columns give the ones its frame
        // carries, so the payload helpers can check it.
        QTest::newRow("effect mode 4") << 23 << 4 << 0x1B << 4 << "A5 6B 37 32 30 34 04 04 1B 04 23" << "35 82 04 1B";
        QTest::newRow("effect mode 0") << 23 << 4 << 0x1B << 0 << "A5 6B 37 32 30 34 04 04 1B 00 1F" << "35 82 04 1B";
    }

    // The frames and signatures of the three kinds of page request, and that the page
    // spy reads every one of them back as its payload.
    void requests()
    {
        QFETCH(int, kind);
        QFETCH(int, module);
        QFETCH(int, item);
        QFETCH(int, value);
        const PagePattern::Request r = kind == 19 ? PagePattern::setValue(module, item, value)
                                       : kind == 20 ? PagePattern::setValue16(module, item, value)
                                                    : PagePattern::effectMode(value);
        QTEST(TestSupport::hex(r.data), "frame");
        QTEST(TestSupport::hex(r.flag), "flag");
        Emitter emitter;
        PageKit::PageSpy spy(&emitter);
        emitter.send(r);
        QFETCH(QString, frame);
        // With the "XX " spacing of the hex text, mid(21) drops the first seven bytes, so the
        // spy's single payload must be the rest of the frame.
        QCOMPARE(spy.payloads(), QStringList{frame.mid(21)});
        // Effect mode rows are checked with setValuePayload, so effectMode's request must read
        // back like a plain setValue on module 4, item 0x1B.
        const QString expected = kind == 20 ? PageKit::setValue16Payload(module, item, value)
                                            : PageKit::setValuePayload(module, item, value);
        QCOMPARE(spy.payloads().constFirst(), expected);
    }

    void spyRejectsBadRequests_data()
    {
        QTest::addColumn<QByteArray>("flag");
        QTest::addColumn<QByteArray>("frame");
        // good is a well-formed frame for the flag below; each row alters one part of it, or pairs
        // it with the flag of another item.
        const QByteArray good = TestSupport::bytes("A5 6B 37 32 30 34 04 03 02 82 87");
        const QByteArray flag = TestSupport::bytes("35 82 03 02");
        QTest::newRow("checksum") << flag << TestSupport::bytes("A5 6B 37 32 30 34 04 03 02 82 88");
        QTest::newRow("length") << flag << TestSupport::bytes("A5 6B 37 32 30 34 05 03 02 82 87");
        QTest::newRow("header") << flag << TestSupport::bytes("A5 6B 37 32 30 35 04 03 02 82 87");
        QTest::newRow("flag of another item") << TestSupport::bytes("35 82 03 03") << good;
        QTest::newRow("empty frame") << flag << QByteArray();
    }

    void spyRejectsBadRequests()
    {
        QFETCH(QByteArray, flag);
        QFETCH(QByteArray, frame);
        Emitter emitter;
        PageKit::PageSpy spy(&emitter);
        emitter.send({flag, frame});
        // A rejected request is still recorded exactly once, so a test sees a failure message in
        // place of silence.
        QCOMPARE(spy.count(), 1);
        QVERIFY2(spy.payloads().constFirst().startsWith(QLatin1String("bad frame")), qPrintable(spy.payloads().constFirst()));
    }

    void frequencyTexts_data()
    {
        QTest::addColumn<int>("maxCode");
        // maxCode is the highest code of the range named in the row.
        QTest::newRow("microphone 20..200 Hz") << 155;
        QTest::newRow("subwoofer 20..400 Hz") << 255;
    }

    // Every code's text reads back as that code, with and without its unit.
    void frequencyTexts()
    {
        QFETCH(int, maxCode);
        // Walks every code up to maxCode, so any text that fails to parse or parses to a
        // neighbouring code is caught.
        for (int code = 0; code <= maxCode; ++code) {
            const QString text = PagePattern::freqText(code);
            QVERIFY(text.endsWith(QLatin1String("Hz")));
            int back = -1;
            QVERIFY2(PagePattern::typedFrequency(text, maxCode, &back) && back == code, qPrintable(text));
            back = -1;
            // chopped(2) strips the "Hz", so bare numbers must parse to the same code.
            QVERIFY(PagePattern::typedFrequency(text.chopped(2), maxCode, &back));
            QCOMPARE(back, code);
        }
        // Spot values: code 0 is 20 Hz and code 130 is 150 Hz.
        QCOMPARE(PagePattern::freqText(0), QStringLiteral("20Hz"));
        QCOMPARE(PagePattern::freqText(130), QStringLiteral("150Hz"));
    }

    void typedFrequency_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("code");
        // A frequency between two steps rounds down: 151 Hz gives 130, the code of 150 Hz.
        QTest::newRow("between steps: lower code") << "151" << true << 130;
        QTest::newRow("175 Hz") << "175" << true << 142;
        QTest::newRow("leading plus") << "+150" << true << 130;
        QTest::newRow("leading zero") << "0150" << true << 130;
        QTest::newRow("below the range") << "5" << true << 0;
        QTest::newRow("above the range") << "999" << true << 155;
        // A very large number is still accepted and clamps to 155.
        QTest::newRow("far above the range") << "2000000000" << true << 155;
        QTest::newRow("negative") << "-40" << true << 0;
        // Only the exact "Hz" suffix is removed; with a lower-case "hz" the text is no number.
        QTest::newRow("unit in lower case") << "150hz" << false << -1;
        QTest::newRow("letters") << "abc" << false << -1;
        QTest::newRow("empty") << "" << false << -1;
        QTest::newRow("unit only") << "Hz" << false << -1;
        QTest::newRow("decimal") << "150.5" << false << -1;
    }

    // A text that is no number is rejected; a number is clamped to the range.
    void typedFrequency()
    {
        QFETCH(QString, text);
        int code = -1;
        // code starts at -1 and stays -1 on rejected rows, so a failed call must not write the
        // output.
        QTEST(PagePattern::typedFrequency(text, 155, &code), "accepted");
        QTEST(code, "code");
    }

    void typedInteger()
    {
        int v = -1;
        QVERIFY(PagePattern::typedInteger(QStringLiteral("50"), 0, 80, &v));
        QCOMPARE(v, 50);
        QVERIFY(PagePattern::typedInteger(QStringLiteral("81"), 0, 80, &v));
        QCOMPARE(v, 80);
        QVERIFY(PagePattern::typedInteger(QStringLiteral("-3"), 0, 80, &v));
        QCOMPARE(v, 0);
        // v is set to 7 so that the next check proves a rejected text leaves the output untouched.
        v = 7;
        QVERIFY(!PagePattern::typedInteger(QStringLiteral("5x"), 0, 80, &v));
        QCOMPARE(v, 7);
        QVERIFY(!PagePattern::typedInteger(QString(), 0, 80, &v));
    }

    void selectInGroup_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::newRow("first") << 0;
        QTest::newRow("last") << 3;
        // A choice outside 0..3 leaves every button in the off style.
        QTest::newRow("none: below") << -1;
        QTest::newRow("none: above") << 4;
    }

    // Exactly the chosen button carries the highlighted style, whatever the group had.
    void selectInGroup()
    {
        QFETCH(int, chosen);
        QList<QPushButton *> group;
        QWidget parent;
        for (int i = 0; i < 4; ++i)
            group << new QPushButton(&parent);
        // The buttons start with mixed styles, so the call must restyle every button, not only the
        // old highlight.
        group[1]->setStyleSheet(AllData::EditOnStyle);
        group[2]->setStyleSheet(QStringLiteral("color: red;"));
        PagePattern::selectInGroup(group, chosen);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(group[i]->styleSheet(), i == chosen ? AllData::EditOnStyle : AllData::EditOffStyle);
    }

    void onOffLook()
    {
        QPushButton button;
        PagePattern::setOnOffLook(&button, true);
        // Exact texts are compared, including the padding spaces in "ON  " and " OFF".
        QCOMPARE(button.text(), QStringLiteral("ON  "));
        QCOMPARE(button.styleSheet(), QStringLiteral("border-image: url(:/Image/img/connect_open.png);text-align : "
                                                     "right;color: rgb(0, 0, 0);"));
        PagePattern::setOnOffLook(&button, false);
        QCOMPARE(button.text(), QStringLiteral(" OFF"));
        QCOMPARE(button.styleSheet(), QStringLiteral("border-image: url(:/Image/img/connect_close.png);text-align : "
                                                     "left;color: rgb(255, 255, 255);"));
    }

    void pageFont_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("120 / 12") << 120 << 12 << 10;
        // The pixel size is height / divisor in integer division: 131 / 12 = 10.
        QTest::newRow("131 / 12 truncates") << 131 << 12 << 10;
        QTest::newRow("120 / 8") << 120 << 8 << 15;
        QTest::newRow("12 / 12") << 12 << 12 << 1;
        // Below 1 the size is left at the default font's, without a warning.
        QTest::newRow("11 / 12") << 11 << 12 << QFont().pixelSize();
    }

    void pageFont()
    {
        QFETCH(int, height);
        QFETCH(int, divisor);
        QWidget page;
        page.resize(300, height);
        auto *label = new QLabel(&page);
        auto *other = new QLabel(&page);
        const QFont before = other->font();
        WidgetKit::MessageLog log;
        // Only the listed label is changed; other must keep the font it had before.
        const int size = PagePattern::applyPageFont(&page, {label}, divisor);
        // The return value is the raw quotient, even when it is 0 and the size is not applied.
        QCOMPARE(size, height / divisor);
        // log collects messages during the call; no warning may appear, not even for a quotient of
        // 0.
        QCOMPARE(log.warnings(), QStringList());
        QTEST(label->font().pixelSize(), "pixelSize");
        QCOMPARE(label->font().family(), QStringLiteral("Microsoft YaHei UI"));
        QCOMPARE(label->font().weight(), 75);
        QCOMPARE(other->font(), before);
    }
};

SONVERA_TEST_MAIN(PagePatternTest)
#include "tst_pagepattern.moc"
