/*
 * Tests the fake device's protocol core directly, with no port or event loop. Bytes go in through
 * receive(), which returns the answer outputs, and the core records each frame it cuts out in
 * frames() with its kind, offset, bytes and checksum verdict. The tests cover how the stream is
 * cut and the answer to each request kind. They also cover the state kept in the working image,
 * the mode images and the system bytes, read back through blockAnswer(), and the knobs that delay,
 * split, pad, cut, repeat or withhold answers. Each test builds its own Core, so knobs and stored
 * values do not carry over between tests.
 */
#include "connect/linkprobe.h"
#include "data/alldata.h"
#include "data/protocol.h"
#include "support/fakedevice/fakedevicecore.h"
#include "support/hex.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"

using FakeProtocol::Core;
using FakeProtocol::Request;
using TestSupport::bytes;
using TestSupport::hex;

// Lets Request be used in QTest data columns and compared with QCOMPARE.
Q_DECLARE_METATYPE(FakeProtocol::Request)

namespace {

// Frames are written as hex text after this prefix, and frame() turns the whole string into bytes.
const char kHeader[] = "A5 6B 37 32 30 34 ";

QByteArray frame(const char *afterHeader)
{
    return bytes((QByteArray(kHeader) + afterHeader).constData());
}

Core serialCore()
{
    // A core that answers the serial probe byte with the two-byte serial answer and starts from
    // the default image.
    return Core(LinkProbe::SerialRequest, QByteArray(LinkProbe::SerialAnswer, 2), FakeProtocol::defaultImage());
}

QByteArray uploadFrame(const QByteArray &image)
{
    // D5 13 follows the header and then the image; with a 213-byte image, 214 bytes follow the
    // length byte, as the stream test notes.
    return frame("D5 13") + image;
}

QByteArray written(const QVector<FakeProtocol::Output> &outputs)
{
    // Concatenates the outputs' bytes and drops their delays, splits and drop flags, for checks
    // that look only at what would be written.
    QByteArray all;
    for (const FakeProtocol::Output &output : outputs)
        all += output.bytes;
    return all;
}

QVector<Request> kinds(const Core &core)
{
    // The kind of each frame, in the order the core cut them out.
    QVector<Request> result;
    for (const FakeProtocol::Frame &f : core.frames())
        result.append(f.kind);
    return result;
}

} // namespace

// The fake device's protocol core: how it cuts the byte stream, what it answers, what
// it stores, and what its knobs do.
class FakeDeviceTest : public QObject
{
    Q_OBJECT

private slots:
    void cutsTheStream_data()
    {
        // Each row feeds its chunks to receive() one call at a time.
        QTest::addColumn<QVector<QByteArray>>("chunks");
        QTest::addColumn<QVector<Request>>("kinds");
        const QByteArray probe(1, LinkProbe::SerialRequest);
        // The same two frames recur across rows: an open-connection frame and a Microphone
        // high-pass set value.
        const QByteArray open = frame("02 01 7F");
        const QByteArray micHpf = frame("04 03 02 0A 0F");
        QTest::newRow("probe and frame in one chunk") << QVector<QByteArray>{probe + open}
                                                      << QVector<Request>{FakeProtocol::Probe, FakeProtocol::Connection};
        // The stray bytes include A5 6B, the start of a header, so the core must skip a false
        // start without losing the frame that follows.
        QTest::newRow("noise between frames") << QVector<QByteArray>{open + bytes("00 A5 6B 11") + micHpf}
                                              << QVector<Request>{FakeProtocol::Connection, FakeProtocol::SetValue};
        // The splits fall at 3 and 8, inside the header and inside the payload, so the core must
        // hold partial input across calls.
        QTest::newRow("a frame in three chunks") << QVector<QByteArray>{micHpf.left(3), micHpf.mid(3, 5), micHpf.mid(8)}
                                                 << QVector<Request>{FakeProtocol::SetValue};
        // A serial core treats the network probe byte as noise, not as a probe.
        QTest::newRow("the network probe is noise here") << QVector<QByteArray>{QByteArray(1, LinkProbe::NetworkRequest) + open}
                                                         << QVector<Request>{FakeProtocol::Connection};
        // The upload's length byte says D5 but 214 bytes follow it.
        QTest::newRow("upload, then a set value")
            << QVector<QByteArray>{uploadFrame(QByteArray(213, '\x13')) + micHpf}
            << QVector<Request>{FakeProtocol::Upload, FakeProtocol::SetValue};
        // These are 9 of the frame's 11 bytes, so nothing is reported until the rest arrives.
        QTest::newRow("a partial frame waits") << QVector<QByteArray>{micHpf.left(9)} << QVector<Request>{};
    }

