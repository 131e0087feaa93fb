/*
 * Captures, restores and compares the global AllData store, and checks it against a fake device's
 * bytes. storeInts() lists every int field by name and address. StoreSnapshot copies those ints,
 * the raw EqChannels array and the other fields; restore() writes them all back, and differences()
 * names what differs between two snapshots. imageDifferences and systemDifferences decode the
 * device's parameter image and system bytes into Check records and return one text per value the
 * store holds differently. deviceDifferences joins both.
 */
#include "support/storesnapshot.h"

#include <QPair>
#include <QVector>

#include <cstring>

namespace TestSupport {

const QVector<StoreInt> &storeInts()
{
// Stringizing the field keeps each name and address in step.
#define STORE_INT(name) StoreInt{#name, &AllData::name}
    // Built once on first use. Its order is also the layout of m_ints in every snapshot: entry k
    // sits at byte k * sizeof(int).
    static const QVector<StoreInt> ints = [] {
        QVector<StoreInt> v = {
            STORE_INT(MusicOutLimit), STORE_INT(MusicVolume), STORE_INT(MusicMaxVolume),
            STORE_INT(MusicPowerOnVolume), STORE_INT(MusicInput), STORE_INT(MusicKey), STORE_INT(Exciter),
            STORE_INT(MicHpfCode), STORE_INT(MicGain), STORE_INT(MicFeedback), STORE_INT(MicVolume),
            STORE_INT(MicMaxVolume), STORE_INT(MicPowerOnVolume), STORE_INT(EffectMode),
            STORE_INT(EchoHpfCode), STORE_INT(EchoLpfPos), STORE_INT(ReverbHpfCode), STORE_INT(ReverbLpfPos),
            STORE_INT(EffectVolume), STORE_INT(EffectMaxVolume), STORE_INT(EffectPowerOnVolume),
            STORE_INT(CentreMusicVolume), STORE_INT(CentreMicVolume), STORE_INT(EffInC),
            STORE_INT(SubHpfCode), STORE_INT(SubLpfCode), STORE_INT(SubVolume), STORE_INT(SubMicOnVolume),
            STORE_INT(SubInvert), STORE_INT(Mute), STORE_INT(PanelLock), STORE_INT(Block5Byte12),
            STORE_INT(Block5Byte13), STORE_INT(Block5Byte14), STORE_INT(Block5Byte15),
            STORE_INT(Block5Byte16), STORE_INT(Block5Byte17), STORE_INT(CurrentChannel),
            STORE_INT(CurrentMode), STORE_INT(WindowState), STORE_INT(Language),
        };
        // The array elements come after the named ints, echo and reverb interleaved per index,
        // named like "EchoRevParams[3]".
        for (int i = 0; i < 10; ++i) {
            v.append({"EchoEchoParams[" + QByteArray::number(i) + "]", &AllData::EchoEchoParams[i]});
            v.append({"EchoRevParams[" + QByteArray::number(i) + "]", &AllData::EchoRevParams[i]});
        }
        return v;
    }();
#undef STORE_INT
    return ints;
}

StoreSnapshot::StoreSnapshot()
    : m_eq(reinterpret_cast<const char *>(AllData::EqChannels), sizeof AllData::EqChannels),
      m_deviceAddress(AllData::DeviceAddress),
      m_devicePort(AllData::DevicePort),
      m_parameterFileData(AllData::ParameterFileData),
      m_version(AllData::Version),
      m_iconFont(AllData::IconFont),
      m_busy(AllData::Busy),
      m_restoring(AllData::Restoring)
{
    for (const StoreInt &i : storeInts())
        m_ints.append(reinterpret_cast<const char *>(i.value), sizeof(int));
}

void StoreSnapshot::restore() const
{
    // Restore writes back the same raw bytes and ints, in storeInts() order, that the constructor
    // captured.
    std::memcpy(AllData::EqChannels, m_eq.constData(), sizeof AllData::EqChannels);
    const QVector<StoreInt> &ints = storeInts();
    for (int k = 0; k < ints.size(); ++k)
        std::memcpy(ints[k].value, m_ints.constData() + k * sizeof(int), sizeof(int));
    AllData::DeviceAddress = m_deviceAddress;
    AllData::DevicePort = m_devicePort;
    AllData::ParameterFileData = m_parameterFileData;
    AllData::Version = m_version;
    AllData::IconFont = m_iconFont;
    AllData::Busy = m_busy;
    AllData::Restoring = m_restoring;
}

// The ints are compared byte-wise. EqChannels is compared per whole channel, not per field.
// DeviceAddress, DevicePort, ParameterFileData, Version and IconFont are restored but not
// compared.
QStringList StoreSnapshot::differences(const StoreSnapshot &other) const
{
    QStringList names;
    const QVector<StoreInt> &ints = storeInts();
    for (int k = 0; k < ints.size(); ++k) {
        if (std::memcmp(m_ints.constData() + k * sizeof(int), other.m_ints.constData() + k * sizeof(int), sizeof(int)))
            names << QString::fromLatin1(ints[k].name);
    }
    // Each channel is cut from the raw copy at c * channelSize.
    const int channelSize = int(sizeof AllData::EqChannels[0]);
    for (int c = 0; c < Channel::Count; ++c) {
        if (m_eq.mid(c * channelSize, channelSize) != other.m_eq.mid(c * channelSize, channelSize))
            names << QStringLiteral("EqChannels[%1]").arg(c);
    }
    if (m_busy != other.m_busy)
        names << QStringLiteral("Busy");
    if (m_restoring != other.m_restoring)
        names << QStringLiteral("Restoring");
    return names;
}

namespace {

int byteAt(const QByteArray &bytes, int position)
{
    // Out-of-range positions read as 0, so a short image compares as zeros instead of failing.
    return position >= 0 && position < bytes.size() ? quint8(bytes.at(position)) : 0;
}

// The device's frequency grid: 1 Hz steps from 20 Hz, then 2, 3, 4 and 10 Hz steps from
// 150, 500, 1400 and 4000 Hz on.
int gridHz(int code)
{
    struct Segment
    {
        int firstCode;
        int firstHz;
        int step;
    };
    // Searched from the highest firstCode down; the first segment the code reaches wins. For code
    // 0x01D7 = 471: 471 >= 306 gives 503 + 165*3 = 998 Hz. Code 130 gives 150 Hz and code 131
    // gives 152 Hz.
    static const Segment segments[] = {{1256, 4010, 10}, {606, 1404, 4}, {306, 503, 3}, {131, 152, 2}, {0, 20, 1}};
    for (const Segment &s : segments) {
        if (code >= s.firstCode)
            return s.firstHz + (code - s.firstCode) * s.step;
    }
    // Reached only by negative codes; codes built from two bytes never are.
    return code + 20;
}

// Indexed by the channel number a Check carries.
const char *const kChannelNames[] = {"Music", "Microphone", "Effect", "Centre", "Subwoofer"};

// One value the store takes from the device. Named only when it differs: the checks run
// in the fuzz targets too.
struct Check
{
    const char *name; // a field, or the part of a band ("gain", "Q", "frequency")
    int offset;
    double store;
    double device;
    // Absolute difference still counted as equal; only Q uses one (1e-6), because its device side
    // is a byte divided by 10.0.
    double tolerance = 0;
    // A channel of 0 or more names the value as "<channel> band <n> <part>" instead of the plain
    // field.
    int channel = -1; // a band's channel and number
    int band = 0;
    int index = -1;   // an element of an array field

