#include "connect/replyreader.h"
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
        QTest::addColumn<QByteArray>("staleOf"); // answers of earlier copies of this signature ...
        QTest::addColumn<int>("stale");          // ... expected, this many
        QTest::addColumn<QVector<QByteArray>>("reads");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QByteArray>("answer"); // of the last read

        const QByteArray ack = bytes("35 82 03 02");
        const QByteArray recall = bytes("35 82 09 03");
        QByteArray whole = recall;
        for (int i = 0; i < 213; ++i)
            whole.append(char(i * 7 + 3));
        const QByteArray otherMode = bytes("35 82 09 05") + QByteArray(213, '\x33');
        const QByteArray noise = bytes("AA 10 03");
        const QByteArray block5 = block(5, 32);
        const QByteArray signature5 = AllData::buildSignature(5, CommandType::ReadBlock);
        // Block 5 whose data holds its own start bytes, 10 05, followed by bytes that
        // repeat the first ones as a new copy's would.
        QByteArray echo5 = block5;
        echo5[10] = '\x10';
        echo5[11] = '\x05';
        // Block 5 with its start bytes in varied data.
        QByteArray varied5 = block5;
        for (int i = 2; i < varied5.size(); ++i)
            varied5[i] = char(i * 3);
        varied5[20] = '\x10';
        varied5[21] = '\x05';
        const QByteArray effect = bytes("35 82 04 1B 00 01 02 03 04 05 06 07 08 09");
        const QByteArray echoEffect = bytes("35 82 04 1B 02 03 04 05 06 07 08 09 0A 0B");
        const QByteArray crlf = bytes("0D 0A");
        const QStringList collectingThenMode{"collecting", "modeData"};
        auto row = [](const char *name) -> QTestData & { return QTest::newRow(name) << true; };
        auto rows = [&](const char *name, const QByteArray &head, const QVector<QByteArray> &reads,
                        const QStringList &steps, const QByteArray &answer) {
            row(name) << head << QByteArray() << 0 << reads << steps << answer;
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
        // Bytes behind a whole answer that begin no answer are the device's padding.
        rows("block 5 and a padding byte", signature5, {block5 + bytes("00")}, {"matched"}, block5);
        rows("block 5 and CR LF, over two reads", signature5, {block5.left(20), block5.mid(20) + crlf},
             {"collecting", "matched"}, block5);
        rows("block 5 and noise", signature5, {block5 + noise}, {"matched"}, block5);
        rows("a user-mode answer and a padding byte", recall, {whole + bytes("00")}, {"modeData"}, whole);
        rows("an effect answer and CR LF", bytes("35 82 04 1B"), {effect + crlf}, {"matched"}, effect);
        // An inserted byte cannot be told from padding in a lone copy; with the whole copy
        // of the re-send behind it, the two differ and the next equal copy tells.
        rows("a copy with a byte inside, then a whole one", signature5,
             {block5.left(9) + bytes("77") + block5.mid(9) + block5, block5}, {"collecting", "matched"}, block5);
        // A cut copy run into the next cannot be told from one answer holding start bytes:
        // two equal copies tell.
        rows("a cut copy, then the whole block", signature5, {block5.left(12) + block5}, {"collecting"}, {});
        rows("a cut copy, then the whole block twice", signature5, {block5.left(12) + block5, block5},
             {"collecting", "matched"}, block5);
        // Noise between a cut copy and the next: the next may be data of the first, and
        // only an equal copy behind it confirms it.
        rows("a cut copy, noise, the whole block over two reads, then the next copy", signature5,
             {block5.left(12), noise + block5.left(25), block5.mid(25), block5},
             {"collecting", "collecting", "collecting", "matched"}, block5);
        rows("two equal copies", signature5, {block5 + block5}, {"matched"}, block5);
        rows("two equal copies, a cut copy and CR LF between", bytes("35 82 04 1B"),
             {effect + effect.left(4) + crlf + effect}, {"matched"}, effect);
        // A clean copy is taken at once, whatever comes behind it that is no whole copy.
        rows("the answer, a cut copy and a copy beginning", bytes("35 82 04 1B"),
             {effect + effect.left(13) + effect.left(3)}, {"matched"}, effect);
        // A clean copy whose data ends in the first bytes of a start may be a cut copy:
        // neither more bytes that begin no start nor a quiet poll tell, a second copy does.
        QByteArray tail5 = block5;
        tail5[31] = '\x10';
        rows("data ending in a start's first byte, then a quiet poll", signature5, {tail5, QByteArray()},
             {"collecting", "collecting"}, {});
        rows("data ending in a start's first byte, then padding", signature5, {tail5, bytes("00")},
             {"collecting", "matched"}, tail5);
        rows("data ending in a start's first byte, then a second copy", signature5, {tail5, tail5},
             {"collecting", "matched"}, tail5);
        QByteArray other5 = block5;
        other5[20] = '\x01';
        rows("a whole answer, then another one", signature5, {block5 + other5}, {"collecting"}, {});
        // Start bytes in the data may begin a new copy behind a cut one (noise may lie
        // between the two): a second equal copy tells.
        rows("start bytes in the data", signature5, {varied5}, {"collecting"}, {});
        rows("start bytes in the data over two reads, then a second copy", signature5,
             {varied5.left(23), varied5.mid(23), varied5}, {"collecting", "collecting", "matched"}, varied5);
        rows("start bytes in the data repeating the first bytes, then a second copy", signature5, {echo5, echo5},
             {"collecting", "matched"}, echo5);
        rows("the same, each copy with CR LF", signature5, {echo5 + crlf, echo5 + crlf}, {"collecting", "matched"},
             echo5);
        // An answer beginning with its start bytes twice, copies back to back: the copies
        // at the first start bytes agree, and so do those at the second, a shifted reading.
        QByteArray twice4 = block(4, 44);
        twice4[2] = '\x10';
        twice4[3] = '\x04';
        for (int i = 4; i < twice4.size(); ++i)
            twice4[i] = char(0x20 + i * 5);
        rows("start bytes twice at the front, copies back to back", AllData::buildSignature(4, CommandType::ReadBlock),
             {twice4, twice4}, {"collecting", "matched"}, twice4);
        QByteArray twice2 = block(2, 44);
        twice2[2] = '\x10';
        twice2[3] = '\x02';
        row("a stale block beginning with its start bytes twice, then such a block")
            << AllData::buildSignature(4, CommandType::ReadBlock) << AllData::buildSignature(2, CommandType::ReadBlock)
            << 1 << QVector<QByteArray>{twice2, twice4, twice4} << QStringList{"dropped", "collecting", "matched"}
            << twice4;
        rows("user-mode answer in one read", recall, {whole}, {"modeData"}, whole);
        rows("user-mode answer in two reads", recall, {whole.left(100), whole.mid(100)}, collectingThenMode, whole);
        rows("user-mode answer after noise, in two reads", recall, {noise + whole.left(100), whole.mid(100)},
             collectingThenMode, whole);
        // A copy sent again is answered alike: its first bytes repeat those of the cut one.
        rows("a cut user-mode answer, then noise and a whole one twice", recall,
             {whole.left(100), noise + whole, noise + whole}, {"collecting", "collecting", "modeData"}, whole);
        rows("a cut user-mode answer, then a whole one twice", recall,
             {whole.left(100), whole.left(50), whole.mid(50), whole}, {"collecting", "collecting", "collecting", "modeData"},
             whole);
        rows("another mode's answer dropped", recall, {otherMode}, {"dropped"}, {});
        rows("another mode's answer, then the own one", recall, {otherMode.left(150), otherMode.mid(150) + whole},
             {"dropped", "modeData"}, whole);
        rows("a user-mode answer while a block is read", signature5, {whole}, {"dropped"}, {});
        rows("effect mode in two reads", bytes("35 82 04 1B"), {effect.left(6), effect.mid(6)},
             {"collecting", "matched"}, effect);
        row("a stale acknowledgement, then the answer") << ack << ack << 1 << QVector<QByteArray>{ack, ack}
                                                        << QStringList{"dropped", "matched"} << ack;
        row("two stale acknowledgements in one read with the answer")
            << ack << ack << 2 << QVector<QByteArray>{ack + ack + ack} << QStringList{"matched"} << ack;
        row("a stale copy of a block, then the block")
            << signature5 << signature5 << 1 << QVector<QByteArray>{other5, block5} << QStringList{"dropped", "matched"}
            << block5;
        // The effect-mode answer does not say which mode it holds: the late answer of the
        // switch before is not taken for this one.
        row("the answer of the switch before, then this switch's")
            << bytes("35 82 04 1B") << bytes("35 82 04 1B") << 1 << QVector<QByteArray>{echoEffect.left(9),
                                                                                        echoEffect.mid(9) + effect}
            << QStringList{"collecting", "matched"} << effect;
        // A stale answer of another request holding the start bytes of the answer in flight
        // with a whole answer's length behind them: its data, skipped with it.
        QByteArray block1 = block(1, 90);
        block1[30] = '\x10';
        block1[31] = '\x05';
        row("a stale block 1 holding the start of block 5, then block 5")
            << signature5 << AllData::buildSignature(1, CommandType::ReadBlock) << 1
            << QVector<QByteArray>{block1.left(62), block1.mid(62) + block5} << QStringList{"collecting", "matched"}
            << block5;
        QTest::newRow("nothing in flight: an acknowledgement dropped")
            << false << QByteArray() << QByteArray() << 0 << QVector<QByteArray>{ack} << QStringList{"dropped"}
            << QByteArray();
        QTest::newRow("nothing in flight: a user-mode answer dropped")
            << false << QByteArray() << QByteArray() << 0 << QVector<QByteArray>{whole} << QStringList{"dropped"}
            << QByteArray();
    }
    void replyReader()
    {
        QFETCH(bool, queued);
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, staleOf);
        QFETCH(int, stale);
        QFETCH(QVector<QByteArray>, reads);
        QFETCH(QStringList, steps);
        QFETCH(QByteArray, answer);
        static const char *const names[] = {"dropped", "collecting", "matched", "modeData"};
        LinkFraming::ReplyReader reader;
        reader.expectStale(staleOf, stale);
        QStringList seen;
        LinkFraming::ReplyReader::Result last{LinkFraming::ReplyReader::Step::Dropped, QByteArray()};
        for (const QByteArray &read : reads) {
            last = reader.take(read, queued ? &head : nullptr);
            seen << QString::fromLatin1(names[int(last.step)]);
        }
        QCOMPARE(seen, steps);
        QCOMPARE(TestSupport::hex(last.answer), TestSupport::hex(answer));
    }

    // A copy cut to any length, the whole copy behind it (the answer to a re-send) and
    // the next re-send's, with or without noise between the cut copy and the next and
    // padding behind, cut into reads anywhere, with a poll that finds nothing after the
    // cut copy: the whole copy is handed on once, and never before its last byte is in.
    // Block 1, block 5, the effect-mode and a user-mode answer, every cut length. (A cut
    // copy whose noise behind it fills the answer's length is one answer to the bytes.)
    void cutCopyOfAnyLengthIsNeverSpliced()
    {
        struct Kind
        {
            const char *name;
            QByteArray signature;
            int splitStep; // every read cut, or every n-th for the long answer
        };
        const QVector<Kind> kinds = {
            {"block 1", AllData::buildSignature(1, CommandType::ReadBlock), 1},
            {"block 5", AllData::buildSignature(5, CommandType::ReadBlock), 1},
            {"effect mode", bytes("35 82 04 1B"), 1},
            {"user mode 3", bytes("35 82 09 03"), 13},
        };
        const QVector<QByteArray> betweens = {QByteArray(), bytes("AA 00 FF")};
        const QVector<QByteArray> behinds = {QByteArray(), bytes("00"), bytes("0D 0A")};
        int cases = 0;
        for (const Kind &kind : kinds) {
            const LinkFraming::AnswerShape shape = LinkFraming::answerShape(kind.signature);
            QByteArray answer = shape.start;
            for (int i = answer.size(); i < shape.length; ++i)
                answer.append(char(0x20 + (i * 7) % 0x5F)); // no start bytes in the data
            for (int cut = 1; cut < shape.length; ++cut) {
                for (const QByteArray &between : betweens) {
                    if (cut + between.size() >= shape.length)
                        continue;
                    for (const QByteArray &behind : behinds) {
                        const QByteArray rest = between + answer + behind;
                        const int answerEnd = between.size() + answer.size();
                        for (int split = 0; split <= rest.size(); split += kind.splitStep) {
                            LinkFraming::ReplyReader reader;
                            const QVector<QByteArray> reads = {answer.left(cut), QByteArray(), rest.left(split),
                                                               rest.mid(split), answer};
                            int handedOn = 0;
                            int seenUpTo = -cut; // in `rest`, what the reads so far hold
                            for (int r = 0; r < reads.size(); ++r) {
                                const QByteArray &read = reads.at(r);
                                seenUpTo += read.size();
                                // The copies the link has sent by then: the cut one, its
                                // re-send and the next re-send.
                                const int copies = r < 2 ? 1 : r < 4 ? 2 : 3;
                                const auto result = reader.take(read, &kind.signature, copies);
                                if (result.step != LinkFraming::ReplyReader::Step::Matched
                                    && result.step != LinkFraming::ReplyReader::Step::ModeData)
                                    continue;
                                ++handedOn;
                                const QString where = QStringLiteral("%1, cut to %2, %3 between, %4 behind, read cut at %5")
                                                          .arg(QLatin1String(kind.name)).arg(cut).arg(between.size())
                                                          .arg(behind.size()).arg(split);
                                QVERIFY2(result.answer == answer, qPrintable(where + ": " + TestSupport::hex(result.answer)));
                                QVERIFY2(seenUpTo >= answerEnd, qPrintable(where + ": handed on early"));
                            }
                            QVERIFY2(handedOn == 1, qPrintable(QStringLiteral("%1, cut to %2, read cut at %3: %4 answers")
                                                                   .arg(QLatin1String(kind.name)).arg(cut).arg(split)
                                                                   .arg(handedOn)));
                            ++cases;
                        }
                    }
                }
            }
        }
        QVERIFY(cases > 10000);
    }

    // More held than the reader keeps: the oldest bytes go, and the front may then lie in
    // a copy's data. A user-mode answer whose data repeat its start bytes at offset 14,
    // sent whole with padding, then cut short again and again (each copy a byte longer, so
    // that no two cut copies with the next behind them spell one answer) until the bytes
    // held pass the limit by 1 to 20 (the front lands before, at and behind the inner
    // start bytes), then whole twice: only the device's answer is handed on, and it is.
    void droppedBytesLeaveNoCopyAtTheFront()
    {
        const QByteArray recall = bytes("35 82 09 03");
        QByteArray answer = recall;
        for (int i = 4; i < LinkFraming::ModeDataComplete; ++i)
            answer.append(char(0x20 + (i * 7) % 0x5F));
        answer.replace(14, recall.size(), recall);
        const QByteArray whole = answer + QByteArray(14, '\xEE');
        const int limit = LinkFraming::ReplyReader::HeldLimit;
        for (int over = 1; over <= 20; ++over) {
            for (const int cut : {150, 200, 216}) {
                // The cut copies, then padding behind the first copy so that the last cut
                // copy brings the bytes held to `over` past the limit.
                QVector<QByteArray> cuts;
                int held = answer.size() + 14;
                for (int length = cut; held + length <= limit + over; length = 100 + (length - 99) % 117) {
                    cuts << answer.left(length);
                    held += length;
                }
                QVector<QByteArray> reads{answer + QByteArray(14 + limit + over - held, '\xEE')};
                reads << cuts << whole << whole;
                LinkFraming::ReplyReader reader;
                int handedOn = 0;
                for (int r = 0; r < reads.size(); ++r) {
                    const auto result = reader.take(reads.at(r), &recall, r + 1);
                    if (result.step != LinkFraming::ReplyReader::Step::ModeData)
                        continue;
                    ++handedOn;
                    QVERIFY2(result.answer == answer,
                             qPrintable(QStringLiteral("%1 over, cut to %2, read %3: %4")
                                            .arg(over).arg(cut).arg(r).arg(TestSupport::hex(result.answer.left(24)))));
                }
                QVERIFY2(handedOn == 1, qPrintable(QStringLiteral("%1 over, cut to %2: %3 answers")
                                                       .arg(over).arg(cut).arg(handedOn)));
            }
        }
    }

    // Effect-mode answers whose data end in their own first bytes. The first read's answer
    // was confirmed by two copies, so answers of its third copy are still expected; the
    // next read's bytes spell that answer once from their front, but there they are what
    // was left of the last answer before the first copy, or a copy cut short, and then the
    // device's answer, four times (two of them may be the stale answers). And two where
    // the same read comes again and its data only look like a cut copy in front of a copy:
    // periodic data, and an answer beginning with its start bytes twice.
    void staleLookalikeHoldingACopy_data()
    {
        QTest::addColumn<QByteArray>("last");  // the first read's answer, sent twice
        QTest::addColumn<QByteArray>("early"); // received before the next read's first copy
        QTest::addColumn<QByteArray>("front"); // then: in front of its answers
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("padding"); // behind every copy of it
        QTest::newRow("the last answer's tail, then copies")
            << bytes("35 82 04 1B 0F 35 82 04 1B 0F 0F 0F 0F 0F") << bytes("35 82 04 1B 0F") << QByteArray()
            << bytes("35 82 04 1B 0F 0F 0F 0F 0F 65 35 82 04 1B") << QByteArray();
        QTest::newRow("a copy cut to 9, then copies")
            << bytes("35 82 04 1B FF FF FF FF FF 35 82 04 1B FF") << QByteArray() << bytes("35 82 04 1B FF FF FF FF FF")
            << bytes("35 82 04 1B FF FF FF FF FF 00 35 82 04 1B") << QByteArray();
        // Periodic data: the stale answer at any copy's start bytes; the same read again.
        const QByteArray periodic = bytes("35 82 04 1B 3F 3F 3F 35 82 04 1B 3F 3F 3F");
        QTest::newRow("periodic data, the same answer")
            << periodic << QByteArray() << QByteArray() << periodic << QByteArray();
        // Start bytes twice: the answer's first four bytes are no copy cut short.
        const QByteArray twice = bytes("35 82 04 1B 35 82 04 1B F4 42 3B F7 51 59");
        QTest::newRow("start bytes twice, the same answer, 0D 0A behind")
            << twice << QByteArray() << QByteArray() << twice << bytes("0D 0A");
    }
    void staleLookalikeHoldingACopy()
    {
        QFETCH(QByteArray, last);
        QFETCH(QByteArray, early);
        QFETCH(QByteArray, front);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, padding);
        using Step = LinkFraming::ReplyReader::Step;
        const QByteArray effectRead = bytes("35 82 04 1B");
        LinkFraming::ReplyReader reader;
        QCOMPARE(TestSupport::hex(reader.take(last + last, &effectRead, 3).answer), TestSupport::hex(last));
        QCOMPARE(reader.take(early, &effectRead, 0).step, early.isEmpty() ? Step::Dropped : Step::Collecting);
        const LinkFraming::ReplyReader::Result next = reader.take(front + (answer + padding).repeated(4), &effectRead, 5);
        QCOMPARE(next.step, Step::Matched);
        QCOMPARE(TestSupport::hex(next.answer), TestSupport::hex(answer));
        // The same bytes a copy at a time.
        LinkFraming::ReplyReader paced;
        QCOMPARE(TestSupport::hex(paced.take(last + last, &effectRead, 3).answer), TestSupport::hex(last));
        paced.take(early, &effectRead, 0);
        const QByteArray padded = answer + padding;
        const QVector<QByteArray> copies{front, padded, padded, padded, padded};
        QByteArray handedOn;
        for (int copy = 0; copy < copies.size() && handedOn.isEmpty(); ++copy)
            handedOn = paced.take(copies.at(copy), &effectRead, copy + 1).answer;
        QCOMPARE(TestSupport::hex(handedOn), TestSupport::hex(answer));
    }

    // Stale answers are expected until an answer of the next request is handed on,
    // however late they come: as many as the copies sent beyond the answered one, fewer
    // those that came after the next request's first copy.
    void staleAnswersLastUntilTheNextAnswer()
    {
        const QByteArray ack = bytes("35 82 03 02");
        const QByteArray other = bytes("35 82 03 04");
        using Step = LinkFraming::ReplyReader::Step;
        LinkFraming::ReplyReader reader;
        // Answered after three copies, the second copy's answer right behind it.
        QCOMPARE(reader.take(ack + ack, &ack, 3).step, Step::Matched);
        // Idle for a while: the third copy's answer is dropped. Answers that come before
        // the next request's first copy may be doubled ones: they do not count down what
        // is expected, those after it do.
        QCOMPARE(reader.take(ack, nullptr).step, Step::Dropped);
        QCOMPARE(reader.staleExpected(ack), 2);
        QCOMPARE(reader.take(ack, &ack, 1).step, Step::Dropped);
        QCOMPARE(reader.take(ack, &ack, 1).step, Step::Dropped);
        QCOMPARE(reader.staleExpected(ack), 0);
        QCOMPARE(reader.take(ack, &ack, 1).step, Step::Matched);

        // Answered after two copies: the next request signed alike waits for its own,
        // whenever the other comes.
        QCOMPARE(reader.take(ack, &ack, 2).step, Step::Matched);
        QCOMPARE(reader.staleExpected(ack), 1);
        QCOMPARE(reader.take(ack, &ack, 1).step, Step::Dropped);
        QCOMPARE(reader.take(ack, &ack, 1).step, Step::Matched);

        // The answer of another request ends what was expected of the one before it: the
        // device answers in turn.
        reader.expectStale(ack, 2);
        QCOMPARE(reader.take(other, &other, 1).step, Step::Matched);
        QCOMPARE(reader.staleExpected(ack), 0);
        QCOMPARE(reader.take(ack, &ack, 1).step, Step::Matched);

        reader.expectStale(ack, 2);
        reader.clear();
        QCOMPARE(reader.take(ack, &ack, 1).step, Step::Matched);

        // Two answers of an effect-mode read expected, then the same read again with the
        // same answer, a copy cut short in front: the first two whole copies are those
        // answers, the two behind them this read's own.
        const QByteArray effectRead = bytes("35 82 04 1B");
        const QByteArray effect = bytes("35 82 04 1B C0 48 79 24 AA 96 F7 6A C1 6F");
        QCOMPARE(reader.take(effect, &effectRead, 3).step, Step::Matched);
        QCOMPARE(reader.staleExpected(effectRead), 2);
        const LinkFraming::ReplyReader::Result again =
            reader.take(effect.left(7) + effect + effect + effect + effect, &effectRead, 5);
        QCOMPARE(again.step, Step::Matched);
        QCOMPARE(TestSupport::hex(again.answer), TestSupport::hex(effect));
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