    void cutsTheStream()
    {
        QFETCH(QVector<QByteArray>, chunks);
        QFETCH(QVector<Request>, kinds);
        Core core = serialCore();
        for (const QByteArray &chunk : chunks)
            core.receive(chunk);
        // The :: selects the helper function, which the local variable of the same name would
        // otherwise hide.
        QCOMPARE(::kinds(core), kinds);
        const QVector<FakeProtocol::Frame> frames = core.frames();
        // Offsets never go back, which shows frames are recorded in stream order.
        for (int i = 1; i < frames.size(); ++i)
            QVERIFY(frames.at(i).at >= frames.at(i - 1).at);
    }

    void answers_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<Request>("kind");
        QTest::addColumn<QByteArray>("answer");
        const QByteArray image = FakeProtocol::defaultImage();
        auto row = [](const char *name, const QByteArray &request, Request kind, const QByteArray &answer) {
            QTest::newRow(name) << request << kind << answer;
        };
        row("probe", QByteArray(1, LinkProbe::SerialRequest), FakeProtocol::Probe, QByteArray(LinkProbe::SerialAnswer, 2));
        // Plain requests are acknowledged with 35 82 followed by their module and item bytes, as
        // each row's answer shows.
        row("connection open", AllData::buildCommand(CommandType::Connection, 1, 0x7F), FakeProtocol::Connection,
            bytes("35 82 01 7F"));
        row("connection close", AllData::buildCommand(CommandType::Connection, 1, 0), FakeProtocol::Connection,
            bytes("35 82 01 00"));
        row("set value", AllData::buildCommand(CommandType::SetValue, 3, 2, 10.0f), FakeProtocol::SetValue,
            bytes("35 82 03 02"));
        row("16-bit set value", AllData::buildCommand(CommandType::SetValue16, 4, 2, 472.0f), FakeProtocol::SetValue,
            bytes("35 82 04 02"));
        row("EQ band", AllData::buildCommand(CommandType::EqBand, 2, 0, 1.0f, -30.0f, 57), FakeProtocol::EqBand,
            bytes("35 82 02 01"));
        row("factory reset", AllData::buildCommand(CommandType::FactoryReset, 8, 0xFF), FakeProtocol::FactoryReset,
            bytes("35 82 08 FF"));
        // The upload is acknowledged with the 13 and D5 bytes of its own frame.
        row("upload", uploadFrame(image), FakeProtocol::Upload, bytes("35 82 13 D5"));
        row("save to mode", AllData::buildCommand(CommandType::SaveToMode, 2), FakeProtocol::SaveToMode, bytes("35 82 12 02"));
        // Effect mode answers carry 10 image bytes chosen by the mode: from offset 142 for mode 0
        // and from 152 for mode 4.
        row("effect mode 0", AllData::buildCommand(CommandType::EffectMode, 0x1B, 0, 4.0f), FakeProtocol::EffectMode,
            bytes("35 82 04 1B") + image.mid(142, 10));
        row("effect mode 4", AllData::buildCommand(CommandType::EffectMode, 0x1B, 4, 4.0f), FakeProtocol::EffectMode,
            bytes("35 82 04 1B") + image.mid(152, 10));
        // Recall returns the whole stored image, while mode 9 gets no answer at all.
        row("recall mode 3", AllData::buildCommand(CommandType::RecallMode, 9, 3, 1.0f), FakeProtocol::RecallMode,
            bytes("35 82 09 03") + image);
        row("recall mode 9", AllData::buildCommand(CommandType::RecallMode, 9, 9, 1.0f), FakeProtocol::RecallMode, {});
        // Block answers begin with 10 and the block number. Block 1 is image bytes 0..87, block 2
        // is 88..129, block 4 is 42 zero bytes and block 5 the system bytes; block 6 gets no
        // answer.
        row("block 1", AllData::buildCommand(CommandType::ReadBlock, 1), FakeProtocol::ReadBlock, bytes("10 01") + image.left(88));
        row("block 2", AllData::buildCommand(CommandType::ReadBlock, 2), FakeProtocol::ReadBlock,
            bytes("10 02") + image.mid(88, 42));
        // Effect bands, the current mode's (4: Echo + Rev) parameters, the other mode's, filters and mode.
        row("block 3", AllData::buildCommand(CommandType::ReadBlock, 3), FakeProtocol::ReadBlock,
            bytes("10 03") + image.mid(130, 12) + image.mid(152, 10) + image.mid(142, 10) + image.mid(162, 9));
        row("block 4", AllData::buildCommand(CommandType::ReadBlock, 4), FakeProtocol::ReadBlock,
            bytes("10 04") + QByteArray(42, '\0'));
        row("block 5", AllData::buildCommand(CommandType::ReadBlock, 5), FakeProtocol::ReadBlock,
            bytes("10 05") + FakeProtocol::defaultSystemBytes());
        row("block 6", AllData::buildCommand(CommandType::ReadBlock, 6), FakeProtocol::ReadBlock, {});
        // A set value with a bad checksum is still cut out and classified, but it is left
        // unanswered with checksumOk false.
        row("wrong checksum", frame("04 03 02 0A 10"), FakeProtocol::SetValue, {});
    }

    void answers()
    {
        QFETCH(QByteArray, request);
        QFETCH(Request, kind);
        QFETCH(QByteArray, answer);
        Core core = serialCore();
        QCOMPARE(hex(written(core.receive(request))), hex(answer));
        QCOMPARE(core.frames().size(), 1);
        QCOMPARE(core.frames().first().kind, kind);
        QCOMPARE(core.frames().first().bytes, request);
        // checksumOk is expected to be false only for the unanswered set value row.
        QCOMPARE(core.frames().first().checksumOk, kind == FakeProtocol::SetValue ? !answer.isEmpty() : true);
    }

    void blockLengthsMatchTheTemplates()
    {
        Core core = serialCore();
        // Each block answer has the length the command table expects for that block, so the
        // client's reader and the fake agree on it.
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(core.blockAnswer(n).size(), AllData::buildSignature(n, CommandType::ReadBlock).size());
    }

    // What the device stores shows in what it answers later.
    void keepsWhatItIsSent_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("position"); // block byte
        QTest::addColumn<QByteArray>("expected");
        auto sv = [](int module, int item, float value) { return AllData::buildCommand(CommandType::SetValue, module, item, value); };
        // position includes the two leading block bytes. The microphone high-pass at image byte
        // 128 shows at block 2 byte 2 + 128 - 88 = 42, and the subwoofer volume at image byte 83
        // shows at block 1 byte 85.
        QTest::newRow("music volume") << sv(2, 6, 63) << 5 << 2 << bytes("3F");
        QTest::newRow("music maximum") << sv(8, 2, 70) << 5 << 3 << bytes("46");
        QTest::newRow("mute") << sv(8, 0x0C, 255) << 5 << 18 << bytes("FF");
        QTest::newRow("panel lock") << sv(8, 0x0D, 0) << 5 << 24 << bytes("00");
        QTest::newRow("music key") << sv(8, 0x0A, 7) << 5 << 23 << bytes("07");
        QTest::newRow("microphone high-pass") << sv(3, 2, 99) << 2 << 2 + 128 - 88 << bytes("63");
        QTest::newRow("subwoofer volume") << sv(7, 5, 12) << 1 << 2 + 83 << bytes("0C");
        // 16-bit values are stored big-endian in two bytes: 472 = 0x01D8 and 1400 = 0x0578.
        QTest::newRow("echo high-pass") << AllData::buildCommand(CommandType::SetValue16, 4, 4, 472.0f) << 3 << 34
                                        << bytes("01 D8");
        QTest::newRow("reverb low-pass") << AllData::buildCommand(CommandType::SetValue16, 4, 3, 1400.0f) << 3 << 40
                                         << bytes("05 78");
        // Written while the current mode is 4, the parameter shows at block 3 byte 14, where block
        // 3 puts the current mode's parameters.
        QTest::newRow("Echo + Rev parameter 1") << sv(4, 0x0E, 77) << 3 << 14 << bytes("4D");
        // After effect mode 0, byte 14 holds mode 0's parameters, and byte 42, the last of the
        // nine filter-and-mode bytes, holds the mode 00.
        QTest::newRow("effect mode 0 routes Echo + Echo")
            << AllData::buildCommand(CommandType::EffectMode, 0x1B, 0, 4.0f) << 3 << 14 << bytes("02 03 04");
        QTest::newRow("effect mode byte") << AllData::buildCommand(CommandType::EffectMode, 0x1B, 0, 4.0f) << 3 << 42
                                          << bytes("00");
        // Music band 1: gain at blob 1, Q at 11, frequency code at 22..23.
        QTest::newRow("EQ band gain") << AllData::buildCommand(CommandType::EqBand, 2, 1, 1.5f, 60.0f, 1000) << 1 << 3
                                      << bytes("B4");
        QTest::newRow("EQ band Q") << AllData::buildCommand(CommandType::EqBand, 2, 1, 1.5f, 60.0f, 1000) << 1 << 13
                                   << bytes("0F");
        QTest::newRow("EQ band frequency") << AllData::buildCommand(CommandType::EqBand, 2, 1, 1.5f, 60.0f, 1000) << 1
                                           << 24 << bytes("01 D7");
        // Recall sets block 5 byte 11, the current mode, to 6.
        QTest::newRow("recall sets the current mode") << AllData::buildCommand(CommandType::RecallMode, 9, 6, 1.0f) << 5
                                                      << 11 << bytes("06");
        // An upload replaces the working image, so block 1 returns the uploaded bytes.
        QTest::newRow("upload") << uploadFrame(QByteArray(213, '\x5C')) << 1 << 2 << QByteArray(88, '\x5C');
    }

    void keepsWhatItIsSent()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, block);
        QFETCH(int, position);
        QFETCH(QByteArray, expected);
        Core core = serialCore();
        core.receive(request);
        QCOMPARE(hex(core.blockAnswer(block).mid(position, expected.size())), hex(expected));
    }

    void modesAndFactoryReset()
    {
        Core core = serialCore();
        // A distinct mode image shows that the recall loaded mode 2 instead of echoing the working
        // image.
        const QByteArray mode2(213, '\x22');
        core.setModeImage(2, mode2);
        // This change comes before the recall, which must overwrite it.
        core.receive(AllData::buildCommand(CommandType::SetValue, 2, 6, 5.0f));
        QCOMPARE(hex(written(core.receive(AllData::buildCommand(CommandType::RecallMode, 9, 2, 1.0f)))),
                 hex(bytes("35 82 09 02") + mode2));
        QCOMPARE(core.image(), mode2);
        // Saved to position 5, recalled from it.
        core.receive(AllData::buildCommand(CommandType::SetValue, 3, 4, 9.0f));
        core.receive(AllData::buildCommand(CommandType::SaveToMode, 5));
        // Module 3 item 4 sits at image byte 129, so the 9 written before the save shows up in
        // mode 5's copy.
        QCOMPARE(core.modeImage(5).at(129), '\x09');

        // Factory reset restores the working image, the mode images (mode 2 is checked) and the
        // system bytes.
        core.receive(AllData::buildCommand(CommandType::FactoryReset, 8, 0xFF));
        QCOMPARE(core.image(), FakeProtocol::defaultImage());
        QCOMPARE(core.modeImage(2), FakeProtocol::defaultImage());
        QCOMPARE(core.systemBytes(), FakeProtocol::defaultSystemBytes());
    }

    void knobs()
    {
        const QByteArray request = AllData::buildCommand(CommandType::SetValue, 3, 2, 10.0f);
        const QByteArray ack = bytes("35 82 03 02");
        Core core = serialCore();

        FakeProtocol::Knobs later;
        // answerFrom = 3 leaves the first two copies of a frame unanswered and answers from the
        // third copy on.
        later.answerFrom = 3;
        core.setKnobs(FakeProtocol::SetValue, later);
        QVERIFY(core.receive(request).isEmpty());
        QVERIFY(core.receive(request).isEmpty());
        QCOMPARE(written(core.receive(request)), ack);
        QCOMPARE(written(core.receive(request)), ack);
        // Another frame in between starts the count again; other kinds are not affected.
        QCOMPARE(hex(written(core.receive(AllData::buildCommand(CommandType::Connection, 1, 0x7F)))),
                 QStringLiteral("35 82 01 7F"));
        // After the connection frame, the set value counts as a first copy again, so it goes
        // unanswered.
        QVERIFY(core.receive(request).isEmpty());

        FakeProtocol::Knobs shaped;
        // The outputs are EE, the answer cut to 3 bytes, then FF, split after 3 bytes. The first
        // piece waits delayMs 30 and the second 30 + splitGapMs 50 = 80.
        shaped.delayMs = 30;
        shaped.splitAt = 3;
        shaped.splitGapMs = 50;
        shaped.before = bytes("EE");
        shaped.after = bytes("FF");
        shaped.truncateTo = 3;
        core.setKnobs(FakeProtocol::SetValue, shaped);
        const QVector<FakeProtocol::Output> split = core.receive(request);
        QCOMPARE(split.size(), 2);
        QCOMPARE(hex(split.at(0).bytes), QStringLiteral("EE 35 82"));
        QCOMPARE(split.at(0).delayMs, 30);
        QCOMPARE(hex(split.at(1).bytes), QStringLiteral("03 FF"));
        QCOMPARE(split.at(1).delayMs, 80);

        // A cut first answer, then whole ones to the re-sends.
        FakeProtocol::Knobs cutOnce;
        cutOnce.truncateTo = 2;
        cutOnce.truncateCopies = 1;
        core.setKnobs(FakeProtocol::SetValue, cutOnce);
        // The value 11 makes a frame that differs from request, so the copy count starts afresh
        // and the cut hits its first copy.
        const QByteArray cutRequest = AllData::buildCommand(CommandType::SetValue, 3, 2, 11.0f);
        QCOMPARE(hex(written(core.receive(cutRequest))), QStringLiteral("35 82"));
        QCOMPARE(written(core.receive(cutRequest)), ack);
        QCOMPARE(written(core.receive(cutRequest)), ack);

        FakeProtocol::Knobs drop;
        drop.drop = true;
        core.setKnobs(FakeProtocol::SetValue, drop);
        // A dropped answer is still one output, flagged drop.
        const QVector<FakeProtocol::Output> dropped = core.receive(request);
        QCOMPARE(dropped.size(), 1);
        QVERIFY(dropped.first().drop);

        FakeProtocol::Knobs silent;
        silent.silent = true;
        core.setKnobs(FakeProtocol::SetValue, silent);
        QVERIFY(core.receive(request).isEmpty());
        // resetKnobs returns the kind to plain answers.
        core.resetKnobs();
        QCOMPARE(written(core.receive(request)), ack);

        // A device that falls silent after two requests (a re-send is no new request),
        // and answers again once the knobs are set anew.
        const QByteArray other = AllData::buildCommand(CommandType::SetValue, 3, 4, 9.0f);
        // answerLimit = 2 answers two distinct requests; re-sends of one already answered are
        // still answered, but any further request is not.
        FakeProtocol::Knobs tiring;
        tiring.answerLimit = 2;
        core.setKnobs(FakeProtocol::SetValue, tiring);
        QCOMPARE(written(core.receive(other)), bytes("35 82 03 04"));
        QCOMPARE(written(core.receive(request)), ack);
        QCOMPARE(written(core.receive(request)), ack);
        QVERIFY(core.receive(other).isEmpty());
        QVERIFY(core.receive(other).isEmpty());
        QVERIFY(core.receive(request).isEmpty());
        // Setting the knobs again restarts the count.
        core.setKnobs(FakeProtocol::SetValue, tiring);
        QCOMPARE(written(core.receive(request)), ack);
        // The 20 counts every frame received in this test, answered or not: 6 for answerFrom, 1
        // shaped, 3 cut, 1 drop, 2 silent and reset, and 7 for the answer limit.
        QCOMPARE(core.frames().size(), 20);

        // Only the first copy answered; another frame in between starts the count again.
        FakeProtocol::Knobs once;
        // answerCopies = 1 answers only the first copy of a frame; request is a different frame,
        // so its first copy is answered too.
        once.answerCopies = 1;
        core.setKnobs(FakeProtocol::SetValue, once);
        QCOMPARE(hex(written(core.receive(other))), QStringLiteral("35 82 03 04"));
        QVERIFY(core.receive(other).isEmpty());
        QVERIFY(core.receive(other).isEmpty());
        QCOMPARE(written(core.receive(request)), ack);
        QVERIFY(core.receive(request).isEmpty());

        // Knobs for one frame of a kind only; the others are answered plainly. A device
        // working in turn marks its outputs so.
        FakeProtocol::Knobs onlyOther;
        onlyOther.truncateTo = 2;
        onlyOther.inTurn = true;
        onlyOther.delayMs = 600;
        onlyOther.onlyFor = bytes("03 04"); // module 3, item 4
        core.setKnobs(FakeProtocol::SetValue, onlyOther);
        const QVector<FakeProtocol::Output> cut = core.receive(other);
        QCOMPARE(cut.size(), 1);
        QCOMPARE(hex(cut.first().bytes), QStringLiteral("35 82"));
        QVERIFY(cut.first().inTurn);
        QCOMPARE(cut.first().delayMs, 600);
        // request is not module 3 item 4, so it is answered plainly, with no delay and no in-turn
        // mark.
        const QVector<FakeProtocol::Output> plain = core.receive(request);
        QCOMPARE(written(plain), ack);
        QVERIFY(!plain.first().inTurn);
        QCOMPARE(plain.first().delayMs, 0);
    }

    // Knobs that shape the bytes around an answer: the answer twice, its own first bytes
    // behind it, and a split kept for the re-sends' answers while the first copy is cut.
    void answerShapes()
    {
        const QByteArray request = AllData::buildCommand(CommandType::EffectMode, 0x1B, 0);
        Core core = serialCore();
        const QString answer = hex(written(core.receive(request)));
        QCOMPARE(answer.left(11), QStringLiteral("35 82 04 1B"));
        // The answer is 14 bytes, each printed as two hex digits plus a space, minus the last
        // space: the 4-byte acknowledgement and the 10 image bytes.
        QCOMPARE(answer.size(), 14 * 3 - 1);

        FakeProtocol::Knobs twice;
        twice.times = 2;
        // times = 2 writes the answer twice, and after is added once at the end.
        twice.after = bytes("0D 0A");
        core.setKnobs(FakeProtocol::EffectMode, twice);
        QCOMPARE(hex(written(core.receive(request))), answer + " " + answer + " 0D 0A");

        FakeProtocol::Knobs own;
        own.after = bytes("00");
        // afterOwn = 4 appends the answer's own first 4 bytes after the padding, and afterCopies =
        // 1 limits this to the first copy.
        own.afterOwn = 4;
        own.afterCopies = 1;
        core.setKnobs(FakeProtocol::EffectMode, own);
        const QByteArray other = AllData::buildCommand(CommandType::SetValue, 3, 2, 10.0f);
        // The set value in between makes the next effect mode frame a first copy; it is answered
        // plainly itself, since the knobs are set for EffectMode only.
        QCOMPARE(hex(written(core.receive(other))), QStringLiteral("35 82 03 02"));
        QCOMPARE(hex(written(core.receive(request))), answer + " 00 35 82 04 1B");
        QCOMPARE(hex(written(core.receive(request))), answer); // a re-send: no padding

        FakeProtocol::Knobs cutThenSplit;
        // The first copy is cut to 12 bytes and not split, because splitting starts at copy 2;
        // later copies are whole and split after 2 bytes with a 150 ms gap.
        cutThenSplit.truncateTo = 12;
        cutThenSplit.truncateCopies = 1;
        cutThenSplit.splitAt = 2;
        cutThenSplit.splitGapMs = 150;
        cutThenSplit.splitFromCopy = 2;
        core.setKnobs(FakeProtocol::EffectMode, cutThenSplit);
        QCOMPARE(hex(written(core.receive(other))), QStringLiteral("35 82 03 02"));
        const QVector<FakeProtocol::Output> first = core.receive(request);
        QCOMPARE(first.size(), 1);
        QCOMPARE(hex(first.first().bytes), answer.left(12 * 3 - 1));
        const QVector<FakeProtocol::Output> resent = core.receive(request);
        QCOMPARE(resent.size(), 2);
        QCOMPARE(hex(resent.at(0).bytes), QStringLiteral("35 82"));
        // mid(6) skips the text of the first two bytes, 35 82, and the space after them.
        QCOMPARE(hex(resent.at(1).bytes), answer.mid(6));
        QCOMPARE(resent.at(1).delayMs, 150);
        // The third copy is still split.
        QCOMPARE(core.receive(request).size(), 2);
    }
};

SONVERA_TEST_MAIN(FakeDeviceTest)
#include "tst_fakedevice.moc"
