#include "shell/replydispatcher.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "data/diag.h"
#include "data/wirecodec.h"
#include "shell/promptdialog.h"

#include <QLabel>

namespace {

constexpr char kPrefix0 = '\x35';
constexpr char kPrefix1 = '\x82';
constexpr char kBlockMarker = '\x10';
constexpr int kRestoreDelayMs = 800;

int u8(const QByteArray &reply, int position)
{
    return Wire::ByteReader(reply).u8(position);
}

bool hasPrefix(const QByteArray &reply)
{
    return reply.size() >= 2 && reply.at(0) == kPrefix0 && reply.at(1) == kPrefix1;
}

// Stores ten effect parameters from reply bytes first..first+9 into the set that
// mode names (0 Echo + Echo, 4 Echo + Rev); any other mode stores nothing.
void storeEffectParameters(const QByteArray &reply, int first, int mode)
{
    int *target = mode == 4 ? AllData::EchoRevParams : mode == 0 ? AllData::EchoEchoParams : nullptr;
    if (!target)
        return;
    const Wire::ByteReader reader(reply);
    for (int i = 0; i < 10; ++i)
        target[i] = reader.u8(first + i);
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

} // namespace

void ReplyDispatcher::communicationData(const QByteArray &reply)
{
    SONVERA_DIAG() << "received " << hex(reply);
    // The link hands on a read from the start of the answer it matched, so the answer
    // is read from its first byte; whatever follows it in the read is not looked at.
    if (hasPrefix(reply))
        prefixReply(reply);
    else if (!reply.isEmpty() && reply.at(0) == kBlockMarker)
        blockReply(reply);
}

void ReplyDispatcher::prefixReply(const QByteArray &reply)
{
    const int module = u8(reply, 2);
    const int item = u8(reply, 3);
    switch (module) {
    case ModuleId::Connection:
        if (item == 0x7F) {
            readBlock(1);
        } else if (item == 0x00) {
            AllData::Busy = false;
            // A closed link has no restore in flight.
            endRestore();
            m_view->closeLink();
        }
        break;
    case ModuleId::Effect:
        if (item == 0x1B)
            effectModeAnswer(reply);
        break;
    case ModuleId::System:
        if (item == 0xFF) {
            AllData::Restoring = true;
            m_view->startRestoreTimer(kRestoreDelayMs);
        }
        break;
    case ModuleId::UserMode:
        modeData(reply);
        break;
    case ModuleId::SavePosition:
        m_view->prompt(QLabel::tr("保存完成！"), QLabel::tr(" 保存完成！"), PromptType::Info);
        break;
    default:
        break;
    }
}

void ReplyDispatcher::blockReply(const QByteArray &reply)
{
    const int block = u8(reply, 1);
    switch (block) {
    case 1:
        // Reply byte k is blob byte k - 2.
        AllData::unpackBlobRange(Wire::ByteReader(reply, 2), 0, 87);
        readBlock(2);
        break;
    case 2:
        // Reply byte k is blob byte k + 86.
        AllData::unpackBlobRange(Wire::ByteReader(reply, -86), 88, 129);
        readBlock(3);
        break;
    case 3: {
        // Reply byte k is blob byte k + 128 for the Effect bands and the filters; bytes
        // 14..23 carry the parameters of the mode in byte 42.
        const Wire::ByteReader reader(reply, -128);
        AllData::unpackBlobRange(reader, 130, 141);
        AllData::unpackBlobRange(reader, 162, 170);
        storeEffectParameters(reply, 14, AllData::EffectMode);
        readBlock(4);
        break;
    }
    case 4:
        readBlock(5);
        break;
    case 5:
        loadComplete(reply);
        break;
    default:
        break;
    }
}

void ReplyDispatcher::modeData(const QByteArray &reply)
{
    // Only the image of the mode recalled is stored: the recall sets the current mode
    // before it goes out, and the restore recalls the current mode.
    if (reply.size() < ModeDataLength || u8(reply, 3) != AllData::CurrentMode)
        return;
    // Reply byte k is blob byte k - 4.
    AllData::unpackBlobRange(Wire::ByteReader(reply, 4), 0, 170);
    AllData::Busy = false;
    if (AllData::Restoring) {
        readBlock(5);
        return;
    }
    m_view->reshowAll();
    if (AllData::Language == 0)
        m_view->prompt(QLabel::tr("调用完成！"), QLabel::tr("调用模式完成！"), PromptType::Info);
    else
        m_view->prompt(QLabel::tr("Load！"), QLabel::tr("Load User Mode complete!"), PromptType::Info);
}

void ReplyDispatcher::effectModeAnswer(const QByteArray &reply)
{
    storeEffectParameters(reply, 4, AllData::EffectMode);
    // The effect page marks its mode switch as an exchange the user started.
    AllData::Busy = false;
    m_view->reshowEffect();
    m_view->prompt(QLabel::tr("调用完成！"), QLabel::tr("效果模式调用完成！"), PromptType::Info);
}

void ReplyDispatcher::loadComplete(const QByteArray &reply)
{
    const Wire::ByteReader reader(reply);
    int *const values[] = {
        &AllData::MusicVolume,  &AllData::MusicMaxVolume,  &AllData::MusicPowerOnVolume,
        &AllData::MicVolume,    &AllData::MicMaxVolume,    &AllData::MicPowerOnVolume,
        &AllData::EffectVolume, &AllData::EffectMaxVolume, &AllData::EffectPowerOnVolume,
        &AllData::CurrentMode,  &AllData::Block5Byte12,    &AllData::Block5Byte13,
        &AllData::Block5Byte14, &AllData::Block5Byte15,    &AllData::Block5Byte16,
        &AllData::Block5Byte17, &AllData::Mute,            &AllData::MicFeedback,
        &AllData::MusicInput,   &AllData::Exciter,
    };
    int position = 2;
    for (int *value : values)
        *value = reader.u8(position++);
    const int eqMode = reader.u8(22);
    for (EqChannel &channel : AllData::EqChannels)
        channel.eqMode = eqMode;
    AllData::MusicKey = reader.u8(23);
    AllData::PanelLock = reader.u8(24);

    m_view->reshowAll();
    AllData::Busy = false;
    if (AllData::Restoring) {
        AllData::Restoring = false;
        if (AllData::Language == 0)
            m_view->prompt(QLabel::tr("恢复成功！"), QLabel::tr("成功恢复出厂设置！"), PromptType::Info);
        else
            m_view->prompt(QLabel::tr("Restore success！"), QLabel::tr("succeed restore factory setting！"), PromptType::Info);
        return;
    }
    if (m_view->linkType() == LinkType::Serial)
        m_view->showConnectedLook();
    m_view->prompt(QLabel::tr("连接完成！"), QLabel::tr("     设备连接完成！"), PromptType::Info);
}

void ReplyDispatcher::readBlock(int block)
{
    m_view->send(AllData::buildSignature(block, CommandType::ReadBlock, -1, -1),
                 AllData::buildCommand(CommandType::ReadBlock, block, -1, -1.0f, -1.0f, -1, -1, -1, -1));
}

void ReplyDispatcher::endRestore()
{
    AllData::Restoring = false;
    m_view->stopRestoreTimer();
}

void ReplyDispatcher::communicationCheckout(int num)
{
    // A load or restore that ends early has stored the blocks it received without
    // showing them: show what the store holds, so that what is on screen is what a
    // save to a file writes.
    if (isFailure(num) && (AllData::Busy || AllData::Restoring))
        m_view->reshowAll();

    switch (num) {
    case CheckoutCode::NetworkConnected:
    case CheckoutCode::SerialConnected:
        // A new link cannot have a restore in flight.
        endRestore();
        m_view->send(AllData::buildSignature(1, -1, 127, -1),
                     AllData::buildCommand(CommandType::Connection, 1, 127, -1.0f, -1.0f, -1, -1, -1, -1));
        break;
    case CheckoutCode::SerialLost:
        // The port is closed: no restore can finish on it, and the connect button must
        // offer to connect again.
        AllData::Busy = false;
        endRestore();
        m_view->showDisconnectedLook();
        m_view->prompt(QLabel::tr("设备没反应了！"), QLabel::tr("USB接口已断开！"), PromptType::Error);
        break;
    case CheckoutCode::SerialNoReply:
        AllData::Busy = false;
        AllData::Restoring = false;
        m_view->prompt(QLabel::tr("设备没反应了！"),
                       QLabel::tr("请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！"), PromptType::Error);
        break;
    case CheckoutCode::SerialFailed:
        AllData::Busy = false;
        AllData::Restoring = false;
        m_view->prompt(QLabel::tr("连接设备失败！"),
                       QLabel::tr("连接设备失败！请检查数据连接线是否接好，以及软件版本是否与设备配套！"),
                       PromptType::Error);
        break;
    case CheckoutCode::NetworkFailed:
        AllData::Busy = false;
        AllData::Restoring = false;
        m_view->prompt(QLabel::tr("连接设备失败！"),
                       QLabel::tr("连接设备失败！请检查网络是否状态良好，以及软件版本是否与设备配套！"),
                       PromptType::Error);
        break;
    case CheckoutCode::NetworkNoReply:
        AllData::Busy = false;
        AllData::Restoring = false;
        m_view->prompt(QLabel::tr("设备没反应了！"),
                       QLabel::tr("请检查网络状态以及设备状态，并重复当前操作以确保通讯正常！"), PromptType::Error);
        break;
    default:
        break;
    }
}

bool ReplyDispatcher::isFailure(int num)
{
    switch (num) {
    case CheckoutCode::SerialLost:
    case CheckoutCode::SerialNoReply:
    case CheckoutCode::SerialFailed:
    case CheckoutCode::NetworkFailed:
    case CheckoutCode::NetworkNoReply:
        return true;
    default:
        return false;
    }
}

void ReplyDispatcher::sendFirstData()
{
    const int mode = AllData::CurrentMode;
    m_view->send(AllData::buildSignature(1, CommandType::RecallMode, ModuleId::UserMode, mode),
                 AllData::buildCommand(CommandType::RecallMode, ModuleId::UserMode, mode, 1.0f, -1.0f, -1, -1, -1,
                                       -1));
}
