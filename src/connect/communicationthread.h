#pragma once

#include "connect/replyreader.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>

#include <atomic>

class QTcpSocket;
class QTimer;

// Transport of the link (the values of CommunicationThread::linkType). They are also
// the arguments of init(), which further takes SerialReprobe (serial, probe every port
// even if one is open) and NetworkForced.
namespace LinkType {
enum Type : int {
    None = 0,
    Serial = 1,
    Network = 2,
    SerialReprobe = 100,
    NetworkForced = 200,
};
}

// The one object that talks to the device. It lives in a worker thread of its own for
// the whole run of the program and owns the serial port or the TCP socket. Senders hand
// it (reply signature, command frame) pairs through Write(); it sends one request at a
// time, polls for the answer every 80 ms, re-sends unanswered requests (LinkPacing),
// gives up about 8.1 s after the first send and reports the state of the link as
// CheckoutCode values. Accepted answers leave unparsed through ReadyRead(), each exactly
// the answer to the request in flight (LinkFraming::ReplyReader).
//
// Everything but the two atomics runs and is touched in the worker thread only; other
// threads reach the object through queued connections.
class CommunicationThread : public QObject
{
    Q_OBJECT

public:
    static CommunicationThread *instance();
    ~CommunicationThread() override;

    // Bytes received and kept but not yet handed on: unread input of both transports
    // and a user-mode answer being collected. Worker thread only.
    qint64 heldInput() const;
    // Polls since the request in flight was first sent, or -1 with none in flight.
    // Worker thread only.
    int pollsInFlight() const { return lastSent.isEmpty() ? -1 : retryCount - 1; }

    // For the end of the program, called from another thread: has the worker write at
    // once a request still waiting for its serial send delay and waits, at most
    // timeoutMs, until the transport has handed its output to the system. The process
    // may end right after, so a close request queued just before is not lost. Returns
    // at once when no link is up.
    void flushBeforeExit(int timeoutMs);
    // For the end of the program, called from another thread after flushBeforeExit():
    // has the worker close the link (the serial port gives up its lock file) and end its
    // thread, and waits for that at most timeoutMs. Nothing reaches the link afterwards.
    // Returns at once when the worker thread does not run.
    void shutdown(int timeoutMs);
    // Called from another thread that has just asked for Close(): the link counts as
    // closed from now on, although the worker closes the transport only when it gets to
    // the queued Close(). So the senders see no link in the meantime and start no
    // exchange whose request Write() would drop.
    void markClosed();

signals:
    void CommunicationCheckout(int num);
    void ReadyRead(QByteArray);

public slots:
    void init(int tyle);
    bool NetworkInit();
    bool SerialPortInit();
    void Close();
    void Write(QByteArray flag, QByteArray data);
    void timerRead();
    void timeSend();
    void timer_RP_slot();
    void SerialError(QSerialPort::SerialPortError);

private:
    CommunicationThread();

    void scanPorts();
    bool openNextPort();
    // Sends the head request, or re-sends it when it is already in flight. Before a
    // re-send the input received so far goes to the receive framer: it may be the
    // answer (then nothing is sent again) or part of it (kept).
    void sendNext();
    // The bytes received since the last look, from the transport in use.
    QByteArray readInput();
    // Writes a copy of the request in flight. Before the first, the input received so
    // far goes to the receive framer as input that cannot answer it.
    void writeCopy(QIODevice *transport);
    // Hands received bytes to the receive framer; true when they completed the exchange.
    // Until the first copy of the request in flight is written, none can.
    bool takeInput(const QByteArray &read);
    // Input arrived between polls: taken at once while part of an answer is held.
    void inputArrived();
    void completeExchange(bool matched);
    void giveUp();
    // Worker side of flushBeforeExit().
    void writePendingOutput(int timeoutMs);
    void enqueueSignature(QByteArray signature);
    // Closes the link when a failed init of type tyle took the transport in use away.
    void dropLinkIfTransportGone(int tyle);

    QSerialPort *serialPort = nullptr;
    QTcpSocket *tcpSocket = nullptr;

public:
    // Written by the worker thread (and cleared by markClosed()), read directly by the
    // GUI thread.
    std::atomic<bool> connected{false};

private:
    int retryCount = 1;
    int readInterval = 80;
    int sendDelay = 50;

public:
    std::atomic<int> linkType{LinkType::None};

private:
    bool forceReprobe = false;
    QByteArray lastSent;
    QList<QByteArray> signatureQueue;
    QTimer *readTimer = nullptr;
    QTimer *sendTimer = nullptr;
    QList<QByteArray> requestQueue;
    QStringList portNames;
    QByteArray pollRequest;
    QByteArray pollSignature;
    QString portName;
    // The receive framer; holds the part of an answer received so far.
    LinkFraming::ReplyReader replyReader;
    // Copies of the request in flight handed to the transport, and since when (its first).
    int copiesSent = 0;
    QElapsedTimer sinceFirstCopy;
    // Input that went to a held answer since the last poll: the answer is arriving.
    bool answerArriving = false;

    static CommunicationThread *s_instance;
};
