#include "connect/linkframing.h"
#include "data/alldata.h"
#include "data/protocol.h"
#include "support/hex.h"
#include "support/testmain.h"

using TestSupport::bytes;

namespace {

QByteArray block(int n, int size)
{
    QByteArray read(size, '\x07');
    if (size > 0)
        read[0] = '\x10';
    if (size > 1)
        read[1] = char(n);
    return read;
}

QByteArray sv(int module, int item, int value)
{
    return AllData::buildCommand(CommandType::SetValue, module, item, float(value));
}

QByteArray band(int module, int index, float gain)
{
    return AllData::buildCommand(CommandType::EqBand, module, index, 1.0f, gain, 1000);
}

} // namespace

// The receive framer's rule and the coalescing rule, case by case.
class LinkFramingTest : public QObject
{
    Q_OBJECT

private slots:
    // What the answer to each signature looks like: its start bytes and its length.
    void answerShape_data()
    {
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<int>("length");
        for (int n = 1; n <= 5; ++n) {
            QTest::addRow("block %d", n) << AllData::buildSignature(n, CommandType::ReadBlock)
                                         << QByteArray("\x10", 1) + char(n) << LinkFraming::blockLength(n);
        }
        // Only two bytes for a block number outside 1..5: an answer of just those.
        QTest::newRow("block 6") << AllData::buildSignature(6, CommandType::ReadBlock) << bytes("10 06") << 2;
        QTest::newRow("user mode 3") << bytes("35 82 09 03") << bytes("35 82 09 03") << 217;
        QTest::newRow("effect mode") << bytes("35 82 04 1B") << bytes("35 82 04 1B") << 14;
        QTest::newRow("acknowledgement") << bytes("35 82 03 02") << bytes("35 82 03 02") << 4;
        QTest::newRow("empty") << QByteArray() << QByteArray() << 0;
    }

    void answerShape()
    {
        QFETCH(QByteArray, signature);
        QFETCH(QByteArray, start);
        QFETCH(int, length);
        const LinkFraming::AnswerShape shape = LinkFraming::answerShape(signature);
        QCOMPARE(shape.start, start);
        QCOMPARE(shape.length, length);
    }

    void blockLengths()
    {
        const QVector<int> lengths{0, 90, 44, 43, 44, 32, 0};
        for (int n = 0; n <= 6; ++n)
            QCOMPARE(LinkFraming::blockLength(n), lengths.at(n));
        QCOMPARE(LinkFraming::blockLength(-1), 0);
        // The templates the senders use have exactly those lengths.
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(AllData::buildSignature(n, CommandType::ReadBlock).size(), lengths.at(n));
    }

    void startsModeData_data()
    {
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<bool>("starts");
        QTest::newRow("mode answer") << bytes("35 82 09 03 00") << true;
        QTest::newRow("its first three bytes") << bytes("35 82 09") << true;
        QTest::newRow("two bytes") << bytes("35 82") << false;
        QTest::newRow("after garbage") << bytes("00 35 82 09 03") << false;
        QTest::newRow("another module") << bytes("35 82 08 09") << false;
    }

    void startsModeData()
    {
        QFETCH(QByteArray, read);
        QFETCH(bool, starts);
        QCOMPARE(LinkFraming::startsModeData(read), starts);
    }

