#include "data/alldata.h"
#include "support/hex.h"
#include "support/linkkit.h"
#include "support/modaldialogs.h"
#include "support/programkit.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"
#include "widgets/gaugeprogressbar.h"
#include "support/widgetkit.h"

#include <QPushButton>
#include <QRandomGenerator>

Q_DECLARE_METATYPE(FakeDevice::Knobs)

namespace {

const QString kConnected = QStringLiteral("Connection Complete!");
const QString kEffectDone = QStringLiteral("Effect Mode Call complete!");

// The block reads of a connection, for Knobs::onlyFor.
QByteArray blockRead(int block)
{
    QByteArray read("\x10", 1);
    read.append(char(block));
    read.append('\x08');
    return read;
}

} // namespace

// How the program reads a device's answers when the bytes allow more than one reading:
// bytes left behind an answer, an answer or an acknowledgement twice, a pause inside the
// answer to a re-send, data that holds an answer's own start bytes. The answers carry no
// checksum, so the only oracle is the device itself: the store ends equal to the device's
// parameters, or the exchange ends in a failure prompt. A device that merely pads or
// repeats its answers is sound and gets no failure prompt.
class EndToEndReadingsTest : public ProgramKit::ProgramTest
{
    Q_OBJECT

    // Every kind of request answered as the knobs say.
    void setAllKnobs(const FakeDevice::Knobs &knobs)
    {
        for (int kind = FakeDevice::Connection; kind < FakeProtocol::RequestKinds; ++kind)
            device().setKnobs(FakeDevice::Request(kind), knobs);
    }

    // Switches the effect mode with the page's button; the store must then be the device's.
    void switchEffect(const char *button, int mode)
    {
        QCOMPARE(m_program->clickAndWait(m_program->effectButton(button)).text, kEffectDone);
        QCOMPARE(AllData::EffectMode, mode);
        QCOMPARE(int(quint8(device().image().at(170))), mode);
        QCOMPARE(m_program->storeAgainstDevice(TestSupport::EffectSets::ActiveOnly), QString());
    }

private slots:
    // Bytes that came behind an answer are no part of the next request's answer: the
    // echo switch and then the reverb switch each store the set the device holds.
    void bytesBehindAnAnswerAnswerNothingLater_data()
    {
        QTest::addColumn<FakeDevice::Knobs>("knobs");
        QTest::addColumn<bool>("firstOnly"); // the knobs for the echo switch only
        FakeDevice::Knobs ownBytes;
        ownBytes.afterOwn = 8;
        FakeDevice::Knobs twice;
        twice.times = 2;
        QTest::newRow("every answer followed by its own first 8 bytes") << ownBytes << false;
        QTest::newRow("the first answer twice at once") << twice << true;
        // The same with the second copy coming in two pieces, a poll or more apart.
        FakeDevice::Knobs twiceLate = twice;
        twiceLate.splitAt = 16;
        twiceLate.splitGapMs = 200;
        QTest::newRow("the first answer twice, the second's last 12 bytes 200 ms later") << twiceLate << true;
        twiceLate.splitAt = 20;
        twiceLate.splitGapMs = 100;
        QTest::newRow("the first answer twice, the second's last 8 bytes 100 ms later") << twiceLate << true;
    }
    void bytesBehindAnAnswerAnswerNothingLater()
    {
        QFETCH(FakeDevice::Knobs, knobs);
        QFETCH(bool, firstOnly);
        QCOMPARE(m_program->connectAndLoad().title, kConnected);
        device().setLine(FakeDevice::Line::Baud115200);
        device().setKnobs(FakeDevice::EffectMode, knobs);
        switchEffect("pushButton_Echo_Echo", 0);
        if (firstOnly)
            device().resetKnobs();
        switchEffect("pushButton_Echo_Rev", 4);
        ModalWatcher none; // no more prompts: any would fail the test
        QTest::qWait(300);
        QVERIFY(!AllData::Busy);
    }

