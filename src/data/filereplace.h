#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with bytes as a whole. The bytes go to a new file beside it,
// which is written, synchronised to the disk and closed with every result checked (a
// network share over its quota accepts the writes and reports the loss only at the sync
// or the close), and only then renamed over it. On any failure the old file stays as it
// was, the new one is removed, and error (when given) says why.
//
// Only a regular file the user means is written:
//  - something at path (or at the end of its links) that is not a regular file, such
//    as a directory, a named pipe, a socket or a device, is refused and left alone;
//  - a link is followed, and its target replaced or created, except in a folder that
//    everyone may write to and that keeps each user's files (sticky, like /tmp): there
//    a link is followed only when it belongs to the user or to the folder's owner, the
//    rule by which the kernel itself follows such links (fs.protected_symlinks);
//  - an existing file that is not writable is refused.
// The new file takes the old file's permissions, owner and group (the owner where the
// process may give it away: as root), or what any new file gets. Its name fits in the
// folder whenever path's name does.
// Where the folder takes no new file from the user (no write permission on it) or keeps
// an existing file from being replaced (a sticky folder holding another user's file),
// an existing file the user may write is rewritten in place instead: cut, written,
// synchronised and read back before this returns true; after a failure its old content
// is written back.
bool replaceFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Writes bytes to a new file in the folder of path, under a hidden name of its own made
// from path's name (".<name>.XXXXXX", the name cut short where the whole would not fit
// in the folder), with the same checks as replaceFile: the path of the new file, all of
// it on the disk, or an empty string (and error) when that failed and nothing is left.
// The caller removes or renames the file. Its name leaves room for BesideNameRoom more
// bytes: a name with a short suffix added fits too, and so does the temporary file that
// QSaveFile (and with it QSettings) makes beside a file it writes, "<name>.XXXXXX".
constexpr int BesideNameRoom = 7;
QString writeFileBeside(const QString &path, const QByteArray &bytes, QString *error = nullptr);
