// The link's receive rules: what the answer to a signature looks like, does a read
// start a user-mode answer, does a new request replace a waiting one.
//
// Input: one length byte n, n bytes of reply signature (also the waiting request of the
// replacement rule), then the read (also the incoming request).
#include "fuzztarget.h"

#include "connect/linkframing.h"
#include "data/alldata.h"
#include "data/protocol.h"

namespace {

const QByteArray kEffectModeSignature("\x35\x82\x04\x1B", 4);

QByteArray pair(const QByteArray &signature, const QByteArray &read)
{
    return char(signature.size()) + signature + read;
}

QVector<QByteArray> seeds()
{
    QVector<QByteArray> all;
    const QByteArray block1 = QByteArray("\x10\x01", 2) + QByteArray(88, '\x78');
    for (int block = 1; block <= 5; ++block) {
        const QByteArray signature = AllData::buildSignature(block, CommandType::ReadBlock);
        QByteArray answer(LinkFraming::blockLength(block), '\x0A');
        answer[0] = '\x10';
        answer[1] = char(block);
        all << pair(signature, answer) << pair(signature, answer.left(answer.size() - 1));
    }
    const QByteArray ack = AllData::buildSignature(1, CommandType::SetValue, ModuleId::Microphone, 2);
    all << pair(ack, QByteArray("\x00\xFF", 2) + ack + "\x35\x82");
    all << pair(kEffectModeSignature, kEffectModeSignature + QByteArray(10, '\x03'));
    all << pair(AllData::buildSignature(1, CommandType::RecallMode, ModuleId::UserMode, 3),
                QByteArray("\x35\x82\x09\x03", 4) + block1);
    // Replacement: two edits of one item, two EQ bands of one channel.
    all << pair(AllData::buildCommand(CommandType::SetValue, ModuleId::Microphone, 2, 10.0f),
                AllData::buildCommand(CommandType::SetValue, ModuleId::Microphone, 2, 30.0f));
    all << pair(AllData::buildCommand(CommandType::EqBand, ModuleId::Music, 2, 1.0f, 10.0f, 1000),
                AllData::buildCommand(CommandType::EqBand, ModuleId::Music, 3, 1.0f, 20.0f, 1000));
    return all;
}

void fuzzOne(const QByteArray &bytes)
{
    FuzzTarget::Input input(bytes);
    const QByteArray signature = input.take(input.byte());
    const QByteArray read = input.rest();

    // The shape of an answer: it begins with the start bytes, which open the signature
    // itself, and is at least as long as they are.
    const LinkFraming::AnswerShape shape = LinkFraming::answerShape(signature);
    FUZZ_CHECK(signature.startsWith(shape.start));
    FUZZ_CHECK(shape.length >= shape.start.size());
    if (shape.carriesData()) {
        const bool block = shape.start.size() == 2 && shape.start.at(0) == '\x10';
        FUZZ_CHECK(block ? shape.length == LinkFraming::blockLength(quint8(shape.start.at(1)))
                         : shape.start == signature && (shape.length == 217 || shape.length == 14));
    } else {
        FUZZ_CHECK(shape.start == signature && shape.length == signature.size());
    }
    FUZZ_CHECK(LinkFraming::startsModeData(read) == read.startsWith(QByteArray("\x35\x82\x09", 3)));

    const int length = LinkFraming::blockLength(read.isEmpty() ? -1 : quint8(read.at(0)) - 128);
    FUZZ_CHECK(length == 0 || length == 32 || length == 43 || length == 44 || length == 90);

    // Replacement compares both frames alike.
    const bool same = LinkFraming::sameParameter(signature, read);
    FUZZ_CHECK(same == LinkFraming::sameParameter(read, signature));
    FUZZ_CHECK(LinkFraming::sameParameter(read, read));
    if (same)
        FUZZ_CHECK(signature.size() == read.size());
}

} // namespace

SONVERA_FUZZ_TARGET(seeds, fuzzOne)
