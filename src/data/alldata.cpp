/*
 * Holds the parameter store's static members with their start values and the two routines that
 * give the EQ records their defaults. The plain ints and bools hold their values before any code
 * runs, but the five EQ records stay all zero until initDefaults fills each from startRecord.
 * resetEqDefaults later rewrites one channel's bands, and for the subwoofer four output values
 * too.
 */
#include "data/alldata.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <cstring>

// --- Plain statics with their start values ---
EqChannel AllData::EqChannels[Channel::Count] = {};

int AllData::MusicOutLimit = 0;
int AllData::MusicVolume = 0;
int AllData::MusicMaxVolume = 80;
int AllData::MusicPowerOnVolume = 0;
int AllData::MusicInput = 1;
int AllData::MusicKey = 5;
int AllData::Exciter = 0;

int AllData::MicHpfCode = 10;
int AllData::MicGain = 0;
int AllData::MicFeedback = 0;
int AllData::MicVolume = 0;
int AllData::MicMaxVolume = 80;
int AllData::MicPowerOnVolume = 0;

int AllData::EffectMode = 0;
int AllData::EchoEchoParams[10] = {};
int AllData::EchoRevParams[10] = {};
int AllData::EchoHpfCode = 0;
int AllData::EchoLpfPos = 0;
int AllData::ReverbHpfCode = 0;
int AllData::ReverbLpfPos = 0;
int AllData::EffectVolume = 0;
int AllData::EffectMaxVolume = 80;
int AllData::EffectPowerOnVolume = 0;

int AllData::CentreMusicVolume = 0;
int AllData::CentreMicVolume = 0;
int AllData::EffInC = 0;

// Start values of the subwoofer; a reset of its EQ writes 0, 170, 80 and 30 instead.
int AllData::SubHpfCode = 10;
int AllData::SubLpfCode = 255;
int AllData::SubVolume = 0;
int AllData::SubMicOnVolume = 0;
int AllData::SubInvert = 0;

int AllData::Mute = 0;
int AllData::PanelLock = 255;
int AllData::Block5Byte12 = 0;
int AllData::Block5Byte13 = 0;
int AllData::Block5Byte14 = 0;
int AllData::Block5Byte15 = 1;
int AllData::Block5Byte16 = 0;
int AllData::Block5Byte17 = 0;

int AllData::CurrentChannel = 0;
int AllData::CurrentMode = 1;
int AllData::WindowState = 3;
bool AllData::Busy = false;
bool AllData::Restoring = false;
int AllData::Language = 0;

// --- Object statics, built before main in this order ---
QFont AllData::IconFont;
QString AllData::DeviceAddress = QStringLiteral("192.168.4.1");
QString AllData::DevicePort = QStringLiteral("8080");
QByteArray AllData::ParameterFileData;
QString AllData::Version;
QString AllData::EditOffStyle = QStringLiteral(
    "QPushButton {border: 1px solid #0097FB;border-image: url(:/Image/img/EDIT_OFF.png);"
    "border-radius:3px;color:#1E1E1E;\tcolor: rgb(255, 255, 255);}");
QString AllData::EditOnStyle = QStringLiteral(
    "QPushButton {border: 1px solid #FA8C00;border-image: url(:/Image/img/EDIT_ON.png);"
    "border-radius:3px;color:#1E1E1E;\tcolor: rgb(255, 255, 255);}");
QString AllData::ModeOnStyle = QStringLiteral(
    "QPushButton {border: 1px solid #FA8C00;border-image: url(:/Image/img/ModeButton_ON.png);"
    "border-radius:3px;color:#1E1E1E;\tcolor: rgb(255, 255, 255);}");
QString AllData::ModeOffStyle = QStringLiteral(
    "QPushButton {border: 1px solid #FA8C00;border-image: url(:/Image/img/ModeButton_OFF.png);"
    "border-radius:3px;color:#1E1E1E;color: rgb(255, 255, 255);}");

