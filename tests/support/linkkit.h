#pragma once

#include "support/fakedevice/fakedevice.h"

#include <QByteArray>
#include <QObject>
#include <QVector>

#include <functional>

class CommunicationThread;

// Helpers for tests that drive the device link against a FakeDevice. The link runs in
// its own thread; these talk to it the way the program does, through queued calls.
namespace LinkKit {

CommunicationThread *link();

// A request as senders build it: the reply signature and the command frame.
struct Request
{
    QByteArray flag;
    QByteArray data;
};
Request setValue(int module, int item, int value);
Request eqBand(int module, int band, float gainTenths, int hz = 1000, float q = 1.0f);
Request readBlock(int block);
Request recallMode(int mode);
Request effectMode(int mode);
Request connectionOpen();

void write(const Request &request);
// Write(request) run in the link's thread while a request is in flight that no poll has
// looked at yet, once the link holds at least heldBytes of unread input (its answer).
// NotYet also while nothing is in flight (not yet, or no longer: answered).
enum class HeldWrite { Written, NotYet, TooLate };
// at: when the link took it (FakeDevice::now()).
HeldWrite writeWhileHolding(const Request &request, qint64 heldBytes, qint64 *at = nullptr);
// Write(request) run in the link's thread at once; returns when the link took it.
qint64 writeInLink(const Request &request);
// What the link holds of received input (CommunicationThread::heldInput), read in its thread.
qint64 heldInput();
// The link's polls of the request in flight (CommunicationThread::pollsInFlight), read in
// its thread: -1 with none in flight.
int pollsInFlight();
void init(int type);
// Close() in the link's thread; returns when it has run.
void close();

// Points the link at the device (TCP: 127.0.0.1 and its port; pty: SONVERA_SERIAL_PORTS
// = its path) and starts init(1) or init(2). Does not wait.
void aim(const FakeDevice &device);
int initType(const FakeDevice &device);

// Waits, spinning the event loop in 1 ms steps, until done() or timeoutMs passed.
// longestPause, when given, gets the longest time between two looks at done(): how long
// a busy machine kept this thread from running meanwhile, whatever the link did.
bool waitUntil(const std::function<bool()> &done, int timeoutMs, qint64 *longestPause = nullptr);

// Frames with consecutive copies (re-sends) folded into one.
QVector<QByteArray> distinct(const QVector<QByteArray> &frames);

// Records what the link reports, with the time it arrived (FakeDevice::now()).
class Recorder : public QObject
{
    Q_OBJECT

public:
    explicit Recorder(QObject *parent = nullptr);

    QVector<int> codes;
    QVector<qint64> codeTimes;
    QVector<QByteArray> answers;
    QVector<qint64> answerTimes;

    int count(int code) const { return codes.count(code); }

public slots:
    void checkout(int num);
    void readyRead(QByteArray answer);
};

// Opens the link to the device and waits for its success code (1 or 2). The wait only
// guards against a hang (a serial probe takes up to 1 s); a failure says what came.
bool open(const FakeDevice &device, Recorder &recorder, int timeoutMs = 10000);

} // namespace LinkKit
