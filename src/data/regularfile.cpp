#include "data/regularfile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

bool open(QFile &file, const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    // Reads of a regular file never wait, whatever O_NONBLOCK says.
    return file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

Read read(const QString &path, qint64 maxBytes, QByteArray *content)
{
    content->clear();
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT ? Read::Missing : Read::Refused;
    // Not even opened when it is plainly no regular file.
    if (!S_ISREG(status.st_mode))
        return Read::Refused;
    QFile file;
    if (!open(file, path))
        return Read::Refused;
    // One byte more than allowed tells a file that is too large, whatever its size says.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes || file.error() != QFileDevice::NoError)
        return Read::Refused;
    *content = bytes;
    return Read::Done;
}

bool mayRead(const QString &path, qint64 maxBytes)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT;
    return S_ISREG(status.st_mode) && status.st_size <= maxBytes;
}

} // namespace RegularFile
