#include "connect/communicationthread.h"

#include "connect/inputlimiter.h"
#include "connect/inputwatch.h"
#include "connect/linkframing.h"
#include "connect/linkpacing.h"
#include "connect/linkprobe.h"
#include "data/alldata.h"
#include "data/diag.h"
#include "data/protocol.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QSerialPortInfo>
#include <QSignalBlocker>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <memory>

CommunicationThread *CommunicationThread::s_instance = nullptr;

namespace {

constexpr int kSerialProbeWaitMs = 200;
constexpr int kNetworkProbeWaitMs = 300;
constexpr int kProbeExchanges = 5;
constexpr int kConnectWaitMs = 500;
constexpr int kConnectWaits = 3;

// Serial port names or device paths to probe instead of the system's list, separated
// by commas. Lets the editor find a device on a pseudo-terminal, which the system's
// list never shows.
const char kPortsVariable[] = "SONVERA_SERIAL_PORTS";

bool isProbeAnswer(const QByteArray &read, const char (&answer)[2])
{
    return read.size() >= 2 && read.at(0) == answer[0] && read.at(1) == answer[1];
}

// One probe exchange: writes the request byte and collects what comes back until two
// bytes are in or waitMs have passed since the write, so an answer whose two bytes
// arrive apart is still seen whole.
bool probeAnswered(QIODevice *transport, const char &request, const char (&answer)[2], int waitMs)
{
    transport->write(&request, 1);
    QElapsedTimer clock;
    clock.start();
    QByteArray read;
    do {
        const bool more = transport->waitForReadyRead(int(qMax<qint64>(0, waitMs - clock.elapsed())));
        read += transport->readAll();
        if (!more)
            break;
    } while (read.size() < 2 && clock.elapsed() < waitMs);
    return isProbeAnswer(read, answer);
}

QByteArray hexOf(const QByteArray &bytes)
{
    return bytes.toHex(' ').toUpper();
}

// Run by the application object as it is built, when the link was made before it.
void startWorker()
{
    QThread *worker = CommunicationThread::instance()->thread();
    if (!worker->isRunning())
        worker->start(QThread::InheritPriority);
}

} // namespace

CommunicationThread *CommunicationThread::instance()
{
    if (!s_instance)
        s_instance = new CommunicationThread;
    return s_instance;
}

CommunicationThread::CommunicationThread()
    : QObject(nullptr)
{
    // The status-poll pair: a header of its own (A8 "k9204"), module 07 item 01.
    pollRequest = QByteArray("\xA8k9204\x04\x07\x01\x00\x08", 11);
    pollSignature = QByteArray("\x35\x82\x07\x01", 4);
    sendDelay = 50;

    // The worker thread runs until shutdown() ends it at the end of the program; it is
    // never deleted. An event loop cannot run before the application object exists, so
    // a link made before it (the program makes it before main()) has its thread started
    // as the application object is built; requests sent meanwhile wait in its event queue.
    auto *worker = new QThread;
    moveToThread(worker);
    if (QCoreApplication::instance())
        worker->start(QThread::InheritPriority);
    else
        qAddPreRoutine(startWorker);
}

CommunicationThread::~CommunicationThread()
{
    if (serialPort && serialPort->isOpen())
        serialPort->close();
}

void CommunicationThread::init(int tyle)
{
    if (tyle == LinkType::SerialReprobe) {
        tyle = LinkType::Serial;
        forceReprobe = true;
    } else if (tyle == LinkType::NetworkForced) {
        tyle = LinkType::Network;
        forceReprobe = true;
    }

    // Precise timers: a coarse one may fire up to 5 % late, which would stretch every
    // exchange past the 80 ms poll (and the 50 ms send delay) by up to 4 ms.
    if (!readTimer) {
        readTimer = new QTimer;
        readTimer->setTimerType(Qt::PreciseTimer);
        connect(readTimer, SIGNAL(timeout()), this, SLOT(timerRead()));
    }
    if (!sendTimer) {
        sendTimer = new QTimer;
        sendTimer->setTimerType(Qt::PreciseTimer);
        connect(sendTimer, SIGNAL(timeout()), this, SLOT(timeSend()));
    }

    if (tyle == LinkType::Serial) {
        if (SerialPortInit()) {
            // A vanished port reports a resource error or, on Linux, a read error.
            connect(serialPort, SIGNAL(errorOccurred(QSerialPort::SerialPortError)), this,
                    SLOT(SerialError(QSerialPort::SerialPortError)), Qt::UniqueConnection);
            connected = true;
            SONVERA_DIAG() << "Serial";
            emit CommunicationCheckout(CheckoutCode::SerialConnected);
        } else {
            dropLinkIfTransportGone(tyle);
            emit CommunicationCheckout(CheckoutCode::SerialFailed);
        }
    } else if (tyle == LinkType::Network) {
        if (NetworkInit()) {
            connected = true;
            emit CommunicationCheckout(CheckoutCode::NetworkConnected);
        } else {
            dropLinkIfTransportGone(tyle);
            emit CommunicationCheckout(CheckoutCode::NetworkFailed);
        }
    }
}

