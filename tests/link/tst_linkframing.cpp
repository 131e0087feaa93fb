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
