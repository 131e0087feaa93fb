#pragma once

#include "support/fakedevice/fakedevicecore.h"

#include <QByteArray>
#include <QString>
#include <QThread>
#include <QVector>

class FakeTransport;

// A fake amplifier for tests and for trying the editor without the device. It runs in
// a thread of its own (the link's probes block the link's thread, and a test may
// block its own) on a loopback TCP server or on a pseudo-terminal, answers the probe
// of that transport and every request the editor sends, and records every probe and
// frame it receives. Knobs per request kind make it silent, slow, late, split or
// noisy. All methods may be called from any thread.
//
//     FakeDevice device(FakeDevice::Pty);
//     qputenv("SONVERA_SERIAL_PORTS", device.portPath().toLocal8Bit());
//     device.setKnobs(FakeDevice::SetValue, {/* silent = */ true});
class FakeDevice
{
public:
    enum Transport { Tcp, Pty };
    using Request = FakeProtocol::Request;
    using Knobs = FakeProtocol::Knobs;
    using Frame = FakeProtocol::Frame;
    static constexpr Request Probe = FakeProtocol::Probe;
    static constexpr Request Connection = FakeProtocol::Connection;
    static constexpr Request ReadBlock = FakeProtocol::ReadBlock;
    static constexpr Request SetValue = FakeProtocol::SetValue;
    static constexpr Request EqBand = FakeProtocol::EqBand;
    static constexpr Request EffectMode = FakeProtocol::EffectMode;
    static constexpr Request RecallMode = FakeProtocol::RecallMode;
    static constexpr Request FactoryReset = FakeProtocol::FactoryReset;
    static constexpr Request Upload = FakeProtocol::Upload;
    static constexpr Request SaveToMode = FakeProtocol::SaveToMode;
    static constexpr Request Other = FakeProtocol::Other;

    // Starts serving at once; image: the 213 bytes of the live parameters and of all
    // eight user modes (also what a factory reset brings back).
    explicit FakeDevice(Transport transport, const QByteArray &image = FakeProtocol::defaultImage());
    ~FakeDevice();
    FakeDevice(const FakeDevice &) = delete;
    FakeDevice &operator=(const FakeDevice &) = delete;

    Transport transport() const { return m_transportKind; }
    bool isOpen() const { return m_open; }
    QString portPath() const { return m_path; } // Pty: the terminal the link opens
    quint16 tcpPort() const { return m_port; }  // Tcp: the port on 127.0.0.1

    void setKnobs(Request kind, const Knobs &knobs);
    void resetKnobs();
    // The next arrival of exactly this frame is lost on the line (see Core::loseOnce).
    void loseOnce(const QByteArray &frame);

    // How the device's output reaches the link: at once (the default), at the pace of
    // a 115200-baud line (8N1: 11.5 bytes a millisecond), or in 62-byte packets at the
    // ticks of a 16 ms clock of its own, as a USB serial adapter delivers them.
    enum class Line { Instant, Baud115200, UsbPackets };
    void setLine(Line line);
    void setVerbose(bool verbose); // print every frame and answer on stderr

    // Everything received so far, oldest first; or only one kind of it.
    QVector<Frame> frames() const;
    QVector<Frame> frames(Request kind) const;
    QVector<QByteArray> frameBytes(Request kind) const;
    void clearFrames();

    QByteArray image() const;
    void setImage(const QByteArray &image);
    QByteArray modeImage(int mode) const;
    void setModeImage(int mode, const QByteArray &image);
    QByteArray systemBytes() const;
    void setSystemBytes(const QByteArray &bytes);
    QByteArray blockAnswer(int block) const;

    // Writes bytes to the link unasked (a late answer, noise).
    void send(const QByteArray &bytes);
    // Writes count filler bytes unasked, as fast as the link takes them; floodLeft()
    // tells how many are still to go.
    void flood(qint64 count, char filler = '\0');
    qint64 floodLeft() const;
    // Drops the connection as an unplugged device does; a pseudo-terminal is gone for
    // good, a TCP server still accepts a new connection.
    void dropConnection();

    static qint64 now() { return FakeProtocol::now(); }

private:
    Transport m_transportKind;
    FakeProtocol::Core m_core;
    QThread m_thread;
    FakeTransport *m_transport = nullptr;
    bool m_open = false;
    QString m_path;
    quint16 m_port = 0;
};