void CommunicationThread::dropLinkIfTransportGone(int tyle)
{
    if (!connected)
        return;
    // A serial scan reuses the one port object, so the port of the link is closed once
    // another port was tried; a network init always drops the connection it had.
    const bool serialGone = linkType == LinkType::Serial && !(serialPort && serialPort->isOpen());
    const bool networkGone = linkType == LinkType::Network && tyle == LinkType::Network;
    if (serialGone || networkGone)
        Close();
}

bool CommunicationThread::NetworkInit()
{
    if (!tcpSocket) {
        tcpSocket = new QTcpSocket;
        new InputLimiter(tcpSocket);
        new InputWatch(tcpSocket, [this] { inputArrived(); });
    }
    // A socket still connected from an earlier init is dropped at once; a graceful
    // disconnect would still be closing when the new connection starts.
    if (tcpSocket->state() != QAbstractSocket::UnconnectedState)
        tcpSocket->abort();

    const quint16 port = AllData::DevicePort.toUShort(nullptr, 10);
    tcpSocket->connectToHost(AllData::DeviceAddress, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    bool up = false;
    for (int i = 0; i < kConnectWaits && !up; ++i)
        up = tcpSocket->waitForConnected(kConnectWaitMs);
    if (!up)
        return false;

    for (int i = 0; i < kProbeExchanges; ++i) {
        if (probeAnswered(tcpSocket, LinkProbe::NetworkRequest, LinkProbe::NetworkAnswer, kNetworkProbeWaitMs)) {
            linkType = LinkType::Network;
            return true;
        }
    }
    return false;
}

void CommunicationThread::scanPorts()
{
    portNames.clear();
    const QString chosen = qEnvironmentVariable(kPortsVariable);
    if (!chosen.isEmpty()) {
        for (const QString &name : chosen.split(QLatin1Char(','))) {
            if (!name.trimmed().isEmpty())
                portNames.append(name.trimmed());
        }
    } else {
        for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
            portNames.append(info.portName());
    }
    for (const QString &name : qAsConst(portNames))
        SONVERA_DIAG() << "portName:" << name;
}

bool CommunicationThread::openNextPort()
{
    if (portNames.isEmpty())
        return false;
    if (!serialPort) {
        serialPort = new QSerialPort;
        new InputLimiter(serialPort);
        new InputWatch(serialPort, [this] { inputArrived(); });
    }
    if (serialPort->isOpen())
        serialPort->close();
    portName = portNames.takeFirst();
    serialPort->setPortName(portName);
    if (!serialPort->open(QIODevice::ReadWrite))
        return false;
    serialPort->setBaudRate(QSerialPort::Baud115200, QSerialPort::AllDirections);
    serialPort->setDataBits(QSerialPort::Data8);
    serialPort->setParity(QSerialPort::NoParity);
    serialPort->setStopBits(QSerialPort::OneStop);
    serialPort->setFlowControl(QSerialPort::NoFlowControl);
    return true;
}

bool CommunicationThread::SerialPortInit()
{
    if (serialPort && serialPort->isOpen() && !forceReprobe) {
        linkType = LinkType::Serial;
        return true;
    }
    forceReprobe = false;
    scanPorts();
    if (portNames.isEmpty())
        return false;

    while (!portNames.isEmpty()) {
        if (!openNextPort())
            continue;
        // Errors of ports that turn out not to be the device are no link failures.
        const QSignalBlocker quiet(serialPort);
        for (int i = 0; i < kProbeExchanges; ++i) {
            if (probeAnswered(serialPort, LinkProbe::SerialRequest, LinkProbe::SerialAnswer, kSerialProbeWaitMs)) {
                linkType = LinkType::Serial;
                return true;
            }
        }
    }
    if (serialPort && serialPort->isOpen())
        serialPort->close();
    return false;
}

void CommunicationThread::Close()
{
    if (readTimer)
        readTimer->stop();
    if (sendTimer)
        sendTimer->stop();
    signatureQueue.clear();
    requestQueue.clear();
    lastSent.clear();
    retryCount = 1;
    replyReader.clear();
    if (serialPort && serialPort->isOpen())
        serialPort->close();
    if (tcpSocket && tcpSocket->state() == QAbstractSocket::ConnectedState)
        tcpSocket->disconnectFromHost();
    linkType = LinkType::None;
    connected = false;
}

void CommunicationThread::Write(QByteArray flag, QByteArray data)
{
    SONVERA_DIAG() << "发送：" << hexOf(flag) << "data" << hexOf(data);
    readInterval = 80;
    if (!connected)
        return;
    // An empty frame would sit at the head for good: nothing sends it, nothing answers.
    if (data.isEmpty())
        return;

    // A burst of edits to one parameter keeps only its latest value waiting behind the
    // request in flight; the head itself is never replaced.
    if (requestQueue.size() > 1 && LinkFraming::sameParameter(requestQueue.last(), data)) {
        requestQueue.removeLast();
        signatureQueue.removeLast();
    }
    signatureQueue.append(flag);
    requestQueue.append(data);
    sendNext();
}

void CommunicationThread::sendNext()
{
    if (requestQueue.isEmpty() || requestQueue.first().isEmpty())
        return;

    const bool serial = linkType == LinkType::Serial && serialPort && serialPort->isOpen();
    bool resend = false;
    if (lastSent != requestQueue.first()) {
        lastSent = requestQueue.first();
        copiesSent = 0;
        answerArriving = false;
    } else if (LinkPacing::pastGiveUp(retryCount - 1)) {
        giveUp();
        return;
    } else {
        resend = true;
    }

    // What came in since the last poll is looked at before the head goes out again:
    // the answer ends the exchange here, part of it is kept, anything else is dropped.
    if (resend) {
        const QByteArray pending = readInput();
        if (!pending.isEmpty() && takeInput(pending))
            return;
    }

    if (serial) {
        if (!sendTimer->isActive())
            sendTimer->start(sendDelay);
    } else if (linkType == LinkType::Network && tcpSocket && tcpSocket->state() == QAbstractSocket::ConnectedState) {
        writeCopy(tcpSocket);
    }
    if (!readTimer->isActive())
        readTimer->start(readInterval);
}

void CommunicationThread::giveUp()
{
    readTimer->stop();
    sendTimer->stop();
    copiesSent = 0;
    answerArriving = false;
    lastSent.clear();
    retryCount = 1;
    requestQueue.clear();
    signatureQueue.clear();
    replyReader.clear();
    if (linkType == LinkType::Serial)
        emit CommunicationCheckout(CheckoutCode::SerialNoReply);
    else if (linkType == LinkType::Network)
        emit CommunicationCheckout(CheckoutCode::NetworkNoReply);
    SONVERA_DIAG() << "error error error error error error error error error error error error error error error !";
}

void CommunicationThread::timeSend()
{
    if (linkType == LinkType::Serial && serialPort && serialPort->isOpen())
        writeCopy(serialPort);
    sendTimer->stop();
}

void CommunicationThread::writeCopy(QIODevice *transport)
{
    if (copiesSent == 0) {
        // What came in before the first copy cannot answer it: the framer only counts
        // the answers to earlier requests' copies in it.
        const QByteArray early = readInput();
        if (!early.isEmpty())
            takeInput(early);
        sinceFirstCopy.start();
    }
    transport->write(lastSent);
    ++copiesSent;
}

void CommunicationThread::completeExchange(bool matched)
{
    copiesSent = 0;
    answerArriving = false;
    lastSent.clear();
    retryCount = 1;
    if (!signatureQueue.isEmpty())
        signatureQueue.removeFirst();
    if (!requestQueue.isEmpty())
        requestQueue.removeFirst();
    readTimer->stop();
    if (matched)
        sendDelay = 50;
    sendNext();
}

QByteArray CommunicationThread::readInput()
{
    if (linkType == LinkType::Serial && serialPort && serialPort->isOpen())
        return serialPort->readAll();
    if (linkType == LinkType::Network && tcpSocket && tcpSocket->state() == QAbstractSocket::ConnectedState)
        return tcpSocket->readAll();
    return QByteArray();
}

bool CommunicationThread::takeInput(const QByteArray &read)
{
    // A poll that finds nothing matters only while part of an answer is held.
    if (read.isEmpty() && !replyReader.collecting())
        return false;
    // The device may answer every copy that went out: the framer counts them, so that
    // the answers to the others are not taken for the next request signed alike.
    const LinkFraming::ReplyReader::Result result =
        replyReader.take(read, signatureQueue.isEmpty() ? nullptr : &signatureQueue.first(), copiesSent);
    switch (result.step) {
    case LinkFraming::ReplyReader::Step::Collecting:
        answerArriving = answerArriving || !read.isEmpty();
        if (!signatureQueue.isEmpty() && LinkFraming::startsModeData(signatureQueue.first()))
            SONVERA_DIAG() << "ModeData" << replyReader.held();
        return false;
    case LinkFraming::ReplyReader::Step::ModeData:
        completeExchange(false);
        SONVERA_DIAG() << result.answer.size() << " " << hexOf(result.answer);
        emit ReadyRead(result.answer);
        return true;
    case LinkFraming::ReplyReader::Step::Matched:
        completeExchange(true);
        emit ReadyRead(result.answer);
        return true;
    case LinkFraming::ReplyReader::Step::Dropped:
        break;
    }
    return false;
}

void CommunicationThread::inputArrived()
{
    if (lastSent.isEmpty() || !replyReader.collecting())
        return;
    const QByteArray read = readInput();
    if (!read.isEmpty())
        takeInput(read);
}

void CommunicationThread::timerRead()
{
    const QByteArray read = readInput();
    if (!lastSent.isEmpty())
        ++retryCount;
    if (takeInput(read))
        return;
    if (lastSent.isEmpty())
        return;

    const bool arriving = answerArriving;
    answerArriving = false;
    const qint64 sinceFirst = copiesSent > 0 ? sinceFirstCopy.elapsed() : -1;
    switch (LinkPacing::afterPoll(retryCount - 1, sinceFirst, arriving)) {
    case LinkPacing::Step::Resend:
        sendDelay = qMax(sendDelay, LinkPacing::resendDelay(retryCount - 1));
        sendNext();
        break;
    case LinkPacing::Step::GiveUp:
        giveUp();
        break;
    case LinkPacing::Step::Wait:
        break;
    }
}

qint64 CommunicationThread::heldInput() const
{
    qint64 held = replyReader.held();
    if (serialPort)
        held += serialPort->bytesAvailable();
    if (tcpSocket)
        held += tcpSocket->bytesAvailable();
    return held;
}

void CommunicationThread::flushBeforeExit(int timeoutMs)
{
    if (!connected)
        return;
    // The worker may be busy (a probe blocks it for up to a second), so the caller
    // waits on its own clock; the semaphore outlives a wait that ended first.
    QElapsedTimer clock;
    clock.start();
    const auto written = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        this,
        [this, written, clock, timeoutMs] {
            writePendingOutput(timeoutMs - int(clock.elapsed()));
            written->release();
        },
        Qt::QueuedConnection);
    written->tryAcquire(1, timeoutMs);
}

