// The reply dispatcher, in two kinds of run chosen by the first input byte:
//  - direct: arbitrary reads and status codes, with any flags and effect mode before
//    them, never crash, never trip a sanitizer, leave every stored value in the range a
//    device byte or a pair of them can give, and every failure code clears Busy;
//  - differential: the clean answer to one request, with arbitrary noise in front of and
//    behind it in the same read, passed through the link's receive framer: the store,
//    the flags and every call on the main view are those of the clean answer alone, or,
//    where the noise makes the answer unreadable (a parameter block after noise), the
//    link gives up and that ends the exchange. Busy is clear once an exchange has ended.
// In both, every answer that carries data leaves each field it carries in the store as
// the device's byte layout has it, decoded by the tests' own reader of that layout
// rather than the program's field table, so a block read one byte off shows.
#include "fuzztarget.h"

#include "connect/communicationthread.h"
#include "connect/replyreader.h"
#include "data/alldata.h"
#include "data/protocol.h"
#include "shell/replydispatcher.h"
#include "support/storesnapshot.h"

#include <QStringList>

#include <cmath>
#include <cstring>

namespace {

// A main view that records what it is asked, in order.
class RecordingView : public DispatcherView
{
public:
    int link = LinkType::Serial;
    QStringList calls;
    bool asksForMore = false; // a request sent or the restore timer started

