#include "support/fakedevice/fakedevicetransport.h"

#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVector>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

FakeTransport::FakeTransport(FakeProtocol::Core *core)
    : m_core(core)
    , m_timer(new QTimer(this)) // a child, so that it moves into the device's thread
    , m_lineTimer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, SIGNAL(timeout()), this, SLOT(flushDue()));
    m_lineTimer->setTimerType(Qt::PreciseTimer);
    connect(m_lineTimer, SIGNAL(timeout()), this, SLOT(lineTick()));
}

void FakeTransport::setLine(int chunkBytes, int chunkMs)
{
    m_chunkBytes = qMax(0, chunkBytes);
    if (m_chunkBytes == 0) {
        m_lineTimer->stop();
        const QByteArray rest = m_line;
        m_line.clear();
        if (!rest.isEmpty())
            writeOut(rest);
        return;
    }
    // The line's clock runs on its own, as a serial adapter's does: what the device
    // writes goes out at its next tick.
    m_lineTimer->start(qMax(1, chunkMs));
}

void FakeTransport::lineOut(const QByteArray &bytes)
{
    if (m_chunkBytes == 0)
        writeOut(bytes);
    else
        m_line.append(bytes);
}

void FakeTransport::lineTick()
{
    if (m_line.isEmpty())
        return;
    writeOut(m_line.left(m_chunkBytes));
    m_line.remove(0, qMin(m_chunkBytes, m_line.size()));
}

void FakeTransport::deliver(const QByteArray &received)
{
    // The device answers in turn: nothing it writes overtakes what it has still to write.
    const qint64 now = FakeProtocol::now();
    const qint64 lastDue = m_pending.isEmpty() ? now : qMax(now, m_pending.last().due);
    for (const FakeProtocol::Output &output : m_core->receive(received)) {
        qint64 due = (output.inTurn ? lastDue : now) + output.delayMs;
        if (!m_pending.isEmpty())
            due = qMax(due, m_pending.last().due);
        m_pending.append({due, output.bytes, output.drop});
    }
    flushDue();
}

void FakeTransport::flushDue()
{
    const qint64 now = FakeProtocol::now();
    while (!m_pending.isEmpty() && m_pending.first().due <= now) {
        const Pending pending = m_pending.takeFirst();
        if (pending.drop) {
            drop();
            return;
        }
        lineOut(pending.bytes);
    }
    schedule();
}

void FakeTransport::schedule()
{
    if (m_pending.isEmpty()) {
        m_timer->stop();
        return;
    }
    m_timer->start(int(qMax<qint64>(0, m_pending.first().due - FakeProtocol::now())));
}

void FakeTransport::cancelPending()
{
    m_pending.clear();
    m_timer->stop();
    m_line.clear();
}

void FakeTransport::drop()
{
    cancelPending();
    dropLink();
}

void FakeTransport::send(const QByteArray &bytes)
{
    lineOut(bytes);
}

void FakeTransport::flood(qint64 count, char filler)
{
    m_floodFiller = filler;
    m_floodLeft += count;
    pumpFlood();
}

void FakeTransport::pumpFlood()
{
    constexpr qint64 kChunk = 16 * 1024;
    while (m_floodLeft > 0) {
        const qint64 size = qMin(kChunk, m_floodLeft.load());
        const qint64 taken = writeSome(QByteArray(int(size), m_floodFiller));
        if (taken <= 0)
            return;
        m_floodLeft -= taken;
        if (taken < size)
            return;
    }
}

// --- TCP ---

bool FakeTcpTransport::open()
{
    m_server = new QTcpServer(this);
    connect(m_server, SIGNAL(newConnection()), this, SLOT(accept()));
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        return false;
    m_port = m_server->serverPort();
    return true;
}

void FakeTcpTransport::accept()
{
    while (QTcpSocket *next = m_server->nextPendingConnection()) {
        if (m_client) {
            m_client->abort();
            m_client->deleteLater();
        }
        cancelPending();
        m_core->resetInput();
        m_client = next;
        connect(m_client, SIGNAL(readyRead()), this, SLOT(readClient()));
        connect(m_client, SIGNAL(bytesWritten(qint64)), this, SLOT(written()));
    }
}

