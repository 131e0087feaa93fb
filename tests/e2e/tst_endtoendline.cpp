#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "data/protocol.h"
#include "support/hex.h"
#include "support/linkkit.h"
#include "support/modaldialogs.h"
#include "support/programkit.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"
#include "widgets/gaugeprogressbar.h"

#include <QElapsedTimer>
#include <QPushButton>

Q_DECLARE_METATYPE(FakeDevice::Knobs)

namespace {

// Where the store differs from a device image, in the parameter-file offsets 0..170
// that a recall fills. A load fills them too but for the ten Echo + Echo parameters
// (142..151): block 3 carries them, and the load keeps only the current effect mode's
// (the images here are in Echo + Rev).
enum class Filled { ByRecall, ByLoad };
QStringList storeDiffers(const QByteArray &image, Filled filled = Filled::ByRecall)
{
    const QByteArray stored = AllData::packParameters();
    QStringList differ;
    for (int i = 0; i <= 170; ++i) {
        if (filled == Filled::ByLoad && i >= 142 && i <= 151)
            continue;
        if (stored.at(i) != image.at(i))
            differ << QStringLiteral("%1: %2, device %3").arg(i).arg(quint8(stored.at(i))).arg(quint8(image.at(i)));
    }
    return differ;
}

// A device image unlike the program's own in many places, one per user mode.
QByteArray modeImage(int mode)
{
    QByteArray image = ProgramKit::deviceImage();
    for (int band = 0; band < 10; ++band) {
        image[band] = char(0x78 + 10 * mode - band);        // Music gains
        image[88 + band] = char(0x78 - 10 * mode + band);   // Microphone gains
        image[98 + band] = char(5 + mode + band);           // Microphone Qs
    }
    return image;
}

// Every request of the connection, in order, and whether any went out twice.
QStringList connectFrames(FakeDevice &device)
{
    return ProgramKit::framesAfterHeader(device.frameBytes(FakeDevice::Connection)
                                         + device.frameBytes(FakeDevice::ReadBlock));
}

const QStringList kConnectFrames = {"02 01 7F",          "05 00 00 10 01 08", "05 00 00 10 02 08",
                                    "05 00 00 10 03 08", "05 00 00 10 04 08", "05 00 00 10 05 08"};

// The requests of a connection to this device, in order. An answer holding its own start
// bytes in its data cannot be told from a cut copy run into the next one: its request
// goes out once more, and two equal answers tell.
QString expectedConnectFrames(FakeDevice &device)
{
    QStringList frames = kConnectFrames;
    for (int n = 5; n >= 1; --n) {
        const QByteArray answer = device.blockAnswer(n);
        if (answer.indexOf(answer.left(2), 1) >= 0 || answer.endsWith(answer.left(1)))
            frames.insert(n, frames.at(n));
    }
    return frames.join(" | ");
}

} // namespace

// The program against a device on a line that behaves like a real one: output paced at
// 115200 baud or delivered in USB packets, a device that answers late, in pieces, cut
// short or twice. Whatever the line does, the store ends equal to the device with the
// one prompt of the exchange, or the exchange ends in a failure prompt.
class EndToEndLineTest : public ProgramKit::ProgramTest
{
    Q_OBJECT

    // Connects a device that answers in the way the knobs say; returns the prompt.
    ModalSeen connectWith(FakeDevice::Request kind, const FakeDevice::Knobs &knobs, FakeDevice::Line line)
    {
        device().setLine(line);
        device().setKnobs(kind, knobs);
        return m_program->connectAndLoad(12000);
    }