    // The receive framer over a sequence of reads for one request in flight: what each
    // read does and what is handed on in the end (exactly the answer).
    void replyReader_data()
    {
        QTest::addColumn<bool>("queued"); // false: nothing in flight
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("stale");   // answers of earlier copies expected
        QTest::addColumn<QVector<QByteArray>>("reads");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QByteArray>("answer"); // of the last read

        const QByteArray ack = bytes("35 82 03 02");
        const QByteArray recall = bytes("35 82 09 03");
        QByteArray whole = recall;
        for (int i = 0; i < 213; ++i)
            whole.append(char(i * 7 + 3));
        const QByteArray second = recall + QByteArray(213, '\x5A');
        const QByteArray otherMode = bytes("35 82 09 05") + QByteArray(213, '\x33');
        const QByteArray noise = bytes("AA 10 03");
        const QByteArray block5 = block(5, 32);
        const QByteArray signature5 = AllData::buildSignature(5, CommandType::ReadBlock);
        // Block 5 whose data holds its own start bytes, 10 05.
        QByteArray echo5 = block5;
        echo5[10] = '\x10';
        echo5[11] = '\x05';
        const QByteArray effect = bytes("35 82 04 1B 00 01 02 03 04 05 06 07 08 09");
        const QStringList collectingThenMode{"collecting", "modeData"};
        auto row = [](const char *name) -> QTestData & { return QTest::newRow(name) << true; };
        auto rows = [&](const char *name, const QByteArray &head, const QVector<QByteArray> &reads,
                        const QStringList &steps, const QByteArray &answer) {
            row(name) << head << 0 << reads << steps << answer;
        };

        rows("acknowledgement", ack, {ack}, {"matched"}, ack);
        rows("acknowledgement between noise", ack, {noise + ack + bytes("35 82")}, {"matched"}, ack);
        rows("acknowledgement over two reads", ack, {bytes("00 35 82"), bytes("03 02")}, {"collecting", "matched"}, ack);
        rows("another item dropped", ack, {bytes("35 82 03 04")}, {"dropped"}, {});
        rows("block 5", signature5, {block5}, {"matched"}, block5);
        rows("block 5 after noise", signature5, {noise + block5}, {"matched"}, block5);
        rows("block 5 over two reads", signature5, {block5.left(20), block5.mid(20)}, {"collecting", "matched"},
             block5);
        rows("block 5 one byte short", signature5, {block5.left(31)}, {"collecting"}, {});
        // A whole answer followed by bytes that begin no answer may be shifted by an
        // inserted byte: it is dropped.
        rows("block 5 with bytes behind", signature5, {block5 + noise}, {"dropped"}, {});
        rows("block 5 with a byte inside", signature5, {block5.left(9) + bytes("77") + block5.mid(9)}, {"dropped"},
             {});
        rows("a cut copy, then the whole block", signature5, {block5.left(12) + block5}, {"matched"}, block5);
        rows("a cut copy, noise, then the whole block over two reads", signature5,
             {block5.left(12), noise + block5.left(25), block5.mid(25)}, {"collecting", "collecting", "matched"}, block5);
        rows("two equal copies", signature5, {block5 + block5}, {"matched"}, block5);
        QByteArray other5 = block5;
        other5[20] = '\x01';
        rows("a whole answer, then another one", signature5, {block5 + other5}, {"dropped"}, {});
        // Start bytes in the data: one copy cannot be told from a cut copy run into
        // another; a second equal copy tells.
        // Start bytes in the data are data, unless the bytes after them repeat the
        // answer's first bytes as a new copy would: then one copy cannot be told from a
        // cut copy run into another, and a second equal copy tells.
        rows("start bytes in the data, then a second copy", signature5, {echo5, echo5}, {"collecting", "matched"},
             echo5);
        QByteArray varied5 = block5;
        for (int i = 2; i < varied5.size(); ++i)
            varied5[i] = char(i * 3);
        varied5[20] = '\x10';
        varied5[21] = '\x05';
        rows("start bytes in the data", signature5, {varied5}, {"matched"}, varied5);
        rows("start bytes in the data, then more data", signature5, {varied5.left(26), varied5.mid(26)},
             {"collecting", "matched"}, varied5);
        rows("user-mode answer in one read", recall, {whole}, {"modeData"}, whole);
        rows("user-mode answer in two reads", recall, {whole.left(100), whole.mid(100)}, collectingThenMode, whole);
        rows("user-mode answer after noise, in two reads", recall, {noise + whole.left(100), whole.mid(100)},
             collectingThenMode, whole);
        // A copy sent again is answered alike: its first bytes repeat those of the cut one.
        rows("a cut user-mode answer, then noise and a whole one", recall, {whole.left(100), noise + whole},
             collectingThenMode, whole);
        rows("a cut user-mode answer, then a whole one closing the read", recall,
             {whole.left(100), whole.left(50), whole.mid(50)}, {"collecting", "collecting", "modeData"}, whole);
        // A whole answer of other data behind a cut one cannot be told from a cut
        // answer run into data: dropped, so the recall is sent again.
        rows("a cut user-mode answer, then another whole one", recall, {whole.left(100), noise + second},
             {"collecting", "dropped"}, {});
        rows("another mode's answer dropped", recall, {otherMode}, {"dropped"}, {});
        rows("another mode's answer, then the own one", recall, {otherMode.left(150), otherMode.mid(150) + whole},
             {"dropped", "modeData"}, whole);
        rows("a user-mode answer while a block is read", signature5, {whole}, {"dropped"}, {});
        rows("effect mode in two reads", bytes("35 82 04 1B"), {effect.left(6), effect.mid(6)},
             {"collecting", "matched"}, effect);
        row("a stale acknowledgement, then the answer") << ack << 1 << QVector<QByteArray>{ack, ack}
                                                        << QStringList{"dropped", "matched"} << ack;
        row("two stale acknowledgements in one read with the answer")
            << ack << 2 << QVector<QByteArray>{ack + ack + ack} << QStringList{"matched"} << ack;
        row("a stale copy of a block, then the block")
            << signature5 << 1 << QVector<QByteArray>{other5, block5} << QStringList{"dropped", "matched"} << block5;
        QTest::newRow("nothing in flight: an acknowledgement dropped")
            << false << QByteArray() << 0 << QVector<QByteArray>{ack} << QStringList{"dropped"} << QByteArray();
        QTest::newRow("nothing in flight: a user-mode answer dropped")
            << false << QByteArray() << 0 << QVector<QByteArray>{whole} << QStringList{"dropped"} << QByteArray();
    }
    void replyReader()
    {
        QFETCH(bool, queued);
        QFETCH(QByteArray, head);
        QFETCH(int, stale);
        QFETCH(QVector<QByteArray>, reads);
        QFETCH(QStringList, steps);
        QFETCH(QByteArray, answer);
        static const char *const names[] = {"dropped", "collecting", "matched", "modeData"};
        LinkFraming::ReplyReader reader;
        if (stale > 0)
            reader.expectStale(head, stale + 1, 1000);
        QStringList seen;
        LinkFraming::ReplyReader::Result last{LinkFraming::ReplyReader::Step::Dropped, QByteArray()};
        for (const QByteArray &read : reads) {
            last = reader.take(read, queued ? &head : nullptr, 10);
            seen << QString::fromLatin1(names[int(last.step)]);
        }
        QCOMPARE(seen, steps);
        QCOMPARE(TestSupport::hex(last.answer), TestSupport::hex(answer));
    }