    // A device that acknowledges every write twice (or pads it with its own first bytes,
    // which are the acknowledgement again) while the music master knob is turned a step
    // at a time: the device ends holding the knob's last value, with no
    // prompt. The second acknowledgement of one value never completes the next one
    // before its frame went out. A few drags each way, since the fault needs the
    // acknowledgement to come at the wrong moment.
    void repeatedAcksKeepTheLastStepOfADrag_data()
    {
        QTest::addColumn<FakeDevice::Knobs>("knobs");
        // Acknowledgements are 4 bytes long: the repeat comes apart from the first.
        auto repeated = [](int times, int afterOwn, int gapMs) {
            FakeDevice::Knobs knobs;
            knobs.times = times;
            knobs.afterOwn = afterOwn;
            knobs.splitAt = 4;
            knobs.splitGapMs = gapMs;
            return knobs;
        };
        QTest::newRow("every write acknowledged twice, 10 ms apart") << repeated(2, 0, 10);
        QTest::newRow("every write acknowledged twice, 30 ms apart") << repeated(2, 0, 30);
        QTest::newRow("every answer's own first 4 bytes 30 ms behind it") << repeated(1, 4, 30);
    }
    void repeatedAcksKeepTheLastStepOfADrag()
    {
        QFETCH(FakeDevice::Knobs, knobs);
        const int musicVolume = 0; // its place in the device's system bytes
        QByteArray system = device().systemBytes();
        system[musicVolume] = char(10);
        device().setSystemBytes(system);
        QCOMPARE(m_program->connectAndLoad().title, kConnected);
        QCOMPARE(AllData::MusicVolume, 10);
        device().setLine(FakeDevice::Line::Baud115200);
        setAllKnobs(knobs);

        auto *knob = m_program->find<GaugeProgressBar>("widget_mus");
        ModalWatcher modal; // no prompt may come: any would fail the test
        QStringList ends;
        for (int run = 0; run < 3; ++run) {
            for (const int target : {30, 10}) {
                const int step = target > AllData::MusicVolume ? 120 : -120;
                while (AllData::MusicVolume != target) {
                    QVERIFY(WidgetKit::wheel(knob, step));
                    QTest::qWait(12);
                }
                LinkKit::waitUntil([&] { return quint8(device().systemBytes().at(musicVolume)) == target; }, 3000);
                QTest::qWait(400); // the last acknowledgements are all in
                ends << QStringLiteral("%1 (store %2, knob %3)")
                            .arg(quint8(device().systemBytes().at(musicVolume)))
                            .arg(AllData::MusicVolume)
                            .arg(knob->value());
            }
        }
        QCOMPARE(ends.join(", "), QStringLiteral("30 (store 30, knob 30), 10 (store 10, knob 10), "
                                                 "30 (store 30, knob 30), 10 (store 10, knob 10), "
                                                 "30 (store 30, knob 30), 10 (store 10, knob 10)"));
        QCOMPARE(modal.count(), 0);
        QVERIFY(!AllData::Busy);
    }

    // The first answer cut short, the answer to the re-send arriving in two pieces with a
    // pause of more than a poll between them: the held bytes then end in an answer's
    // first bytes, which are no data bytes of the cut copy. The store ends the device's.
    void pauseInsideTheResendsAnswer_data()
    {
        QTest::addColumn<QByteArray>("onlyFor"); // empty: an effect-mode switch
        QTest::addColumn<int>("cut");            // the first copy's length
        QTest::addColumn<int>("piece");          // the re-send answer's bytes before the pause
        QTest::addColumn<int>("pauseMs");
        // Effect-mode answers are 14 bytes long.
        const int pauses[3][3] = {{60, 100, 200}, {90, 150, 60}, {200, 120, 80}};
        for (int cut = 11; cut <= 13; ++cut) {
            for (int piece = 1; piece <= 3; ++piece) {
                const int pause = pauses[cut - 11][piece - 1];
                QTest::addRow("effect mode cut to %d, %d bytes, %d ms, the rest", cut, piece, pause)
                    << QByteArray() << cut << piece << pause;
            }
        }
        // Block 2 is 44 bytes long, block 3 43.
        QTest::newRow("block 2 cut to 43, 1 byte, 150 ms, the rest") << blockRead(2) << 43 << 1 << 150;
        QTest::newRow("block 3 cut to 42, 1 byte, 150 ms, the rest") << blockRead(3) << 42 << 1 << 150;
    }
    void pauseInsideTheResendsAnswer()
    {
        QFETCH(QByteArray, onlyFor);
        QFETCH(int, cut);
        QFETCH(int, piece);
        QFETCH(int, pauseMs);
        FakeDevice::Knobs knobs;
        knobs.truncateTo = cut;
        knobs.truncateCopies = 1;
        knobs.splitAt = piece;
        knobs.splitGapMs = pauseMs;
        knobs.splitFromCopy = 2;
        knobs.onlyFor = onlyFor;
        device().setLine(FakeDevice::Line::Baud115200);
        if (!onlyFor.isEmpty()) {
            device().setKnobs(FakeDevice::ReadBlock, knobs);
            QCOMPARE(m_program->connectAndLoad(12000).title, kConnected);
            QCOMPARE(m_program->storeAgainstDevice(TestSupport::EffectSets::ActiveOnly), QString());
        } else {
            QCOMPARE(m_program->connectAndLoad().title, kConnected);
            device().setKnobs(FakeDevice::EffectMode, knobs);
            switchEffect("pushButton_Echo_Echo", 0);
        }
        QVERIFY(!AllData::Busy);
    }