namespace {

// Bands 0..6 take per-channel frequencies, bands 7..9 come from kBands7to9 and 10..30 from
// kThirdOctave: 7 + 3 + 21 fill all 31 slots of EqChannel::freq.
constexpr int kDefaultBands = 7;

// Band frequencies 0..6 at start, by channel.
constexpr float kStartFreq[Channel::Count][kDefaultBands] = {
    {57, 134, 400, 1000, 2500, 6300, 16000},  // Music
    {57, 134, 400, 1000, 2500, 6300, 16000},  // Microphone
    {100, 1001, 6300, 400, 629, 1001, 2500},  // Effect
    {100, 1001, 6300, 400, 629, 1001, 2500},  // Centre
    {63, 120, 250, 400, 629, 1001, 2500},     // Subwoofer
};

// Band frequencies 0..6 after an EQ reset, by channel.
constexpr float kResetFreq[Channel::Count][kDefaultBands] = {
    {57, 134, 400, 1000, 2500, 6300, 16000},  // Music
    {57, 134, 400, 1000, 2500, 6300, 10000},  // Microphone
    {100, 1001, 6300, 400, 630, 1000, 2500},  // Effect
    {100, 1001, 6300, 400, 630, 1000, 2500},  // Centre
    {63, 120, 250, 400, 630, 1000, 2500},     // Subwoofer
};

constexpr float kBands7to9[3] = {6300, 10000, 16000};

// Bands 10..30: the third-octave list.
constexpr float kThirdOctave[21] = {200,  250,  315,  400,  500,  630,  800,  1000, 1250, 1600, 2000,
                                    2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

// Music and Microphone start with 7 bands shown, the other channels with 3.
constexpr int kStartBandCount[Channel::Count] = {7, 7, 3, 3, 3};

// Builds channel c's start record; c indexes the tables directly, so it must be a valid channel.
// The memset makes every field zero first, gains and reserved words included, so only the fields
// set below differ from zero.
EqChannel startRecord(int c)
{
    EqChannel r;
    std::memset(&r, 0, sizeof r);
    std::copy(std::begin(kStartFreq[c]), std::end(kStartFreq[c]), r.freq);
    std::copy(std::begin(kBands7to9), std::end(kBands7to9), r.freq + kDefaultBands);
    std::copy(std::begin(kThirdOctave), std::end(kThirdOctave), r.freq + 10);
    std::fill(std::begin(r.q), std::end(r.q), 1.0f);
    r.hpfFreq = 50;
    r.lpfFreq = 20000;
    r.spareA = 1;
    r.spareB = 0;
    r.bandCount = kStartBandCount[c];
    // All four handle switches on: both filter handles are pickable and shown.
    std::fill(std::begin(r.handleFlags), std::end(r.handleFlags), quint8(1));
    r.channelIndex = c;
    r.bypass = 0;
    r.eqMode = 127;
    return r;
}

} // namespace

void AllData::initDefaults()
{
    for (int c = 0; c < Channel::Count; ++c)
        EqChannels[c] = startRecord(c);
    // Only the Echo+Echo parameters are cleared; EchoRevParams and the other plain statics keep
    // what they hold when this runs again.
    std::fill(std::begin(EchoEchoParams), std::end(EchoEchoParams), 0);

    // addApplicationFont gives -1 when the font cannot be loaded; then, or with no family,
    // IconFont keeps its default QFont, else it takes the first family at point size 10.
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/form/form/iconfont.ttf"));
    if (id >= 0) {
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            IconFont = QFont(families.first(), 10);
    }
}

void AllData::resetEqDefaults(int channel)
{
    if (channel == -1)
        channel = CurrentChannel;
    if (!Channel::isValid(channel))
        return;

    EqChannel &r = EqChannels[channel];
    // Only bands 0..6 get new frequencies, some unlike the start table: Microphone band 6 becomes
    // 10000 Hz, and Effect, Centre and Subwoofer bands 4 and 5 become 630 and 1000.
    std::copy(std::begin(kResetFreq[channel]), std::end(kResetFreq[channel]), r.freq);
    if (channel == Channel::Subwoofer) {
        SubHpfCode = 0;
        SubLpfCode = 170;
        SubVolume = 80;
        SubMicOnVolume = 30;
    }
    // Bands 7..9 return only in a 10-band record; bands 10..30 are never touched here.
    if (r.bandCount == 10)
        std::copy(std::begin(kBands7to9), std::end(kBands7to9), r.freq + kDefaultBands);
    // Gains and Qs reset only for the shown bands: with bandCount 3, bands 0..2 get gain 0 and Q 1
    // while bands 3..6 keep theirs. The clamp keeps a stray count inside the arrays: -5 resets
    // none, 40 resets all 31.
    const int bands = std::clamp(r.bandCount, 0, 31);
    for (int i = 0; i < bands; ++i) {
        r.gain[i] = 0;
        r.q[i] = 1.0f;
    }
}
