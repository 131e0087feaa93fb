// The link's receive framer over arbitrary sequences of reads, with a real request in
// flight (or none, or an arbitrary signature):
//  - what it hands on as a match begins with the answer to the request in flight, is
//    the rest of the read from there on, and no earlier place in the read answers;
//  - a read it drops answers nothing and starts no user-mode answer;
//  - a user-mode answer it hands on begins with 35 82 09, holds at least 217 bytes, and
//    is one answer: the rest of the read it began in and the reads after it, none of
//    which begins a new user-mode answer; it stops collecting once it has 217 bytes.
//
// Input: a byte choosing the request, then pieces of one length byte and that many
// bytes, each a read (an empty piece stands for a read of one zero byte).
#include "fuzztarget.h"

#include "connect/linkframing.h"
#include "data/alldata.h"
#include "data/protocol.h"

namespace {

using LinkFraming::ReplyReader;

QVector<QByteArray> signatures()
{
    QVector<QByteArray> all = {
        QByteArray("\x35\x82\x01\x7F", 4), QByteArray("\x35\x82\x01\x00", 4), QByteArray("\x35\x82\x09\x03", 4),
        QByteArray("\x35\x82\x04\x1B", 4), QByteArray("\x35\x82\x08\xFF", 4), QByteArray("\x35\x82\x03\x02", 4),
        QByteArray("\x35\x82\x13\xD5", 4),
    };
    for (int n = 1; n <= 5; ++n)
        all << AllData::buildSignature(n, CommandType::ReadBlock);
    return all;
}

QByteArray piece(const QByteArray &read)
{
    return char(read.size()) + read;
}

QVector<QByteArray> seeds()
{
    QByteArray mode("\x35\x82\x09\x03", 4);
    for (int i = 0; i < 213; ++i)
        mode.append(char(i * 7 + 3));
    QByteArray block1(90, '\x22');
    block1[0] = '\x10';
    block1[1] = '\x01';
    const QByteArray noise("\xAA\x10\x03", 3);
    const QByteArray ack("\x35\x82\x03\x02", 4);
    return {
        QByteArray(1, '\x02') + piece(mode.left(100)) + piece(mode.mid(100)) + piece(ack),
        QByteArray(1, '\x02') + piece(noise + mode.left(100)) + piece(mode.left(200)) + piece(mode.mid(200))
            + piece(ack),
        QByteArray(1, '\x02') + piece(mode.left(217 - 40)) + piece(mode.right(40)) + piece(mode.left(10)),
        QByteArray(1, '\x00') + piece(noise + QByteArray("\x35\x82\x01\x7F", 4)),
        QByteArray(1, '\x03') + piece(noise + QByteArray("\x35\x82\x04\x1B", 4) + QByteArray(10, '\x01')),
        QByteArray(1, '\x07') + piece(block1) + piece(noise + block1),
        QByteArray(1, '\x0C') + piece(mode.left(60)) + piece(ack),
    };
}

void fuzzOne(const QByteArray &input)
{
    static const QVector<QByteArray> known = signatures();
    FuzzTarget::Input in(input);
    const int choice = in.byte();
    QByteArray head;
    const QByteArray *inFlight = &head;
    if (choice < known.size())
        head = known.at(choice);
    else if (choice == 0xFF)
        inFlight = nullptr;
    else
        head = in.take(choice % 8);

    ReplyReader reader;
    QVector<QByteArray> collected; // the reads since the user-mode answer began
    for (int count = 0; count < 64; ++count) {
        QByteArray read = in.take(in.byte());
        if (read.isEmpty()) {
            if (in.atEnd())
                break;
            read = QByteArray(1, '\0');
        }
        const bool wasCollecting = reader.collecting();
        const int heldBefore = reader.held();
        const ReplyReader::Result result = reader.take(read, inFlight);
        switch (result.step) {
        case ReplyReader::Step::Dropped:
            FUZZ_CHECK(!wasCollecting);
            FUZZ_CHECK(!LinkFraming::startsModeData(read));
            FUZZ_CHECK(!inFlight || !LinkFraming::answers(head, read));
            FUZZ_CHECK(result.answer.isEmpty());
            break;
        case ReplyReader::Step::Matched: {
            FUZZ_CHECK(!wasCollecting && inFlight);
            FUZZ_CHECK(read.endsWith(result.answer));
            const int at = read.size() - result.answer.size();
            FUZZ_CHECK(LinkFraming::answerAt(head, result.answer) == 0);
            // A block template answers at the start of a read, or where it occurs itself.
            const bool blockTemplate = head.startsWith('\x10') && head.size() > 1
                && LinkFraming::blockLength(quint8(head.at(1))) == head.size();
            if (blockTemplate) {
                FUZZ_CHECK(at == 0 || at == read.indexOf(head));
            } else {
                for (int earlier = 0; earlier < at; ++earlier)
                    FUZZ_CHECK(LinkFraming::answerAt(head, read.mid(earlier)) != 0);
            }
            FUZZ_CHECK(!LinkFraming::startsModeData(read));
            break;
        }
        case ReplyReader::Step::Collecting:
            if (!wasCollecting || LinkFraming::startsModeData(read) || heldBefore >= LinkFraming::ModeDataComplete)
                collected.clear();
            FUZZ_CHECK(!wasCollecting || heldBefore < LinkFraming::ModeDataComplete);
            collected << read;
            FUZZ_CHECK(reader.collecting());
            break;
        case ReplyReader::Step::ModeData: {
            FUZZ_CHECK(wasCollecting && heldBefore >= LinkFraming::ModeDataComplete);
            FUZZ_CHECK(!collected.isEmpty());
            const QByteArray &answer = result.answer;
            FUZZ_CHECK(LinkFraming::startsModeData(answer));
            FUZZ_CHECK(answer.size() >= LinkFraming::ModeDataComplete);
            // The first read contributes its end, every later one all of itself.
            QByteArray later;
            for (int i = 1; i < collected.size(); ++i) {
                FUZZ_CHECK(!LinkFraming::startsModeData(collected.at(i)));
                later += collected.at(i);
            }
            FUZZ_CHECK(answer.endsWith(later));
            FUZZ_CHECK(collected.first().endsWith(answer.left(answer.size() - later.size())));
            // Collecting stopped at the read that brought it to 217 bytes.
            FUZZ_CHECK(answer.size() - collected.last().size() < LinkFraming::ModeDataComplete);
            FUZZ_CHECK(!reader.collecting());
            collected.clear();
            break;
        }
        }
    }
}

} // namespace

SONVERA_FUZZ_TARGET(seeds, fuzzOne)
