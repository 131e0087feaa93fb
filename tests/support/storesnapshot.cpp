#include "support/storesnapshot.h"

#include <QVector>

#include <cstring>

namespace TestSupport {

const QVector<StoreInt> &storeInts()
{
#define STORE_INT(name) StoreInt{#name, &AllData::name}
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

QStringList StoreSnapshot::differences(const StoreSnapshot &other) const
{
    QStringList names;
    const QVector<StoreInt> &ints = storeInts();
    for (int k = 0; k < ints.size(); ++k) {
        if (std::memcmp(m_ints.constData() + k * sizeof(int), other.m_ints.constData() + k * sizeof(int), sizeof(int)))
            names << QString::fromLatin1(ints[k].name);
    }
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

} // namespace TestSupport