void CommunicationThread::writePendingOutput(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QIODevice *transport = nullptr;
    if (linkType == LinkType::Serial && serialPort && serialPort->isOpen())
        transport = serialPort;
    else if (linkType == LinkType::Network && tcpSocket && tcpSocket->state() == QAbstractSocket::ConnectedState)
        transport = tcpSocket;
    if (!transport)
        return;
    // The head goes out now instead of after its send delay, and what waits behind it
    // (the close request the exit queued comes last) right after it: the program ends
    // before the head's answer could let the link send them one by one.
    if (sendTimer && sendTimer->isActive())
        timeSend();
    for (int i = 1; i < requestQueue.size(); ++i)
        transport->write(requestQueue.at(i));
    while (transport->bytesToWrite() > 0) {
        const int left = timeoutMs - int(clock.elapsed());
        if (left <= 0 || !transport->waitForBytesWritten(left))
            break;
    }
}

void CommunicationThread::shutdown(int timeoutMs)
{
    QThread *worker = thread();
    if (!worker->isRunning() || worker == QThread::currentThread())
        return;
    // Close() and the end of the event loop run in the worker, after whatever it is
    // doing now (a probe blocks it for up to a second) and the requests queued before.
    QMetaObject::invokeMethod(
        this,
        [this] {
            Close();
            thread()->quit();
        },
        Qt::QueuedConnection);
    worker->wait(ulong(qMax(0, timeoutMs)));
}

void CommunicationThread::markClosed()
{
    connected = false;
}

void CommunicationThread::timer_RP_slot()
{
    Write(pollSignature, pollRequest);
}

void CommunicationThread::enqueueSignature(QByteArray signature)
{
    signatureQueue.append(signature);
}

void CommunicationThread::SerialError(QSerialPort::SerialPortError error)
{
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
        return;
    // Only the first error of a lost port counts: Close() ends the flood of them.
    if (!serialPort || !serialPort->isOpen())
        return;
    Close();
    emit CommunicationCheckout(CheckoutCode::SerialLost);
}
