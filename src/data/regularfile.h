#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// Reading a file the user or the program names, where anything may stand in its place:
// only a regular file is read, and never more of it than the caller can use.
namespace RegularFile {

// Opens path for reading only when it is a regular file after following links. Opening
// a named pipe waits for a writer, so the file is opened without waiting and its type
// checked on the open descriptor: a pipe put in the file's place after a check by name
// is refused too. False (file left closed) for anything else.
bool open(QFile &file, const QString &path);

enum class Read { Done, Missing, Refused };

// The whole content of the regular file at path, when it holds at most maxBytes: Done.
// Nothing at path: Missing, content empty. A directory, pipe, device or socket, a file
// larger than maxBytes or one that cannot be read: Refused, content empty.
Read read(const QString &path, qint64 maxBytes, QByteArray *content);

// False when something stands at path (links followed) that is not a regular file of at
// most maxBytes; true for such a file and for nothing at all. Looks without opening.
bool mayRead(const QString &path, qint64 maxBytes);

} // namespace RegularFile
