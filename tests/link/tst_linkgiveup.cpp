#include "connect/communicationthread.h"
#include "data/protocol.h"
#include "support/fakedevice/fakedevice.h"
#include "support/hex.h"
#include "support/linkkit.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"

#include <algorithm>
#include <limits>

Q_DECLARE_METATYPE(FakeDevice::Transport)

namespace {

QVector<FakeDevice::Frame> copiesOf(const FakeDevice &device, const LinkKit::Request &request)
{
    QVector<FakeDevice::Frame> copies;
    for (const FakeDevice::Frame &frame : device.frames(FakeDevice::SetValue)) {
        if (frame.bytes == request.data)
            copies.append(frame);
    }
    return copies;
}

// The device takes every write and answers none.
void leaveWritesUnanswered(FakeDevice &device)
{
    FakeDevice::Knobs silent;
    silent.silent = true;
    device.setKnobs(FakeDevice::SetValue, silent);
}

} // namespace

// A request the device never answers: re-sent on every second poll once a whole poll
// has passed since its first copy (on serial from the third poll, on TCP from the
// first), then given up about 8.1 s after the first send, while the link stays up.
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
        QTest::addColumn<int>("first");          // the first re-send, numbered by its poll 2j - 1
        QTest::newRow("serial") << FakeDevice::Pty << int(CheckoutCode::SerialNoReply) << 50 << 2;
        QTest::newRow("tcp") << FakeDevice::Tcp << int(CheckoutCode::NetworkNoReply) << 0 << 1;
    }

    void givesUp()
    {
        QFETCH(FakeDevice::Transport, transport);
        QFETCH(int, code);
        QFETCH(int, firstSendDelay);
        QFETCH(int, first);
        const int copyCount = 51 - (first - 1);
        FakeDevice device(transport);
        leaveWritesUnanswered(device);
        LinkKit::Recorder recorder;
        QVERIFY(LinkKit::open(device, recorder));
        const int success = recorder.codes.first();
        const int linkType = LinkKit::link()->linkType;

        const LinkKit::Request request = LinkKit::setValue(ModuleId::Music, 6, 40);
        const qint64 written = FakeDevice::now();
        LinkKit::write(request);
        // How long the machine held this thread up while waiting tells which timing
        // checks below can be judged.
        qint64 longestPause = 0;
        QVERIFY(LinkKit::waitUntil([&] { return recorder.codes.size() == 2; }, 10000, &longestPause));
        QCOMPARE(recorder.codes.last(), code);

        // The last copy goes out 60 ms before the give-up (serial); the device may take it
        // in after the give-up is reported.
        LinkKit::waitUntil([&] { return device.frames(FakeDevice::SetValue).size() >= copyCount; }, 1000);
        const QVector<FakeDevice::Frame> copies = device.frames(FakeDevice::SetValue);
        QCOMPARE(copies.size(), copyCount);
        for (const FakeDevice::Frame &copy : copies)
            QCOMPARE(copy.bytes, request.data);

        // The times below come from the device's record of the copies, not from the test's
        // clock. Re-send j (j = first..50) is written its send delay after poll 2j - 1: at
        // start + 80 (2j - 1) + delay, where start is when the link took the Write.
        // Timers fire late on a busy machine but hardly early, so the earliest of those
        // implied starts is the start, give or take a few milliseconds.
        auto delayOf = [&](int j) {
            if (transport != FakeDevice::Pty)
                return 0;
            return j >= 25 ? 100 : j >= 10 ? 70 : 50;
        };
        auto resent = [&](int j) { return copies.at(j - first + 1).at; };
        auto impliedStart = [&](int j) { return resent(j) - delayOf(j) - 80 * (2 * j - 1); };
        qint64 start = impliedStart(first);
        for (int j = first + 1; j <= 50; ++j)
            start = qMin(start, impliedStart(j));
        // The first copy goes out the first send delay after the start, and the re-sends
        // follow odd polls: were they one poll off (the second, fourth, ... poll), the
        // first copy would lie 80 ms off the start they imply. A late
        // first copy lies after it, by no more than it came late after the Write.
        const qint64 firstLate = qMax<qint64>(0, copies.first().at - written - firstSendDelay);
        const qint64 firstOffset = copies.first().at - firstSendDelay - start;
        QVERIFY2(firstOffset > -40 && firstOffset < 40 + firstLate,
                 qPrintable(QStringLiteral("first copy %1 ms off the polls (%2 ms late)").arg(firstOffset).arg(firstLate)));
        // Poll 101 gives up, 8080 ms after the start (reported to this thread, maybe late).
        const qint64 gaveUp = recorder.codeTimes.last() - start;
        QVERIFY2(gaveUp >= 8080 - 40 && gaveUp <= 8080 + 808, qPrintable(QString::number(gaveUp)));

        // Once: nothing more is sent or reported, and the link stays up.
        QTest::qWait(300);
        QCOMPARE(recorder.codes, (QVector<int>{success, code}));
        QCOMPARE(device.frames(FakeDevice::SetValue).size(), copyCount);
        QVERIFY(LinkKit::link()->connected);
        QCOMPARE(LinkKit::link()->linkType.load(), linkType);

        // The next request starts afresh. The device answers its second copy, which goes
        // out at poll 3 on serial: 240 ms after the first copy with a send delay of 100 ms
        // or of 50 ms alike (the first poll comes too soon after the copy, or before it).
        device.resetKnobs();
        FakeDevice::Knobs secondCopy;
        secondCopy.answerFrom = 2;
        device.setKnobs(FakeDevice::SetValue, secondCopy);
        const LinkKit::Request next = LinkKit::setValue(ModuleId::Microphone, 7, 50);
        const qint64 nextWritten = FakeDevice::now();
        LinkKit::write(next);
        QVERIFY(LinkKit::waitUntil([&] { return !recorder.answers.isEmpty(); }, 2000));
        QCOMPARE(TestSupport::hex(recorder.answers.first().left(4)), QStringLiteral("35 82 03 07"));
        QCOMPARE(device.frames(FakeDevice::SetValue).last().bytes, next.data);
        const QVector<FakeDevice::Frame> nextCopies = copiesOf(device, next);
        QVERIFY(nextCopies.size() >= 2);
        if (transport == FakeDevice::Pty) {
            // On serial the give-up keeps the send delay of the long retry: the request goes
            // out 100 ms after its Write, past the first poll.
            const qint64 nextSent = nextCopies.first().at - nextWritten;
            const qint64 nextResent = nextCopies.at(1).at - nextCopies.first().at;
            QVERIFY2(nextSent >= 90, qPrintable(QString::number(nextSent)));
            QVERIFY2(nextResent >= 160, qPrintable(QString::number(nextResent)));

            // Its answer sets the delay back to 50 ms: the request after it goes out before
            // the first poll.
            const LinkKit::Request third = LinkKit::setValue(ModuleId::Microphone, 2, 20);
            QTest::qWait(50);
            const qint64 thirdWritten = FakeDevice::now();
            LinkKit::write(third);
            QVERIFY(LinkKit::waitUntil([&] { return recorder.answers.size() == 2; }, 2000));
            const QVector<FakeDevice::Frame> thirdCopies = copiesOf(device, third);
            QVERIFY(thirdCopies.size() >= 2);
            const qint64 thirdSent = thirdCopies.first().at - thirdWritten;
            const qint64 thirdResent = thirdCopies.at(1).at - thirdCopies.first().at;
            QVERIFY2(thirdSent >= 40, qPrintable(QString::number(thirdSent)));
            QVERIFY2(thirdResent >= 160, qPrintable(QString::number(thirdResent)));
            if (longestPause <= 10)
                QVERIFY2(thirdSent < 90, qPrintable(QString::number(thirdSent)));
        }

        if (transport != FakeDevice::Pty)
            return;
        // The send delay grows with the re-sends: 50 ms up to the 9th, 70 from the 10th and
        // 100 from the 25th. Re-send j lies its delay after poll 2j - 1, plus how late it
        // came, which is never less than nothing: against the polls of the first stretch
        // (50 ms) no re-send comes before its delay. A delay that grows late or too little
        // fails here on any machine.
        qint64 stretchStart = impliedStart(first);
        for (int j = first + 1; j <= 9; ++j)
            stretchStart = qMin(stretchStart, impliedStart(j));
        QVector<qint64> past(51, 0);
        for (int j = first; j <= 50; ++j) {
            past[j] = resent(j) - 80 * (2 * j - 1) - stretchStart;
            QVERIFY2(past.at(j) >= delayOf(j) - 10,
                     qPrintable(QStringLiteral("re-send %1 %2 ms after its poll").arg(j).arg(past.at(j))));
        }
        // That it does not grow early or too much needs a run whose re-sends came on time,
        // on a machine that kept this thread waiting no more than 10 ms at a time.
        if (longestPause > 10)
            QSKIP(qPrintable(QStringLiteral("the machine held this thread up to %1 ms: too late to tell a delay "
                                            "that grows early").arg(longestPause)));
        // Of any three re-sends in a row with one delay, one comes within 8 ms of it, against
        // the polls the three before them imply (near ones: a poll that came more than a
        // poll interval late moves the later polls).
        for (int j = first + 3; j + 2 <= 50; ++j) {
            if (delayOf(j) != delayOf(j + 2))
                continue;
            const qint64 near = qMin(impliedStart(j - 3), qMin(impliedStart(j - 2), impliedStart(j - 1)));
            qint64 least = std::numeric_limits<qint64>::max();
            for (int k = j; k <= j + 2; ++k)
                least = qMin(least, resent(k) - 80 * (2 * k - 1) - near);
            QVERIFY2(least <= delayOf(j) + 8,
                     qPrintable(QStringLiteral("re-sends %1 to %2 at least %3 ms after their polls")
                                    .arg(j).arg(j + 2).arg(least)));
        }
    }

    // Poll 101 gives up whatever the re-sends: also when no copy reaches the device (a
    // TCP connection the device dropped, which nothing marks closed), and when pieces of
    // an answer that never completes come in now and then. The link's own count of polls
    // is the measure; the time is only checked loosely (8.1 s at 80 ms a poll).
    void givesUpAtPoll101_data()
    {
        QTest::addColumn<FakeDevice::Transport>("transport");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QByteArray>("piece"); // sent unasked every pieceMs, for the first piecesMs
        QTest::addColumn<int>("pieceMs");
        QTest::addColumn<int>("piecesMs");
        const QByteArray piece = TestSupport::bytes("35 82 02");
        QTest::newRow("tcp, the connection dropped by the device")
            << FakeDevice::Tcp << int(CheckoutCode::NetworkNoReply) << true << QByteArray() << 0 << 0;
        QTest::newRow("serial, a piece of an answer every 100 ms for 6 s")
            << FakeDevice::Pty << int(CheckoutCode::SerialNoReply) << false << piece << 100 << 6000;
        QTest::newRow("tcp, a piece of an answer every 100 ms for 6 s")
            << FakeDevice::Tcp << int(CheckoutCode::NetworkNoReply) << false << piece << 100 << 6000;
        QTest::newRow("serial, a piece of an answer every 240 ms throughout")
            << FakeDevice::Pty << int(CheckoutCode::SerialNoReply) << false << piece.left(2) << 240 << 20000;
    }
    void givesUpAtPoll101()
    {
        QFETCH(FakeDevice::Transport, transport);
        QFETCH(int, code);
        QFETCH(bool, dropped);
        QFETCH(QByteArray, piece);
        QFETCH(int, pieceMs);
        QFETCH(int, piecesMs);
        FakeDevice device(transport);
        leaveWritesUnanswered(device);
        LinkKit::Recorder recorder;
        QVERIFY(LinkKit::open(device, recorder));
        if (dropped) {
            device.dropConnection();
            QTest::qWait(200); // the link's socket has seen the connection end
        }

        const qint64 written = FakeDevice::now();
        LinkKit::write(LinkKit::setValue(ModuleId::Music, 6, 40));
        int mostPolls = -1; // the most polls seen of the request in flight
        qint64 nextPiece = written + pieceMs;
        const bool gaveUp = LinkKit::waitUntil(
            [&] {
                mostPolls = qMax(mostPolls, LinkKit::pollsInFlight());
                if (!piece.isEmpty() && FakeDevice::now() >= nextPiece && nextPiece < written + piecesMs) {
                    device.send(piece);
                    nextPiece += pieceMs;
                }
                return recorder.count(code) > 0;
            },
            20000);
        const qint64 after = recorder.count(code) > 0 ? recorder.codeTimes.at(recorder.codes.indexOf(code)) - written
                                                      : FakeDevice::now() - written;
        QVERIFY2(gaveUp, qPrintable(QStringLiteral("no give-up in %1 ms, %2 polls").arg(after).arg(mostPolls)));
        QVERIFY2(mostPolls >= 90 && mostPolls <= 100,
                 qPrintable(QStringLiteral("gave up after %1 polls, %2 ms").arg(mostPolls).arg(after)));
        QVERIFY2(after >= 6000 && after <= 12000, qPrintable(QStringLiteral("gave up after %1 ms").arg(after)));
        QCOMPARE(LinkKit::pollsInFlight(), -1);
        QTest::qWait(300);
        QCOMPARE(recorder.count(code), 1);
    }
};

SONVERA_TEST_MAIN(LinkGiveUpTest)
#include "tst_linkgiveup.moc"
