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
    void answers_data()
    {
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<bool>("answers");
        const QByteArray ack = bytes("35 82 03 02");
        QTest::newRow("acknowledgement") << ack << ack << true;
        QTest::newRow("after garbage") << ack << bytes("00 FF 10 35 82 03 02") << true;
        QTest::newRow("with bytes after it") << ack << bytes("35 82 03 02 35 82") << true;
        QTest::newRow("another item") << ack << bytes("35 82 03 04") << false;
        QTest::newRow("cut short") << ack << bytes("35 82 03") << false;
        QTest::newRow("empty signature") << QByteArray() << bytes("01") << true;
        for (int n = 1; n <= 5; ++n) {
            const int length = LinkFraming::blockLength(n);
            const QByteArray signature = AllData::buildSignature(n, CommandType::ReadBlock);
            QTest::addRow("block %d one byte short", n) << signature << block(n, length - 1) << false;
            QTest::addRow("block %d whole", n) << signature << block(n, length) << true;
            QTest::addRow("block %d with more", n) << signature << block(n, length + 5) << true;
            QTest::addRow("block %d answered by another block", n) << signature << block(n % 5 + 1, 100) << false;
            QTest::addRow("block %d after garbage", n) << signature << (bytes("35") + block(n, length)) << false;
        }
        // Only two bytes for a block number outside 1..5: found anywhere, like an acknowledgement.
        QTest::newRow("block 6") << AllData::buildSignature(6, CommandType::ReadBlock) << bytes("00 10 06") << true;
        const QByteArray effect = bytes("35 82 04 1B");
        const QByteArray ten = bytes("00 01 02 03 04 05 06 07 08 09");
        QTest::newRow("effect mode alone") << effect << effect << false;
        QTest::newRow("effect mode with nine") << effect << (effect + ten.left(9)) << false;
        QTest::newRow("effect mode with ten") << effect << (effect + ten) << true;
        QTest::newRow("effect mode after garbage") << effect << (bytes("35 82") + effect + ten) << true;
        QTest::newRow("effect mode late in the read") << effect << (ten + effect + ten.left(9)) << false;
        QTest::newRow("effect mode twice, the second whole") << effect << (effect + effect + ten) << true;
    }

    void answers()
    {
        QFETCH(QByteArray, signature);
        QFETCH(QByteArray, read);
        QFETCH(bool, answers);
        QCOMPARE(LinkFraming::answers(signature, read), answers);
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

    // Where a user-mode answer to collect starts: at the front whatever is in flight,
    // further in only for the recall in flight and only while it is not complete.
    void modeDataStart_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<int>("start");
        const QByteArray recall = bytes("35 82 09 03");
        const QByteArray whole = recall + QByteArray(213, '\x11');
        const QByteArray ack = bytes("35 82 02 06");
        QTest::newRow("at the front") << ack << whole.left(100) << 0;
        QTest::newRow("whole at the front") << recall << whole << 0;
        QTest::newRow("after noise, cut") << recall << bytes("00 FF") + whole.left(100) << 2;
        QTest::newRow("after an acknowledgement, cut") << recall << ack + whole.left(100) << 4;
        QTest::newRow("after noise, whole") << recall << bytes("00") + whole << -1;
        QTest::newRow("another mode's answer") << bytes("35 82 09 04") << bytes("00") + whole.left(100) << -1;
        QTest::newRow("another request in flight") << ack << bytes("00") + whole.left(100) << -1;
        QTest::newRow("nothing in flight") << QByteArray() << bytes("00") + whole.left(100) << -1;
    }
    void modeDataStart()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, read);
        QFETCH(int, start);
        QCOMPARE(LinkFraming::modeDataStart(head, read), start);
    }

    // The receive framer over a sequence of reads: what each read does and what is
    // handed on in the end (from the start of the answer on).
    void replyReader_data()
    {
        QTest::addColumn<bool>("queued"); // false: nothing in flight
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QVector<QByteArray>>("reads");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QByteArray>("answer"); // of the last read

        const QByteArray ack = bytes("35 82 03 02");
        const QByteArray recall = bytes("35 82 09 03");
        QByteArray whole = recall;
        for (int i = 0; i < 213; ++i)
            whole.append(char(i * 7 + 3));
        QByteArray second = recall + QByteArray(213, '\x5A');
        const QByteArray noise = bytes("AA 10 03");
        const QByteArray block5 = block(5, 32);
        const QByteArray signature5 = AllData::buildSignature(5, CommandType::ReadBlock);
        const QStringList collecting2{"collecting", "collecting", "modeData"};
        auto row = [](const char *name) -> QTestData & { return QTest::newRow(name) << true; };

        row("acknowledgement") << ack << QVector<QByteArray>{ack} << QStringList{"matched"} << ack;
        row("acknowledgement after noise") << ack << QVector<QByteArray>{noise + ack + bytes("35 82")}
                                           << QStringList{"matched"} << ack + bytes("35 82");
        row("another item dropped") << ack << QVector<QByteArray>{bytes("35 82 03 04")} << QStringList{"dropped"}
                                    << QByteArray();
        row("block 5 with bytes behind") << signature5 << QVector<QByteArray>{block5 + noise}
                                         << QStringList{"matched"} << block5 + noise;
        row("block 5 after noise dropped") << signature5 << QVector<QByteArray>{noise + block5}
                                           << QStringList{"dropped"} << QByteArray();
        row("user-mode answer in one read") << recall << QVector<QByteArray>{whole, ack}
                                            << QStringList{"collecting", "modeData"} << whole;
        row("user-mode answer in two reads") << recall << QVector<QByteArray>{whole.left(100), whole.mid(100), ack}
                                             << collecting2 << whole;
        row("user-mode answer after noise, in two reads")
            << recall << QVector<QByteArray>{noise + whole.left(100), whole.mid(100), ack} << collecting2 << whole;
        row("user-mode answer after noise, whole") << recall << QVector<QByteArray>{noise + whole}
                                                   << QStringList{"matched"} << whole;
        row("user-mode answer, then the re-send's answer") << recall << QVector<QByteArray>{whole, second}
                                                           << QStringList{"collecting", "modeData"} << whole;
        row("a cut user-mode answer, then a whole one") << recall << QVector<QByteArray>{whole.left(100), second, ack}
                                                        << collecting2 << second;
        row("a cut user-mode answer after noise, then a whole one")
            << recall << QVector<QByteArray>{noise + whole.left(100), second, ack} << collecting2 << second;
        row("two cut user-mode answers, then the rest of the second")
            << recall << QVector<QByteArray>{whole.left(100), second.left(50), second.mid(50), ack}
            << QStringList{"collecting", "collecting", "collecting", "modeData"} << second;
        QTest::newRow("nothing in flight: an acknowledgement dropped")
            << false << QByteArray() << QVector<QByteArray>{ack} << QStringList{"dropped"} << QByteArray();
        QTest::newRow("nothing in flight: a user-mode answer collected")
            << false << QByteArray() << QVector<QByteArray>{whole, ack} << QStringList{"collecting", "modeData"}
            << whole;
    }
    void replyReader()
    {
        QFETCH(bool, queued);
        QFETCH(QByteArray, head);
        QFETCH(QVector<QByteArray>, reads);
        QFETCH(QStringList, steps);
        QFETCH(QByteArray, answer);
        static const char *const names[] = {"dropped", "collecting", "matched", "modeData"};
        LinkFraming::ReplyReader reader;
        QStringList seen;
        LinkFraming::ReplyReader::Result last{LinkFraming::ReplyReader::Step::Dropped, QByteArray()};
        for (const QByteArray &read : reads) {
            last = reader.take(read, queued ? &head : nullptr);
            seen << QString::fromLatin1(names[int(last.step)]);
        }
        QCOMPARE(seen, steps);
        QCOMPARE(TestSupport::hex(last.answer), TestSupport::hex(answer));
        QVERIFY(!reader.collecting());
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
