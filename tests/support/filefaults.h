#pragma once

#include <QString>
#include <QtGlobal>

#include <csignal>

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

} // namespace FileFaults
