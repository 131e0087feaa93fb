#include "connect/communicationthread.h"
#include "connect/inputlimiter.h"
#include "data/alldata.h"
#include "data/protocol.h"
#include "support/fakedevice/fakedevice.h"
#include "support/hex.h"
#include "support/linkkit.h"
#include "support/metaobjects.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"

#include <QMetaMethod>

#include <atomic>
#include <ctime>
#include <memory>

using LinkKit::Request;
using TestSupport::bytes;
using TestSupport::hex;

Q_DECLARE_METATYPE(FakeDevice::Transport)
Q_DECLARE_METATYPE(FakeDevice::Request)
Q_DECLARE_METATYPE(FakeDevice::Knobs)
Q_DECLARE_METATYPE(LinkKit::Request)

namespace {

const QByteArray kGarbage = QByteArray::fromHex("00FF1005A5");

// Reads the link's shared state at the moment it emits a status code, in its own thread.
class StateAtSignal : public QObject
{
    Q_OBJECT

public:
    std::atomic<int> code{0};
    std::atomic<bool> connected{false};
    std::atomic<int> linkType{-1};

public slots:
    void checkout(int num)
    {
        connected = LinkKit::link()->connected.load();
        linkType = LinkKit::link()->linkType.load();
        code = num;
    }
};

void addTransportRows(const char *name, const std::function<void(QTestData &)> &fill)
{
    for (FakeDevice::Transport transport : {FakeDevice::Tcp, FakeDevice::Pty}) {
        const QByteArray row = QByteArray(transport == FakeDevice::Tcp ? "tcp: " : "serial: ") + name;
        QTestData &data = QTest::newRow(row.constData()) << transport;
        fill(data);
    }
}

} // namespace

class LinkTest : public QObject
{
    Q_OBJECT

    TestSupport::StoreSnapshot m_store;
    std::unique_ptr<LinkKit::Recorder> m_recorder;

