/*
 * Puts the protocol core behind a transport that runs on a thread of its own. The constructor
 * builds a loopback TCP or pseudo-terminal transport, moves it to that thread and opens it with a
 * blocking queued call. Every call that touches the transport goes through such a blocking invoke
 * on its thread, except floodLeft. Calls about knobs, frames, images and system bytes go straight
 * to the core, whose methods take its own mutex. frames(kind) and frameBytes filter a copy of all
 * recorded frames.
 */
#include "support/fakedevice/fakedevice.h"

#include "connect/linkprobe.h"
#include "support/fakedevice/fakedevicetransport.h"

namespace {

QByteArray probeAnswer(FakeDevice::Transport transport)
{
    // Each transport answers its own probe with two bytes, so a probe over the wrong link gets the
    // wrong reply.
    return transport == FakeDevice::Tcp ? QByteArray(LinkProbe::NetworkAnswer, 2)
                                        : QByteArray(LinkProbe::SerialAnswer, 2);
}

} // namespace

FakeDevice::FakeDevice(Transport transport, const QByteArray &image)
    : m_transportKind(transport)
    , m_core(transport == Tcp ? LinkProbe::NetworkRequest : LinkProbe::SerialRequest, probeAnswer(transport), image)
{
    m_thread.setObjectName(QStringLiteral("fake device"));
    if (transport == Tcp)
        m_transport = new FakeTcpTransport(&m_core);
    else
        m_transport = new FakePtyTransport(&m_core);
    // The transport is moved before the thread starts, so its slots run on the device's thread
    // from the first call.
    m_transport->moveToThread(&m_thread);
    m_thread.start();
    // This blocks until open has run there, so m_open, and the port or path read next, are set
    // when the constructor returns.
    QMetaObject::invokeMethod(m_transport, "open", Qt::BlockingQueuedConnection, Q_RETURN_ARG(bool, m_open));
    if (transport == Tcp)
        m_port = static_cast<FakeTcpTransport *>(m_transport)->port();
    else
        m_path = static_cast<FakePtyTransport *>(m_transport)->path();
}

FakeDevice::~FakeDevice()
{
    // The shutdown runs on the transport's thread. The transport is deleted only after wait, when
    // that thread no longer handles its events.
    QMetaObject::invokeMethod(m_transport, "shutdown", Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_transport;
}

void FakeDevice::setKnobs(Request kind, const Knobs &knobs)
{
    m_core.setKnobs(kind, knobs);
}

void FakeDevice::resetKnobs()
{
    m_core.resetKnobs();
}

void FakeDevice::loseOnce(const QByteArray &frame)
{
    m_core.loseOnce(frame);
}

void FakeDevice::setLine(Line line)
{
    // With Line::Instant both values keep their defaults of 0 bytes and 1 ms.
    int chunkBytes = 0;
    int chunkMs = 1;
    if (line == Line::Baud115200) {
        // 23 bytes every 2 ms is 11.5 bytes a millisecond, the pace of 115200 baud with ten bits
        // per 8N1 character.
        chunkBytes = 23; // 11 520 bytes a second
        chunkMs = 2;
    } else if (line == Line::UsbPackets) {
        chunkBytes = 62;
        chunkMs = 16;
    }
    QMetaObject::invokeMethod(m_transport, "setLine", Qt::BlockingQueuedConnection, Q_ARG(int, chunkBytes),
                              Q_ARG(int, chunkMs));
}

void FakeDevice::setVerbose(bool verbose)
{
    m_core.setVerbose(verbose);
}

QVector<FakeDevice::Frame> FakeDevice::frames() const
{
    return m_core.frames();
}

QVector<FakeDevice::Frame> FakeDevice::frames(Request kind) const
{
    QVector<Frame> chosen;
    // The filter runs over one locked copy, so frames that arrive during the loop are not
    // included.
    const QVector<Frame> all = m_core.frames();
    for (const Frame &frame : all) {
        if (frame.kind == kind)
            chosen.append(frame);
    }
    return chosen;
}

QVector<QByteArray> FakeDevice::frameBytes(Request kind) const
{
    QVector<QByteArray> bytes;
    for (const Frame &frame : frames(kind))
        bytes.append(frame.bytes);
    return bytes;
}

void FakeDevice::clearFrames()
{
    m_core.clearFrames();
}

QByteArray FakeDevice::image() const
{
    return m_core.image();
}

void FakeDevice::setImage(const QByteArray &image)
{
    m_core.setImage(image);
}

QByteArray FakeDevice::modeImage(int mode) const
{
    return m_core.modeImage(mode);
}

void FakeDevice::setModeImage(int mode, const QByteArray &image)
{
    m_core.setModeImage(mode, image);
}

QByteArray FakeDevice::systemBytes() const
{
    return m_core.systemBytes();
}

void FakeDevice::setSystemBytes(const QByteArray &bytes)
{
    m_core.setSystemBytes(bytes);
}

QByteArray FakeDevice::blockAnswer(int block) const
{
    return m_core.blockAnswer(block);
}

void FakeDevice::send(const QByteArray &bytes)
{
    QMetaObject::invokeMethod(m_transport, "send", Qt::BlockingQueuedConnection, Q_ARG(QByteArray, bytes));
}

void FakeDevice::flood(qint64 count, char filler)
{
    QMetaObject::invokeMethod(m_transport, "flood", Qt::BlockingQueuedConnection, Q_ARG(qint64, count),
                              Q_ARG(char, filler));
}

qint64 FakeDevice::floodLeft() const
{
    // This is read directly instead of through a queued call, so it never waits for the
    // transport's thread.
    return m_transport->floodLeft();
}

void FakeDevice::dropConnection()
{
    // Blocks until the drop is done, so a test can go on at once knowing the line is gone.
    QMetaObject::invokeMethod(m_transport, "drop", Qt::BlockingQueuedConnection);
}
