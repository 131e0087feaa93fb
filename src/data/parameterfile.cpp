#include "data/parameterfile.h"

#include "data/alldata.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ParameterFile {

namespace {

bool refuse()
{
    AllData::ParameterFileData.clear();
    return false;
}

// Opens path for reading only when it is a regular file. Opening a named pipe waits for
// a writer, so on Unix the file is opened without waiting and its type checked on the
// open descriptor: a pipe put in the file's place after the check above is refused too.
bool openRegular(QFile &file, const QString &path)
{
#ifdef Q_OS_UNIX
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
#else
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
#endif
}

} // namespace

bool load(QIODevice &device)
{
    const QByteArray data = device.read(AllData::BlobSize + 1);
    if (data.size() != AllData::BlobSize)
        return refuse();
    AllData::ParameterFileData = data;
    AllData::unpackParameters(data);
    return true;
}

bool load(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return refuse();
    QFile file;
    if (!openRegular(file, path))
        return refuse();
    return load(file);
}

} // namespace ParameterFile
