#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with bytes as a whole: they are written beside it and renamed
// over it only once every byte has reached the disk, so a failed write (a full disk, a
// missing folder) leaves an existing file as it was and no temporary file behind. A link
// is followed: its target is replaced. On failure error (when given) says why.
bool replaceFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);
