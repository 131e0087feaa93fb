// The link's receive framer over arbitrary sequences of reads, with a real request in
// flight (or none, or an arbitrary signature):
//  - nothing is handed on while nothing is in flight;
//  - what it hands on has the shape of the answer to the request in flight: its start
//    bytes and exactly its length (an unsigned request: the whole read);
//  - it is one run of bytes received since the last answer was handed on, never
//    pieced from bytes that did not follow each other;
//  - a user-mode answer is handed on as such exactly for a user-mode recall;
//  - what it holds stays bounded, and after an answer it holds only what came behind it.
//
// Input: a byte choosing the request, then pieces of one length byte and that many
// bytes, each a read (an empty piece stands for a read of one zero byte).
#include "fuzztarget.h"

#include "connect/replyreader.h"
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
        QByteArray(1, '\x07') + piece(block1.left(50)) + piece(block1 + block1.left(3)) + piece(block1.mid(3)),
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
    const LinkFraming::AnswerShape shape = LinkFraming::answerShape(head);

    ReplyReader reader;
    QByteArray since; // everything received since the last answer
    for (int count = 0; count < 64; ++count) {
        QByteArray read = in.take(in.byte());
        if (read.isEmpty()) {
            if (in.atEnd())
                break;
            read = QByteArray(1, '\0');
        }
        since += read;
        const ReplyReader::Result result = reader.take(read, inFlight);
        FUZZ_CHECK(reader.held() <= ReplyReader::HeldLimit);
        switch (result.step) {
        case ReplyReader::Step::Dropped:
        case ReplyReader::Step::Collecting:
            FUZZ_CHECK(result.answer.isEmpty());
            FUZZ_CHECK(inFlight || result.step == ReplyReader::Step::Dropped);
            break;
        case ReplyReader::Step::Matched:
        case ReplyReader::Step::ModeData:
            FUZZ_CHECK(inFlight);
            FUZZ_CHECK((result.step == ReplyReader::Step::ModeData)
                       == (LinkFraming::startsModeData(head) && head.size() == 4));
            if (shape.start.isEmpty()) {
                FUZZ_CHECK(result.answer == read);
            } else {
                FUZZ_CHECK(result.answer.size() == shape.length);
                FUZZ_CHECK(result.answer.startsWith(shape.start));
                FUZZ_CHECK(since.contains(result.answer));
            }
            // What came behind it stays for the next look, nothing before it.
            FUZZ_CHECK(since.size() >= result.answer.size() + reader.held());
            since = since.right(reader.held());
            break;
        }
    }
}

} // namespace

SONVERA_FUZZ_TARGET(seeds, fuzzOne)