    // Answers of earlier copies are expected for a while only, and only as many as the
    // copies that went out beyond the answered one, fewer those that came with it.
    void staleAnswersRunOut()
    {
        const QByteArray ack = bytes("35 82 03 02");
        LinkFraming::ReplyReader reader;
        QCOMPARE(reader.take(ack + ack, &ack, 0).step, LinkFraming::ReplyReader::Step::Matched);
        reader.expectStale(ack, 3, 500); // one of the two others came with the answer
        QCOMPARE(reader.take(ack, &ack, 100).step, LinkFraming::ReplyReader::Step::Dropped);
        QCOMPARE(reader.take(ack, &ack, 200).step, LinkFraming::ReplyReader::Step::Matched);

        reader.expectStale(ack, 2, 500);
        QCOMPARE(reader.take(ack, &ack, 501).step, LinkFraming::ReplyReader::Step::Matched);
        // Another signature's answers are not held back.
        reader.expectStale(ack, 2, 1000);
        const QByteArray other = bytes("35 82 03 04");
        QCOMPARE(reader.take(other, &other, 600).step, LinkFraming::ReplyReader::Step::Matched);
        reader.clear();
        QCOMPARE(reader.take(ack, &ack, 700).step, LinkFraming::ReplyReader::Step::Matched);
    }

    void sameParameter_data()
    {
        QTest::addColumn<QByteArray>("waiting");
        QTest::addColumn<QByteArray>("incoming");
        QTest::addColumn<bool>("same");
        QTest::newRow("one item, new value") << sv(3, 2, 10) << sv(3, 2, 20) << true;
        QTest::newRow("one item, same value") << sv(3, 2, 10) << sv(3, 2, 10) << true;
        QTest::newRow("two items") << sv(3, 2, 10) << sv(3, 4, 10) << false;
        QTest::newRow("two modules") << sv(3, 2, 10) << sv(2, 2, 10) << false;
        QTest::newRow("16-bit item, new value") << AllData::buildCommand(CommandType::SetValue16, 4, 2, 100.0f)
                                                << AllData::buildCommand(CommandType::SetValue16, 4, 2, 472.0f) << true;
        QTest::newRow("8-bit and 16-bit forms") << sv(4, 2, 10) << AllData::buildCommand(CommandType::SetValue16, 4, 2, 10.0f)
                                                << false;
        QTest::newRow("one band, new gain") << band(2, 3, 10) << band(2, 3, -20) << true;
        QTest::newRow("two bands") << band(2, 3, 10) << band(2, 4, 10) << false;
        QTest::newRow("one band of two modules") << band(2, 3, 10) << band(3, 3, 10) << false;
        QTest::newRow("two user modes") << AllData::buildCommand(CommandType::RecallMode, 9, 3, 1.0f)
                                        << AllData::buildCommand(CommandType::RecallMode, 9, 5, 1.0f) << false;
        QTest::newRow("connection open and close") << AllData::buildCommand(CommandType::Connection, 1, 0x7F)
                                                   << AllData::buildCommand(CommandType::Connection, 1, 0) << false;
        // Block reads have module 00: the comparison ends there and any two are one parameter.
        QTest::newRow("two block reads") << AllData::buildCommand(CommandType::ReadBlock, 2)
                                         << AllData::buildCommand(CommandType::ReadBlock, 3) << true;
        QTest::newRow("short frames") << bytes("A5 6B 37 32 30 34") << bytes("A5 6B 37 32 30 34") << true;
    }

    void sameParameter()
    {
        QFETCH(QByteArray, waiting);
        QFETCH(QByteArray, incoming);
        QFETCH(bool, same);
        QCOMPARE(LinkFraming::sameParameter(waiting, incoming), same);
        QCOMPARE(LinkFraming::sameParameter(incoming, waiting), same);
    }
};

SONVERA_TEST_MAIN(LinkFramingTest)
#include "tst_linkframing.moc"
