#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <csignal>
#include <thread>

// Real write failures for tests of code that must keep a user's file when a write fails.
namespace FileFaults {

// A small tmpfs mounted on a fresh directory. The calling thread first moves into a mount
// namespace of its own (once per process) whose mounts are private, so that neither the
// mount nor the full disk is seen outside this test. Mounting needs root (CAP_SYS_ADMIN)
// and a system that allows it; where it can't, isMounted() is false and skipReason() says
// why, for a QSKIP.
class SmallFilesystem
{
public:
    explicit SmallFilesystem(int kib = 64);
    ~SmallFilesystem();
    SmallFilesystem(const SmallFilesystem &) = delete;
    SmallFilesystem &operator=(const SmallFilesystem &) = delete;

    bool isMounted() const { return m_mounted; }
    QString skipReason() const { return m_skipReason; }
    QString path() const { return m_path; }
    QString filePath(const QString &name) const { return m_path + QLatin1Char('/') + name; }

    // Fills the filesystem with the file `name` until nothing is left, then gives back
    // `freePages` pages of 4 KiB (the unit tmpfs allocates in). False when it could not.
    bool fill(const QString &name, int freePages = 0) const;

private:
    QString m_path;
    QString m_skipReason;
    bool m_mounted = false;
};

// While it exists, no file this process writes can grow beyond `bytes` (RLIMIT_FSIZE):
// a write past it fails with EFBIG, the way a full disk fails a write, without any
// privilege. SIGXFSZ, which would end the process, is ignored meanwhile. Keep it alive
// only around the call under test: it holds for every thread.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isSet() const { return m_set; }

private:
    qint64 m_previousSoft = 0;
    void (*m_previousHandler)(int) = SIG_DFL;
    bool m_set = false;
};

// A folder that behaves like a network share over its quota (NFS, SMB, FUSE): writes
// are accepted and the error comes only at fsync or close, when the bytes are lost. The
// fault comes from a preloaded library (tests/support/faultshim), so it holds only in a
// child process: run() starts the running test function (with its data row) again in
// one, under the fault, and the child finds itself through isChild(). For every file
// open for writing directly in the folder (and, with a name pattern, whose name matches
// that glob), the call cuts the file to 0 bytes and fails with EDQUOT.
//
// Under AddressSanitizer the child is told not to insist on coming first in the list of
// loaded libraries (verify_asan_link_order=0): the library is built without the
// sanitizer and only passes the calls on, so the test runs in that build too.
namespace LateFailure {

enum Call { Sync, Close };

// Runs the current test function and row in a child whose `call` fails in `dir`; true
// when the child passed. On false, output (when given) holds what the child printed.
bool run(const QString &dir, Call call, const QString &namePattern = QString(), QString *output = nullptr);

// True in the child started by run().
bool isChild();
// In that child, the folder whose files fail (its canonical path); else empty.
QString dir();

} // namespace LateFailure

// Watches a named pipe while the code under test runs: whenever someone has it open for
// reading, it opens it for writing and closes it again. A reader blocked in its open
// (waiting for a writer) is so released with an empty read, and seen: a test of code
// that must never open the pipe fails instead of hanging.
class PipeWatchdog
{
public:
    explicit PipeWatchdog(const QString &path);
    ~PipeWatchdog();
    PipeWatchdog(const PipeWatchdog &) = delete;
    PipeWatchdog &operator=(const PipeWatchdog &) = delete;

    bool readerSeen() const { return m_readerSeen; }

private:
    void watch();

    const QByteArray m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_readerSeen{false};
    std::thread m_thread;
};

} // namespace FileFaults
