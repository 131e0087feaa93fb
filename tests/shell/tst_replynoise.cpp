#include "connect/communicationthread.h"
#include "connect/replyreader.h"
#include "data/alldata.h"
#include "data/protocol.h"
#include "shell/replydispatcher.h"
#include "support/fakedevice/fakedevicecore.h"
#include "support/hex.h"
#include "support/linkkit.h"
#include "support/programkit.h"
#include "support/recordingview.h"
#include "support/storesnapshot.h"
#include "support/testmain.h"

#include <QRandomGenerator>

#include <algorithm>
#include <memory>

using TestSupport::bytes;
using TestSupport::hex;

namespace {

// One exchange: the request in flight (its reply signature), the flags it starts
// with, and the device's clean answer.
struct Exchange
{
    const char *name;
    QByteArray signature;
    QByteArray answer;
    bool busy;
    bool restoring;
};

// What an exchange left behind: whether an answer got through, what the dispatcher
// asked of the main view, and the store with its flags.
struct Outcome
{
    bool answered = false;
    QStringList events;
    std::unique_ptr<TestSupport::StoreSnapshot> store;
};

QVector<Exchange> exchanges()
{
    FakeProtocol::Core device('\x5A', QByteArray("\xC3\x3C", 2), ProgramKit::deviceImage());
    device.setSystemBytes(ProgramKit::deviceSystem());
    const QByteArray mode = bytes("35 82 09 03") + ProgramKit::deviceImage();
    const QByteArray effect = bytes("35 82 04 1B 15 16 17 18 19 1A 1B 1C 1D 1E");
    auto ack = [](const char *text) { return bytes(text); };
    QVector<Exchange> all = {
        {"open", ack("35 82 01 7F"), ack("35 82 01 7F"), true, false},
        {"close", ack("35 82 01 00"), ack("35 82 01 00"), true, false},
        {"user mode", LinkKit::recallMode(3).flag, mode, true, false},
        {"user mode in a restore", LinkKit::recallMode(3).flag, mode, false, true},
        {"effect mode", LinkKit::effectMode(4).flag, effect, true, false},
        {"factory reset", ack("35 82 08 FF"), ack("35 82 08 FF"), false, false},
        {"set value", LinkKit::setValue(ModuleId::Microphone, 2, 10).flag, ack("35 82 03 02"), false, false},
        {"EQ band", LinkKit::eqBand(ModuleId::Music, 2, 30).flag, ack("35 82 02 01"), false, false},
        {"upload", AllData::buildSignature(0, CommandType::UploadParameters), ack("35 82 13 D5"), false, false},
    };
    static const char *const blockNames[] = {"", "block 1", "block 2", "block 3", "block 4", "block 5"};
    for (int n = 1; n <= 5; ++n)
        all.append({blockNames[n], LinkKit::readBlock(n).flag, device.blockAnswer(n), true, false});
    return all;
}

// Noise in front of every copy that holds the start bytes of the answer waited for
// spells an answer as well as the device does: no rule can tell the two. A read that
// begins with 35 82 09 is a user-mode answer from its first byte. Neither is noise
// around an answer.
bool isNoiseFor(const Exchange &exchange, const QByteArray &prefix)
{
    const QByteArray read = prefix + exchange.answer;
    if (!prefix.isEmpty() && LinkFraming::startsModeData(read))
        return false;
    const QByteArray start = LinkFraming::answerShape(exchange.signature).start;
    return read.indexOf(start) == prefix.size();
}

QByteArray randomBytes(quint32 seed, int size)
{
    QRandomGenerator random(seed);
    QByteArray out(size, '\0');
    for (char &byte : out)
        byte = char(random.bounded(256));
    return out;
}

QByteArray staleBlock(int n)
{
    QByteArray block(LinkFraming::blockLength(n), '\x44');
    block[0] = '\x10';
    block[1] = char(n);
    return block;
}

} // namespace

// Line noise around an answer, in the same read: the link and the reply dispatcher
// together act exactly as on the clean answer, or, where the noise leaves the answer
// unreadable, the link gives up and the exchange ends with its prompt.
class ReplyNoiseTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::StoreSnapshot> m_start;

    // Runs one exchange: the device answers the request and each re-send with read;
    // the link takes at most three such reads, then gives up.
    Outcome run(const Exchange &exchange, const QByteArray &read)
    {
        m_start->restore();
        AllData::Busy = exchange.busy;
        AllData::Restoring = exchange.restoring;
        TestSupport::RecordingView view;
        ReplyDispatcher dispatcher(&view);
        LinkFraming::ReplyReader reader;
        Outcome outcome;
        // Each copy's answer, then a poll that finds nothing more.
        for (int copy = 0; copy < 6 && !outcome.answered; ++copy) {
            const LinkFraming::ReplyReader::Result result =
                reader.take(copy % 2 == 0 ? read : QByteArray(), &exchange.signature);
            if (result.step == LinkFraming::ReplyReader::Step::Matched
                || result.step == LinkFraming::ReplyReader::Step::ModeData) {
                dispatcher.communicationData(result.answer);
                outcome.answered = true;
            }
        }
        if (!outcome.answered)
            dispatcher.communicationCheckout(CheckoutCode::SerialNoReply);
        outcome.events = view.events;
        outcome.store.reset(new TestSupport::StoreSnapshot);
        return outcome;
    }

