#include "data/filereplace.h"

#include <QSaveFile>

bool replaceFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // QSaveFile buffers the bytes, and its commit() renames the temporary file over the
    // target even when flushing that buffer failed, so a full disk would replace the old
    // file with an empty one. The buffer is therefore flushed and checked first.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    if (written && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    // The temporary file is removed when file goes out of scope.
    file.cancelWriting();
    return false;
}
