#include "connect/communicationthread.h"
#include "data/protocol.h"
#include "support/fakedevice/fakedevice.h"
#include "support/hex.h"
#include "support/linkkit.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"

Q_DECLARE_METATYPE(FakeDevice::Transport)

// A request the device never answers: re-sent on every second poll, 50 times, then
// given up about 8.1 s after the first send, while the link stays up.
class LinkGiveUpTest : public QObject
{
    Q_OBJECT

    TestSupport::StoreSnapshot m_store;

private slots:
    void cleanup()
    {
        LinkKit::close();
        m_store.restore();
        qunsetenv("SONVERA_SERIAL_PORTS");
    }

    void givesUp_data()
    {
        QTest::addColumn<FakeDevice::Transport>("transport");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("firstSendDelay"); // from the Write to the first copy
        QTest::newRow("serial") << FakeDevice::Pty << int(CheckoutCode::SerialNoReply) << 50;
        QTest::newRow("tcp") << FakeDevice::Tcp << int(CheckoutCode::NetworkNoReply) << 0;
    }

    void givesUp()
    {
        QFETCH(FakeDevice::Transport, transport);
        QFETCH(int, code);
        QFETCH(int, firstSendDelay);
        FakeDevice device(transport);
        FakeDevice::Knobs silent;
        silent.silent = true;
        device.setKnobs(FakeDevice::SetValue, silent);
        LinkKit::Recorder recorder;
        QVERIFY(LinkKit::open(device, recorder));
        const int success = recorder.codes.first();
        const int linkType = LinkKit::link()->linkType;

        const LinkKit::Request request = LinkKit::setValue(ModuleId::Music, 6, 40);
        LinkKit::write(request);
        QVERIFY(LinkKit::waitUntil([&] { return recorder.codes.size() == 2; }, 10000));
        QCOMPARE(recorder.codes.last(), code);

        const QVector<FakeDevice::Frame> copies = device.frames(FakeDevice::SetValue);
        QCOMPARE(copies.size(), 51);
        for (const FakeDevice::Frame &copy : copies)
            QCOMPARE(copy.bytes, request.data);
        // Poll 101 gives up, 8080 ms after the Write.
        const qint64 afterFirst = recorder.codeTimes.last() - copies.first().at;
        const qint64 expected = 8080 - firstSendDelay;
        QVERIFY2(qAbs(afterFirst - expected) < 808, qPrintable(QString::number(afterFirst)));

        // The first re-send follows the first poll, 80 ms after the first send. A timer
        // may fire late on a busy machine but hardly early: the bounds still tell this
        // poll from an immediate re-send, the 50 ms send delay or a second poll (160 ms).
        const qint64 firstGap = copies.at(1).at - copies.at(0).at;
        QVERIFY2(firstGap >= 70 && firstGap <= 140, qPrintable(QString::number(firstGap)));
        if (transport == FakeDevice::Pty) {
            // Re-send j is written its send delay after poll 2j - 1: copy j comes at
            // 80 (2j - 1) + delay ms, i.e. 160 j + delay - 130 after the first copy. The
            // delay is 50 ms up to the 9th re-send, 70 from the 10th and 100 from the 25th.
            // Averages over each stretch keep the timers' jitter out.
            auto level = [&](int from, int to) {
                double sum = 0;
                for (int j = from; j <= to; ++j)
                    sum += double(copies.at(j).at - copies.first().at - 160 * j);
                return sum / (to - from + 1);
            };
            const double step70 = level(10, 24) - level(1, 9);
            const double step100 = level(25, 50) - level(10, 24);
            QVERIFY2(step70 >= 12 && step70 <= 28, qPrintable(QString::number(step70)));
            QVERIFY2(step100 >= 20 && step100 <= 40, qPrintable(QString::number(step100)));
        }

        // Once: nothing more is sent or reported, and the link stays up.
        QTest::qWait(300);
        QCOMPARE(recorder.codes, (QVector<int>{success, code}));
        QCOMPARE(device.frames(FakeDevice::SetValue).size(), 51);
        QVERIFY(LinkKit::link()->connected);
        QCOMPARE(LinkKit::link()->linkType.load(), linkType);

        // The next request starts afresh.
        device.resetKnobs();
        const LinkKit::Request next = LinkKit::setValue(ModuleId::Microphone, 7, 50);
        const qint64 nextWritten = FakeDevice::now();
        LinkKit::write(next);
        QVERIFY(LinkKit::waitUntil([&] { return !recorder.answers.isEmpty(); }, 1000));
        QCOMPARE(TestSupport::hex(recorder.answers.first().left(4)), QStringLiteral("35 82 03 07"));
        QCOMPARE(device.frames(FakeDevice::SetValue).last().bytes, next.data);
        if (transport == FakeDevice::Tcp)
            return;

        // On serial the give-up keeps the send delay of the long retry: the request goes
        // out 100 ms after its Write, past the first poll, and is answered at the second.
        const qint64 nextSent = device.frames(FakeDevice::SetValue).last().at - nextWritten;
        QVERIFY2(nextSent >= 90 && nextSent <= 130, qPrintable(QString::number(nextSent)));
        // Its answer sets the delay back to 50 ms: the request after it is answered at the
        // first poll, 80 ms after its Write, not at the second, 160 ms after it.
        const LinkKit::Request third = LinkKit::setValue(ModuleId::Microphone, 2, 20);
        QTest::qWait(50);
        const qint64 thirdWritten = FakeDevice::now();
        LinkKit::write(third);
        QVERIFY(LinkKit::waitUntil([&] { return recorder.answers.size() == 2; }, 1000));
        const qint64 sent = device.frames(FakeDevice::SetValue).last().at - thirdWritten;
        const qint64 answered = recorder.answerTimes.last() - thirdWritten;
        // Upper bounds with room for late timers, below the 100 ms delay and the second poll.
        QVERIFY2(sent >= 40 && sent <= 90, qPrintable(QString::number(sent)));
        QVERIFY2(answered >= 70 && answered <= 140, qPrintable(QString::number(answered)));
    }
};

SONVERA_TEST_MAIN(LinkGiveUpTest)
#include "tst_linkgiveup.moc"