void FakeTcpTransport::readClient()
{
    if (m_client)
        deliver(m_client->readAll());
}

void FakeTcpTransport::writeOut(const QByteArray &bytes)
{
    if (m_client && m_client->state() == QAbstractSocket::ConnectedState) {
        m_client->write(bytes);
        m_client->flush();
    }
}

qint64 FakeTcpTransport::writeSome(const QByteArray &bytes)
{
    // The socket buffers without limit: keep only a little queued, so that the flood
    // goes at the pace the link reads it.
    if (!m_client || m_client->state() != QAbstractSocket::ConnectedState || m_client->bytesToWrite() > 64 * 1024)
        return 0;
    return m_client->write(bytes);
}

void FakeTcpTransport::written()
{
    pumpFlood();
}

void FakeTcpTransport::dropLink()
{
    if (m_client) {
        m_client->abort();
        m_client->deleteLater();
        m_client = nullptr;
    }
}

void FakeTcpTransport::shutdown()
{
    cancelPending();
    dropLink();
    delete m_server;
    m_server = nullptr;
}

// --- pseudo-terminal ---

// A serial port's lock file, as QSerialPort writes it in the first of these folders
// it may write to: LCK.. and the name under /dev with "/" as "_".
static bool serialLockExists(const char *path)
{
    QByteArray name(path);
    if (name.startsWith("/dev/"))
        name = name.mid(5);
    name.replace('/', '_');
    for (const char *folder : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp", "/var/tmp",
                               "/var/lock/lockdev", "/run/lock"}) {
        if (::access((QByteArray(folder) + "/LCK.." + name).constData(), F_OK) == 0)
            return true;
    }
    return false;
}

bool FakePtyTransport::open()
{
    // A terminal number comes free when its last descriptor closes; a process that just
    // closed it may still hold its lock file for a moment, and a link opening it then
    // is refused. Such a terminal is kept open, so that the next one differs, and left.
    char name[128] = {};
    QVector<int> locked;
    for (int attempt = 0; attempt < 16; ++attempt) {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0)
            break;
        if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 || ::ptsname_r(m_master, name, sizeof name) != 0) {
            ::close(m_master);
            m_master = -1;
            break;
        }
        if (!serialLockExists(name))
            break;
        locked.append(m_master);
        m_master = -1;
    }
    for (int descriptor : qAsConst(locked))
        ::close(descriptor);
    if (m_master < 0)
        return false;
    termios raw{};
    if (::tcgetattr(m_master, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::tcsetattr(m_master, TCSANOW, &raw);
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_slave < 0) {
        closeAll();
        return false;
    }
    m_path = QString::fromLocal8Bit(name);
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, SIGNAL(activated(int)), this, SLOT(readMaster()));
    return true;
}

void FakePtyTransport::readMaster()
{
    QByteArray received;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            received.append(buffer, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    if (!received.isEmpty())
        deliver(received);
}

void FakePtyTransport::writeOut(const QByteArray &bytes)
{
    if (m_master < 0)
        return;
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(m_master, data, size_t(left));
        if (n > 0) {
            data += n;
            left -= n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break; // the terminal's buffer is full: the rest is lost, as on a real line
        }
    }
}

qint64 FakePtyTransport::writeSome(const QByteArray &bytes)
{
    if (m_master < 0)
        return 0;
    const ssize_t n = ::write(m_master, bytes.constData(), size_t(bytes.size()));
    const qint64 taken = n > 0 ? qint64(n) : 0;
    if (taken < bytes.size()) {
        // The terminal's buffer is full: go on when it has room again.
        if (!m_writable) {
            m_writable = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
            connect(m_writable, SIGNAL(activated(int)), this, SLOT(masterWritable()));
        }
        m_writable->setEnabled(true);
    }
    return taken;
}

void FakePtyTransport::masterWritable()
{
    m_writable->setEnabled(false);
    pumpFlood();
}

void FakePtyTransport::dropLink()
{
    closeAll();
}

void FakePtyTransport::closeAll()
{
    delete m_notifier;
    m_notifier = nullptr;
    delete m_writable;
    m_writable = nullptr;
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    m_slave = -1;
    m_master = -1;
}

void FakePtyTransport::shutdown()
{
    cancelPending();
    closeAll();
}
