#pragma once

#include "support/fakedevice/fakedevicecore.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;

// The transports of FakeDevice. Each lives in the device's own thread: it reads
// what the link sends, feeds the core and writes the core's answers when they are due.
class FakeTransport : public QObject
{
    Q_OBJECT

public:
    explicit FakeTransport(FakeProtocol::Core *core);

public slots:
    virtual bool open() = 0;   // true when it is ready for the link
    virtual void shutdown() = 0;
    void drop();               // drop the connection now
    void send(const QByteArray &bytes); // write bytes the link did not ask for
    // Writes count filler bytes unasked, as fast as the link takes them.
    void flood(qint64 count, char filler);
    // Paces what the device writes (answers and unasked bytes, not a flood): at most
    // chunkBytes at each tick of a clock of chunkMs; 0 writes everything at once.
    void setLine(int chunkBytes, int chunkMs);

public:
    qint64 floodLeft() const { return m_floodLeft; }

protected:
    void deliver(const QByteArray &received);
    virtual void writeOut(const QByteArray &bytes) = 0;
    // Writes what the link takes now of a flood; returns the bytes taken. When it takes
    // less than offered, the transport calls pumpFlood() once it can take more.
    virtual qint64 writeSome(const QByteArray &bytes) = 0;
    void pumpFlood();
    virtual void dropLink() = 0;
    void cancelPending();

    FakeProtocol::Core *m_core;

private slots:
    void flushDue();
    void lineTick();

private:
    void lineOut(const QByteArray &bytes);

    struct Pending
    {
        qint64 due;
        QByteArray bytes;
        bool drop;
    };
    void schedule();

    QTimer *m_timer;
    QList<Pending> m_pending; // first in, first out
    std::atomic<qint64> m_floodLeft{0};
    char m_floodFiller = 0;
    QTimer *m_lineTimer;
    QByteArray m_line; // paced bytes still to go out
    int m_chunkBytes = 0;
};

// A loopback TCP server; the latest connection is the link.
class FakeTcpTransport : public FakeTransport
{
    Q_OBJECT

public:
    using FakeTransport::FakeTransport;
    quint16 port() const { return m_port; }

public slots:
    bool open() override;
    void shutdown() override;

private slots:
    void accept();
    void readClient();
    void written();

protected:
    void writeOut(const QByteArray &bytes) override;
    qint64 writeSome(const QByteArray &bytes) override;
    void dropLink() override;

private:
    QTcpServer *m_server = nullptr;
    QTcpSocket *m_client = nullptr;
    quint16 m_port = 0;
};

// The master side of a pseudo-terminal in raw mode; the link opens the slave path.
// The transport keeps a slave descriptor of its own, so the terminal stays usable
// while the link closes and reopens its side.
class FakePtyTransport : public FakeTransport
{
    Q_OBJECT

public:
    using FakeTransport::FakeTransport;
    QString path() const { return m_path; }

public slots:
    bool open() override;
    void shutdown() override;

private slots:
    void readMaster();
    void masterWritable();

protected:
    void writeOut(const QByteArray &bytes) override;
    qint64 writeSome(const QByteArray &bytes) override;
    void dropLink() override;

private:
    void closeAll();

    int m_master = -1;
    int m_slave = -1;
    QSocketNotifier *m_notifier = nullptr;
    QSocketNotifier *m_writable = nullptr;
    QString m_path;
};