    LinkKit::Recorder &recorder() { return *m_recorder; }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QSerialPort::SerialPortError>();
        QVERIFY(LinkKit::link());
    }

    void init()
    {
        m_recorder.reset(new LinkKit::Recorder);
    }

    void cleanup()
    {
        LinkKit::close();
        QVERIFY(!LinkKit::link()->connected);
        m_recorder.reset();
        m_store.restore();
        qunsetenv("SONVERA_SERIAL_PORTS");
    }

    void methodsInTheirOrder()
    {
        const QMetaObject *meta = LinkKit::link()->metaObject();
        QCOMPARE(meta->className(), "CommunicationThread");
        const QStringList expected = {
            "CommunicationCheckout(int)", "ReadyRead(QByteArray)", "init(int)", "NetworkInit()",
            "SerialPortInit()", "Close()", "Write(QByteArray,QByteArray)", "timerRead()", "timeSend()",
            "timer_RP_slot()", "SerialError(QSerialPort::SerialPortError)"};
        QCOMPARE(TestSupport::ownMethods(meta), expected);
        QCOMPARE(meta->method(meta->methodOffset() + 3).returnType(), int(QMetaType::Bool));
        QCOMPARE(meta->method(meta->methodOffset() + 4).returnType(), int(QMetaType::Bool));
    }

    void connects_data()
    {
        QTest::addColumn<FakeDevice::Transport>("transport");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("linkType");
        QTest::newRow("tcp") << FakeDevice::Tcp << int(CheckoutCode::NetworkConnected) << int(LinkType::Network);
        QTest::newRow("serial") << FakeDevice::Pty << int(CheckoutCode::SerialConnected) << int(LinkType::Serial);
    }

    // The GUI reads connected and linkType when the success code arrives: both are set by then.
    void connects()
    {
        QFETCH(FakeDevice::Transport, transport);
        QFETCH(int, code);
        QFETCH(int, linkType);
        FakeDevice device(transport);
        StateAtSignal state;
        connect(LinkKit::link(), SIGNAL(CommunicationCheckout(int)), &state, SLOT(checkout(int)), Qt::DirectConnection);

        QVERIFY(LinkKit::open(device, recorder()));
        QCOMPARE(recorder().codes, QVector<int>{code});
        QCOMPARE(state.code.load(), code);
        QVERIFY(state.connected);
        QCOMPARE(state.linkType.load(), linkType);
        QCOMPARE(LinkKit::link()->linkType.load(), linkType);
        QVERIFY(!device.frames(FakeDevice::Probe).isEmpty());

        LinkKit::write(LinkKit::connectionOpen());
        QVERIFY(LinkKit::waitUntil([&] { return !recorder().answers.isEmpty(); }, 1000));
        QCOMPARE(hex(recorder().answers.first().left(4)), QStringLiteral("35 82 01 7F"));
        QCOMPARE(LinkKit::distinct(device.frameBytes(FakeDevice::Connection)),
                 QVector<QByteArray>{bytes("A5 6B 37 32 30 34 02 01 7F")});
    }

    // One request, one way of answering: does the link take the answer, and hand on
    // exactly that?
    void framer_data()
    {
        QTest::addColumn<FakeDevice::Transport>("transport");
        QTest::addColumn<LinkKit::Request>("request");
        QTest::addColumn<FakeDevice::Request>("kind");
        QTest::addColumn<FakeDevice::Knobs>("knobs");
        QTest::addColumn<QByteArray>("answer"); // what is handed on, from the answer on; empty: no match

        const QByteArray ack = bytes("35 82 03 02");
        const Request micHpf = LinkKit::setValue(ModuleId::Microphone, 2, 10);
        const QByteArray block5 = QByteArray("\x10\x05", 2) + FakeProtocol::defaultSystemBytes();
        const QByteArray block1 = QByteArray("\x10\x01", 2) + FakeProtocol::defaultImage().left(88);
        const QByteArray effect = bytes("35 82 04 1B") + FakeProtocol::defaultImage().mid(152, 10);
        auto knobs = [](int truncateTo, const QByteArray &before, const QByteArray &after) {
            FakeDevice::Knobs k;
            k.truncateTo = truncateTo;
            k.before = before;
            k.after = after;
            return k;
        };
        auto row = [&](const char *name, const Request &request, FakeDevice::Request kind, const FakeDevice::Knobs &k,
                       const QByteArray &answer) {
            addTransportRows(name, [&](QTestData &data) { data << request << kind << k << answer; });
        };
        row("acknowledgement", micHpf, FakeDevice::SetValue, {}, ack);
        row("acknowledgement after garbage", micHpf, FakeDevice::SetValue, knobs(-1, kGarbage, {}), ack);
        row("acknowledgement with bytes after it", micHpf, FakeDevice::SetValue, knobs(-1, {}, kGarbage), ack);
        row("acknowledgement cut short", micHpf, FakeDevice::SetValue, knobs(3, {}, {}), {});
        row("block 5 of 31 bytes", LinkKit::readBlock(5), FakeDevice::ReadBlock, knobs(31, {}, {}), {});
        row("block 5 of 32 bytes", LinkKit::readBlock(5), FakeDevice::ReadBlock, {}, block5);
        // Bytes behind an answer are the device's padding.
        row("block 5 and a padding byte", LinkKit::readBlock(5), FakeDevice::ReadBlock,
            knobs(-1, {}, QByteArray(1, '\0')), block5);
        row("block 1 and CR LF", LinkKit::readBlock(1), FakeDevice::ReadBlock, knobs(-1, {}, bytes("0D 0A")), block1);
        row("effect mode and CR LF", LinkKit::effectMode(4), FakeDevice::EffectMode, knobs(-1, {}, bytes("0D 0A")),
            effect);
        row("block 5 after garbage", LinkKit::readBlock(5), FakeDevice::ReadBlock, knobs(-1, "\x35", {}), block5);
        // A first copy cut short, the re-sends' answers whole: two equal copies tell.
        FakeDevice::Knobs cutFirst = knobs(12, {}, {});
        cutFirst.truncateCopies = 1;
        row("block 5 after a cut copy of it", LinkKit::readBlock(5), FakeDevice::ReadBlock, cutFirst, block5);
        row("block 1 of 89 bytes", LinkKit::readBlock(1), FakeDevice::ReadBlock, knobs(89, {}, {}), {});
        row("block 1 of 90 bytes", LinkKit::readBlock(1), FakeDevice::ReadBlock, {}, block1);
        row("effect mode without parameters", LinkKit::effectMode(4), FakeDevice::EffectMode, knobs(4, {}, {}), {});
        row("effect mode with nine parameters", LinkKit::effectMode(4), FakeDevice::EffectMode, knobs(13, {}, {}), {});
        row("effect mode with ten parameters", LinkKit::effectMode(4), FakeDevice::EffectMode, {}, effect);
        row("effect mode after garbage", LinkKit::effectMode(4), FakeDevice::EffectMode, knobs(-1, kGarbage, {}),
            effect);
    }

    void framer()
    {
        QFETCH(FakeDevice::Transport, transport);
        QFETCH(LinkKit::Request, request);
        QFETCH(FakeDevice::Request, kind);
        QFETCH(FakeDevice::Knobs, knobs);
        QFETCH(QByteArray, answer);
        FakeDevice device(transport);
        if (answer.isEmpty()) {
            // One answer only: two answers that reach the link late could come in one read,
            // which is another case (two cut block answers in a row look like a whole one).
            knobs.answerCopies = 1;
        }
        device.setKnobs(kind, knobs);
        QVERIFY(LinkKit::open(device, recorder()));

        LinkKit::write(request);
        if (answer.isEmpty()) {
            // The unmatched read is dropped and the request is sent again, twice by poll 5
            // (a wrong match would have been emitted and would have stopped the re-sends).
            QVERIFY(LinkKit::waitUntil([&] { return device.frameBytes(kind).size() >= 3; }, 3000));
            QVERIFY2(recorder().answers.isEmpty(), qPrintable(hex(recorder().answers.value(0))));
            QCOMPARE(LinkKit::distinct(device.frameBytes(kind)), QVector<QByteArray>{request.data});
        } else {
            // Exactly the answer is handed on; bytes around it are not.
            QVERIFY(LinkKit::waitUntil([&] { return !recorder().answers.isEmpty(); }, 1000));
            QCOMPARE(hex(recorder().answers.first()), hex(answer));
            QCOMPARE(LinkKit::distinct(device.frameBytes(kind)), QVector<QByteArray>{request.data});
        }
    }

    // A user-mode answer is collected until it is complete and handed on once, exactly,
    // as soon as it is; an answer cut short is not pieced together with the answer to
    // the re-sent recall.
    void userModeAnswer_data()
    {
        QTest::addColumn<FakeDevice::Transport>("transport");
        QTest::addColumn<int>("splitAt");
        QTest::addColumn<QByteArray>("before"); // bytes in front of the answer in the same write
        QTest::addColumn<int>("cutFirst");      // > 0: the first answer ends after this many bytes
        addTransportRows("in one write", [](QTestData &data) { data << 0 << QByteArray() << 0; });
        addTransportRows("in two writes", [](QTestData &data) { data << 100 << QByteArray() << 0; });
        addTransportRows("a short first write", [](QTestData &data) { data << 4 << QByteArray() << 0; });
        addTransportRows("in two writes after noise", [](QTestData &data) { data << 100 << bytes("00 FF") << 0; });
        addTransportRows("in two writes after an acknowledgement",
                         [](QTestData &data) { data << 100 << bytes("35 82 02 06") << 0; });
        addTransportRows("a first answer cut short, then a whole one",
                         [](QTestData &data) { data << 0 << QByteArray() << 100; });
        addTransportRows("a first answer cut short, then noise and a whole one",
                         [](QTestData &data) { data << 0 << bytes("00 FF AA") << 100; });
    }

    void userModeAnswer()
    {
        QFETCH(FakeDevice::Transport, transport);
        QFETCH(int, splitAt);
        QFETCH(QByteArray, before);
        QFETCH(int, cutFirst);
        FakeDevice device(transport);
        QByteArray image(FakeProtocol::ImageSize, '\0');
        for (int i = 0; i < image.size(); ++i)
            image[i] = char(i * 7 + 3);
        device.setModeImage(3, image);
        FakeDevice::Knobs knobs;
        knobs.splitAt = splitAt;
        knobs.splitGapMs = 200;
        knobs.before = before;
        if (cutFirst > 0) {
            knobs.truncateTo = cutFirst;
            knobs.truncateCopies = 1;
        }
        device.setKnobs(FakeDevice::RecallMode, knobs);
        QVERIFY(LinkKit::open(device, recorder()));

        LinkKit::write(LinkKit::recallMode(3));
        QVERIFY(LinkKit::waitUntil([&] { return !recorder().answers.isEmpty(); }, 2000));
        QCOMPARE(hex(recorder().answers.first()), hex(bytes("35 82 09 03") + image));
        // Answered in one write, the recall goes out once.
        if (splitAt == 0 && cutFirst == 0)
            QCOMPARE(device.frames(FakeDevice::RecallMode).size(), 1);
        QTest::qWait(450);
        QCOMPARE(recorder().answers.size(), 1);
        QVERIFY(recorder().codes.count() == 1); // only the success code
    }

    // A user-mode answer while another request is in flight answers nothing: only the
    // request's own acknowledgement is handed on.
    void userModeAnswerWhileAnotherRequestIsInFlight_data()
    {
        QTest::addColumn<FakeDevice::Transport>("transport");
        QTest::newRow("tcp") << FakeDevice::Tcp;
        QTest::newRow("serial") << FakeDevice::Pty;
    }

    void userModeAnswerWhileAnotherRequestIsInFlight()
    {
        QFETCH(FakeDevice::Transport, transport);
        FakeDevice device(transport);
        // The edit is answered from its second copy, long after the mode answer below.
        FakeDevice::Knobs secondCopy;
        secondCopy.answerFrom = 2;
        device.setKnobs(FakeDevice::SetValue, secondCopy);
        QVERIFY(LinkKit::open(device, recorder()));

        QByteArray modeAnswer = bytes("35 82 09 05");
        for (int i = 0; i < FakeProtocol::ImageSize; ++i)
            modeAnswer.append(char(i * 5 + 1));
        LinkKit::write(LinkKit::setValue(ModuleId::Music, 6, 40));
        QVERIFY(LinkKit::waitUntil([&] { return !device.frames(FakeDevice::SetValue).isEmpty(); }, 1000));
        device.send(modeAnswer);

        QVERIFY(LinkKit::waitUntil([&] { return !recorder().answers.isEmpty(); }, 2000));
        QCOMPARE(hex(recorder().answers.first()), QStringLiteral("35 82 02 06"));
        QVERIFY(device.frames(FakeDevice::SetValue).size() >= 2);
        QTest::qWait(250);
        QCOMPARE(recorder().answers.size(), 1);
    }

    // A device slower than a poll gets some requests twice and answers each copy: the
    // late answer of a copy never completes the next request of the same parameter
    // (or another band of the same module) before the device has seen it.
    void lateAnswersOfCopies_data()
    {
        QTest::addColumn<FakeDevice::Transport>("transport");
        QTest::addColumn<QVector<LinkKit::Request>>("writes");
        auto band = [](int index, float gain) { return LinkKit::eqBand(ModuleId::Music, index, gain); };
        const QVector<Request> oneItem{LinkKit::setValue(ModuleId::Microphone, 2, 10),
                                       LinkKit::setValue(ModuleId::Microphone, 2, 20),
                                       LinkKit::setValue(ModuleId::Microphone, 2, 30)};
        const QVector<Request> bands{band(2, 10), band(3, 20), band(4, 30)};
        addTransportRows("one item", [&](QTestData &data) { data << oneItem; });
        addTransportRows("three bands of a module", [&](QTestData &data) { data << bands; });
    }

    void lateAnswersOfCopies()
    {
        QFETCH(FakeDevice::Transport, transport);
        QFETCH(QVector<LinkKit::Request>, writes);
        FakeDevice device(transport);
        FakeDevice::Knobs slow;
        slow.delayMs = 250; // past the first re-send, 190 ms after the first copy
        device.setKnobs(FakeDevice::SetValue, slow);
        device.setKnobs(FakeDevice::EqBand, slow);
        QVERIFY(LinkKit::open(device, recorder()));
        device.clearFrames();

        // Each write once the one before it is answered, as a user's edits come.
        for (const Request &request : writes) {
            const int answered = recorder().answers.size();
            LinkKit::write(request);
            QVERIFY(LinkKit::waitUntil([&] { return recorder().answers.size() > answered; }, 3000));
            // Taken only once the device can have answered this request: its delay after
            // it received the first copy (the clocks are the same; a late look is later).
            qint64 received = -1;
            for (const FakeDevice::Frame &frame : device.frames()) {
                if (frame.bytes == request.data && received < 0)
                    received = frame.at;
            }
            QVERIFY(received >= 0);
            const qint64 after = recorder().answerTimes.last() - received;
            QVERIFY2(after >= slow.delayMs - 5, qPrintable(QString::number(after)));
        }
        QVector<QByteArray> expected;
        for (const Request &request : writes)
            expected.append(request.data);
        QVector<QByteArray> seen;
        for (const FakeDevice::Frame &frame : device.frames())
            seen.append(frame.bytes);
        QCOMPARE(LinkKit::distinct(seen), expected);
        QVERIFY(seen.size() > expected.size()); // the device did get copies
    }

    // On serial, bytes the device sent while nothing was asked are dropped before a new
    // request goes out: they never complete it or start a user-mode answer.
    void staleInputIsDroppedBeforeARequest_data()
    {
        QTest::addColumn<QByteArray>("stale");
        QTest::addColumn<bool>("deviceAnswers");
        QTest::addColumn<QByteArray>("answer"); // the one answer emitted; empty: none
        const QByteArray ack = bytes("35 82 02 06");
        QTest::newRow("the request's acknowledgement") << ack << false << QByteArray();
        QTest::newRow("the start of a user-mode answer")
            << bytes("35 82 09 01") + QByteArray(FakeProtocol::ImageSize, '\x11') << true << ack;
    }

    void staleInputIsDroppedBeforeARequest()
    {
        QFETCH(QByteArray, stale);
        QFETCH(bool, deviceAnswers);
        QFETCH(QByteArray, answer);
        FakeDevice device(FakeDevice::Pty);
        FakeDevice::Knobs knobs;
        knobs.silent = !deviceAnswers;
        knobs.answerCopies = 1; // one answer, which no later answer can join in a read
        device.setKnobs(FakeDevice::SetValue, knobs);
        QVERIFY(LinkKit::open(device, recorder()));
        device.send(stale);
        // Into the link's port, while no request is in flight.
        QVERIFY(LinkKit::waitUntil([&] { return LinkKit::heldInput() >= stale.size(); }, 2000));

        LinkKit::write(LinkKit::setValue(ModuleId::Music, 6, 40));
        if (answer.isEmpty()) {
            QVERIFY(LinkKit::waitUntil([&] { return device.frames(FakeDevice::SetValue).size() >= 3; }, 3000));
            QVERIFY2(recorder().answers.isEmpty(), qPrintable(hex(recorder().answers.value(0))));
        } else {
            QVERIFY(LinkKit::waitUntil([&] { return !recorder().answers.isEmpty(); }, 2000));
            QTest::qWait(250);
            QCOMPARE(recorder().answers.size(), 1);
            QCOMPARE(hex(recorder().answers.first()), hex(answer));
        }
    }

    // An empty frame handed to Write is dropped; it would block every later request.
    void emptyFrameIsDropped()
    {
        FakeDevice device(FakeDevice::Tcp);
        QVERIFY(LinkKit::open(device, recorder()));
        device.clearFrames();
        const Request edit = LinkKit::setValue(ModuleId::Music, 6, 40);
        LinkKit::write({edit.flag, QByteArray()});
        LinkKit::write(edit);
        QVERIFY(LinkKit::waitUntil([&] { return !recorder().answers.isEmpty(); }, 1000));
        QCOMPARE(LinkKit::distinct(device.frameBytes(FakeDevice::SetValue)), QVector<QByteArray>{edit.data});
        QCOMPARE(device.frames().size(), device.frames(FakeDevice::SetValue).size());
    }

    // A device flooding the link while nothing is asked: the link keeps at most 64 KB of
    // it, dropping the oldest, and the next request is answered as usual.
    void floodIsBounded_data()
    {
        QTest::addColumn<FakeDevice::Transport>("transport");
        QTest::newRow("tcp") << FakeDevice::Tcp;
        QTest::newRow("serial") << FakeDevice::Pty;
    }

    void floodIsBounded()
    {
        QFETCH(FakeDevice::Transport, transport);
        FakeDevice device(transport);
        QVERIFY(LinkKit::open(device, recorder()));

        const qint64 total = 6 * 1024 * 1024;
        device.flood(total);
        qint64 most = 0;
        QVERIFY(LinkKit::waitUntil([&] {
            most = qMax(most, LinkKit::heldInput());
            return device.floodLeft() == 0;
        }, 40000));
        QTest::qWait(200); // the flood's tail reaches the link
        most = qMax(most, LinkKit::heldInput());
        QVERIFY2(most <= InputLimiter::MaxHeldInput, qPrintable(QString::number(most)));
        QVERIFY(most > 0);

        LinkKit::write(LinkKit::setValue(ModuleId::Music, 6, 40));
        QVERIFY(LinkKit::waitUntil([&] { return !recorder().answers.isEmpty(); }, 2000));
        QVERIFY(recorder().answers.first().contains(bytes("35 82 02 06")));
        QVERIFY(recorder().answers.first().size() <= InputLimiter::MaxHeldInput);
        QVERIFY(LinkKit::heldInput() <= InputLimiter::MaxHeldInput);
    }

    // A burst of edits keeps only the latest waiting value of one parameter.
    void coalescing_data()
    {
        QTest::addColumn<FakeDevice::Transport>("transport");
        QTest::addColumn<QVector<LinkKit::Request>>("writes");
        QTest::addColumn<QVector<int>>("sent"); // indexes into writes, in the order the device sees them

        auto sv = [](int item, int value) { return LinkKit::setValue(ModuleId::Microphone, item, value); };
        auto band = [](int band, float gain) { return LinkKit::eqBand(ModuleId::Music, band, gain); };
        auto row = [&](const char *name, const QVector<Request> &writes, const QVector<int> &sent) {
            addTransportRows(name, [&](QTestData &data) { data << writes << sent; });
        };
        row("one item three times", {sv(2, 10), sv(2, 20), sv(2, 30)}, {0, 2});
        row("the head is never replaced", {sv(2, 10), sv(2, 20)}, {0, 1});
        row("two items", {sv(2, 10), sv(4, 20), sv(7, 30)}, {0, 1, 2});
        row("an older twin deeper in the queue", {sv(2, 10), sv(4, 20), sv(2, 30)}, {0, 1, 2});
        row("one band three times", {band(2, 10), band(2, 20), band(2, 30)}, {0, 2});
        row("two bands", {band(2, 10), band(3, 20), band(4, 30)}, {0, 1, 2});
    }

    void coalescing()
    {
        QFETCH(FakeDevice::Transport, transport);
        QFETCH(QVector<LinkKit::Request>, writes);
        QFETCH(QVector<int>, sent);
        FakeDevice device(transport);
        QVERIFY(LinkKit::open(device, recorder()));
        device.clearFrames();
        // The head's answer comes late enough for every write to reach the link before
        // it, however busy the machine.
        FakeDevice::Knobs late;
        late.delayMs = 300;
        device.setKnobs(FakeDevice::SetValue, late);
        device.setKnobs(FakeDevice::EqBand, late);

        for (const Request &request : writes)
            LinkKit::write(request);
        QVERIFY(LinkKit::waitUntil([&] { return recorder().answers.size() >= sent.size(); }, 2000));
        QTest::qWait(50);
        QVector<QByteArray> expected;
        for (int i : sent)
            expected.append(writes.at(i).data);
        QVector<QByteArray> seen;
        for (const FakeDevice::Frame &frame : device.frames())
            seen.append(frame.bytes);
        QCOMPARE(LinkKit::distinct(seen), expected);
        QCOMPARE(recorder().answers.size(), sent.size());
    }

    // A Write while the head is in flight sends the head again at once (serial: after
    // the send delay), well before the next poll would.
    void writeInFlightResendsHead_data()
    {
        QTest::addColumn<FakeDevice::Transport>("transport");
        QTest::newRow("tcp") << FakeDevice::Tcp;
        QTest::newRow("serial") << FakeDevice::Pty;
    }

    void writeInFlightResendsHead()
    {
        QFETCH(FakeDevice::Transport, transport);
        FakeDevice device(transport);
        FakeDevice::Knobs knobs;
        knobs.answerFrom = 2;
        device.setKnobs(FakeDevice::SetValue, knobs);
        QVERIFY(LinkKit::open(device, recorder()));

        const Request first = LinkKit::setValue(ModuleId::Music, 6, 40);
        const Request second = LinkKit::setValue(ModuleId::Microphone, 7, 50);
        const int sendDelay = transport == FakeDevice::Pty ? 50 : 0;
        const qint64 taken = LinkKit::writeInLink(first);
        QVERIFY(LinkKit::waitUntil([&] { return !device.frames(FakeDevice::SetValue).isEmpty(); }, 1000));
        // The second Write, in the link's thread before its first poll.
        qint64 secondTaken = 0;
        const LinkKit::HeldWrite written = LinkKit::writeWhileHolding(second, 0, &secondTaken);
        if (written != LinkKit::HeldWrite::Written)
            LinkKit::write(second);
        qint64 longestPause = 0;
        QVERIFY(LinkKit::waitUntil([&] { return recorder().answers.size() == 2; }, 3000, &longestPause));

        const QVector<FakeDevice::Frame> frames = device.frames(FakeDevice::SetValue);
        QCOMPARE(LinkKit::distinct(device.frameBytes(FakeDevice::SetValue)), (QVector<QByteArray>{first.data, second.data}));
        QCOMPARE(frames.at(1).bytes, first.data);
        // Times from the link's thread and the device's record. The first poll comes 80 ms
        // after the link took the first Write, its re-send the send delay later; the
        // Write's re-send the send delay after the second Write. They can be told apart
        // when the second Write came soon after the first copy and the first copy on time.
        const qint64 firstLate = frames.at(0).at - taken - sendDelay;
        const qint64 secondLate = secondTaken - frames.at(0).at;
        if (written != LinkKit::HeldWrite::Written || firstLate > 10 || secondLate > 12 || longestPause > 10)
            QSKIP(qPrintable(QStringLiteral("too late to tell a Write's re-send from a poll's (first copy %1 ms "
                                            "late, second Write %2 ms after it, test held up to %3 ms)")
                                 .arg(firstLate)
                                 .arg(secondLate)
                                 .arg(longestPause)));
        // The re-send of the first poll would come 80 ms after the first copy. On TCP the
        // loopback's delayed acknowledgement may hold the second small write up to 40 ms.
        const qint64 gap = frames.at(1).at - frames.at(0).at;
        QVERIFY2(gap < 72, qPrintable(QString::number(gap)));
    }

    // On serial, a re-send asked for by a Write keeps the input received so far: the
    // head's answer, already there, completes the head at the next poll.
    void writeInFlightKeepsReceivedAnswer()
    {
        FakeDevice device(FakeDevice::Pty);
        QVERIFY(LinkKit::open(device, recorder()));

        const Request first = LinkKit::setValue(ModuleId::Music, 6, 40);
        const Request second = LinkKit::setValue(ModuleId::Microphone, 7, 50);
        LinkKit::write(first);
        // The second Write comes while the first answer waits unread in the link's port,
        // before the first poll.
        LinkKit::HeldWrite written = LinkKit::HeldWrite::NotYet;
        QVERIFY(LinkKit::waitUntil([&] {
            written = LinkKit::writeWhileHolding(second, 4);
            return written != LinkKit::HeldWrite::NotYet || !recorder().answers.isEmpty();
        }, 1000));
        if (written != LinkKit::HeldWrite::Written)
            QSKIP("the first poll came before the answer or before the second Write");
        QVERIFY(LinkKit::waitUntil([&] { return recorder().answers.size() == 2; }, 1500));
        QCOMPARE(device.frameBytes(FakeDevice::SetValue), (QVector<QByteArray>{first.data, second.data}));
        QCOMPARE(hex(recorder().answers.at(0).left(4)), QStringLiteral("35 82 02 06"));
        QCOMPARE(hex(recorder().answers.at(1).left(4)), QStringLiteral("35 82 03 07"));
    }

    void initFailures_data()
    {
        QTest::addColumn<FakeDevice::Transport>("transport");
        QTest::addColumn<QString>("ports"); // serial: SONVERA_SERIAL_PORTS; %1 = the device
        QTest::addColumn<FakeDevice::Knobs>("probe");
        QTest::addColumn<int>("code");
        FakeDevice::Knobs silent;
        silent.silent = true;
        FakeDevice::Knobs wrong;
        wrong.before = "\x01";
        FakeDevice::Knobs late;
        late.delayMs = 400;
        FakeDevice::Knobs split; // the two answer bytes 5 ms apart
        split.splitAt = 1;
        split.splitGapMs = 5;
        const int serialFailed = CheckoutCode::SerialFailed;
        QTest::newRow("serial: missing port") << FakeDevice::Pty << "/dev/no-such-tty" << FakeDevice::Knobs() << serialFailed;
        QTest::newRow("serial: no port named") << FakeDevice::Pty << " , " << FakeDevice::Knobs() << serialFailed;
        QTest::newRow("serial: wrong answer") << FakeDevice::Pty << "%1" << wrong << serialFailed;
        QTest::newRow("serial: silent") << FakeDevice::Pty << "%1" << silent << serialFailed;
        QTest::newRow("serial: a missing port, then the device")
            << FakeDevice::Pty << "/dev/no-such-tty,%1" << FakeDevice::Knobs() << int(CheckoutCode::SerialConnected);
        QTest::newRow("serial: a late answer")
            << FakeDevice::Pty << "%1" << late << int(CheckoutCode::SerialConnected);
        QTest::newRow("serial: an answer in two pieces")
            << FakeDevice::Pty << "%1" << split << int(CheckoutCode::SerialConnected);
        QTest::newRow("tcp: an answer in two pieces") << FakeDevice::Tcp << "" << split << int(CheckoutCode::NetworkConnected);
        QTest::newRow("tcp: wrong answer") << FakeDevice::Tcp << "" << wrong << int(CheckoutCode::NetworkFailed);
        QTest::newRow("tcp: silent") << FakeDevice::Tcp << "" << silent << int(CheckoutCode::NetworkFailed);
        QTest::newRow("tcp: nobody listening") << FakeDevice::Tcp << "closed" << FakeDevice::Knobs()
                                               << int(CheckoutCode::NetworkFailed);
    }

    void initFailures()
    {
        QFETCH(FakeDevice::Transport, transport);
        QFETCH(QString, ports);
        QFETCH(FakeDevice::Knobs, probe);
        QFETCH(int, code);
        auto device = std::make_unique<FakeDevice>(transport);
        device->setKnobs(FakeDevice::Probe, probe);
        if (transport == FakeDevice::Tcp) {
            AllData::DeviceAddress = QStringLiteral("127.0.0.1");
            AllData::DevicePort = QString::number(device->tcpPort());
            if (ports == QLatin1String("closed"))
                device.reset();
        } else {
            ports.replace(QLatin1String("%1"), device->portPath());
            qputenv("SONVERA_SERIAL_PORTS", ports.toLocal8Bit());
        }
        LinkKit::init(transport == FakeDevice::Tcp ? 2 : 1);
        QVERIFY(LinkKit::waitUntil([&] { return !recorder().codes.isEmpty(); }, 10000));
        QCOMPARE(recorder().codes.first(), code);
        QCOMPARE(recorder().codes.size(), 1);
        const bool up = code > 0;
        QCOMPARE(LinkKit::link()->connected.load(), up);
        if (!up)
            QCOMPARE(LinkKit::link()->linkType.load(), int(LinkType::None));
    }

    // init(1) with the port open reuses it without a probe; init(100) probes again.
    void reopen()
    {
        FakeDevice device(FakeDevice::Pty);
        QVERIFY(LinkKit::open(device, recorder()));
        device.clearFrames();

        LinkKit::init(LinkType::Serial);
        QVERIFY(LinkKit::waitUntil([&] { return recorder().codes.size() == 2; }, 1000));
        QCOMPARE(recorder().codes.last(), int(CheckoutCode::SerialConnected));
        QVERIFY(device.frames().isEmpty());

        LinkKit::init(LinkType::SerialReprobe);
        QVERIFY(LinkKit::waitUntil([&] { return recorder().codes.size() == 3; }, 2000));
        QCOMPARE(recorder().codes.last(), int(CheckoutCode::SerialConnected));
        QVERIFY(!device.frames(FakeDevice::Probe).isEmpty());
        QVERIFY(LinkKit::link()->connected);
    }

    // A failed re-probe that took the open transport away reports the link as down.
    void failedReprobeDropsLink_data()
    {
        QTest::addColumn<FakeDevice::Transport>("transport");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("code");
        QTest::newRow("serial") << FakeDevice::Pty << int(LinkType::SerialReprobe) << int(CheckoutCode::SerialFailed);
        QTest::newRow("tcp") << FakeDevice::Tcp << int(LinkType::Network) << int(CheckoutCode::NetworkFailed);
    }

    void failedReprobeDropsLink()
    {
        QFETCH(FakeDevice::Transport, transport);
        QFETCH(int, type);
        QFETCH(int, code);
        FakeDevice device(transport);
        QVERIFY(LinkKit::open(device, recorder()));
        FakeDevice::Knobs wrong;
        wrong.before = "\x01";
        device.setKnobs(FakeDevice::Probe, wrong);

        LinkKit::init(type);
        QVERIFY(LinkKit::waitUntil([&] { return recorder().codes.size() == 2; }, 2000));
        QCOMPARE(recorder().codes.last(), code);
        QVERIFY(!LinkKit::link()->connected);
        QCOMPARE(LinkKit::link()->linkType.load(), int(LinkType::None));
    }

    // A lost serial port closes the link and is reported once; the lost port's flood of
    // errors does not keep the link's thread busy.
    void portLost_data()
    {
        QTest::addColumn<int>("error"); // -1: the far end of the terminal closes
        QTest::newRow("far end closed") << -1;
        QTest::newRow("resource error") << int(QSerialPort::ResourceError);
        QTest::newRow("read error") << int(QSerialPort::ReadError);
    }

    void portLost()
    {
        QFETCH(int, error);
        FakeDevice device(FakeDevice::Pty);
        QVERIFY(LinkKit::open(device, recorder()));
        LinkKit::write(LinkKit::setValue(ModuleId::Music, 6, 40));

        const std::clock_t cpuBefore = std::clock();
        if (error < 0)
            device.dropConnection();
        else
            QMetaObject::invokeMethod(LinkKit::link(), "SerialError", Qt::QueuedConnection,
                                      Q_ARG(QSerialPort::SerialPortError, QSerialPort::SerialPortError(error)));
        QVERIFY(LinkKit::waitUntil([&] { return recorder().count(CheckoutCode::SerialLost) > 0; }, 1000));
        QTest::qWait(300);
        const double cpuMs = double(std::clock() - cpuBefore) * 1000.0 / CLOCKS_PER_SEC;
        QCOMPARE(recorder().count(CheckoutCode::SerialLost), 1);
        QCOMPARE(recorder().codes.size(), 2);
        QVERIFY(!LinkKit::link()->connected);
        QCOMPARE(LinkKit::link()->linkType.load(), int(LinkType::None));
        QVERIFY2(cpuMs < 150, qPrintable(QStringLiteral("%1 ms of CPU in 300 ms").arg(cpuMs)));

        // Other serial errors leave the link alone.
        FakeDevice next(FakeDevice::Pty);
        QVERIFY(LinkKit::open(next, recorder()));
        QMetaObject::invokeMethod(LinkKit::link(), "SerialError", Qt::BlockingQueuedConnection,
                                  Q_ARG(QSerialPort::SerialPortError, QSerialPort::WriteError));
        QVERIFY(LinkKit::link()->connected);
    }
};

SONVERA_TEST_MAIN(LinkTest)
#include "tst_link.moc"
