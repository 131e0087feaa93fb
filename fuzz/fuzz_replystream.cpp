// The link's receive framer against streams of what a line delivers while one request
// is in flight: noise N, cut copies C of the true answer, stale answers S of other
// requests or modes, stale copies of an earlier answer of the same request, and the
// true answer T last, with polls `|` between some of them (shapes like C|NT, CT, CNT,
// S|T), the whole cut into reads at arbitrary places. Whatever the stream, what the
// framer hands on is exactly T, or nothing; never before T's last byte is in.
//
// Bytes that by themselves look like one whole answer cannot be told from one, so the
// streams hold none but T: noise and stale answers hold no start of the answer (none
// formed across pieces either), and a cut copy with whatever follows it up to T is
// shorter than a whole answer. T itself may hold its start bytes in its data. A cut
// copy of an answer with data holds at least its first 8 bytes: the framer tells a new
// copy from start bytes in data by the 8 bytes after them repeating the answer's first
// ones, so behind a shorter cut copy the next copy counts as data, and the cut copy
// with what follows, read up to exactly an answer's length, would look whole.
//
// Input: a byte choosing the request; T's data; a byte for an earlier answer of the
// same request (how many copies it took); pieces of an op byte and a length byte; then
// the places where the stream is cut into reads.
#include "fuzztarget.h"

#include "connect/linkframing.h"
#include "data/alldata.h"
#include "data/protocol.h"

#include <algorithm>