private slots:
    void initTestCase()
    {
        AllData::initDefaults();
        AllData::Language = 1;
        AllData::EffectMode = 4;
        AllData::CurrentMode = 3; // the mode of the recall
        m_start.reset(new TestSupport::StoreSnapshot);
    }
    void cleanupTestCase() { m_start->restore(); }

    void noiseAroundAnAnswer_data()
    {
        QTest::addColumn<int>("exchange");
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<QByteArray>("suffix");

        struct Noise
        {
            const char *name;
            QByteArray prefix;
            QByteArray suffix;
        };
        const QVector<Noise> noises = {
            {"AA 10 03 in front", bytes("AA 10 03"), {}},
            {"AA 10 05 in front", bytes("AA 10 05"), {}},
            {"AA 10 04 in front", bytes("AA 10 04"), {}},
            {"AA 10 02 in front", bytes("AA 10 02"), {}},
            {"35 82 82 in front", bytes("35 82 82"), {}},
            {"a stale block head with a short tail in front", bytes("10 03 00 FF"), {}},
            {"a stale block-5 head in front", bytes("10 05 11"), {}},
            {"a stale acknowledgement in front", bytes("35 82 02 06"), {}},
            {"a stale close acknowledgement in front", bytes("35 82 01 00"), {}},
            {"a stale effect-mode answer in front", bytes("35 82 04 1B 01 02 03 04 05 06 07 08 09 0A"), {}},
            {"a stale block 2 in front", staleBlock(2), {}},
            {"one random byte in front", randomBytes(1, 1), {}},
            {"random bytes in front", randomBytes(2, 7), {}},
            {"many random bytes in front", randomBytes(3, 60), {}},
            {"AA 10 03 behind", {}, bytes("AA 10 03")},
            {"a stale block head with a short tail behind", {}, bytes("10 03 00 FF")},
            {"a stale block 3 behind", {}, staleBlock(3)},
            {"a stale block 1 behind", {}, staleBlock(1)},
            {"a user-mode head behind", {}, bytes("35 82 09 01 00")},
            {"a stale open acknowledgement behind", {}, bytes("35 82 01 7F")},
            {"random bytes behind", {}, randomBytes(4, 50)},
            {"noise on both sides", bytes("AA 10 03"), bytes("10 05 00 35 82 01 00")},
            {"random bytes on both sides", randomBytes(5, 9), randomBytes(6, 9)},
        };
        const QVector<Exchange> all = exchanges();
        for (int e = 0; e < all.size(); ++e) {
            for (const Noise &noise : noises) {
                if (isNoiseFor(all[e], noise.prefix))
                    QTest::addRow("%s, %s", all[e].name, noise.name) << e << noise.prefix << noise.suffix;
            }
        }
    }

    void noiseAroundAnAnswer()
    {
        QFETCH(int, exchange);
        QFETCH(QByteArray, prefix);
        QFETCH(QByteArray, suffix);
        const Exchange request = exchanges().at(exchange);

        const Outcome clean = run(request, request.answer);
        QVERIFY(clean.answered);
        const Outcome noisy = run(request, prefix + request.answer + suffix);

        // Noise in front of an answer is left behind, and bytes behind it are padding;
        // where they may be read otherwise, the copies of the re-sends tell.
        QVERIFY(noisy.answered);
        QCOMPARE(noisy.events, clean.events);
        QCOMPARE(noisy.store->differences(*clean.store), QStringList());
        // However the exchange ended, nothing the user started is left pending, unless
        // the dispatcher asked the device for more.
        const bool continues = std::any_of(noisy.events.cbegin(), noisy.events.cend(), [](const QString &event) {
            return event.startsWith(QLatin1String("send ")) || event.startsWith(QLatin1String("timer "));
        });
        if (!continues)
            QVERIFY(!AllData::Busy);
    }
};

SONVERA_TEST_MAIN(ReplyNoiseTest)
#include "tst_replynoise.moc"
