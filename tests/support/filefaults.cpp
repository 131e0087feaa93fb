/*
 * Gives tests real write failures in four ways. SmallFilesystem mounts a size-limited tmpfs after
 * entering a private mount namespace once per process. FileSizeLimit lowers the soft RLIMIT_FSIZE
 * and ignores SIGXFSZ for as long as it lives, then restores both. LateFailure::run starts the
 * current test function again in a child process with the fault library preloaded and the
 * environment that picks its folder, call and name pattern; the child finds itself through that
 * same environment. PipeWatchdog polls a FIFO from its own thread.
 */
#include "support/filefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace FileFaults {

namespace {

QString systemError(const char *what)
{
    // Reads errno, so it must be called right after the failing call, before anything else can
    // change errno.
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// Moves the calling thread into a mount namespace of its own with private mounts; an
// empty string when that worked (or had worked before), else the reason it did not.
QString enterPrivateMounts()
{
    // The function-local static runs the lambda once; every later call returns that first outcome
    // without trying again.
    static const QString reason = []() -> QString {
        if (::unshare(CLONE_NEWNS) != 0)
            return systemError("unshare(CLONE_NEWNS)");
        // Marking every mount private stops mount events from spreading back to the parent
        // namespace, so the tmpfs is not seen outside.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return systemError("making the mounts private");
        return QString();
    }();
    return reason;
}

} // namespace

SmallFilesystem::SmallFilesystem(int kib)
{
    // Any early return leaves m_mounted false and m_path empty, and the destructor then does
    // nothing.
    m_skipReason = enterPrivateMounts();
    if (!m_skipReason.isEmpty())
        return;
    // mkdtemp replaces the XXXXXX in place, so it needs the writable buffer that data() gives.
    QByteArray dir = QFile::encodeName(QDir::tempPath() + QStringLiteral("/sonvera-tmpfs-XXXXXX"));
    if (!::mkdtemp(dir.data())) {
        m_skipReason = systemError("mkdtemp");
        return;
    }
    // For example, kib 64 gives the option "size=64k".
    const QByteArray options = "size=" + QByteArray::number(kib) + "k";
    if (::mount("tmpfs", dir.constData(), "tmpfs", 0, options.constData()) != 0) {
        m_skipReason = systemError("mounting a tmpfs");
        ::rmdir(dir.constData());
        return;
    }
    m_path = QFile::decodeName(dir);
    m_mounted = true;
}

SmallFilesystem::~SmallFilesystem()
{
    if (!m_mounted)
        return;
    // MNT_DETACH unmounts even while files in it are still open, so the rmdir that follows can
    // remove the emptied directory.
    const QByteArray dir = QFile::encodeName(m_path);
    ::umount2(dir.constData(), MNT_DETACH);
    ::rmdir(dir.constData());
}

// Unbuffered makes each write reach the filesystem, so the loops stop at the first short or failed
// write. For example, a 65536-byte fill with freePages 2 is resized to 57344 bytes.
bool SmallFilesystem::fill(const QString &name, int freePages) const
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    const QByteArray page(4096, 'f');
    while (file.write(page) == page.size()) {
    }
    // Single bytes take up whatever room was too small for a whole page.
    while (file.write("f", 1) == 1) {
    }
    // The size is clamped at 0. With freePages 0 nothing is resized.
    return freePages == 0 || file.resize(qMax<qint64>(0, file.size() - qint64(freePages) * page.size()));
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    rlimit limit{};
    // If getrlimit fails, m_set stays false and neither the limit nor the signal handler is
    // touched.
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    m_previousSoft = qint64(limit.rlim_cur);
    // Only the soft limit changes. setrlimit fails if bytes is above the hard limit.
    limit.rlim_cur = rlim_t(bytes);
    // SIGXFSZ is ignored before the limit takes effect, so a write that crosses it gets EFBIG
    // instead of ending the process.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    if (!m_set)
        std::signal(SIGXFSZ, m_previousHandler);
}

FileSizeLimit::~FileSizeLimit()
{
    if (!m_set)
        return;
    // The current limit is read back so the hard limit is kept; only the saved soft limit is put
    // back.
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_previousSoft);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_previousHandler);
}

namespace LateFailure {

namespace {

const char kDirVariable[] = "SONVERA_LATE_FAULT_DIR";

} // namespace

bool run(const QString &dir, Call call, const QString &namePattern, QString *output)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString preload = env.value(QStringLiteral("LD_PRELOAD"));
    // The fault library goes first, and any existing preload list follows it after a colon.
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SONVERA_FAULT_SHIM) +
                                                 (preload.isEmpty() ? QString() : QLatin1Char(':') + preload));
    // The library compares the folder with the paths the kernel reports: no links in it.
    env.insert(QLatin1String(kDirVariable), QFileInfo(dir).canonicalFilePath());
    env.insert(QStringLiteral("SONVERA_LATE_FAULT_CALL"), call == Sync ? QStringLiteral("fsync") : QStringLiteral("close"));
    // An empty pattern makes the library fail every matching writable file in the folder.
    env.insert(QStringLiteral("SONVERA_LATE_FAULT_NAME"), namePattern);
#if defined(__SANITIZE_ADDRESS__)
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("verify_asan_link_order=0"));
#endif
    // QTest runs only the function named in the argument, with ":tag" selecting the data row.
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        function += QLatin1Char(':') + QString::fromUtf8(QTest::currentDataTag());

    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {function});
    // A crash, a timeout after 60 s, or a nonzero exit code all count as a failure.
    const bool passed = child.waitForFinished(60000) && child.exitStatus() == QProcess::NormalExit &&
                        child.exitCode() == 0;
    if (!passed && output)
        *output = QString::fromLocal8Bit(child.readAll()) + child.errorString();
    return passed;
}

bool isChild()
{
    return !qEnvironmentVariableIsEmpty(kDirVariable);
}

QString dir()
{
    return qEnvironmentVariable(kDirVariable);
}

} // namespace LateFailure

// m_thread is declared last, so m_path and both atomics are set up before watch() starts in the
// new thread.
PipeWatchdog::PipeWatchdog(const QString &path)
    : m_path(QFile::encodeName(path)), m_thread([this] { watch(); })
{
}

PipeWatchdog::~PipeWatchdog()
{
    m_stop = true;
    // Waits at most one 5 ms sleep, because watch() checks m_stop once per round.
    m_thread.join();
}

void PipeWatchdog::watch()
{
    while (!m_stop) {
        // Without a reader this open fails at once (ENXIO) instead of blocking.
        const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            // Once set, it is never cleared, so a reader that came and went stays recorded.
            m_readerSeen = true;
            ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace FileFaults