    // Data that holds the answer's own start bytes, on a device that pads every answer:
    // one clean copy is all the load gets, and it is read from its first byte.
    void startBytesInDataWithPadding_data()
    {
        QTest::addColumn<int>("block");
        QTest::addColumn<QByteArray>("padding");
        const QVector<QPair<const char *, QByteArray>> paddings = {{"0D 0A", TestSupport::bytes("0D 0A")},
                                                                   {"00 00", TestSupport::bytes("00 00")},
                                                                   {"A5 A5", TestSupport::bytes("A5 A5")},
                                                                   {"eight FF", QByteArray(8, '\xFF')}};
        for (const auto &padding : paddings) {
            // Music band 0 and 1 gains -10.4 and -11.9 dB: block 1 begins 10 01 10 01.
            QTest::addRow("block 1 begins 10 01 10 01, %s behind every answer", padding.first) << 1 << padding.second;
            // Music volume 16, music maximum 5: block 5 begins 10 05 10 05.
            QTest::addRow("block 5 begins 10 05 10 05, %s behind every answer", padding.first) << 5 << padding.second;
        }
    }
    void startBytesInDataWithPadding()
    {
        QFETCH(int, block);
        QFETCH(QByteArray, padding);
        if (block == 1) {
            QByteArray image = device().image();
            image[0] = char(0x10);
            image[1] = char(0x01);
            device().setImage(image);
        } else {
            QByteArray system = device().systemBytes();
            system[0] = char(16);
            system[1] = char(5);
            device().setSystemBytes(system);
        }
        QVERIFY(device().blockAnswer(block).startsWith(device().blockAnswer(block).left(2).repeated(2)));
        FakeDevice::Knobs knobs;
        knobs.after = padding;
        setAllKnobs(knobs);
        device().setLine(FakeDevice::Line::Baud115200);
        QCOMPARE(m_program->connectAndLoad(12000).title, kConnected);
        QCOMPARE(m_program->storeAgainstDevice(TestSupport::EffectSets::ActiveOnly), QString());
        QVERIFY(!AllData::Busy);
    }

    // Effect sets whose answers end in their own first bytes: the echo answer is
    // 35 82 04 1B FF FF FF FF FF 35 82 04 1B FF, the reverb answer 35 82 04 1B FF FF FF FF
    // FF 00 35 82 04 1B. Each switch's first copy cut to 9 bytes: the reverb's cut copy
    // with the first bytes of the next spells the echo answer, still expected from the
    // echo switch's re-sends; it is a cut copy all the same, and the reverb set is stored.
    void cutCopySpellingTheLastAnswer()
    {
        const int echoSet = 142; // the Echo + Echo and Echo + Rev parameters in the image
        const int revSet = 152;
        QByteArray image = device().image();
        image.replace(echoSet, 10, TestSupport::bytes("FF FF FF FF FF 35 82 04 1B FF"));
        image.replace(revSet, 10, TestSupport::bytes("FF FF FF FF FF 00 35 82 04 1B"));
        device().setImage(image);
        QCOMPARE(m_program->connectAndLoad().title, kConnected);
        FakeDevice::Knobs cutFirst;
        cutFirst.truncateTo = 9;
        cutFirst.truncateCopies = 1;
        device().setKnobs(FakeDevice::EffectMode, cutFirst);
        device().setLine(FakeDevice::Line::Baud115200);
        switchEffect("pushButton_Echo_Echo", 0);
        switchEffect("pushButton_Echo_Rev", 4);
        QVERIFY(!AllData::Busy);
    }

    // Block 5 holding its start bytes and its first data byte again (system values 61,
    // 80, 16, 5, 61: 10 05 3D 50 10 05 3D), with a cut copy or noise around it.
    void startBytesInDataWithCutsOrNoise_data()
    {
        QTest::addColumn<FakeDevice::Knobs>("knobs");
        FakeDevice::Knobs cutFirst;
        cutFirst.truncateTo = 6;
        cutFirst.truncateCopies = 1;
        FakeDevice::Knobs noise;
        QRandomGenerator random(48);
        for (int i = 0; i < 35; ++i)
            noise.after.append(char(random.bounded(256)));
        // (Left out: a copy cut to 6 bytes in front of every answer, and the answer's own
        // first 4 bytes behind every copy. These data's first eight bytes repeat their first
        // four, so every copy with the bytes in front of it spells, byte for byte, an answer
        // beginning at those bytes with padding behind it: two equal copies of either.)
        QTest::newRow("35 noise bytes behind the answer") << noise;
        QTest::newRow("the first copy cut to 6 bytes") << cutFirst;
    }
    void startBytesInDataWithCutsOrNoise()
    {
        QFETCH(FakeDevice::Knobs, knobs);
        QByteArray system = device().systemBytes();
        system[0] = char(61);
        system[2] = char(16);
        system[3] = char(5);
        system[4] = char(61);
        device().setSystemBytes(system);
        QCOMPARE(TestSupport::hex(device().blockAnswer(5).left(7)), QStringLiteral("10 05 3D 50 10 05 3D"));
        knobs.onlyFor = blockRead(5);
        device().setKnobs(FakeDevice::ReadBlock, knobs);
        device().setLine(FakeDevice::Line::Baud115200);
        QCOMPARE(m_program->connectAndLoad(12000).title, kConnected);
        QCOMPARE(m_program->storeAgainstDevice(TestSupport::EffectSets::ActiveOnly), QString());
        QVERIFY(!AllData::Busy);
    }
};

SONVERA_TEST_MAIN(EndToEndReadingsTest)
#include "tst_endtoendreadings.moc"
