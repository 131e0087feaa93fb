/*
 * Builds requests with AllData's signature and command builders and passes them to the
 * CommunicationThread singleton. Every call goes through QMetaObject::invokeMethod, so it runs in
 * the link's own thread. write, init and aim queue their call and return at once. The others use
 * BlockingQueuedConnection: the caller waits until the lambda has run there and filled the
 * captured locals, so they must not be called from the link's thread itself. Recorder collects
 * checkout codes and answers with their arrival times, and open() joins aim, Recorder and
 * waitUntil together.
 */
#include "support/linkkit.h"

#include "connect/communicationthread.h"
#include "data/alldata.h"
#include "data/protocol.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

namespace LinkKit {

CommunicationThread *link()
{
    return CommunicationThread::instance();
}

Request setValue(int module, int item, int value)
{
    // The integer value is sent as a float in the command frame.
    return {AllData::buildSignature(1, CommandType::SetValue, module, item),
            AllData::buildCommand(CommandType::SetValue, module, item, float(value))};
}

Request eqBand(int module, int band, float gainTenths, int hz, float q)
{
    // The signature always uses item 1 with the SetValue type, whatever the band; the band, q,
    // gain and frequency go only into the command.
    return {AllData::buildSignature(1, CommandType::SetValue, module, 1),
            AllData::buildCommand(CommandType::EqBand, module, band, q, gainTenths, hz)};
}

Request readBlock(int block)
{
    return {AllData::buildSignature(block, CommandType::ReadBlock), AllData::buildCommand(CommandType::ReadBlock, block)};
}

Request recallMode(int mode)
{
    return {AllData::buildSignature(1, CommandType::RecallMode, ModuleId::UserMode, mode),
            AllData::buildCommand(CommandType::RecallMode, ModuleId::UserMode, mode, 1.0f)};
}

Request effectMode(int mode)
{
    return {AllData::buildSignature(1, CommandType::EffectMode, ModuleId::Effect, 0x1B),
            AllData::buildCommand(CommandType::EffectMode, 0x1B, mode, 4.0f)};
}

Request connectionOpen()
{
    return {AllData::buildSignature(1, CommandType::Connection, 0x7F),
            AllData::buildCommand(CommandType::Connection, 1, 0x7F)};
}

void write(const Request &request)
{
    // The call is invoked by name and queued: the byte arrays are copied into the event, and this
    // returns before the link runs Write.
    QMetaObject::invokeMethod(link(), "Write", Qt::QueuedConnection, Q_ARG(QByteArray, request.flag),
                              Q_ARG(QByteArray, request.data));
}

qint64 writeInLink(const Request &request)
{
    qint64 at = 0;
    QMetaObject::invokeMethod(
        link(),
        [&] {
            // The time is taken in the link's thread just before Write, so it marks when the link
            // took the request.
            at = FakeDevice::now();
            link()->Write(request.flag, request.data);
        },
        Qt::BlockingQueuedConnection);
    return at;
}

HeldWrite writeWhileHolding(const Request &request, qint64 heldBytes, qint64 *at)
{
    HeldWrite result = HeldWrite::NotYet;
    QMetaObject::invokeMethod(
        link(),
        [&] {
            // Checking and writing inside one call in the link's thread means the state cannot
            // change between the check and the Write. With more than zero polls the result is
            // TooLate. With -1 (nothing in flight) or too little held input it stays NotYet.
            const int polls = link()->pollsInFlight();
            if (polls > 0) {
                result = HeldWrite::TooLate;
            } else if (polls == 0 && link()->heldInput() >= heldBytes) {
                if (at)
                    *at = FakeDevice::now();
                link()->Write(request.flag, request.data);
                result = HeldWrite::Written;
            }
        },
        Qt::BlockingQueuedConnection);
    return result;
}

qint64 heldInput()
{
    qint64 held = 0;
    QMetaObject::invokeMethod(
        link(), [&held] { held = link()->heldInput(); }, Qt::BlockingQueuedConnection);
    return held;
}

int pollsInFlight()
{
    // Stays -1 only if the invocation does not run; -1 is also what the link reports when nothing
    // is in flight.
    int polls = -1;
    QMetaObject::invokeMethod(
        link(), [&polls] { polls = link()->pollsInFlight(); }, Qt::BlockingQueuedConnection);
    return polls;
}

void init(int type)
{
    QMetaObject::invokeMethod(link(), "init", Qt::QueuedConnection, Q_ARG(int, type));
}

void close()
{
    QMetaObject::invokeMethod(link(), "Close", Qt::BlockingQueuedConnection);
}

int initType(const FakeDevice &device)
{
    return device.transport() == FakeDevice::Tcp ? 2 : 1;
}

void aim(const FakeDevice &device)
{
    if (device.transport() == FakeDevice::Tcp) {
        // The address and port are stored in AllData's globals before init is queued, so the link
        // reads them when it starts.
        AllData::DeviceAddress = QStringLiteral("127.0.0.1");
        AllData::DevicePort = QString::number(device.tcpPort());
    } else {
        // A serial link finds the pty through this environment variable.
        qputenv("SONVERA_SERIAL_PORTS", device.portPath().toLocal8Bit());
    }
    init(initType(device));
}

bool waitUntil(const std::function<bool()> &done, int timeoutMs, qint64 *longestPause)
{
    QElapsedTimer clock;
    clock.start();
    qint64 lastLook = 0;
    if (longestPause)
        *longestPause = 0;
    for (;;) {
        // For example, looks at 0, 1 and 40 ms give a longest pause of 39 ms.
        const qint64 look = clock.elapsed();
        if (longestPause)
            *longestPause = qMax(*longestPause, look - lastLook);
        lastLook = look;
        // done() is checked before the timeout, so a condition met at the last look after the
        // deadline still returns true.
        if (done())
            return true;
        if (look > timeoutMs)
            return false;
        // Processing events here delivers the link's queued signals to Recorder in this thread.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QTest::qSleep(1);
    }
}

QVector<QByteArray> distinct(const QVector<QByteArray> &frames)
{
    // Only neighbours are folded: A A B A becomes A B A.
    QVector<QByteArray> folded;
    for (const QByteArray &frame : frames) {
        if (folded.isEmpty() || folded.last() != frame)
            folded.append(frame);
    }
    return folded;
}

Recorder::Recorder(QObject *parent)
    : QObject(parent)
{
    // Recorder lives in the caller's thread, so these signals from the link's thread arrive queued
    // and are handled only while that thread processes events.
    connect(link(), SIGNAL(CommunicationCheckout(int)), this, SLOT(checkout(int)));
    connect(link(), SIGNAL(ReadyRead(QByteArray)), this, SLOT(readyRead(QByteArray)));
}

void Recorder::checkout(int num)
{
    codes.append(num);
    // The time is taken when the slot runs, after the queued delivery, not when the link emitted
    // the signal.
    codeTimes.append(FakeDevice::now());
}

void Recorder::readyRead(QByteArray answer)
{
    answers.append(answer);
    answerTimes.append(FakeDevice::now());
}

bool open(const FakeDevice &device, Recorder &recorder, int timeoutMs)
{
    const int success = device.transport() == FakeDevice::Tcp ? CheckoutCode::NetworkConnected
                                                              : CheckoutCode::SerialConnected;
    // Only codes added after this call count, and the first new one alone decides the result.
    const int before = recorder.codes.size();
    const qint64 started = FakeDevice::now();
    aim(device);
    const bool reported = waitUntil([&] { return recorder.codes.size() > before; }, timeoutMs);
    if (reported && recorder.codes.at(before) == success)
        return true;
    if (reported) {
        // The warning names the code received and how long it took, to help a failed test show
        // what the link reported.
        qWarning("LinkKit::open: code %d after %lld ms, %d probes received", recorder.codes.at(before),
                 recorder.codeTimes.at(before) - started, device.frames(FakeDevice::Probe).size());
    } else {
        qWarning("LinkKit::open: no code in %d ms, %d probes received", timeoutMs,
                 device.frames(FakeDevice::Probe).size());
    }
    return false;
}

} // namespace LinkKit