namespace {

using LinkFraming::ReplyReader;

constexpr int kShortestCut = 8;

QVector<QByteArray> signatures()
{
    QVector<QByteArray> all;
    for (int n = 1; n <= 5; ++n)
        all << AllData::buildSignature(n, CommandType::ReadBlock);
    all << AllData::buildSignature(1, CommandType::RecallMode, ModuleId::UserMode, 3)
        << AllData::buildSignature(1, CommandType::EffectMode, ModuleId::Effect, 0x1B)
        << AllData::buildSignature(1, CommandType::SetValue, ModuleId::Microphone, 2)
        << AllData::buildSignature(1, CommandType::SetValue, ModuleId::Music, 1)
        << AllData::buildSignature(1, -1, 0x7F);
    return all;
}

// Answers of other requests: another block, another mode, an acknowledgement.
QByteArray staleAnswer(int choice, const QByteArray &data)
{
    switch (choice % 4) {
    case 0:
        return QByteArray("\x10\x02", 2) + data.left(42);
    case 1:
        return QByteArray("\x35\x82\x09\x05", 4) + data.left(213);
    case 2:
        return QByteArray("\x35\x82\x02\x06", 4);
    default:
        return QByteArray("\x10\x05", 2) + data.left(30);
    }
}

QVector<QByteArray> seeds()
{
    QVector<QByteArray> all;
    QByteArray data;
    for (int i = 0; i < 213; ++i)
        data.append(char(i * 7 + 3));
    // block 1: C|NT, CT; recall: C|NT, S|T; effect mode: CNT; acknowledgement after stale copies.
    all << QByteArray(1, '\x00') + data.left(88) + '\x00' + "\x01\x28" + "\x03\x03" + "\x00\x04" + "\x03\x02"
        << QByteArray(1, '\x00') + data.left(88) + '\x00' + "\x01\x30" + "\x05\x00"
        << QByteArray(1, '\x05') + data + '\x00' + "\x01\x64" + "\x03\x00" + "\x00\x06" + "\x02\x00"
        << QByteArray(1, '\x05') + data + '\x00' + "\x02\x01" + "\x03\x00"
        << QByteArray(1, '\x06') + data.left(10) + '\x00' + "\x01\x06" + "\x00\x02" + "\x05\x03"
        << QByteArray(1, '\x07') + '\x07' + "\x04\x00" + "\x00\x01" + "\x04\x00" + "\x03\x00";
    return all;
}

// Whether `start` occurs in `stream` only where an answer copy begins or where one
// of those copies holds it in its data.
bool startsOnlyAtCopies(const QByteArray &stream, const QByteArray &start, const QVector<int> &copyAt,
                        const QVector<int> &copySize, const QByteArray &answer)
{
    for (int at = stream.indexOf(start); at >= 0; at = stream.indexOf(start, at + 1)) {
        bool inCopy = false;
        for (int i = 0; i < copyAt.size() && !inCopy; ++i) {
            const int offset = at - copyAt.at(i);
            inCopy = offset >= 0 && offset + start.size() <= copySize.at(i) && answer.mid(offset).startsWith(start);
        }
        if (!inCopy)
            return false;
    }
    return true;
}

void fuzzOne(const QByteArray &input)
{
    static const QVector<QByteArray> known = signatures();
    FuzzTarget::Input in(input);
    const QByteArray head = known.at(in.byte() % known.size());
    const LinkFraming::AnswerShape shape = LinkFraming::answerShape(head);
    const int length = shape.length;
    QByteArray answer = shape.start + in.take(length - shape.start.size());
    answer.append(QByteArray(length - answer.size(), '\0'));

    // An earlier request signed alike that went out `copies` times: up to copies - 1
    // copies of its answer (for an acknowledgement the same bytes) may still come.
    const int earlier = in.byte();
    const int copies = shape.carriesData() ? 0 : earlier % 4;
    int staleLeft = copies > 1 ? (earlier / 4) % copies : 0;

    QByteArray stream;
    QVector<int> bars;    // forced read ends (polls)
    QVector<int> copyAt;  // where copies of the answer (cut or whole) begin
    QVector<int> copySize;
    int firstCut = -1;    // where the first cut copy begins
    for (int piece = 0; piece < 8 && !in.atEnd(); ++piece) {
        const int op = in.byte();
        const int size = in.byte();
        if (op == 0xFF)
            break;
        QByteArray bytes;
        switch (op % 5) {
        case 0: // noise
            bytes = in.take(size % 8 + 1);
            break;
        case 1: // a cut copy, at least kShortestCut bytes (or one short of whole)
            if (length > 1) {
                const int shortest = shape.carriesData() ? qMin(kShortestCut, length - 1) : 1;
                bytes = answer.left(shortest + size % (length - shortest));
                copyAt << stream.size();
                copySize << bytes.size();
                if (firstCut < 0)
                    firstCut = stream.size();
            }
            break;
        case 2: // a stale answer of another request
            bytes = staleAnswer(size, in.take(213));
            break;
        case 3: // a poll
            bars << stream.size();
            break;
        case 4: // a stale copy of the earlier answer
            if (staleLeft > 0) {
                --staleLeft;
                bytes = answer;
                copyAt << stream.size();
                copySize << bytes.size();
            }
            break;
        }
        stream += bytes;
    }
    const int answerAt = stream.size();
    copyAt << answerAt;
    copySize << length;
    stream += answer;
    // Nothing but the answer may look like a whole one (see the top of the file).
    if (shape.carriesData() && firstCut >= 0 && answerAt - firstCut >= length)
        return;
    if (!startsOnlyAtCopies(stream, shape.start, copyAt, copySize, answer))
        return;

    QVector<int> ends = bars;
    for (int at = 0; !in.atEnd();) {
        at += in.byte() % 64 + 1;
        if (at >= stream.size())
            break;
        ends << at;
    }
    ends << stream.size();
    std::sort(ends.begin(), ends.end());

    ReplyReader reader;
    if (copies > 1)
        reader.expectStale(head, copies, 1000);
    int from = 0;
    int handedOn = 0;
    for (int end : ends) {
        if (end <= from)
            continue;
        const ReplyReader::Result result = reader.take(stream.mid(from, end - from), &head, 0);
        from = end;
        if (result.step == ReplyReader::Step::Matched || result.step == ReplyReader::Step::ModeData) {
            FUZZ_CHECK(result.answer == answer);
            FUZZ_CHECK(end >= answerAt + length);
            FUZZ_CHECK((result.step == ReplyReader::Step::ModeData) == LinkFraming::startsModeData(head));
            ++handedOn;
            break;
        }
    }
    FUZZ_CHECK(handedOn <= 1);
    // An acknowledgement after as many stale copies as were expected is always taken.
    if (!shape.carriesData() && copies > 1 && (earlier / 4) % copies == copies - 1 && staleLeft == 0)
        FUZZ_CHECK(handedOn == 1);
}

} // namespace

SONVERA_FUZZ_TARGET(seeds, fuzzOne)