    QString difference() const
    {
        // An empty string means the values agree. Otherwise the result reads, for example, "Music
        // band 0 gain (byte 0): store -30, device -35".
        if (qAbs(store - device) <= tolerance)
            return QString();
        QString field = QLatin1String(name);
        if (channel >= 0)
            field = QStringLiteral("%1 band %2 %3").arg(QLatin1String(kChannelNames[channel])).arg(band).arg(field);
        else if (index >= 0)
            field += QStringLiteral("[%1]").arg(index);
        return QStringLiteral("%1 (byte %2): store %3, device %4").arg(field).arg(offset).arg(store).arg(device);
    }
};

} // namespace

QStringList imageDifferences(const QByteArray &image, int first, int last, EffectSets sets)
{
    QVector<Check> checks;
    checks.reserve(128);
    // Both bytes of a word must lie within [first, last]. With last = 170, a word starting at 170
    // would be skipped.
    const auto inRange = [first, last](int offset, int width) { return offset >= first && offset + width - 1 <= last; };
    const auto one = [&](const char *name, int offset, int value, int index = -1) {
        if (inRange(offset, 1))
            checks.append({name, offset, double(value), double(byteAt(image, offset)), 0, -1, 0, index});
    };
    const auto word = [&](const char *name, int offset, int value) {
        if (inRange(offset, 2))
            checks.append({name, offset, double(value), double(byteAt(image, offset) * 256 + byteAt(image, offset + 1))});
    };
    // Each channel's bands: first the gain bytes (tenths of a dB + 120), then the Q
    // bytes (Q x 10), then the two-byte frequency codes, high byte first.
    struct Bands
    {
        int channel;
        int gains;
        int qs;
        int freqs;
        int count;
    };
    const Bands bands[] = {{Channel::Music, 0, 10, 20, 10},      {Channel::Centre, 57, 60, 63, 3},
                           {Channel::Subwoofer, 71, 74, 77, 3},  {Channel::Microphone, 88, 98, 108, 10},
                           {Channel::Effect, 130, 133, 136, 3}};
    for (const Bands &b : bands) {
        const EqChannel &ch = AllData::EqChannels[b.channel];
        for (int i = 0; i < b.count; ++i) {
            // Frequency codes take two bytes each, so band i's code sits at freqs + 2*i.
            const int gain = b.gains + i, q = b.qs + i, freq = b.freqs + 2 * i;
            if (inRange(gain, 1))
                checks.append({"gain", gain, double(ch.gain[i]), double(byteAt(image, gain) - 120), 0, b.channel, i});
            if (inRange(q, 1))
                checks.append({"Q", q, double(ch.q[i]), byteAt(image, q) / 10.0, 1e-6, b.channel, i});
            if (inRange(freq, 2))
                checks.append({"frequency", freq, double(ch.freq[i]),
                               double(gridHz(byteAt(image, freq) * 256 + byteAt(image, freq + 1))), 0, b.channel, i});
        }
    }
    one("MusicOutLimit", 40, AllData::MusicOutLimit);
    one("CentreMusicVolume", 54, AllData::CentreMusicVolume);
    one("CentreMicVolume", 55, AllData::CentreMicVolume);
    one("EffInC", 56, AllData::EffInC);
    one("SubHpfCode", 69, AllData::SubHpfCode);
    one("SubLpfCode", 70, AllData::SubLpfCode);
    one("SubVolume", 83, AllData::SubVolume);
    one("SubMicOnVolume", 84, AllData::SubMicOnVolume);
    one("SubInvert", 85, AllData::SubInvert);
    one("MicHpfCode", 128, AllData::MicHpfCode);
    one("MicGain", 129, AllData::MicGain);
    // The mode comes from the device image, not from the store. Unless sets is Both, mode 0
    // compares only the echo parameters, mode 4 only the reverb ones, and any other mode neither.
    const int mode = byteAt(image, 170);
    for (int i = 0; i < 10; ++i) {
        if (sets == EffectSets::Both || mode == 0)
            one("EchoEchoParams", 142 + i, AllData::EchoEchoParams[i], i);
        if (sets == EffectSets::Both || mode == 4)
            one("EchoRevParams", 152 + i, AllData::EchoRevParams[i], i);
    }
    word("EchoHpfCode", 162, AllData::EchoHpfCode);
    word("EchoLpfPos", 164, AllData::EchoLpfPos);
    word("ReverbHpfCode", 166, AllData::ReverbHpfCode);
    word("ReverbLpfPos", 168, AllData::ReverbLpfPos);
    one("EffectMode", 170, AllData::EffectMode);

    // Only failing checks produce text, so an empty list means every value in range matched.
    QStringList out;
    for (const Check &check : checks) {
        const QString difference = check.difference();
        if (!difference.isEmpty())
            out << difference;
    }
    return out;
}

QStringList systemDifferences(const QByteArray &system)
{
    const QVector<QPair<const char *, int>> values = {
        {"MusicVolume", AllData::MusicVolume},
        {"MusicMaxVolume", AllData::MusicMaxVolume},
        {"MusicPowerOnVolume", AllData::MusicPowerOnVolume},
        {"MicVolume", AllData::MicVolume},
        {"MicMaxVolume", AllData::MicMaxVolume},
        {"MicPowerOnVolume", AllData::MicPowerOnVolume},
        {"EffectVolume", AllData::EffectVolume},
        {"EffectMaxVolume", AllData::EffectMaxVolume},
        {"EffectPowerOnVolume", AllData::EffectPowerOnVolume},
        {"CurrentMode", AllData::CurrentMode},
        {"Block5Byte12", AllData::Block5Byte12},
        {"Block5Byte13", AllData::Block5Byte13},
        {"Block5Byte14", AllData::Block5Byte14},
        {"Block5Byte15", AllData::Block5Byte15},
        {"Block5Byte16", AllData::Block5Byte16},
        {"Block5Byte17", AllData::Block5Byte17},
        {"Mute", AllData::Mute},
        {"MicFeedback", AllData::MicFeedback},
        {"MusicInput", AllData::MusicInput},
        {"Exciter", AllData::Exciter},
        {"Music eqMode", AllData::EqChannels[Channel::Music].eqMode},
        {"MusicKey", AllData::MusicKey},
        {"PanelLock", AllData::PanelLock},
    };
    QStringList out;
    for (int i = 0; i < values.size(); ++i) {
        // Entry i is compared with system byte i but reported as byte i+2; "Music eqMode" is entry
        // 20, reported as byte 22.
        const Check check{values[i].first, i + 2, double(values[i].second), double(byteAt(system, i))};
        if (!check.difference().isEmpty())
            out << check.difference();
    }
    // One byte sets the EQ mode of every channel.
    for (int c = 1; c < Channel::Count; ++c) {
        const Check check{kChannelNames[c], 22, double(AllData::EqChannels[c].eqMode), double(byteAt(system, 20))};
        if (!check.difference().isEmpty())
            out << check.difference() + QStringLiteral(" (eqMode)");
    }
    return out;
}

QStringList deviceDifferences(const QByteArray &image, const QByteArray &system, EffectSets sets)
{
    // The image range 0..170 is inclusive, so the words at 162..169 and EffectMode at 170 are all
    // checked.
    return imageDifferences(image, 0, 170, sets) + systemDifferences(system);
}

} // namespace TestSupport
