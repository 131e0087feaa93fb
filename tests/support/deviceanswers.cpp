/*
 * Produces the bytes the fake device core answers, with no transport in between. Each call builds
 * a fresh core from the image, feeds it requests built by the program's own command builder, and
 * joins every output the core returns. connect reads blocks 1 to 5 in order. recall first stores
 * the image in that mode, so the answer carries it.
 */
#include "support/deviceanswers.h"

#include "data/alldata.h"
#include "data/protocol.h"
#include "support/fakedevice/fakedevicecore.h"

namespace DeviceAnswers {

namespace {

FakeProtocol::Core device(const QByteArray &image)
{
    // A serial device's probe exchange; no probe is made here.
    return FakeProtocol::Core('\x5A', QByteArray("\xC3\x3C", 2), image);
}

QByteArray answer(FakeProtocol::Core &core, const QByteArray &request)
{
    QByteArray bytes;
    // Only the bytes are kept, so any delay or split in the outputs is flattened into one answer.
    for (const FakeProtocol::Output &out : core.receive(request))
        bytes += out.bytes;
    return bytes;
}

} // namespace

QVector<QByteArray> connect(const QByteArray &image, const QByteArray &system)
{
    FakeProtocol::Core core = device(image);
    core.setSystemBytes(system);
    QVector<QByteArray> answers;
    for (int block = 1; block <= 5; ++block)
        answers << answer(core, AllData::buildCommand(CommandType::ReadBlock, block));
    return answers;
}

QByteArray recall(const QByteArray &image, int mode)
{
    FakeProtocol::Core core = device(image);
    core.setModeImage(mode, image);
    return answer(core, AllData::buildCommand(CommandType::RecallMode, ModuleId::UserMode, mode, 1.0f));
}

} // namespace DeviceAnswers
