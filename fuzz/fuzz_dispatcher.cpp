// The reply dispatcher: arbitrary reads and status codes, with any flags and effect mode
// before them, never crash, never trip a sanitizer, and leave every stored value in the
// range a device byte or a pair of them can give.
#include "fuzztarget.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "data/protocol.h"
#include "shell/replydispatcher.h"

#include <cmath>

namespace {

// A main view that only counts what it is asked.
class CountingView : public DispatcherView
{
public:
    int link = LinkType::Serial;
    int calls = 0;
    void send(const QByteArray &, const QByteArray &) override { ++calls; }
    void closeLink() override { ++calls; }
    void reshowAll() override { ++calls; }
    void reshowEffect() override { ++calls; }
    void showConnectedLook() override { ++calls; }
    void showDisconnectedLook() override { ++calls; }
    void prompt(const QString &, const QString &, int) override { ++calls; }
    int linkType() const override { return link; }
    void startRestoreTimer(int) override { ++calls; }
    void stopRestoreTimer() override { ++calls; }
};

QByteArray withHead(const char *head, int headSize, const QByteArray &body)
{
    return QByteArray(head, headSize) + body;
}

QVector<QByteArray> seeds()
{
    // One read per seed after a state byte: the answers of a real load, a user mode and
    // an effect-mode switch, and an acknowledgement in front of a user-mode answer.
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
        out << QByteArray(1, '\x00') + QByteArray(1, char(read.size() & 0xFF)) + QByteArray(1, char(read.size() >> 8)) + read;
    return out;
}

bool inByteRange(int value, int top)
{
    return value >= 0 && value <= top;
}

void checkStore()
{
    int *const bytes[] = {
        &AllData::MusicOutLimit, &AllData::MusicVolume, &AllData::MusicMaxVolume, &AllData::MusicPowerOnVolume,
        &AllData::MusicInput, &AllData::MusicKey, &AllData::Exciter, &AllData::MicHpfCode, &AllData::MicGain,
        &AllData::MicFeedback, &AllData::MicVolume, &AllData::MicMaxVolume, &AllData::MicPowerOnVolume,
        &AllData::EffectMode, &AllData::EffectVolume, &AllData::EffectMaxVolume, &AllData::EffectPowerOnVolume,
        &AllData::CentreMusicVolume, &AllData::CentreMicVolume, &AllData::EffInC, &AllData::SubHpfCode,
        &AllData::SubLpfCode, &AllData::SubVolume, &AllData::SubMicOnVolume, &AllData::SubInvert, &AllData::Mute,
        &AllData::PanelLock, &AllData::CurrentMode, &AllData::Block5Byte12, &AllData::Block5Byte17,
    };
    for (int *value : bytes)
        FUZZ_CHECK(inByteRange(*value, 255));
    int *const words[] = {&AllData::EchoHpfCode, &AllData::EchoLpfPos, &AllData::ReverbHpfCode,
                          &AllData::ReverbLpfPos};
    for (int *value : words)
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

// The input: a state byte (busy, restoring, language, link type, effect mode), then
// pieces of two length bytes and that many bytes, each a read; a piece of length
// 0xFFFF is a status code taken from the next four bytes instead.
void fuzzOne(const QByteArray &input)
{
    for (int channel = 0; channel < Channel::Count; ++channel)
        AllData::resetEqDefaults(channel);
    FuzzTarget::Input in(input);
    const quint8 state = in.byte();
    AllData::Busy = state & 1;
    AllData::Restoring = state & 2;
    AllData::Language = (state >> 2) & 1;
    static const int modes[] = {0, 4, 7, 255};
    AllData::EffectMode = modes[(state >> 4) & 3];
    CountingView view;
    view.link = (state & 8) ? LinkType::Network : LinkType::Serial;
    ReplyDispatcher dispatcher(&view);
    for (int piece = 0; piece < 16; ++piece) {
        const int length = in.byte() | (in.byte() << 8);
        if (length == 0xFFFF) {
            dispatcher.communicationCheckout(in.int32());
            continue;
        }
        const QByteArray read = in.take(length);
        if (read.isEmpty())
            break;
        dispatcher.communicationData(read);
        checkStore();
    }
    dispatcher.sendFirstData();
}

} // namespace

SONVERA_FUZZ_TARGET(seeds, fuzzOne)