    void send(const QByteArray &flag, const QByteArray &data) override
    {
        calls << "send " + QString::fromLatin1(flag.toHex()) + " " + QString::fromLatin1(data.toHex());
        asksForMore = true;
    }
    void closeLink() override { calls << "close"; }
    void reshowAll() override { calls << "reshowAll"; }
    void reshowEffect() override { calls << "reshowEffect"; }
    void showConnectedLook() override { calls << "connected"; }
    void showDisconnectedLook() override { calls << "disconnected"; }
    void prompt(const QString &title, const QString &text, int type) override
    {
        calls << QStringLiteral("prompt %1 %2 %3").arg(type).arg(title, text);
    }
    int linkType() const override { return link; }
    void startRestoreTimer(int ms) override
    {
        calls << QStringLiteral("timer %1").arg(ms);
        asksForMore = true;
    }
    void stopRestoreTimer() override { calls << "stopTimer"; }
};

QByteArray withHead(const char *head, int headSize, const QByteArray &body)
{
    return QByteArray(head, headSize) + body;
}

// The requests of the differential run: signature, the answer's head, how many
// answer bytes follow it, and the flags the exchange starts with.
struct Exchange
{
    QByteArray signature;
    QByteArray head;
    int body;
    bool busy;
    bool restoring;
};

QVector<Exchange> exchanges()
{
    const QByteArray open("\x35\x82\x01\x7F", 4);
    const QByteArray close("\x35\x82\x01\x00", 4);
    // The mode the start store holds as the current one: the recall asked for it.
    const QByteArray recall("\x35\x82\x09\x07", 4);
    const QByteArray effect("\x35\x82\x04\x1B", 4);
    const QByteArray reset("\x35\x82\x08\xFF", 4);
    const QByteArray ack("\x35\x82\x03\x02", 4);
    const QByteArray upload("\x35\x82\x13\xD5", 4);
    QVector<Exchange> all = {
        {open, open, 0, true, false},
        {close, close, 0, true, false},
        {recall, recall, LinkFraming::ModeDataComplete - 4, true, false},
        {recall, recall, LinkFraming::ModeDataComplete - 4, false, true},
        {effect, effect, LinkFraming::EffectModeComplete - 4, true, false},
        {reset, reset, 0, false, false},
        {ack, ack, 0, false, false},
        {upload, upload, 0, false, false},
    };
    for (int n = 1; n <= 5; ++n)
        all.append({AllData::buildSignature(n, CommandType::ReadBlock), QByteArray("\x10", 1) + char(n),
                    LinkFraming::blockLength(n) - 2, true, false});
    return all;
}

QVector<QByteArray> seeds()
{
    // Direct runs (first byte even): a state byte, then one read of the answers of a
    // real load, a user mode and an effect-mode switch, and an acknowledgement in front
    // of a user-mode answer.
    const QByteArray blob = AllData::packParameters();
    QVector<QByteArray> reads = {
        QByteArray("\x35\x82\x01\x7F", 4),
        withHead("\x10\x01", 2, blob.mid(0, 88)),
        withHead("\x10\x02", 2, blob.mid(88, 42)),
        withHead("\x10\x03", 2, blob.mid(130, 41)),
        withHead("\x10\x04", 2, QByteArray(42, '\x01')),
        withHead("\x10\x05", 2, QByteArray(30, '\xFF')),
        withHead("\x35\x82\x09\x03", 4, blob),
        withHead("\x35\x82\x04\x1B", 4, QByteArray(10, '\x05')),
        withHead("\x35\x82\x02\x06\x35\x82\x09\x05", 8, blob),
        QByteArray("\x35\x82\x08\xFF", 4),
        QByteArray("\x35\x82\x01\x00", 4),
    };
    QVector<QByteArray> out;
    for (const QByteArray &read : reads)
        out << QByteArray(2, '\x00') + QByteArray(1, char(read.size() & 0xFF)) + QByteArray(1, char(read.size() >> 8))
                + read;
    // Differential runs (first byte odd): the exchange, the answer bytes, the prefix
    // length and prefix, then the suffix; the noise of the known faults.
    const QByteArray noises[] = {QByteArray("\xAA\x10\x03", 3), QByteArray("\x35\x82\x82", 3),
                                 QByteArray("\x10\x03\x00\xFF", 4), QByteArray()};
    const QVector<Exchange> all = exchanges();
    for (int e = 0; e < all.size(); ++e) {
        for (const QByteArray &noise : noises) {
            QByteArray seed(1, '\x01');
            seed += char(e);
            seed += blob.left(all[e].body);
            seed += char(noise.size());
            seed += noise;
            seed += noise.isEmpty() ? QByteArray("\x10\x03\x00", 3) : QByteArray();
            out << seed;
        }
    }
    return out;
}

bool inByteRange(int value, int top)
{
    return value >= 0 && value <= top;
}

int *const kStoreInts[] = {
    &AllData::MusicOutLimit, &AllData::MusicVolume, &AllData::MusicMaxVolume, &AllData::MusicPowerOnVolume,
    &AllData::MusicInput, &AllData::MusicKey, &AllData::Exciter, &AllData::MicHpfCode, &AllData::MicGain,
    &AllData::MicFeedback, &AllData::MicVolume, &AllData::MicMaxVolume, &AllData::MicPowerOnVolume,
    &AllData::EffectMode, &AllData::EffectVolume, &AllData::EffectMaxVolume, &AllData::EffectPowerOnVolume,
    &AllData::CentreMusicVolume, &AllData::CentreMicVolume, &AllData::EffInC, &AllData::SubHpfCode,
    &AllData::SubLpfCode, &AllData::SubVolume, &AllData::SubMicOnVolume, &AllData::SubInvert, &AllData::Mute,
    &AllData::PanelLock, &AllData::CurrentMode, &AllData::Block5Byte12, &AllData::Block5Byte13,
    &AllData::Block5Byte14, &AllData::Block5Byte15, &AllData::Block5Byte16, &AllData::Block5Byte17,
};
int *const kStoreWords[] = {&AllData::EchoHpfCode, &AllData::EchoLpfPos, &AllData::ReverbHpfCode,
                            &AllData::ReverbLpfPos};

void checkStore()
{
    for (int *value : kStoreInts)
        FUZZ_CHECK(inByteRange(*value, 255));
    for (int *value : kStoreWords)
        FUZZ_CHECK(inByteRange(*value, 65535));
    for (int i = 0; i < 10; ++i) {
        FUZZ_CHECK(inByteRange(AllData::EchoEchoParams[i], 255));
        FUZZ_CHECK(inByteRange(AllData::EchoRevParams[i], 255));
    }
    for (const EqChannel &channel : AllData::EqChannels) {
        FUZZ_CHECK(inByteRange(channel.eqMode, 255));
        for (int b = 0; b < 31; ++b) {
            FUZZ_CHECK(std::isfinite(channel.gain[b]) && channel.gain[b] >= -120 && channel.gain[b] <= 135);
            FUZZ_CHECK(std::isfinite(channel.q[b]) && channel.q[b] >= 0 && channel.q[b] <= 25.5f);
            FUZZ_CHECK(std::isfinite(channel.freq[b]) && channel.freq[b] >= 0);
        }
    }
}

int byteOf(const QByteArray &reply, int position)
{
    return position < reply.size() ? quint8(reply.at(position)) : 0;
}

// The parameter image with reply bytes from.. placed at image offset at (short replies
// read as zeros), so that the layout's reader decodes them where they belong.
QByteArray placed(const QByteArray &reply, int from, int count, int at)
{
    QByteArray image(AllData::BlobSize, '\0');
    for (int i = 0; i < count; ++i)
        image[at + i] = char(byteOf(reply, from + i));
    return image;
}

struct EffectState
{
    int mode;
    int echoEcho[10];
    int echoRev[10];
};

EffectState effectState()
{
    EffectState state;
    state.mode = AllData::EffectMode;
    std::memcpy(state.echoEcho, AllData::EchoEchoParams, sizeof state.echoEcho);
    std::memcpy(state.echoRev, AllData::EchoRevParams, sizeof state.echoRev);
    return state;
}

// Ten effect parameters came from reply bytes from.. into the set of mode (0 Echo + Echo,
// 4 Echo + Rev); any other mode leaves both sets as they were.
void checkEffectParameters(const QByteArray &reply, int from, int mode, const EffectState &before)
{
    if (mode == 0 || mode == 4) {
        const int at = mode == 0 ? 142 : 152;
        FUZZ_CHECK(TestSupport::imageDifferences(placed(reply, from, 10, at), at, at + 9).isEmpty());
        const int *other = mode == 0 ? AllData::EchoRevParams : AllData::EchoEchoParams;
        FUZZ_CHECK(!std::memcmp(other, mode == 0 ? before.echoRev : before.echoEcho, sizeof before.echoRev));
    } else {
        FUZZ_CHECK(!std::memcmp(AllData::EchoEchoParams, before.echoEcho, sizeof before.echoEcho));
        FUZZ_CHECK(!std::memcmp(AllData::EchoRevParams, before.echoRev, sizeof before.echoRev));
    }
}

QByteArray storeImage();

// The fields an answer carries, as the device lays them out: a user-mode answer holds the
// parameter image from its byte 4, block 1 image bytes 0..87 from byte 2, block 2 bytes
// 88..129, block 3 bytes 130..141, the parameters of the effect mode in its byte 42 and
// image bytes 162..170 from byte 34, block 5 the system values from byte 2, and an
// effect-mode answer the current mode's parameters from byte 4. A user-mode answer is
// stored only whole and only for the mode recalled, the current one; any other leaves
// the store and the flags as they were (storeBefore).
void checkAgainstReply(const QByteArray &reply, const EffectState &before, const QByteArray &storeBefore)
{
    using TestSupport::imageDifferences;
    if (byteOf(reply, 0) == 0x35 && byteOf(reply, 1) == 0x82) {
        if (byteOf(reply, 2) == 0x09) {
            if (reply.size() >= LinkFraming::ModeDataComplete && byteOf(reply, 3) == AllData::CurrentMode)
                FUZZ_CHECK(imageDifferences(placed(reply, 4, 171, 0)).isEmpty());
            else
                FUZZ_CHECK(storeImage() == storeBefore);
        } else if (byteOf(reply, 2) == 0x04 && byteOf(reply, 3) == 0x1B)
            checkEffectParameters(reply, 4, before.mode, before);
        return;
    }
    if (byteOf(reply, 0) != 0x10 || reply.size() < 2)
        return;
    switch (byteOf(reply, 1)) {
    case 1:
        FUZZ_CHECK(imageDifferences(placed(reply, 2, 88, 0), 0, 87).isEmpty());
        break;
    case 2:
        FUZZ_CHECK(imageDifferences(placed(reply, 2, 42, 88), 88, 129).isEmpty());
        break;
    case 3:
        FUZZ_CHECK(imageDifferences(placed(reply, 2, 12, 130), 130, 141).isEmpty());
        FUZZ_CHECK(imageDifferences(placed(reply, 34, 9, 162), 162, 170).isEmpty());
        checkEffectParameters(reply, 14, byteOf(reply, 42), before);
        break;
    case 5:
        FUZZ_CHECK(TestSupport::systemDifferences(reply.mid(2)).isEmpty());
        break;
    default:
        break;
    }
}

// Every value the dispatcher can store, and the flags, as bytes to compare.
QByteArray storeImage()
{
    QByteArray image(reinterpret_cast<const char *>(AllData::EqChannels), sizeof AllData::EqChannels);
    for (int *value : kStoreInts)
        image.append(reinterpret_cast<const char *>(value), sizeof(int));
    for (int *value : kStoreWords)
        image.append(reinterpret_cast<const char *>(value), sizeof(int));
    image.append(reinterpret_cast<const char *>(AllData::EchoEchoParams), sizeof AllData::EchoEchoParams);
    image.append(reinterpret_cast<const char *>(AllData::EchoRevParams), sizeof AllData::EchoRevParams);
    image.append(char(AllData::Busy)).append(char(AllData::Restoring));
    return image;
}

void startStore()
{
    for (int channel = 0; channel < Channel::Count; ++channel)
        AllData::resetEqDefaults(channel);
    for (int *value : kStoreInts)
        *value = 7;
    for (int *value : kStoreWords)
        *value = 300;
    for (int i = 0; i < 10; ++i)
        AllData::EchoEchoParams[i] = AllData::EchoRevParams[i] = 9;
    AllData::EffectMode = 4;
    AllData::Language = 1;
}

struct Outcome
{
    bool answered = false;
    QStringList calls;
    QByteArray store;
};

// One exchange as the link and the dispatcher have it: the device answers the request
// and each re-send with read; after three unanswered reads the link gives up.
Outcome runExchange(const Exchange &exchange, const QByteArray &read)
{
    startStore();
    AllData::Busy = exchange.busy;
    AllData::Restoring = exchange.restoring;
    RecordingView view;
    ReplyDispatcher dispatcher(&view);
    LinkFraming::ReplyReader reader;
    Outcome outcome;
    // Each copy's answer, then a poll that finds nothing more.
    for (int copy = 0; copy < 6 && !outcome.answered; ++copy) {
        const LinkFraming::ReplyReader::Result result =
            reader.take(copy % 2 == 0 ? read : QByteArray(), &exchange.signature);
        if (result.step == LinkFraming::ReplyReader::Step::Matched
            || result.step == LinkFraming::ReplyReader::Step::ModeData) {
            const EffectState before = effectState();
            const QByteArray storeBefore = storeImage();
            dispatcher.communicationData(result.answer);
            checkAgainstReply(result.answer, before, storeBefore);
            outcome.answered = true;
        }
    }
    if (!outcome.answered)
        dispatcher.communicationCheckout(CheckoutCode::SerialNoReply);
    checkStore();
    if (!view.asksForMore)
        FUZZ_CHECK(!AllData::Busy);
    outcome.calls = view.calls;
    outcome.store = storeImage();
    return outcome;
}

void differential(FuzzTarget::Input &in)
{
    static const QVector<Exchange> all = exchanges();
    const Exchange &exchange = all.at(in.byte() % all.size());
    QByteArray answer = exchange.head + in.take(exchange.body);
    answer.append(QByteArray(exchange.head.size() + exchange.body - answer.size(), '\0'));
    const QByteArray prefix = in.take(in.byte());
    const QByteArray suffix = in.rest();

    // Noise holding the answer's own start, or the request's whole signature, is a stale
    // copy of the answer, not noise; a read that begins with 35 82 09 is a user-mode
    // answer from its first byte.
    const QByteArray front = prefix + answer;
    const bool block = exchange.signature.startsWith('\x10');
    if (!prefix.isEmpty() && LinkFraming::startsModeData(front))
        return;
    if (block) {
        if (!prefix.isEmpty() && (front.startsWith(exchange.head) || (front + suffix).contains(exchange.signature)))
            return;
    } else if (front.indexOf(exchange.signature) != prefix.size()) {
        return;
    }
    // Nor is noise that holds the start bytes of an answer with data, also across the
    // edges of the copies the device sends one after another: what follows them may
    // have an answer's length and look like one.
    const LinkFraming::AnswerShape shape = LinkFraming::answerShape(exchange.signature);
    const int edge = shape.start.size() - 1;
    if (shape.carriesData() && (answer.right(edge) + suffix + prefix + answer.left(edge)).contains(shape.start))
        return;
    // An answer that holds its own start bytes in its data, with noise behind it (the
    // noise in front of the next copy is behind it too), may be read as a cut copy
    // followed by a whole one that ends in the noise.
    if (shape.carriesData() && answer.indexOf(shape.start, 1) > 0 && !(suffix + prefix).isEmpty())
        return;

    const Outcome clean = runExchange(exchange, answer);
    FUZZ_CHECK(clean.answered);
    const Outcome noisy = runExchange(exchange, front + suffix);
    if (noisy.answered) {
        FUZZ_CHECK(noisy.calls == clean.calls);
        FUZZ_CHECK(noisy.store == clean.store);
    } else {
        // Only an answer with data is unreadable: with bytes behind it that begin no
        // answer (one may have been inserted), or holding its start bytes in its data
        // where they may begin a new copy (it needs two whole copies in a row then).
        FUZZ_CHECK(shape.carriesData() && (!suffix.isEmpty() || answer.indexOf(shape.start, 1) > 0));
    }
}

// A state byte (busy, restoring, language, link type, effect mode), then pieces of two
// length bytes and that many bytes, each a read; a piece of length 0xFFFF is a status
// code taken from the next four bytes instead.
void direct(FuzzTarget::Input &in)
{
    for (int channel = 0; channel < Channel::Count; ++channel)
        AllData::resetEqDefaults(channel);
    const quint8 state = in.byte();
    AllData::Busy = state & 1;
    AllData::Restoring = state & 2;
    AllData::Language = (state >> 2) & 1;
    static const int modes[] = {0, 4, 7, 255};
    AllData::EffectMode = modes[(state >> 4) & 3];
    RecordingView view;
    view.link = (state & 8) ? LinkType::Network : LinkType::Serial;
    ReplyDispatcher dispatcher(&view);
    for (int piece = 0; piece < 16; ++piece) {
        const int length = in.byte() | (in.byte() << 8);
        if (length == 0xFFFF) {
            const int code = in.int32();
            dispatcher.communicationCheckout(code);
            if (code == CheckoutCode::SerialLost || code == CheckoutCode::SerialNoReply
                || code == CheckoutCode::SerialFailed || code == CheckoutCode::NetworkFailed
                || code == CheckoutCode::NetworkNoReply)
                FUZZ_CHECK(!AllData::Busy);
            continue;
        }
        const QByteArray read = in.take(length);
        if (read.isEmpty())
            break;
        const EffectState before = effectState();
        const QByteArray storeBefore = storeImage();
        dispatcher.communicationData(read);
        checkAgainstReply(read, before, storeBefore);
        checkStore();
        view.calls.clear();
    }
    dispatcher.sendFirstData();
}

void fuzzOne(const QByteArray &input)
{
    FuzzTarget::Input in(input);
    if (in.byte() & 1)
        differential(in);
    else
        direct(in);
}

} // namespace

SONVERA_FUZZ_TARGET(seeds, fuzzOne)