    ModalSeen clickAndWait(QPushButton *button) { return m_program->clickAndWait(button); }
    QPushButton *effectButton(const char *name) { return m_program->effectButton(name); }

private slots:
    // A load whose answers come late or in pieces is collected across polls: every
    // request goes out once, and the store is the device's.
    void slowOrPiecewiseAnswersLoad_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<FakeDevice::Knobs>("knobs");
        QTest::addColumn<int>("line");
        FakeDevice::Knobs late;
        late.delayMs = 26;
        FakeDevice::Knobs twoPieces;
        twoPieces.splitAt = 20;
        twoPieces.splitGapMs = 70;
        QTest::newRow("a clean line") << int(FakeDevice::Other) << FakeDevice::Knobs() << int(FakeDevice::Line::Instant);
        QTest::newRow("a device answering after 26 ms") << int(FakeDevice::Other) << late
                                                        << int(FakeDevice::Line::Baud115200);
        QTest::newRow("blocks in two pieces 70 ms apart") << int(FakeDevice::ReadBlock) << twoPieces
                                                          << int(FakeDevice::Line::Baud115200);
        QTest::newRow("USB packets") << int(FakeDevice::Other) << FakeDevice::Knobs()
                                     << int(FakeDevice::Line::UsbPackets);
    }
    void slowOrPiecewiseAnswersLoad()
    {
        QFETCH(int, kind);
        QFETCH(FakeDevice::Knobs, knobs);
        QFETCH(int, line);
        // "Other" stands for every request of the connection.
        const QVector<FakeDevice::Request> kinds = kind == FakeDevice::Other
            ? QVector<FakeDevice::Request>{FakeDevice::Connection, FakeDevice::ReadBlock}
            : QVector<FakeDevice::Request>{FakeDevice::Request(kind)};
        device().setLine(FakeDevice::Line(line));
        for (FakeDevice::Request k : kinds)
            device().setKnobs(k, knobs);
        const ModalSeen prompt = m_program->connectAndLoad(12000);
        QCOMPARE(prompt.title, QStringLiteral("Connection Complete!"));
        QCOMPARE(storeDiffers(device().image(), Filled::ByLoad), QStringList());
        QCOMPARE(AllData::CurrentMode, 5);
        QCOMPARE(AllData::MusicVolume, 40);
        QCOMPARE(connectFrames(device()).join(" | "), expectedConnectFrames(device()));
        QVERIFY(!AllData::Busy);
    }

    // A block answer that a cut copy of it precedes is taken whole, not shifted by the cut
    // copy's bytes: the first copy cut to 40 bytes, the re-sends' answers whole.
    void cutCopyThenTheWholeBlock()
    {
        FakeDevice::Knobs knobs;
        knobs.truncateTo = 40;
        knobs.truncateCopies = 1;
        const ModalSeen prompt = connectWith(FakeDevice::ReadBlock, knobs, FakeDevice::Line::Baud115200);
        QCOMPARE(prompt.title, QStringLiteral("Connection Complete!"));
        QCOMPARE(storeDiffers(device().image(), Filled::ByLoad), QStringList());
        QCOMPARE(AllData::CurrentMode, 5);
        QCOMPARE(AllData::MusicVolume, 40);
    }

    // The first answer of each kind cut short within its first bytes, the re-send's
    // answer whole behind it, in two pieces: the first ends one answer's length after the
    // cut copy's start. The cut copy is never pieced together with the whole one.
    void cutFirstAnswerThenTheWholeOne_data()
    {
        QTest::addColumn<QString>("exchange");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("onlyFor");
        QTest::addColumn<int>("length"); // of the answer
        QTest::addColumn<int>("cut");
        for (int cut : {2, 4, 6}) {
            const QByteArray bytes = QByteArray::number(cut);
            QTest::newRow("block 1 cut to " + bytes) << "connect" << int(FakeDevice::ReadBlock)
                                                     << TestSupport::bytes("10 01 08") << 90 << cut;
            QTest::newRow("block 5 cut to " + bytes) << "connect" << int(FakeDevice::ReadBlock)
                                                     << TestSupport::bytes("10 05 08") << 32 << cut;
            QTest::newRow("effect-mode answer cut to " + bytes) << "effect" << int(FakeDevice::EffectMode)
                                                               << QByteArray() << 14 << cut;
            QTest::newRow("user-mode answer cut to " + bytes) << "recall" << int(FakeDevice::RecallMode)
                                                             << QByteArray() << 217 << cut;
        }
    }
    void cutFirstAnswerThenTheWholeOne()
    {
        QFETCH(QString, exchange);
        QFETCH(int, kind);
        QFETCH(QByteArray, onlyFor);
        QFETCH(int, length);
        QFETCH(int, cut);
        FakeDevice::Knobs knobs;
        knobs.truncateTo = cut;
        knobs.truncateCopies = 1;
        knobs.splitAt = length - cut; // the cut copy is shorter: it goes in one piece
        knobs.splitGapMs = 30;
        knobs.onlyFor = onlyFor;
        device().setLine(FakeDevice::Line::Baud115200);
        if (exchange == QLatin1String("connect")) {
            QCOMPARE(connectWith(FakeDevice::Request(kind), knobs, FakeDevice::Line::Baud115200).title,
                     QStringLiteral("Connection Complete!"));
            QCOMPARE(m_program->storeAgainstDevice(TestSupport::EffectSets::ActiveOnly), QString());
            return;
        }
        QCOMPARE(m_program->connectAndLoad().title, QStringLiteral("Connection Complete!"));
        device().setKnobs(FakeDevice::Request(kind), knobs);
        if (exchange == QLatin1String("effect")) {
            QCOMPARE(clickAndWait(effectButton("pushButton_Echo_Echo")).text,
                     QStringLiteral("Effect Mode Call complete!"));
            QCOMPARE(AllData::EffectMode, 0);
            QCOMPARE(m_program->storeAgainstDevice(TestSupport::EffectSets::ActiveOnly), QString());
        } else {
            device().setModeImage(3, modeImage(3));
            QCOMPARE(clickAndWait(m_program->find<QPushButton>("mode_3")).text,
                     QStringLiteral("Load User Mode complete!"));
            QCOMPARE(TestSupport::imageDifferences(modeImage(3)).join("; "), QString());
        }
        QVERIFY(!AllData::Busy);
    }

    // Effect-mode switches on a device that works through every copy, 600 ms each: the
    // answers to the first switch's re-sends still come while the second switch waits,
    // and none of them is taken for it (both modes answer with one signature).
    void effectSwitchesOnASlowDevice_data()
    {
        QTest::addColumn<int>("gapMs"); // from the first click to the second
        QTest::newRow("second switch 600 ms after the first") << 600;
        QTest::newRow("second switch 750 ms after the first") << 750;
        QTest::newRow("second switch 900 ms after the first") << 900;
    }
    void effectSwitchesOnASlowDevice()
    {
        QFETCH(int, gapMs);
        QCOMPARE(m_program->connectAndLoad().title, QStringLiteral("Connection Complete!"));
        device().setLine(FakeDevice::Line::Baud115200);
        FakeDevice::Knobs slow;
        slow.delayMs = 600;
        slow.inTurn = true;
        device().setKnobs(FakeDevice::EffectMode, slow);

        QElapsedTimer clock;
        clock.start();
        QCOMPARE(clickAndWait(effectButton("pushButton_Echo_Echo")).text, QStringLiteral("Effect Mode Call complete!"));
        QCOMPARE(m_program->storeAgainstDevice(TestSupport::EffectSets::ActiveOnly), QString());
        QTest::qWait(qMax(0, int(gapMs - clock.elapsed())));
        ModalWatcher modal;
        modal.pressOk();
        effectButton("pushButton_Echo_Rev")->click();
        QVERIFY(modal.waitAnswered(12000));
        QCOMPARE(modal.last().text, QStringLiteral("Effect Mode Call complete!"));
        QTest::qWait(1300); // two more of the answers still coming
        QCOMPARE(modal.count(), 1);
        QCOMPARE(AllData::EffectMode, 4);
        QCOMPARE(m_program->storeAgainstDevice(TestSupport::EffectSets::ActiveOnly), QString());
        QVERIFY(!AllData::Busy);
    }

    // A device that sends bytes after every answer (a padding byte, CR LF) is used as
    // any other: a connect, a recall, an effect switch and a knob turn all work.
    void paddedAnswersWork_data()
    {
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("00 after every answer") << TestSupport::bytes("00");
        QTest::newRow("0D 0A after every answer") << TestSupport::bytes("0D 0A");
    }
    void paddedAnswersWork()
    {
        QFETCH(QByteArray, after);
        FakeDevice::Knobs padded;
        padded.after = after;
        for (int kind = FakeDevice::Connection; kind < FakeProtocol::RequestKinds; ++kind)
            device().setKnobs(FakeDevice::Request(kind), padded);
        device().setLine(FakeDevice::Line::Baud115200);
        device().setModeImage(3, modeImage(3));

        QCOMPARE(m_program->connectAndLoad(12000).title, QStringLiteral("Connection Complete!"));
        QCOMPARE(m_program->storeAgainstDevice(TestSupport::EffectSets::ActiveOnly), QString());
        QCOMPARE(connectFrames(device()).join(" | "), expectedConnectFrames(device()));

        QCOMPARE(clickAndWait(m_program->find<QPushButton>("mode_3")).text, QStringLiteral("Load User Mode complete!"));
        QCOMPARE(TestSupport::imageDifferences(modeImage(3)).join("; "), QString());

        QCOMPARE(clickAndWait(effectButton("pushButton_Echo_Echo")).text, QStringLiteral("Effect Mode Call complete!"));
        QCOMPARE(m_program->storeAgainstDevice(TestSupport::EffectSets::ActiveOnly), QString());

        ModalWatcher modal; // no prompt may come: any would fail the test
        m_program->find<GaugeProgressBar>("widget_mus")->setValue(55);
        QVERIFY(LinkKit::waitUntil([&] { return quint8(device().systemBytes().at(0)) == 55; }, 3000));
        QTest::qWait(300);
        QCOMPARE(modal.count(), 0);
        QVERIFY(!AllData::Busy);
    }

    // Recalls on a device that takes 600 ms: the link re-sends each recall while it
    // waits, and the device answers every copy. Only the answer of the recall in flight
    // is taken: the store ends with mode 7's image, one prompt per recall.
    void recallsOnASlowDevice()
    {
        QCOMPARE(m_program->connectAndLoad().title, QStringLiteral("Connection Complete!"));
        for (int mode = 1; mode <= 8; ++mode)
            device().setModeImage(mode, modeImage(mode));
        device().setLine(FakeDevice::Line::Baud115200);
        FakeDevice::Knobs slow;
        slow.delayMs = 600;
        device().setKnobs(FakeDevice::RecallMode, slow);

        ModalWatcher modal;
        modal.pressOk();
        m_program->find<QPushButton>("mode_2")->click();
        QVERIFY(modal.waitAnswered(5000));
        QCOMPARE(modal.last().text, QStringLiteral("Load User Mode complete!"));
        QCOMPARE(storeDiffers(modeImage(2)), QStringList());

        modal.pressOk();
        m_program->find<QPushButton>("mode_7")->click();
        QVERIFY(modal.waitAnswered(5000));
        QCOMPARE(modal.last().text, QStringLiteral("Load User Mode complete!"));
        // The answers to the copies of both recalls are all in by then.
        QTest::qWait(1500);
        QCOMPARE(modal.count(), 2);
        QCOMPARE(AllData::CurrentMode, 7);
        QCOMPARE(storeDiffers(modeImage(7)), QStringList());
        QCOMPARE(TestSupport::hex(device().image().left(171)), TestSupport::hex(modeImage(7).left(171)));
        QVERIFY(!AllData::Busy);
    }

    // A recall answered first cut short, with noise in front of every answer: the cut
    // answer is never pieced together with the noise and the whole answer behind it.
    void cutRecallAnswerThenNoise()
    {
        QCOMPARE(m_program->connectAndLoad().title, QStringLiteral("Connection Complete!"));
        device().setModeImage(3, modeImage(3));
        FakeDevice::Knobs knobs;
        knobs.truncateTo = 120;
        knobs.truncateCopies = 1;
        knobs.before = TestSupport::bytes("00 FF AA");
        device().setKnobs(FakeDevice::RecallMode, knobs);
        device().setLine(FakeDevice::Line::Baud115200);

        ModalWatcher modal;
        modal.pressOk();
        m_program->find<QPushButton>("mode_3")->click();
        QVERIFY(modal.waitAnswered(12000));
        QTest::qWait(400);
        QCOMPARE(modal.count(), 1);
        if (modal.last().text == QLatin1String("Load User Mode complete!"))
            QCOMPARE(storeDiffers(modeImage(3)), QStringList());
        else
            QCOMPARE(modal.last().title, QStringLiteral("Device no response!"));
        QVERIFY(!AllData::Busy);
    }

    // A knob dragged on a device that answers after 50 ms, the frame of the last value
    // lost once: the device ends with the value the knob and the store show.
    void dragWithTheLastFrameLost()
    {
        QCOMPARE(m_program->connectAndLoad().title, QStringLiteral("Connection Complete!"));
        device().setLine(FakeDevice::Line::Baud115200);
        FakeDevice::Knobs slow;
        slow.delayMs = 50;
        device().setKnobs(FakeDevice::SetValue, slow);
        const int musicVolume = 0; // its place in the device's system bytes
        QCOMPARE(int(quint8(device().systemBytes().at(musicVolume))), 40);
        device().loseOnce(LinkKit::setValue(ModuleId::Music, 6, 60).data);

        ModalWatcher modal; // no prompt may come: any would fail the test
        auto *knob = m_program->find<GaugeProgressBar>("widget_mus");
        for (int value = 41; value <= 60; ++value) {
            knob->setValue(value);
            QTest::qWait(12);
        }
        QVERIFY(LinkKit::waitUntil([&] { return quint8(device().systemBytes().at(musicVolume)) == 60; }, 3000));
        QTest::qWait(600);
        QCOMPARE(AllData::MusicVolume, 60);
        QCOMPARE(int(quint8(device().systemBytes().at(musicVolume))), 60);
        QCOMPARE(modal.count(), 0);
    }
};

SONVERA_TEST_MAIN(EndToEndLineTest)
#include "tst_endtoendline.moc"
